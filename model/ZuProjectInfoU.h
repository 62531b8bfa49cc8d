#pragma once
// The recent-projects list of the per-user options database: one row per project file ever opened or
// created, listed newest first (or by name) for the welcome page.
#include "platform/vcl/DateTime.h"

#include <QString>

#include <memory>
#include <vector>

namespace sqlite {
class Database;
}

class TZuProjectInfo {
public:
    QString ProjectName;
    QString FileName;
    TDateTime Created = 0;
    TDateTime Modified = 0;
    TDateTime LastClosed = 0;
};

// The orders Load can list in; any other value lists by name.
enum TZuProjectSortKind { pskProjectName = 0, pskLastClosed = 1, pskCreated = 2, pskLastModified = 3 };

// Owns its items; works on the user data's connection, which it does not own.
class TZuProjectInfoList {
public:
    explicit TZuProjectInfoList(sqlite::Database& Db) : Db_(Db) {}

    // Refills the list from the table, most recent (or last by name) first; a file that no longer
    // exists is listed only with IncludeMissing. Items carry the file name and, as project name, the
    // file's base name; their dates stay 0.
    bool Load(int SortKind, bool IncludeMissing);
    static QString SortColumnName(int SortKind);

    int Count() const { return static_cast<int>(Items_.size()); }
    TZuProjectInfo* GetItem(int Index) const { return Items_.at(static_cast<size_t>(Index)).get(); }
    // The first item whose file name matches, ignoring case; nullptr when none.
    TZuProjectInfo* FindByFileName(const QString& FileName) const;

    // Record or forget a project. Each commits whatever transaction is open; a failure rolls it back
    // and gives false, never an exception.
    bool SaveInfo(const TZuProjectInfo& Info);
    bool RemoveInfo(const TZuProjectInfo& Info);

    // A deferred transaction around several writes (the first write already commits it).
    void BeginUpdate();
    void EndUpdate();
    void CancelUpdate();

private:
    template <typename Write>
    bool WriteCommitted(Write write);

    sqlite::Database& Db_;
    std::vector<std::unique_ptr<TZuProjectInfo>> Items_;
};

#pragma once
// The per-user options database: the recent-projects list, the user options, and the default status
// and label lists every new project starts with. One connection, open while the object lives.
#include "model/ZuDocLabelU.h"
#include "model/ZuDocStatusU.h"

#include <QString>

#include <memory>

namespace sqlite {
class Database;
}
class TZuProjectInfoList;

class TZuUserData {
public:
    // Opens FileName, making the database when the file is missing and adding any table a half-made
    // file lacks. A damaged file is set aside under a dated name and made again; the writer is told.
    explicit TZuUserData(const QString& FileName);
    ~TZuUserData();
    TZuUserData(const TZuUserData&) = delete;
    TZuUserData& operator=(const TZuUserData&) = delete;

    const TZuDocStatusList& DefaultStatuses() const { return DefaultStatuses_; }
    const TZuDocLabelList& DefaultLabels() const { return DefaultLabels_; }

    // Made over this connection on first request and kept.
    TZuProjectInfoList& GetProjectInfoList();

    // Options are found by their key ignoring case; reads and writes raise SQLite failures.
    bool GetOptionBool(const QString& Key, bool Default);
    QString GetOptionStr(const QString& Key);
    bool SetOptionBool(const QString& Key, bool Value);
    bool SetOptionStr(const QString& Key, const QString& Value);

private:
    bool OpensSound();
    void SetAsideDamagedFile();
    void CreateDatabase();
    void EnsureTables();

    std::unique_ptr<sqlite::Database> Db_;
    TZuDocStatusList DefaultStatuses_;
    TZuDocLabelList DefaultLabels_;
    std::unique_ptr<TZuProjectInfoList> ProjectInfoList_;
};

#pragma once
// Revisions of a project kept in one zip archive: each backup adds a compacted copy of the project
// file and its remarks in a folder of its own and a section in the revision index; a revision can be
// listed and restored over the project file. The archive is opened and closed inside each operation.
#include "platform/vcl/DateTime.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class IDocsDb;

// A restore puts the revision's copy beside the project file as "<32 hexadecimal digits>.zuprj" until
// it renames it over the file; one killed meanwhile leaves it there. Removes those beside ProjectFile
// that no restore is making (none holds them in use).
void RemoveKilledRestoreCopies(const QString& ProjectFile);

// The request of one backup.
struct TZuBackupParams {
    QString ProjectFile;    // full path of the project file
    IDocsDb* Db = nullptr;  // the open project's database (the zip manager copies through its own connection)
    QString RevName;        // empty: named after the project file's modification time
    QString Remarks;
};

struct TZuRev {
    int RevNo = -1;
    QString RevName;
    QString Remarks;
    TDateTime BackupTime = 0;
};

// The revisions of an archive in index order, oldest first.
class TZuRevList {
public:
    int Count() const { return static_cast<int>(Items_.size()); }
    const TZuRev& GetItem(int Index) const { return Items_.at(static_cast<size_t>(Index)); }
    void Add(TZuRev Rev) { Items_.push_back(std::move(Rev)); }

private:
    std::vector<TZuRev> Items_;
};

// A backup manager over one archive file; the application controller makes one per operation.
class TZuBakMgrBase {
public:
    explicit TZuBakMgrBase(const QString& ArchiveFileName) : ArchiveFileName(ArchiveFileName) {}
    virtual ~TZuBakMgrBase() = default;

    // The number of the new revision, or -1 when the archive cannot be opened. Failures of the copy or
    // of writing the archive are exceptions; the archive then keeps its former content.
    virtual int Backup(const TZuBackupParams& Params) = 0;
    // True when the revision's project file was copied over DestFile; false (with LastError) leaves
    // DestFile as it was.
    virtual bool Restore(int RevNo, const QString& DestFile) = 0;
    // The proposed name of a new revision: the local time as "yyyy-mm-dd hhnn".
    virtual QString GetDefaultRevName() const = 0;
    // Why a backup would write nothing into the archive (an empty file, someone's zip or document, a
    // link, no file); empty when it would write there.
    virtual QString TargetRefusal() const = 0;
    // The archive's revisions; nullptr when it has no index or the index no revision.
    virtual std::unique_ptr<TZuRevList> GetRevList() = 0;

    // Why the last operation failed, for the message that reports it; empty after a success.
    const QString& LastError() const { return LastError_; }

    const QString ArchiveFileName;

protected:
    QString LastError_;
};

class TZuZipBakMgr : public TZuBakMgrBase {
public:
    using TZuBakMgrBase::TZuBakMgrBase;

    int Backup(const TZuBackupParams& Params) override;
    bool Restore(int RevNo, const QString& DestFile) override;
    QString GetDefaultRevName() const override;
    QString TargetRefusal() const override;
    std::unique_ptr<TZuRevList> GetRevList() override;

    // Fault injection for tests: asked while a backup writes the new archive, with the fraction done;
    // answering true breaks the backup off there.
    std::function<bool(double)> InterruptWrite;
};

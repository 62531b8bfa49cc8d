#include "model/ZuZipBakMgrU.h"

#include "model/ZuModelServicesIntf.h"
#include "model/ZuRevIndexU.h"
#include "model/ZuZipArchiveU.h"
#include "model/ZuZipPartialU.h"
#include "model/util/DiSqliteUtils.h"
#include "model/util/OstrelUtils.h"
#include "model/util/SqliteDb.h"
#include "model/util/ZuDurableFileU.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

using TMode = TZuZipArchive::TMode;

const QString kReadmeEntry = QStringLiteral("Readme.txt");
const QString kIndexEntry = QStringLiteral("Revision_index.ini");
const QString kRemarksFile = QStringLiteral("Revision_remarks.txt");

QByteArray ReadmeText(const QString& projectFile)
{
    const QStringList lines = {
        QStringLiteral("Warning: Don't modify or delete any files/folders in this zip archive, unless you know "
                       "what you are doing!"),
        QString(),
        QStringLiteral("This is a backup archive for a Tamblor Word Add-in project."),
        QStringLiteral("Original Tamblor project file: %1").arg(projectFile),
        QString(),
        QStringLiteral("Tamblor keeps a whole writing project - drafts, research and notes - in one project file."),
        QStringLiteral("Learn more about it at %1").arg(ZuModelServices()->GetWebsiteUrl()),
        QString(),
        QStringLiteral("What this archive holds:"),
        QStringLiteral("- Readme.txt: this file."),
        QStringLiteral("- Revision_index.ini: the index of the revisions. Do not change it by hand."),
        QStringLiteral("- One folder per revision, holding the revision's copy of the project file and its "
                       "remarks (Revision_remarks.txt)."),
        QStringLiteral("  A folder is named \"REV\", the revision number and the revision name (by default a "
                       "timestamp),"),
        QStringLiteral("  so the folders sort in order and show when each backup was taken."),
    };
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QString FormatRevName(const QDateTime& time) { return time.toString(QStringLiteral("yyyy-MM-dd HHmm")); }

// "REV ", the last seven digits of the number, a blank and the name; the name opens no further folder.
QString RevFolder(int revNo, const QString& revName)
{
    QString name = revName;
    name.replace(u'/', u'_').replace(u'\\', u'_');
    return QStringLiteral("REV %1 %2").arg(revNo % 10000000, 7, 10, QLatin1Char('0')).arg(name);
}

// Temporary files deleted when the operation ends, whatever happened.
class TTempFiles {
public:
    ~TTempFiles()
    {
        for (const QString& file : Files_)
            QFile::remove(file);  // a leftover temporary file harms nothing
    }
    QString Add(const QString& file)
    {
        Files_.push_back(file);
        return file;
    }

private:
    std::vector<QString> Files_;
};

// The archive's index extracted into a temporary file; a missing index gives a file not made yet.
QString ExtractIndex(const TZuZipArchive& zip, TTempFiles& temps)
{
    const QString file = temps.Add(KzHelper.GetTempFileName(QStringLiteral(".ini")));
    const qint64 entry = zip.Find(kIndexEntry);
    if (entry >= 0)
        zip.ExtractToFile(entry, file);
    return file;
}

// What SQLite finds wrong with a database file; empty when it is sound.
QString IntegrityProblems(const QString& file)
{
    try {
        sqlite::Database db(file);
        db.open(sqlite::Database::OpenMode::ReadOnly);
        sqlite::Statement check = db.prepare(QStringLiteral("PRAGMA integrity_check"));
        QStringList problems;
        while (check.step())
            problems << check.columnText(0);
        return problems == QStringList{QStringLiteral("ok")} ? QString() : problems.join(QStringLiteral("; "));
    } catch (const sqlite::Error& e) {
        return e.message();
    }
}

// The sound copy of a revision in place of the project file. A journal that a writer killed in a
// transaction left beside the file would be played into a file renamed there: then the copy's pages
// go into the file through SQLite, which rolls the journal back into the old content first.
bool PutInPlace(const QString& copy, const QString& destFile, QString& reason)
{
    if (!JournalLeftFor(destFile))
        return RenameDurably(copy, destFile, reason);
    try {
        return CopyDatabaseFile(copy, destFile, false);
    } catch (const sqlite::Error& e) {
        reason = e.message();
        return false;
    }
}

// Puts a revision's project copy in place of DestFile once SQLite finds it sound; why it did not, or
// empty when it did.
QString RestoreRevision(const TZuZipArchive& zip, const QString& archive, int revNo, const QString& destFile)
{
    TTempFiles temps;
    const QString entryName = TZuRevIndex(ExtractIndex(zip, temps)).ProjectEntry(revNo);
    const qint64 entry = entryName.isEmpty() ? -1 : zip.Find(entryName);
    if (entry < 0)
        return GetLangStrFmt(QStringLiteral("sRevNotInArchive"), {revNo, archive});
    // Extracted beside the project file, so that it replaces the file in one rename. Held in use while
    // it is made: a restore killed meanwhile leaves it to RemoveKilledRestoreCopies.
    const QString restored = temps.Add(QFileInfo(destFile).absolutePath() + u'/' + KzHelper.NewGuidStr() +
                                       QStringLiteral(".zuprj"));
    vcl::FileLock making;
    if (QFile made(restored); made.open(QIODevice::WriteOnly))
        making.lock(restored);
    zip.ExtractToFile(entry, restored);
    const QString problems = IntegrityProblems(restored);
    if (!problems.isEmpty())
        return GetLangStrFmt(QStringLiteral("sRevDamaged"), {revNo, problems});
    if (KzHelper.IsFileInUse(destFile))
        return GetLangStrFmt(QStringLiteral("sRestoreTargetInUse"), {destFile});
    QString reason;
    if (!PutInPlace(restored, destFile, reason))
        return GetLangStrFmt(QStringLiteral("sRestoreNotCopied"), {destFile, reason});
    const QString damage = IntegrityProblems(destFile);
    if (!damage.isEmpty())
        return GetLangStrFmt(QStringLiteral("sRestoredDamaged"), {revNo, destFile, damage});
    return QString();
}

}  // namespace

void RemoveKilledRestoreCopies(const QString& ProjectFile)
{
    static const QRegularExpression copyName(QStringLiteral("^[0-9A-Fa-f]{32}\\.zuprj$"));
    const QDir folder = QFileInfo(ProjectFile).absoluteDir();
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.zuprj")}, QDir::Files | QDir::Hidden))
        if (copyName.match(file.fileName()).hasMatch() && !KzHelper.IsFileInUse(file.absoluteFilePath()))
            QFile::remove(file.absoluteFilePath());  // one that cannot be removed is tried at the next opening
}

namespace {

// Backups into one folder hold the folder's lock while they write, so whoever gets the lock knows
// that the temporary files recorded for this archive are killed backups', and removes them.
class TArchiveFolderLock {
public:
    explicit TArchiveFolderLock(const QString& archive)
    {
        const QString folder = QFileInfo(archive).absolutePath();
        QDir().mkpath(folder);
        if (lock_.lock(folder, vcl::LockMode::Exclusive))
            RemoveKilledPartials(archive);
        // else another backup is writing here: what it recorded is no leftover
    }

private:
    vcl::FileLock lock_;
};

// Why Archive may not be opened for Mode: a backup writes only into one of our archives (it has its
// own index entry) or into a new file; an empty file, a link, a device or someone's zip or document of
// that name is never modified nor deleted. Empty when it may.
QString RefusalOf(const QString& archive, TMode mode)
{
    const QFileInfo info(archive);
    if (info.isSymLink())
        return QStringLiteral("It is a link; a backup archive is written only as a file of its own.");
    if (!info.exists())
        return mode == TMode::Read ? QStringLiteral("The file does not exist.") : QString();
    if (!info.isFile())
        return QStringLiteral("It is not a file.");
    if (mode == TMode::Read)
        return QString();
    if (info.size() == 0)
        return QStringLiteral("It is an empty file, not a backup archive; it is left as it is.");
    // Ours: it has the revision index, or only the readme of one made before its first revision.
    const TZuZipArchive existing(archive, TMode::Read);  // a file that is no zip throws here
    const bool readmeOnly = existing.Count() == 1 && existing.Find(kReadmeEntry) == 0;
    if (existing.Find(kIndexEntry) < 0 && !readmeOnly)
        return QStringLiteral("It is not a backup archive (it has no revision index); it is left as it is.");
    return QString();
}

// RefusalOf, with a file that is no zip refused for the reason libzip gives.
QString Refusal(const QString& archive, TMode mode)
{
    try {
        return RefusalOf(archive, mode);
    } catch (const EZuZipError& e) {
        return e.message();
    }
}

// Refusal as the message that reports it, set in Error; true when the archive may be opened.
bool MayOpen(const QString& archive, TMode mode, QString& error)
{
    const QString refusal = Refusal(archive, mode);
    if (!refusal.isEmpty())
        error = GetLangStrFmt(QStringLiteral("sBakArchiveNotOpened"), {archive, refusal});
    return refusal.isEmpty();
}

// The archive ready for Mode, or nullptr with Error set. A missing archive is made (for an update
// only) with its readme naming ReadmeFile, left uncommitted so that the first backup writes it whole.
std::unique_ptr<TZuZipArchive> OpenArchive(const QString& archive, const QString& readmeFile, TMode mode,
                                           QString& error)
{
    const QFileInfo info(archive);
    if (!MayOpen(archive, mode, error))
        return nullptr;
    try {
        if (!info.exists()) {
            QDir().mkpath(info.absolutePath());
            auto zip = std::make_unique<TZuZipArchive>(archive, TMode::Create);
            zip->AddBytes(kReadmeEntry, ReadmeText(readmeFile), QDateTime());
            return zip;
        }
        return std::make_unique<TZuZipArchive>(archive, mode);
    } catch (const EZuZipError& e) {
        error = GetLangStrFmt(QStringLiteral("sBakArchiveNotOpened"), {archive, e.message()});
        return nullptr;
    }
}

}  // namespace

int TZuZipBakMgr::Backup(const TZuBackupParams& Params)
{
    LastError_.clear();
    const QDateTime backupTime = QDateTime::currentDateTime();
    TTempFiles temps;
    const QString copy = temps.Add(KzHelper.GetTempFileName(QStringLiteral(".zuprj")));
    // A scratch copy, zipped and deleted: only the archive must reach the disk. A failure goes on before
    // the archive is touched.
    PackDatabaseInto(Params.ProjectFile, copy);

    // Checked before the folder is touched: a target that is not ours gets nothing made beside it.
    if (!MayOpen(ArchiveFileName, TMode::Update, LastError_))
        return -1;
    const TArchiveFolderLock folderLock(ArchiveFileName);
    auto zip = OpenArchive(ArchiveFileName, Params.ProjectFile, TMode::Update, LastError_);
    if (!zip)
        return -1;
    TZuRevIndex index(ExtractIndex(*zip, temps));

    const QFileInfo project(Params.ProjectFile);
    TZuRev rev;
    rev.RevNo = index.LastRevNo() + 1;
    rev.RevName = Params.RevName.isEmpty() ? FormatRevName(project.lastModified()) : Params.RevName;
    rev.Remarks = Params.Remarks;
    rev.BackupTime = vcl::FromQDateTime(backupTime);
    const QString folder = RevFolder(rev.RevNo, rev.RevName);
    const QString projectEntry = folder + u'/' + project.fileName();

    try {
        zip->AddFile(projectEntry, copy, project.lastModified());
    } catch (const EZuZipError&) {
        throw vcl::Exception(QStringLiteral("Failed to add file %1 to %2 as REV %3")
                                 .arg(Params.ProjectFile, ArchiveFileName)
                                 .arg(rev.RevNo));
    }
    if (!rev.Remarks.isEmpty()) {
        try {
            zip->AddBytes(folder + u'/' + kRemarksFile, rev.Remarks.toUtf8(), backupTime);
        } catch (const EZuZipError&) {
            throw vcl::Exception(
                QStringLiteral("Failed to add remarks for REV %1 to %2").arg(rev.RevNo).arg(ArchiveFileName));
        }
    }
    index.Append(rev, projectEntry);
    try {
        zip->AddFile(kIndexEntry, index.FileName(), backupTime, true);
    } catch (const EZuZipError&) {
        throw vcl::Exception(
            QStringLiteral("Failed to update the rev index file in %1 (REV = %2)").arg(ArchiveFileName).arg(rev.RevNo));
    }
    // Every entry becomes visible together; an exception above leaves the archive as it was.
    zip->Commit(InterruptWrite);
    return rev.RevNo;
}

bool TZuZipBakMgr::Restore(int RevNo, const QString& DestFile)
{
    LastError_.clear();
    auto zip = OpenArchive(ArchiveFileName, DestFile, TMode::Read, LastError_);
    if (!zip)
        return false;
    try {
        LastError_ = RestoreRevision(*zip, ArchiveFileName, RevNo, DestFile);
    } catch (const std::exception& e) {
        LastError_ = QString::fromUtf8(e.what());
    }
    return LastError_.isEmpty();
}

QString TZuZipBakMgr::TargetRefusal() const { return Refusal(ArchiveFileName, TMode::Update); }

QString TZuZipBakMgr::GetDefaultRevName() const { return FormatRevName(QDateTime::currentDateTime()); }

std::unique_ptr<TZuRevList> TZuZipBakMgr::GetRevList()
{
    LastError_.clear();
    if (!QFileInfo::exists(ArchiveFileName))
        return nullptr;  // no backup yet: nothing to list, and nothing is made
    auto zip = OpenArchive(ArchiveFileName, ArchiveFileName, TMode::Read, LastError_);
    if (!zip)
        return nullptr;
    TTempFiles temps;
    try {
        return TZuRevIndex(ExtractIndex(*zip, temps)).Revisions();
    } catch (const std::exception& e) {
        LastError_ = QString::fromUtf8(e.what());
        return nullptr;
    }
}

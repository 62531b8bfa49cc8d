#include "model/ZuUserDataU.h"

#include "model/ZuModelServicesIntf.h"
#include "model/ZuProjectInfoU.h"
#include "model/util/DiSqliteUtils.h"
#include "model/util/OstrelUtils.h"
#include "model/util/SqliteDb.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

const QString kCreateProjects = QStringLiteral(
    "CREATE TABLE [Projects] ([FileName] TEXT NOT NULL ON CONFLICT REPLACE, [ProjectName] TEXT NOT NULL, "
    "[Created] REAL NOT NULL, [LastClosed] REAL NOT NULL, [LastModified] REAL NOT NULL, "
    "CONSTRAINT [sqlite_autoindex_Projects_1] PRIMARY KEY ([FileName]));");
const QString kCreateUserOptions = QStringLiteral(
    "CREATE TABLE [UserOptions] ([OptionKey] TEXT NOT NULL, [OptionValue] TEXT, "
    "CONSTRAINT [sqlite_autoindex_UserOptions_1] PRIMARY KEY ([OptionKey]));");
const QString kSelectOption = QStringLiteral("Select OptionValue from UserOptions where lower(OptionKey)=?");

// Writes one option on its own, keeping the key's case.
template <typename T>
void ReplaceOption(sqlite::Database& db, const QString& key, const T& value)
{
    sqlite::Transaction transaction(db);
    db.prepare(QStringLiteral("replace into UserOptions (OptionKey, OptionValue) values (?,?)"))
        .bind(1, key)
        .bind(2, value)
        .run();
    transaction.commit();
}

}  // namespace

TZuUserData::TZuUserData(const QString& FileName) : Db_(std::make_unique<sqlite::Database>(FileName))
{
    ZuModelServices()->BuildDefaultStatusList(DefaultStatuses_);
    ZuModelServices()->BuildDefaultLabelList(DefaultLabels_);
    if (QFileInfo::exists(FileName) && !OpensSound())
        SetAsideDamagedFile();
    if (!QFileInfo::exists(FileName))
        CreateDatabase();
    Db_->open();
    MakeCommitsDurable(*Db_);
    EnsureTables();
}

// Damage shows as SQLite's "not a database" or "malformed", whether the header or a page of a table
// was lost. Any other failure (say the file is busy) is no damage and goes on.
bool TZuUserData::OpensSound()
{
    try {
        Db_->open();
        sqlite::Statement check = Db_->prepare(QStringLiteral("PRAGMA quick_check(1)"));
        const bool sound = check.step() && check.columnText(0) == QStringLiteral("ok");
        check = sqlite::Statement();
        Db_->close();
        return sound;
    } catch (const sqlite::Error& e) {
        const int code = e.code() & 0xff;
        if (code != SQLITE_NOTADB && code != SQLITE_CORRUPT)
            throw;
        Db_->close();
        return false;
    }
}

// Without its options file the program cannot record a project, nor make one: the damaged file is
// kept under a dated name for whoever wants to look into it, and the writer is told once.
void TZuUserData::SetAsideDamagedFile()
{
    const QString file = Db_->fileName();
    const QString aside = file + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(file, aside))
        throw sqlite::Error(SQLITE_CANTOPEN, QStringLiteral("Cannot set the damaged file aside: ") + file);
    // A journal left beside it belongs to the damaged file, never to the new one.
    const QString journal = file + QStringLiteral("-journal");
    if (QFileInfo::exists(journal))
        QFile::rename(journal, aside + QStringLiteral("-journal"));  // else SQLite drops it beside the empty new file
    // Told until the writer closes it: they need the whole message, with where the damaged file went.
    ZuModelServices()->ShowLastingInfoAlert(GetLangStrFmt(QStringLiteral("sUserOptionsReset"), {file, aside}));
}

TZuUserData::~TZuUserData()
{
    ProjectInfoList_.reset();
    try {
        Db_->close();
    } catch (const std::exception&) {
        // Every statement is finalised by now; SQLite closes the handle when the object goes.
    }
}

// Made in one go with an exclusive lock and synced before it is used (a file made unsynced was lost
// or damaged by a power cut soon after the first start); whatever was made is kept even when a step
// fails, and normal locking is restored before the failure goes on.
void TZuUserData::CreateDatabase()
{
    Db_->createNew();
    std::exception_ptr failure;
    try {
        MakeCommitsDurable(*Db_);
        Db_->execute(QStringLiteral("PRAGMA locking_mode=exclusive;"));
        Db_->beginTransaction();
        Db_->execute(kCreateProjects);
        Db_->execute(kCreateUserOptions);
    } catch (...) {
        failure = std::current_exception();
    }
    Db_->commit();
    Db_->execute(QStringLiteral("PRAGMA locking_mode=normal;"));
    if (failure)
        std::rethrow_exception(failure);
}

// A file whose creation was cut short lacks one or both tables: add them, so it works from now on.
void TZuUserData::EnsureTables()
{
    if (!TableExists(*Db_, QStringLiteral("Projects")))
        Db_->execute(kCreateProjects);
    if (!TableExists(*Db_, QStringLiteral("UserOptions")))
        Db_->execute(kCreateUserOptions);
}

TZuProjectInfoList& TZuUserData::GetProjectInfoList()
{
    if (!ProjectInfoList_)
        ProjectInfoList_ = std::make_unique<TZuProjectInfoList>(*Db_);
    return *ProjectInfoList_;
}

bool TZuUserData::GetOptionBool(const QString& Key, bool Default)
{
    sqlite::Statement option = Db_->prepare(kSelectOption);
    option.bind(1, Key.toLower());
    return option.step() ? option.columnInt(0) != 0 : Default;
}

QString TZuUserData::GetOptionStr(const QString& Key)
{
    sqlite::Statement option = Db_->prepare(kSelectOption);
    option.bind(1, Key.toLower());
    return option.step() ? option.columnText(0) : QString();
}

bool TZuUserData::SetOptionBool(const QString& Key, bool Value)
{
    ReplaceOption(*Db_, Key, Value);
    return true;
}

bool TZuUserData::SetOptionStr(const QString& Key, const QString& Value)
{
    ReplaceOption(*Db_, Key, Value);
    return true;
}

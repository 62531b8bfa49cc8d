#include "model/util/DiSqliteUtils.h"

#include "model/util/ZuDurableFileU.h"
#include "model/util/ZuSearchTokenizerU.h"

#include <QFileInfo>
#include <QStringView>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

void RequireConnected(sqlite::Database& db, const char* message)
{
    if (!db.connected())
        throw sqlite::Error(SQLITE_MISUSE, QString::fromLatin1(message));
}

QString WithWhere(QString sql, const QString& where)
{
    if (!where.isEmpty())
        sql += u' ' + where;
    return sql;
}

// Turns UTF-8 byte offsets of a text into UTF-16 positions, walking the text from the last answer
// (from its start again for an offset before it), so that a document's hits, which come in text order,
// cost one walk and no table. A surrogate pair is one 4-byte character.
class TCharPositions {
public:
    explicit TCharPositions(QStringView text) : text_(text) {}

    // The first position that starts a character at or after the byte offset (the text's end when
    // past it): an offset inside a character lands on the next one, never between a pair's halves.
    int At(qint64 byteOffset)
    {
        if (byteOffset < bytes_) {
            pos_ = 0;
            bytes_ = 0;
        }
        const qsizetype length = text_.size();
        while (pos_ < length && bytes_ < byteOffset) {
            const char16_t unit = text_[pos_].unicode();
            if (unit < 0x80) {
                ++pos_;
                ++bytes_;
                continue;
            }
            const bool pair = QChar::isHighSurrogate(unit) && pos_ + 1 < length && text_[pos_ + 1].isLowSurrogate();
            pos_ += pair ? 2 : 1;
            bytes_ += QChar::isHighSurrogate(unit) ? 4 : unit < 0x800 ? 2 : 3;
        }
        return int(pos_);
    }

private:
    QStringView text_;
    qsizetype pos_ = 0;  // starts a character
    qint64 bytes_ = 0;   // UTF-8 bytes before pos_
};

// The blank-separated words of a text, one after another.
class TWords {
public:
    explicit TWords(QByteArrayView text) : text_(text) {}

    bool Next(QByteArrayView& word)
    {
        while (pos_ < text_.size() && text_[pos_] == ' ')
            ++pos_;
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ' ')
            ++pos_;
        word = text_.sliced(start, pos_ - start);
        return pos_ > start;
    }

private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
};

}  // namespace

bool ColumnExists(sqlite::Database& db, const QString& table, const QString& column)
{
    sqlite::Statement st = db.prepare(QStringLiteral("select name from pragma_table_info(?)"));
    st.bind(1, table);
    while (st.step()) {
        if (st.columnText(0).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TableExists(sqlite::Database& db, const QString& table)
{
    sqlite::Statement st = db.prepare(QStringLiteral("select * from sqlite_master where type ='table' and name = ?"));
    st.bind(1, table);
    return st.step();
}

int GetNextId(sqlite::Database& db, const QString& table, const QString& column, const QString& where)
{
    RequireConnected(db, "aDb is not connected!");
    sqlite::Statement count = db.prepare(
        WithWhere(QStringLiteral("select count([%1]) from [%2]").arg(column, table), where));
    if (!count.step() || count.columnInt(0) <= 0)
        return 0;
    sqlite::Statement next = db.prepare(
        WithWhere(QStringLiteral("select Max([%1]) + 1 from [%2]").arg(column, table), where));
    return next.step() ? next.columnInt(0) : 0;
}

int GetRecordCountFromDb(sqlite::Database& db, const QString& table, const QString& where)
{
    RequireConnected(db, "GetRecordCountFromDb: aDb is not connected!");
    sqlite::Statement st = db.prepare(WithWhere(QStringLiteral("select count(*) from [%1]").arg(table), where));
    return st.step() ? st.columnInt(0) : 0;
}

// FULL syncs the journal and the file but not the folder once the journal is deleted: after a power cut
// the journal can come back and undo the commit. EXTRA syncs the folder too.
void MakeCommitsDurable(sqlite::Database& db) { db.execute(QStringLiteral("PRAGMA synchronous=EXTRA;")); }

void RegisterFtsModule(sqlite::Database& db)
{
    // Debian's SQLite has FTS3 and its porter tokenizer built in; without them no project opens.
    if (sqlite3_compileoption_used("ENABLE_FTS3") == 0)
        throw sqlite::Error(SQLITE_ERROR, QStringLiteral("This SQLite library has no FTS3 full-text module."));
    InitSqlExtensions(db.handle());
}

void InitSqlExtensions(sqlite3* handle) { InstallSearchTokenizer(handle); }

TFtsOffsets ParseFtsOffsets(QByteArrayView offsetsText, const QString& plainText, int textColumn)
{
    qsizetype count = 0;
    QByteArrayView number;
    for (TWords words(offsetsText); words.Next(number);)
        ++count;
    if (count < 4)
        return {};
    TFtsOffsets offsets(size_t(count / 4));
    TCharPositions positions(plainText);
    TWords words(offsetsText);
    for (TFtsOffset& entry : offsets) {
        int value[4];
        for (int& v : value) {
            bool ok = false;
            v = words.Next(number) ? number.toInt(&ok) : 0;
            if (!ok)
                return offsets;
        }
        entry.Column = value[0];
        entry.Term = value[1];
        if (entry.Column != textColumn) {
            entry.Start = entry.Length = -1;
            continue;
        }
        entry.Start = positions.At(value[2]);
        entry.Length = positions.At(qint64(value[2]) + value[3]) - entry.Start;
    }
    return offsets;
}

constexpr int kBackupBusyTries = 8;

int BackupDatabase(sqlite::Database& source, const QString& destFile, const TBackupProgress& progress, int sleepMs,
                   int pagesPerStep, QString* failure)
{
    sqlite::Database dest(destFile);
    dest.open(sqlite::Database::OpenMode::ReadWriteCreate);
    MakeCommitsDurable(dest);  // a copy reported made is kept
    int rc = SQLITE_OK;
    {
        sqlite::Backup backup(dest, QStringLiteral("main"), source, QStringLiteral("main"));
        // A file that another connection keeps locked is tried a few times, never for ever.
        int busyTries = 0;
        do {
            rc = backup.step(pagesPerStep);
            if (progress)
                progress(backup.remaining(), backup.pageCount());
            const bool busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
            busyTries = busy ? busyTries + 1 : 0;
            if (busy && busyTries > kBackupBusyTries)
                break;
            if (rc == SQLITE_OK || busy)
                std::this_thread::sleep_for(std::chrono::milliseconds(busy ? qMax(sleepMs, 10) : sleepMs));
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        const int finished = backup.finish();
        if (rc == SQLITE_DONE)
            rc = finished;
    }
    if (rc != SQLITE_OK && failure != nullptr)
        *failure = dest.errorMessage();  // the step's failure, which finishing the copy put on the connection
    dest.close();
    return rc;
}

void CopyDatabasePages(sqlite::Database& source, const QString& destFile)
{
    QString failure;
    const int rc = BackupDatabase(source, destFile, nullptr, 0, 500, &failure);
    if (rc != SQLITE_OK)
        throw sqlite::Error(rc, (failure.isEmpty() ? QString::fromUtf8(sqlite3_errstr(rc)) : failure) +
                                    QStringLiteral(": ") + destFile);
}

bool DatabaseNameIsClear(const QString& file) { return !QFileInfo::exists(file) && !JournalLeftFor(file); }

namespace {

// The compacted copy in one pass, where a page copy followed by a VACUUM of the copy read and wrote
// it three times. The copy is made beside the target. A new target is the copy, synced and renamed
// into place; a file already there (or a journal left for that name) takes the copy's pages as any
// copy gives them, so that one another connection holds locked, or one that is no database, refuses
// it as before, and SQLite deals with the journal.
void VacuumInto(const QString& sourceFile, const QString& destFile)
{
    TZuFileInMaking part(destFile, kZuCopyingSuffix);
    PackDatabaseInto(sourceFile, part.Path());
    if (DatabaseNameIsClear(destFile)) {
        QString error;
        if (!part.Place(error))
            throw sqlite::Error(SQLITE_IOERR, error + QStringLiteral(": ") + destFile);
        return;
    }
    sqlite::Database packed(part.Path());
    packed.open(sqlite::Database::OpenMode::ReadOnly);
    CopyDatabasePages(packed, destFile);
}

}  // namespace

bool JournalLeftFor(const QString& file)
{
    return QFileInfo::exists(file + QStringLiteral("-journal")) || QFileInfo::exists(file + QStringLiteral("-wal"));
}

void PackDatabaseInto(const QString& sourceFile, const QString& newFile)
{
    sqlite::Database source(sourceFile);
    source.open(sqlite::Database::OpenMode::ReadOnly);
    // A writer's commit holds the file briefly; waited for about as long as the page copy retries.
    source.setBusyTimeout(kBackupBusyTries * 10);
    sqlite::Statement(source, QStringLiteral("VACUUM INTO ?")).bind(1, newFile).run();
}

bool CopyDatabaseFile(const QString& sourceFile, const QString& destFile, bool vacuum)
{
    if (vacuum) {
        VacuumInto(sourceFile, destFile);
        return true;
    }
    sqlite::Database source(sourceFile);
    source.open(sqlite::Database::OpenMode::ReadOnly);
    CopyDatabasePages(source, destFile);
    return true;
}

bool IsSingleWordQuery(const QString& text) { return !text.contains(u' '); }

bool IsQuotedPhrase(const QString& text) { return !text.isEmpty() && text.startsWith(u'"') && text.endsWith(u'"'); }

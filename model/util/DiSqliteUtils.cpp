#include "model/util/DiSqliteUtils.h"

#include "model/util/ZuSearchTokenizerU.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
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

// UTF-8 bytes before each UTF-16 position of text (one more entry than text has units). A
// surrogate pair is one 4-byte character.
std::vector<int> Utf8Positions(const QString& text)
{
    std::vector<int> bytes(size_t(text.size()) + 1, 0);
    int total = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        const bool secondOfPair = QChar::isLowSurrogate(unit) && i > 0 && text.at(i - 1).isHighSurrogate();
        // The second unit of a pair starts no character: it shares the pair's byte, so an offset
        // just past the pair lands on the next character, never between the two halves.
        bytes[size_t(i)] = secondOfPair ? bytes[size_t(i - 1)] : total;
        if (QChar::isHighSurrogate(unit))
            total += 4;
        else if (!secondOfPair)
            total += unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
    }
    bytes.back() = total;
    return bytes;
}

// The first UTF-16 position at or after the byte offset (the text's end when past it).
int CharPosition(const std::vector<int>& bytes, int byteOffset)
{
    return int(std::lower_bound(bytes.begin(), bytes.end(), byteOffset) - bytes.begin()) -
           (byteOffset > bytes.back() ? 1 : 0);
}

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
    sqlite::Statement count =
        db.prepare(WithWhere(QStringLiteral("select count([%1]) from [%2]").arg(column, table), where));
    if (!count.step() || count.columnInt(0) <= 0)
        return 0;
    sqlite::Statement next =
        db.prepare(WithWhere(QStringLiteral("select Max([%1]) + 1 from [%2]").arg(column, table), where));
    return next.step() ? next.columnInt(0) : 0;
}

int GetRecordCountFromDb(sqlite::Database& db, const QString& table, const QString& where)
{
    RequireConnected(db, "GetRecordCountFromDb: aDb is not connected!");
    sqlite::Statement st = db.prepare(WithWhere(QStringLiteral("select count(*) from [%1]").arg(table), where));
    return st.step() ? st.columnInt(0) : 0;
}

void RegisterFtsModule(sqlite::Database& db)
{
    // Debian's SQLite has FTS3 and its porter tokenizer built in; without them no project opens.
    if (sqlite3_compileoption_used("ENABLE_FTS3") == 0)
        throw sqlite::Error(SQLITE_ERROR, QStringLiteral("This SQLite library has no FTS3 full-text module."));
    InitSqlExtensions(db.handle());
}

void InitSqlExtensions(sqlite3* handle) { InstallSearchTokenizer(handle); }

TFtsOffsets ParseFtsOffsets(const QString& offsetsText, const QString& plainText, int textColumn)
{
    const QStringList numbers = offsetsText.split(u' ', Qt::SkipEmptyParts);
    if (numbers.size() < 4)
        return {};
    TFtsOffsets offsets(size_t(numbers.size() / 4));
    const std::vector<int> bytes = Utf8Positions(plainText);
    for (size_t g = 0; g < offsets.size(); ++g) {
        int value[4];
        for (int k = 0; k < 4; ++k) {
            bool ok = false;
            value[k] = numbers.at(qsizetype(g * 4 + k)).toInt(&ok);
            if (!ok)
                return offsets;
        }
        TFtsOffset& entry = offsets[g];
        entry.Column = value[0];
        entry.Term = value[1];
        if (entry.Column != textColumn) {
            entry.Start = entry.Length = -1;
            continue;
        }
        entry.Start = CharPosition(bytes, value[2]);
        entry.Length = CharPosition(bytes, value[2] + value[3]) - entry.Start;
    }
    return offsets;
}

constexpr int kBackupBusyTries = 8;

int BackupDatabase(sqlite::Database& source, const QString& destFile, const TBackupProgress& progress,
                   int sleepMs, int pagesPerStep)
{
    sqlite::Database dest(destFile);
    dest.open(sqlite::Database::OpenMode::ReadWriteCreate);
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
    dest.close();
    return rc;
}

bool CopyDatabaseFile(const QString& sourceFile, const QString& destFile, bool vacuum)
{
    sqlite::Database source(sourceFile);
    source.open(sqlite::Database::OpenMode::ReadOnly);
    const int rc = BackupDatabase(source, destFile, nullptr, 0, 500);
    if (rc != SQLITE_OK)
        throw sqlite::Error(rc, QString::fromUtf8(sqlite3_errstr(rc)) + QStringLiteral(": ") + destFile);
    source.close();
    if (vacuum) {
        sqlite::Database dest(destFile);
        dest.open();
        dest.execute(QStringLiteral("VACUUM;"));
        dest.close();
    }
    return true;
}

bool IsSingleWordQuery(const QString& text) { return !text.contains(u' '); }

bool IsQuotedPhrase(const QString& text)
{
    return !text.isEmpty() && text.startsWith(u'"') && text.endsWith(u'"');
}

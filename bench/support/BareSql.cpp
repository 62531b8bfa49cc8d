/*
 * Runs one SQL statement through SQLite's C API on a connection opened for that call alone, with
 * no project model in between. Run opens the file, installs the tokenizer when asked, prepares the
 * statement, binds parameter 1 and steps to the end, giving each row to a callback; it finalizes
 * and closes on both the normal and the thrown path. BareQuery reads every column of every row,
 * BareValue keeps one value, and StockIndexCopy builds a separate database indexed by SQLite's
 * porter tokenizer.
 */
#include "support/BareSql.h"

#include "model/util/ZuSearchTokenizerU.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace benchsupport {

const char* const TreeRowsSql =
    "select Docs.DocId,DocType,Expanded,Docs.Status,StartDate,EndDate,PublishedDate,CreatedTime,ModifiedTime,"
    "ImportedTime,IncludedInOutput,PageBreakBefore,LineBreakBeforeCard,WordCount,TargetWordCount,CharCount,"
    "TargetCharCount,PageCount,TargetPageCount,Bytes,DocLastTopLine,DocLastSelectionStart,DocLastSelectionEnd,"
    "DocLastZoom,Title,Ext,Author,Synopsis,Notes,InternalDocVer,ParagraphCount,LineCount,Docs.Label,ImportedFrom,"
    "FileContentModifiedTime,MetaData,BreakBefore,CorkboardFreeformMode,CardXPos,CardYPos,Docs.ParentId from Docs "
    "inner join DocsFTS on Docs.DocId=DocsFTS.RowID order by Docs.ParentId, Idx, Docs.DocId";

namespace {

// Any code but SQLITE_OK throws with the connection's own message, so SQLITE_ROW and SQLITE_DONE
// must be screened out before calling.
void Check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Reads the value of every column, as any reader of the row must.
void TouchRow(sqlite3_stmt* st)
{
    // Each column is read in its stored type, so SQLite does no conversion; blobs take the default
    // case.
    for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
            break;
        case SQLITE_FLOAT:
            benchmark::DoNotOptimize(sqlite3_column_double(st, c));
            break;
        case SQLITE_NULL:
            break;
        default:
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
        }
    }
}

// Runs Sql on File to its end, giving each row to Row; returns the number of rows.
template <typename Row>
int64_t Run(const QString& File, const char* Sql, const QString& Text, TTokenizer Tokenizer, int Flags, Row row)
{
    sqlite3* db = nullptr;
    // Even a failed open can leave a handle, which the close below releases.
    const int opened = sqlite3_open_v2(File.toUtf8().constData(), &db, Flags, nullptr);
    int64_t rows = 0;
    sqlite3_stmt* st = nullptr;
    try {
        Check(db, opened);
        if (Tokenizer == TTokenizer::Own)
            InstallSearchTokenizer(db);  // the index's own tokenizer, as offsets() must read the text with it
        // The -1 length reads Sql to its terminating NUL; only its first statement is prepared.
        Check(db, sqlite3_prepare_v2(db, Sql, -1, &st, nullptr));
        if (!Text.isNull()) {
            const QByteArray text = Text.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, since this byte array is gone before
            // the first step.
            Check(db, sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT));
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            row(st);
            ++rows;
        }
        // Stepping stops at the first code that is not SQLITE_ROW; anything but SQLITE_DONE is an
        // error that Check throws.
        if (rc != SQLITE_DONE)
            Check(db, rc);
    } catch (...) {
        // Finalize and close both accept null, so this cleanup holds whichever step threw.
        sqlite3_finalize(st);
        sqlite3_close(db);
        throw;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

}  // namespace

int64_t BareQuery(const QString& File, const char* Sql, const QString& Text, TTokenizer Tokenizer)
{
    return Run(File, Sql, Text, Tokenizer, SQLITE_OPEN_READONLY, TouchRow);
}

QByteArray BareValue(const QString& File, const QByteArray& Sql)
{
    QByteArray value;
    // Once value is set, later rows are still stepped through but leave it unchanged.
    Run(File, Sql.constData(), {}, TTokenizer::Own, SQLITE_OPEN_READONLY, [&value](sqlite3_stmt* st) {
        if (value.isNull())
            value = QByteArray(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
    });
    return value;
}

QString StockIndexCopy(const QString& File)
{
    const QString copy = File + QStringLiteral(".stock");
    if (QFileInfo::exists(copy))
        return copy;
    const QString partial = copy + QStringLiteral(".part");
    // For project.zuprj the copy is project.zuprj.stock, built as project.zuprj.stock.part; a
    // .part left by a failed run is removed first, and only the final rename marks the copy
    // complete.
    QFile::remove(partial);
    // Quotes in the path are doubled so it stays one SQL string literal.
    const QByteArray sql =
        "attach database '" + File.toUtf8().replace('\'', "''") +
        "' as project;"
        "create virtual table main.DocsFTS using fts3(Title,Ext,Text,Author,Synopsis,Notes,Status,Label,Tag, "
        "tokenize porter);"
        "insert into main.DocsFTS(rowid,Title,Ext,Text,Author,Synopsis,Notes,Status,Label,Tag) select "
        "rowid,Title,Ext,Text,Author,Synopsis,Notes,Status,Label,Tag from project.DocsFTS;";
    sqlite3* db = nullptr;
    const int opened = sqlite3_open(partial.toUtf8().constData(), &db);
    char* error = nullptr;
    const int rc = opened == SQLITE_OK ? sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error) : opened;
    const std::string message = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot copy the index: " + message);
    if (!QFile::rename(partial, copy))
        throw std::runtime_error("cannot rename " + partial.toStdString());
    return copy;
}

}  // namespace benchsupport

#include "support/BareSql.h"

#include "model/util/ZuSearchTokenizerU.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace benchsupport {

namespace {

void Check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// Reads the value of every column, as any reader of the row must.
void TouchRow(sqlite3_stmt* st)
{
    for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(st, c)); break;
        case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(st, c)); break;
        case SQLITE_NULL: break;
        default:
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
        }
    }
}

}  // namespace

int64_t BareQuery(const QString& File, const char* Sql, const QString& Text)
{
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(File.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    int64_t rows = 0;
    sqlite3_stmt* st = nullptr;
    try {
        Check(db, opened);
        InstallSearchTokenizer(db);   // the index's own tokenizer, as offsets() must read the text with it
        Check(db, sqlite3_prepare_v2(db, Sql, -1, &st, nullptr));
        if (!Text.isNull()) {
            const QByteArray text = Text.toUtf8();
            Check(db, sqlite3_bind_text(st, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT));
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            TouchRow(st);
            ++rows;
        }
        if (rc != SQLITE_DONE)
            Check(db, rc);
    } catch (...) {
        sqlite3_finalize(st);
        sqlite3_close(db);
        throw;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

}  // namespace benchsupport

#include "model/util/SqliteIntegrityCheck.h"

#include "model/util/DiSqliteUtils.h"

#include <sqlite3.h>

TSqliteIntegrityCheck::TSqliteIntegrityCheck(const QString& FileName, int BusyTimeoutMs,
                                             const QString& SearchIndexCheck)
    : db_(FileName),
      indexDb_(FileName),
      indexCheck_(SearchIndexCheck)
{
    db_.open(sqlite::Database::OpenMode::ReadOnly);
    db_.setBusyTimeout(BusyTimeoutMs);
    RegisterFtsModule(db_);  // a check that reads the index reads it with our tokenizer
    if (!indexCheck_.isEmpty()) {
        try {
            indexDb_.open(sqlite::Database::OpenMode::ReadWrite);
            indexDb_.setBusyTimeout(BusyTimeoutMs);
            RegisterFtsModule(indexDb_);
        } catch (const sqlite::Error&) {
            indexDb_.close();  // may not be written: nor could a damaged index be built again
        }
    }
    thread_ = std::thread([this] { Run(); });
}

TSqliteIntegrityCheck::~TSqliteIntegrityCheck()
{
    if (!done_) {
        sqlite3_interrupt(db_.handle());
        if (indexDb_.connected())
            sqlite3_interrupt(indexDb_.handle());
    }
    if (thread_.joinable())
        thread_.join();
}

bool TSqliteIntegrityCheck::Passed()
{
    if (thread_.joinable())
        thread_.join();
    return passed_;
}

bool TSqliteIntegrityCheck::SearchIndexSound()
{
    Passed();
    return indexSound_;
}

void TSqliteIntegrityCheck::Run()
{
    // Whatever keeps SQLite from saying "ok" (damage, a file it cannot read) counts as not passed.
    try {
        sqlite::Statement st = db_.prepare(QStringLiteral("PRAGMA integrity_check(1)"));
        passed_ = st.step() && st.columnText(0) == QStringLiteral("ok");
    } catch (const std::exception&) {
        passed_ = false;
    }
    if (passed_ && indexDb_.connected()) {
        try {
            indexDb_.execute(indexCheck_);
        } catch (const sqlite::Error& e) {
            // Only damage counts: a check kept from running (busy, interrupted) leaves the index as it is.
            indexSound_ = (e.code() & 0xff) != SQLITE_CORRUPT;
        }
    }
    done_ = true;
}

#include "model/util/SqliteIntegrityCheck.h"

#include "model/util/DiSqliteUtils.h"

#include <sqlite3.h>

TSqliteIntegrityCheck::TSqliteIntegrityCheck(const QString& FileName, int BusyTimeoutMs) : db_(FileName)
{
    db_.open(sqlite::Database::OpenMode::ReadOnly);
    db_.setBusyTimeout(BusyTimeoutMs);
    RegisterFtsModule(db_);   // a check that reads the index reads it with our tokenizer
    thread_ = std::thread([this] { Run(); });
}

TSqliteIntegrityCheck::~TSqliteIntegrityCheck()
{
    if (!done_)
        sqlite3_interrupt(db_.handle());
    if (thread_.joinable())
        thread_.join();
}

bool TSqliteIntegrityCheck::Passed()
{
    if (thread_.joinable())
        thread_.join();
    return passed_;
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
    done_ = true;
}

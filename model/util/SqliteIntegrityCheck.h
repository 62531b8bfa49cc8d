#pragma once
// The full integrity check of a database file, on a read-only connection of its own and in a thread
// of its own: a large file can be shown while it runs, and nothing waits for it until it is asked.
#include "model/util/SqliteDb.h"

#include <QString>

#include <atomic>
#include <thread>

class TSqliteIntegrityCheck {
public:
    // Starts the check. Raises sqlite::Error when the file cannot be opened for reading. With
    // SearchIndexCheck (a statement, see CheckSearchIndexSql) a sound file's search index is checked
    // too, on a connection that may write (a file that may not be written keeps its index unchecked).
    TSqliteIntegrityCheck(const QString& FileName, int BusyTimeoutMs, const QString& SearchIndexCheck = {});
    // A check still running is interrupted.
    ~TSqliteIntegrityCheck();
    TSqliteIntegrityCheck(const TSqliteIntegrityCheck&) = delete;
    TSqliteIntegrityCheck& operator=(const TSqliteIntegrityCheck&) = delete;

    bool Done() const { return done_; }
    // Waits for the end of the check: true when SQLite found the file sound.
    bool Passed();
    // Waits for the end of the check: false when the file is sound but its search index is damaged.
    bool SearchIndexSound();

private:
    void Run();

    sqlite::Database db_;
    sqlite::Database indexDb_;  // open only for the search index's check
    QString indexCheck_;
    std::atomic<bool> done_ = false;
    bool passed_ = false;     // written by the thread before done_, read after it
    bool indexSound_ = true;  // likewise
    std::thread thread_;
};

#pragma once
// The full integrity check of a database file, on a read-only connection of its own and in a thread
// of its own: a large file can be shown while it runs, and nothing waits for it until it is asked.
#include "model/util/SqliteDb.h"

#include <QString>

#include <atomic>
#include <thread>

class TSqliteIntegrityCheck {
public:
    // Starts the check. Raises sqlite::Error when the file cannot be opened for reading.
    TSqliteIntegrityCheck(const QString& FileName, int BusyTimeoutMs);
    // A check still running is interrupted.
    ~TSqliteIntegrityCheck();
    TSqliteIntegrityCheck(const TSqliteIntegrityCheck&) = delete;
    TSqliteIntegrityCheck& operator=(const TSqliteIntegrityCheck&) = delete;

    bool Done() const { return done_; }
    // Waits for the end of the check: true when SQLite found the file sound.
    bool Passed();

private:
    void Run();

    sqlite::Database db_;
    std::atomic<bool> done_ = false;
    bool passed_ = false;   // written by the thread before done_, read after it
    std::thread thread_;
};

#pragma once
// Every temporary file of this process lives in a folder of its own under the user's temporary
// folder, named with the process id ("tamblor-<pid>") and held by a lock for the process's life. A
// process that is killed leaves its folder behind; the next start removes the folders whose lock no
// process holds.
#include <QString>

#include <atomic>
#include <thread>

// This process's folder (made on first use, and again when something removed it), without a
// trailing separator.
QString ProcessTempFolder();

// Removes the folders of processes that no longer run from TempRoot (the user's temporary folder
// when empty); the number removed. The folders of running processes, this one's included, stay.
int RemoveDeadProcessTempFolders(const QString& TempRoot = QString());

// The same removal on a thread of its own, for the start: a killed session can leave thousands of
// files, and unlinking them (each one a discard on some disks) takes seconds the window must not wait
// for. The thread touches no QObject. Ending it (the destructor) stops the removal between two files and
// waits for the thread; a folder left half removed keeps its lock file, so the next start takes it.
class TDeadProcessTempSweep {
public:
    // TempRoot is taken now (the user's temporary folder when empty); Start begins the removal.
    explicit TDeadProcessTempSweep(const QString& TempRoot = QString());
    ~TDeadProcessTempSweep();
    TDeadProcessTempSweep(const TDeadProcessTempSweep&) = delete;
    TDeadProcessTempSweep& operator=(const TDeadProcessTempSweep&) = delete;

    void Start();
    bool Finished() const { return finished_; }

private:
    QString root_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

#pragma once
// "In use" on Linux: advisory whole-file locks (flock). They hold per open file, so they exclude other
// holders in this process as well as in others, and they never touch SQLite's own byte-range locks.
// Whoever keeps a file open as "in use" (an open project) holds a FileLock on it; checks for "in use"
// try to take one.
#include <QString>

#include <utility>

namespace vcl {

enum class LockMode { Shared, Exclusive };

// Opens path with the open(2) flags and takes the lock without waiting; the descriptor, or -1 when the
// file cannot be opened or another holder's lock conflicts (errno tells which).
int OpenLocked(const QString& path, int openFlags, LockMode mode);

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // False when the file cannot be opened or another holder keeps a conflicting lock.
    bool lock(const QString& path, LockMode mode = LockMode::Exclusive);
    void unlock();
    bool isLocked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// "In use" by this process against every other: an exclusive lock on the file, taken once per file
// and shared by every holder in this process (a project's own second connection, a test reading the
// file back). Another process that holds or wants the file is refused; a dead holder's lock goes
// with its process, so a stale lock never blocks.
class ProcessFileLock {
public:
    ProcessFileLock() = default;
    ~ProcessFileLock() { unlock(); }
    ProcessFileLock(const ProcessFileLock&) = delete;
    ProcessFileLock& operator=(const ProcessFileLock&) = delete;

    // False when the file cannot be opened or another process holds it.
    bool lock(const QString& path);
    void unlock();
    bool isLocked() const { return key_.first != 0 || key_.second != 0; }

private:
    std::pair<unsigned long long, unsigned long long> key_{0, 0};  // device and inode
};

}  // namespace vcl

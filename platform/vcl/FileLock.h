#pragma once
// "In use" on Linux: advisory whole-file locks (flock). They hold per open file, so they exclude other
// holders in this process as well as in others, and they never touch SQLite's own byte-range locks.
// Whoever keeps a file open as "in use" (an open project) holds a FileLock on it; checks for "in use"
// try to take one.
#include <QString>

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

}  // namespace vcl

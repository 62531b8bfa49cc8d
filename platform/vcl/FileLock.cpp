/*
 * Takes non-blocking flock locks. FileLock owns one descriptor of its own. ProcessFileLock shares
 * one exclusive descriptor per file among all its holders in the process, through a map guarded by
 * heldMutex.
 */
#include "platform/vcl/FileLock.h"

#include <QFile>

#include <cerrno>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vcl {

int OpenLocked(const QString& path, int openFlags, LockMode mode)
{
    const int fd = ::open(QFile::encodeName(path).constData(), openFlags | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // LOCK_NB makes a conflict fail at once instead of waiting; errno is kept across close for the
    // caller.
    if (::flock(fd, (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    return fd;
}

bool FileLock::lock(const QString& path, LockMode mode)
{
    // Closing any previous descriptor first releases its lock, so a failed lock leaves the object
    // unlocked.
    unlock();
    fd_ = OpenLocked(path, O_RDONLY, mode);
    return fd_ >= 0;
}

void FileLock::unlock()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

namespace {

struct Held {
    int fd;
    int holders;
};

std::mutex heldMutex;
std::map<std::pair<unsigned long long, unsigned long long>, Held>& HeldFiles()
{
    static std::map<std::pair<unsigned long long, unsigned long long>, Held> held;
    return held;
}

}  // namespace

bool ProcessFileLock::lock(const QString& path)
{
    unlock();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    // Keyed by device and inode, so two paths to the same file share one entry and one lock.
    const std::pair<unsigned long long, unsigned long long> key{st.st_dev, st.st_ino};
    // Held across the open so that two threads cannot both open and lock the same file.
    const std::lock_guard<std::mutex> guard(heldMutex);
    auto found = HeldFiles().find(key);
    if (found != HeldFiles().end()) {
        ++found->second.holders;
        key_ = key;
        return true;
    }
    const int fd = OpenLocked(path, O_RDONLY, LockMode::Exclusive);
    if (fd < 0)
        return false;
    HeldFiles().emplace(key, Held{fd, 1});
    key_ = key;
    return true;
}

void ProcessFileLock::unlock()
{
    if (!isLocked())
        return;
    const std::lock_guard<std::mutex> guard(heldMutex);
    auto found = HeldFiles().find(key_);
    // The descriptor, and with it the lock, is released only when the last holder unlocks.
    if (found != HeldFiles().end() && --found->second.holders == 0) {
        ::close(found->second.fd);
        HeldFiles().erase(found);
    }
    // {0, 0} is the unlocked state that isLocked tests for.
    key_ = {0, 0};
}

}  // namespace vcl

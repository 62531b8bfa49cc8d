#include "model/util/ZuDurableFileU.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

TDurableHook& Hook()
{
    static TDurableHook hook;
    return hook;
}

bool SyncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

QString SystemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

TDurableHook SetDurableHook(TDurableHook NewHook)
{
    TDurableHook old = std::move(Hook());
    Hook() = std::move(NewHook);
    return old;
}

bool SyncFile(const QString& FileName)
{
    if (Hook()) {
        Hook()(TDurableStep::FileSynced, FileName);
        return true;
    }
    return SyncPath(FileName, O_RDONLY);
}

bool SyncFolderOf(const QString& FileName)
{
    const QString folder = QFileInfo(FileName).absolutePath();
    if (Hook()) {
        Hook()(TDurableStep::FolderSynced, folder);
        return true;
    }
    return SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

bool RenameDurably(const QString& From, const QString& To, QString& Error)
{
    if (!SyncFile(From)) {
        Error = SystemReason();
        return false;
    }
    if (std::rename(QFile::encodeName(From).constData(), QFile::encodeName(To).constData()) != 0) {
        Error = SystemReason();
        return false;
    }
    if (Hook())
        Hook()(TDurableStep::Renamed, To);
    // A file system that cannot sync a folder (EINVAL) keeps its names by other means; any other
    // failure is reported, so that the caller does not call the file saved.
    if (!SyncFolderOf(To) && errno != EINVAL) {
        Error = SystemReason();
        return false;
    }
    return true;
}

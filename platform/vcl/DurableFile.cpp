/*
 * Puts files in place by writing beside the target, syncing, renaming and then syncing the folder.
 * WriteFileDurably writes under a name from TemporaryNameBeside and hands the file to
 * RenameDurably. RenameDurably calls SyncFile, renames, then calls SyncFolderOf. While a hook is
 * installed, both sync functions report their step to it and succeed without touching the disk,
 * and each rename is reported too. A target inside the folder set by SetScratchFolder is only
 * renamed; that folder name is shared between threads under its mutex.
 */
#include "platform/vcl/DurableFile.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <fcntl.h>
#include <unistd.h>

namespace vcl {

namespace {

// Built on first call; every sync and rename in this file reads the hook through here.
DurableHook& Hook()
{
    static DurableHook hook;
    return hook;
}

bool SyncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // errno is kept across close so that SystemReason in the caller reports the open or fsync
    // failure, not a close failure.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return synced;
}

QString SystemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

std::mutex gScratchLock;  // set by whichever thread first asks for the temporary folder
QString gScratch;

bool InScratch(const QString& path)
{
    // Example: with scratch "/tmp/s", the path "/tmp/s/a/f" gives "/tmp/s/a/" and matches, while
    // "/tmp/s2/f" gives "/tmp/s2/" and does not; the added slashes keep a sibling folder with a
    // longer name out.
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath()) + u'/';
    const std::lock_guard<std::mutex> guard(gScratchLock);
    return !gScratch.isEmpty() && folder.startsWith(gScratch + u'/');
}

}  // namespace

DurableHook SetDurableHook(DurableHook hook)
{
    DurableHook old = std::move(Hook());
    Hook() = std::move(hook);
    return old;
}

bool SyncFile(const QString& fileName)
{
    if (Hook()) {
        Hook()(DurableStep::FileSynced, fileName);
        return true;
    }
    return SyncPath(fileName, O_RDONLY);
}

bool SyncFolderOf(const QString& fileName)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    if (Hook()) {
        Hook()(DurableStep::FolderSynced, folder);
        return true;
    }
    return SyncPath(folder, O_RDONLY | O_DIRECTORY);
}

void SetScratchFolder(const QString& folder)
{
    const std::lock_guard<std::mutex> guard(gScratchLock);
    gScratch = folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

bool RenameDurably(const QString& from, const QString& to, QString& error)
{
    if (InScratch(to)) {
        if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            return true;
        error = SystemReason();
        return false;
    }
    if (!SyncFile(from)) {
        error = SystemReason();
        return false;
    }
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        error = SystemReason();
        return false;
    }
    if (Hook())
        Hook()(DurableStep::Renamed, to);
    // A file system that cannot sync a folder (EINVAL) keeps its names by other means; any other
    // failure is reported, so that the caller does not call the file saved.
    if (!SyncFolderOf(to) && errno != EINVAL) {
        error = SystemReason();
        return false;
    }
    return true;
}

QString TemporaryNameBeside(const QString& path)
{
    const QFileInfo target(path);
    // The same folder as the target keeps the rename on one file system, and the UUID makes each
    // name new, which the NewOnly open below relies on.
    return target.dir().filePath(
        QStringLiteral(".%1.%2.tmp").arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
}

bool WriteFileDurably(const QString& path, const QByteArray& bytes, QString& error)
{
    QFile file(TemporaryNameBeside(path));
    // NewOnly fails rather than reuse an existing file; flush hands Qt's buffer to the system
    // before close and before the fsync in RenameDurably.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size() &&
                         file.flush();
    if (!written)
        error = file.errorString();
    file.close();
    if (written && RenameDurably(file.fileName(), path, error))
        return true;
    // Reached on a failed write or a failed rename; the temporary name only disappears through a
    // successful rename, so removing it here leaves nothing behind.
    file.remove();
    return false;
}

}  // namespace vcl

#include "model/util/ZuProcessTempU.h"

#include "platform/vcl/FileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>

namespace {

const QString kLockName = QStringLiteral(".lock");

QString FolderName(qint64 pid) { return QStringLiteral("tamblor-%1").arg(pid); }

// The folder this process made and holds; it goes when the process ends normally.
struct OwnFolder {
    QString path;
    vcl::FileLock lock;

    ~OwnFolder() { Remove(); }
    void Remove()
    {
        lock.unlock();
        if (!path.isEmpty())
            QDir(path).removeRecursively();
        path.clear();
    }
};

OwnFolder& Own()
{
    static OwnFolder own;
    return own;
}

std::mutex& OwnMutex()
{
    static std::mutex m;
    return m;
}

bool TakeFolder(OwnFolder& own, const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    const QString lockFile = QDir(path).filePath(kLockName);
    QFile touch(lockFile);
    if (!touch.exists() && !touch.open(QIODevice::WriteOnly))
        return false;
    touch.close();
    own.lock.unlock();
    own.path = path;
    return own.lock.lock(lockFile, vcl::LockMode::Exclusive);
}

// A folder whose lock file no process holds; without a lock file, a folder whose process is gone.
bool BelongsToDeadProcess(const QString& path, qint64 pid)
{
    const QString lockFile = QDir(path).filePath(kLockName);
    if (QFile::exists(lockFile)) {
        vcl::FileLock probe;
        return probe.lock(lockFile, vcl::LockMode::Exclusive);
    }
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

QString ProcessTempFolder()
{
    const std::lock_guard<std::mutex> guard(OwnMutex());
    OwnFolder& own = Own();
    const QString path = QDir(QDir::tempPath()).filePath(FolderName(QCoreApplication::applicationPid()));
    if (own.path != path || !QDir(path).exists()) {
        if (!TakeFolder(own, path))
            return QDir::tempPath();   // a temporary folder that takes no folder still takes files
    }
    return path;
}

int RemoveDeadProcessTempFolders(const QString& TempRoot)
{
    const QDir root(TempRoot.isEmpty() ? QDir::tempPath() : TempRoot);
    static const QRegularExpression name(QStringLiteral("^tamblor-(\\d+)$"));
    const qint64 self = QCoreApplication::applicationPid();
    int removed = 0;
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        const QString path = root.filePath(entry);
        if (pid == self || !BelongsToDeadProcess(path, pid))
            continue;
        if (QDir(path).removeRecursively())
            ++removed;
    }
    return removed;
}

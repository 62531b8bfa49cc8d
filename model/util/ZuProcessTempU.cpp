#include "model/util/ZuProcessTempU.h"

#include "platform/vcl/DurableFile.h"
#include "platform/vcl/FileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kLockName = QStringLiteral(".lock");

QString FolderName(qint64 pid) { return QStringLiteral("tamblor-%1").arg(pid); }

// A folder of this user's that no one else can enter: not a link, owned by us, no rights for others.
bool IsPrivateFolder(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & 077) == 0;
}

// A real folder (never a link) owned by this user: the only kind the sweep removes.
bool IsOwnRealFolder(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// The folder this process made and holds; it goes when the process ends normally.
struct OwnFolder {
    QString named;  // "tamblor-<pid>" under the temporary folder it was made for
    QString path;   // that folder, or a private one beside it when the name was taken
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

// The folder named for this process, made 0700; a name that another user (or a link) holds, or a
// folder others can enter, is never used: a private folder of a unique name beside it is made instead.
QString MakePrivateFolder(const QString& named)
{
    const QByteArray name = QFile::encodeName(named);
    if (::mkdir(name.constData(), 0700) == 0 || (errno == EEXIST && IsPrivateFolder(named)))
        return named;
    QByteArray unique = name + "-XXXXXX";
    return ::mkdtemp(unique.data()) ? QFile::decodeName(unique) : QString();
}

bool TakeFolder(OwnFolder& own, const QString& named)
{
    const QString path = MakePrivateFolder(named);
    if (path.isEmpty())
        return false;
    const QByteArray lockFile = QFile::encodeName(QDir(path).filePath(kLockName));
    const int fd = ::open(lockFile.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    own.lock.unlock();
    own.named = named;
    own.path = path;
    return own.lock.lock(QFile::decodeName(lockFile), vcl::LockMode::Exclusive);
}

// A folder whose lock file no process holds (Probe then holds it, so that a process given the same id
// cannot take the folder while it goes); without a lock file, a folder whose process is gone.
bool BelongsToDeadProcess(const QString& path, qint64 pid, vcl::FileLock& Probe)
{
    const QString lockFile = QDir(path).filePath(kLockName);
    if (QFile::exists(lockFile))
        return Probe.lock(lockFile, vcl::LockMode::Exclusive);
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// What path holds, but an entry named Keep; links are removed, never followed. False when something
// stayed, or at once when Stop is raised.
bool RemoveEntries(const QString& path, const QString& Keep, const std::atomic<bool>& Stop)
{
    bool all = true;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        if (Stop)
            return false;
        it.next();
        const QFileInfo entry = it.fileInfo();
        if (entry.fileName() == Keep)
            continue;
        if (entry.isDir() && !entry.isSymLink()) {
            if (!RemoveEntries(entry.filePath(), QString(), Stop) && Stop)
                return false;
            all = QDir().rmdir(entry.filePath()) && all;
        } else {
            all = QFile::remove(entry.filePath()) && all;
        }
    }
    return all;
}

// The lock file goes last: a removal stopped halfway leaves a folder the next start still knows as dead.
bool RemoveDeadFolder(const QString& path, const std::atomic<bool>& Stop)
{
    const QByteArray lockFile = QFile::encodeName(QDir(path).filePath(kLockName));
    return RemoveEntries(path, kLockName, Stop) && (::unlink(lockFile.constData()) == 0 || errno == ENOENT) &&
           QDir().rmdir(path);
}

int SweepDeadFolders(const QString& TempRoot, const std::atomic<bool>& Stop)
{
    const QDir root(TempRoot);
    const QRegularExpression name(QStringLiteral("^tamblor-(\\d+)(-[A-Za-z0-9]{6})?$"));
    const qint64 self = QCoreApplication::applicationPid();
    int removed = 0;
    for (const QString& entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks)) {
        if (Stop)
            break;
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        const QString path = root.filePath(entry);
        vcl::FileLock probe;
        // Only a real folder of ours: a link would lead the removal into whatever it points at.
        if (pid == self || !IsOwnRealFolder(path) || !BelongsToDeadProcess(path, pid, probe))
            continue;
        if (RemoveDeadFolder(path, Stop))
            ++removed;
    }
    return removed;
}

}  // namespace

QString ProcessTempFolder()
{
    const std::lock_guard<std::mutex> guard(OwnMutex());
    OwnFolder& own = Own();
    const QString named = QDir(QDir::tempPath()).filePath(FolderName(QCoreApplication::applicationPid()));
    if (own.named != named || own.path.isEmpty() || !IsPrivateFolder(own.path)) {
        if (!TakeFolder(own, named))
            return QDir::tempPath();      // a temporary folder that takes no folder still takes files
        vcl::SetScratchFolder(own.path);  // the next start removes it: its working copies need no sync
    }
    return own.path;
}

int RemoveDeadProcessTempFolders(const QString& TempRoot)
{
    const std::atomic<bool> never{false};
    return SweepDeadFolders(TempRoot.isEmpty() ? QDir::tempPath() : TempRoot, never);
}

TDeadProcessTempSweep::TDeadProcessTempSweep(const QString& TempRoot)
    : root_(TempRoot.isEmpty() ? QDir::tempPath() : TempRoot)
{}

TDeadProcessTempSweep::~TDeadProcessTempSweep()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void TDeadProcessTempSweep::Start()
{
    if (thread_.joinable())
        return;
    thread_ = std::thread([this] {
        SweepDeadFolders(root_, stop_);
        finished_ = true;
    });
}

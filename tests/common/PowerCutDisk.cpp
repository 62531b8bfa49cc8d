#include "PowerCutDisk.h"

#include "platform/vcl/DurableFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <utility>

namespace testutil {

namespace {

PowerCutDisk* gDisk = nullptr;
sqlite3_vfs* gBelow = nullptr;  // the file system the recording one passes everything on to

// What SQLite's own file system does: the first sync of a journal it has just made syncs the folder too.
struct OpenFile {
    QString path;
    bool syncFolderOnFirstSync = false;
    const sqlite3_io_methods* real = nullptr;
};
std::map<sqlite3_file*, OpenFile> gFiles;
std::mutex gFilesLock;  // a project's integrity check opens its connection on a thread of its own

OpenFile& Opened(sqlite3_file* file)
{
    const std::lock_guard<std::mutex> guard(gFilesLock);
    return gFiles.at(file);
}

bool Recorded(const QString& path) { return gDisk != nullptr && gDisk->watches(path); }

const sqlite3_io_methods* Real(sqlite3_file* file) { return Opened(file).real; }

int Close(sqlite3_file* file)
{
    const sqlite3_io_methods* real = Real(file);
    {
        const std::lock_guard<std::mutex> guard(gFilesLock);
        gFiles.erase(file);
    }
    return real->xClose(file);
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    const int rc = Real(file)->xWrite(file, data, amount, offset);
    if (Recorded(Opened(file).path))
        gDisk->cutNow();
    return rc;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size)
{
    const int rc = Real(file)->xTruncate(file, size);
    if (Recorded(Opened(file).path))
        gDisk->cutNow();
    return rc;
}

int Sync(sqlite3_file* file, int flags)
{
    OpenFile& open = Opened(file);
    if (!Recorded(open.path))
        return open.real->xSync(file, flags);
    gDisk->fileSynced(open.path);
    if (std::exchange(open.syncFolderOnFirstSync, false))
        gDisk->folderSynced();
    return SQLITE_OK;
}

const sqlite3_io_methods* Recording(const sqlite3_io_methods* real)
{
    static std::map<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>> copies;
    auto& copy = copies[real];
    if (!copy) {
        copy = std::make_unique<sqlite3_io_methods>(*real);
        copy->xClose = Close;
        copy->xWrite = Write;
        copy->xTruncate = Truncate;
        copy->xSync = Sync;
    }
    return copy.get();
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    const int rc = gBelow->xOpen(gBelow, name, file, flags, outFlags);
    if (file->pMethods == nullptr)
        return rc;
    const bool created = (flags & SQLITE_OPEN_CREATE) != 0;
    const bool journal = (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL)) != 0;
    const QString path = name ? QString::fromUtf8(name) : QString();
    {
        const std::lock_guard<std::mutex> guard(gFilesLock);
        gFiles[file] = OpenFile{path, created && journal, file->pMethods};
        file->pMethods = Recording(file->pMethods);
    }
    if (rc == SQLITE_OK && created && Recorded(path))
        gDisk->cutNow();
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder)
{
    const int rc = gBelow->xDelete(gBelow, name, 0);
    if (Recorded(QString::fromUtf8(name))) {
        if (syncFolder)
            gDisk->folderSynced();
        else
            gDisk->cutNow();
    }
    return rc;
}

// Registered once and kept: connections opened through it may outlive a recording.
sqlite3_vfs* RecordingVfs()
{
    static sqlite3_vfs vfs = [] {
        gBelow = sqlite3_vfs_find(nullptr);
        if (gBelow == nullptr)
            std::abort();
        sqlite3_vfs made = *gBelow;
        made.zName = "tamblor-test-powercut";
        made.xOpen = Open;
        made.xDelete = Delete;
        return made;
    }();
    return &vfs;
}

QByteArray Content(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The unit a disk writes whole.
constexpr qint64 SectorSize = 512;

QByteArray Sector(const QByteArray& data, qint64 number) { return data.mid(number * SectorSize, SectorSize); }

vcl::DurableHook gHookBefore;  // the durable-file hook a recording took over, given back at its end

}  // namespace

RecordingFileSystem::RecordingFileSystem() : previous_(sqlite3_vfs_find(nullptr))
{
    if (sqlite3_vfs_register(RecordingVfs(), 1) != SQLITE_OK)
        std::abort();
}

RecordingFileSystem::~RecordingFileSystem() { sqlite3_vfs_register(previous_, 1); }

PowerCutDisk::PowerCutDisk(const QString& folder) : folder_(QFileInfo(folder).canonicalFilePath())
{
    gDisk = this;
    gHookBefore = vcl::SetDurableHook([this](vcl::DurableStep step, const QString& path) {
        if (!recording_ || !watches(path))
            return;
        if (step == vcl::DurableStep::FileSynced)
            fileSynced(path);
        else if (step == vcl::DurableStep::FolderSynced)
            folderSynced();
        else
            cutNow();
    });
    synced_ = scan();
    for (auto it = synced_.cbegin(); it != synced_.cend(); ++it)
        data_[it.value()] = Content(folder_ + u'/' + it.key());
    cutNow();
}

PowerCutDisk::~PowerCutDisk()
{
    vcl::SetDurableHook(std::move(gHookBefore));
    gDisk = nullptr;
}

bool PowerCutDisk::watches(const QString& path) const
{
    if (!recording_ || path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.canonicalFilePath() == folder_ || QFileInfo(info.absolutePath()).canonicalFilePath() == folder_;
}

// A file is known by its inode and its birth time: a new file may get the inode of one just deleted.
PowerCutDisk::Names PowerCutDisk::scan()
{
    Names names;
    QMap<FileKey, int> seen;
    DIR* dir = ::opendir(QFile::encodeName(folder_).constData());
    if (dir == nullptr)
        std::abort();
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_type == DT_DIR)
            continue;
        struct statx st {};
        if (::statx(::dirfd(dir), entry->d_name, AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &st) != 0)
            continue;  // gone meanwhile
        const qint64 born = (st.stx_mask & STATX_BTIME)
                                ? qint64(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec
                                : 0;
        const FileKey key{st.stx_ino, born};
        const auto known = identities_.constFind(key);
        const int id = known != identities_.cend() ? known.value() : nextIdentity_++;
        seen.insert(key, id);
        names.insert(QFile::decodeName(entry->d_name), id);
    }
    ::closedir(dir);
    identities_ = seen;
    return names;
}

// Of each file that holds other bytes than were synced: its size and the sectors that differ.
QMap<int, PowerCutDisk::Unsynced> PowerCutDisk::unsyncedNow(const Names& names) const
{
    QMap<int, Unsynced> written;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QByteArray now = Content(folder_ + u'/' + it.key());
        const QByteArray synced = data_.value(it.value());
        if (now == synced)
            continue;
        Unsynced& file = written[it.value()];
        file.size = now.size();
        for (qint64 n = 0; n * SectorSize < now.size(); ++n)
            if (Sector(now, n) != Sector(synced, n))
                file.sectors.insert(n, Sector(now, n));
    }
    return written;
}

void PowerCutDisk::cutNow()
{
    if (!recording_)
        return;
    Cut cut{scan(), synced_, data_, {}};
    cut.unsynced = unsyncedNow(cut.now);
    // Most writes change nothing a cut keeps: a cut like the one before it is not tried again.
    if (!cuts_.empty() && cuts_.back().now == cut.now && cuts_.back().synced == cut.synced &&
        cuts_.back().data == cut.data && cuts_.back().unsynced == cut.unsynced)
        return;
    cuts_.push_back(std::move(cut));
}

void PowerCutDisk::fileSynced(const QString& path)
{
    cutNow();  // the moment before the sync ends, with its data still in the disk's cache
    const Names now = scan();
    const auto found = now.constFind(QFileInfo(path).fileName());
    if (found != now.cend())
        data_[found.value()] = Content(path);
    cutNow();
}

void PowerCutDisk::folderSynced()
{
    synced_ = scan();
    cutNow();
}

// What the cut leaves of a file: its synced data, and of what was written since, by Seed, no sector,
// every one, or each by the toss of a coin; the size is the synced one or the one of the moment.
QByteArray PowerCutDisk::kept(const Cut& cut, int id, int seed, unsigned draw) const
{
    QByteArray data = cut.data.value(id);
    const auto written = cut.unsynced.constFind(id);
    if (seed == 0 || written == cut.unsynced.cend())
        return data;
    std::mt19937 coin(draw);
    const qint64 size = seed == 1 || (coin() & 1) ? written->size : data.size();
    data.resize(size, '\0');  // a grown file reads zeros where its sectors were not written
    for (auto sector = written->sectors.cbegin(); sector != written->sectors.cend(); ++sector) {
        const qint64 offset = sector.key() * SectorSize;
        if (offset < size && (seed == 1 || (coin() & 1))) {
            const qint64 length = qMin<qint64>(sector.value().size(), size - offset);
            data.replace(offset, length, sector.value().left(length));
        }
    }
    return data;
}

QByteArray PowerCutDisk::restore(int cut, bool keepUnsyncedNames, int seed)
{
    recording_ = false;
    QDir dir(folder_);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
    const Cut& at = cuts_.at(size_t(cut));
    const Names& names = keepUnsyncedNames ? at.now : at.synced;
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        const QByteArray data = kept(at, it.value(), seed, unsigned(seed * 7919 + cut * 104729 + it.value()));
        QFile f(dir.filePath(it.key()));
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            std::abort();
        digest.addData(it.key().toUtf8() + '\0' + QByteArray::number(data.size()) + '\0');
        digest.addData(data);
    }
    return digest.result();
}

void PowerCutDisk::checkEveryState(int reported, const Check& check)
{
    std::set<std::pair<QByteArray, bool>> checked;
    for (int cut = 0; cut < cuts(); ++cut)
        for (const bool keepNames : {false, true})
            for (int seed = 0; seed < Seeds; ++seed) {
                const bool after = cut >= reported;
                if (!checked.emplace(restore(cut, keepNames, seed), after).second)
                    continue;
                const QString problem = check(after);
                EXPECT_TRUE(problem.isEmpty()) << "cut " << cut << " of " << cuts()
                                               << (keepNames ? ", unsynced names kept" : ", unsynced names lost")
                                               << ", seed " << seed << ": " << problem.toStdString();
            }
}

}  // namespace testutil

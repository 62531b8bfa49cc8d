/*
 * Wraps SQLite's default file system in a copy that changes only open and delete. Each opened
 * file's method table is swapped for a copy whose sync returns SQLITE_OK at once, and delete never
 * asks for the folder to be synced. Only connections opened after InstallNoSyncSqlite go through
 * Open.
 */
#include "NoSyncSqlite.h"

#include "platform/vcl/DurableFile.h"

#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace testutil {

namespace {

sqlite3_vfs* gReal = nullptr;

int NoSync(sqlite3_file*, int) { return SQLITE_OK; }

// Each distinct method table of the real file system, copied with its sync left out.
const sqlite3_io_methods* WithoutSync(const sqlite3_io_methods* real)
{
    static std::mutex lock;
    static std::map<const sqlite3_io_methods*, std::unique_ptr<sqlite3_io_methods>> copies;
    const std::lock_guard<std::mutex> guard(lock);
    // Each real table is copied once and kept for the life of the process, so a file's pMethods
    // stays valid after its open returns. The lock guards the shared map.
    auto& copy = copies[real];
    if (!copy) {
        copy = std::make_unique<sqlite3_io_methods>(*real);
        copy->xSync = NoSync;
    }
    return copy.get();
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    const int rc = gReal->xOpen(gReal, name, file, flags, outFlags);
    // A failed open may leave pMethods null, and then it is left as it is.
    if (file->pMethods != nullptr)
        file->pMethods = WithoutSync(file->pMethods);
    return rc;
}

// Passing 0 for the folder-sync flag skips the folder sync that SQLite would otherwise ask for.
int Delete(sqlite3_vfs*, const char* name, int /*syncDir*/) { return gReal->xDelete(gReal, name, 0); }

}  // namespace

void InstallNoSyncSqlite()
{
    static sqlite3_vfs vfs;
    gReal = sqlite3_vfs_find(nullptr);
    if (gReal == nullptr)
        std::abort();
    vfs = *gReal;
    vfs.zName = "tamblor-test-nosync";
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    // The second argument 1 makes this file system the default, so connections opened with no file
    // system named use it.
    if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK)
        std::abort();
}

void SkipDurableSyncs()
{
    vcl::SetDurableHook([](vcl::DurableStep, const QString&) {});
}

}  // namespace testutil

/*
 * Takes a project file's stamp: size and modification time come from stat, and the header's change
 * counter is read either through an open SQLite connection's own file handle or by opening the
 * file. A missing file gives an all -1 stamp, and a counter that cannot be read stays -1.
 */
#include "model/util/ZuFileStampU.h"

#include <QFile>
#include <QtEndian>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

constexpr qint64 ChangeCounterOffset = 24;  // four bytes, big-endian, in the database header

int64_t CounterOf(const QByteArray& bytes)
{
    // A short read gives -1.
    return bytes.size() == 4 ? int64_t(qFromBigEndian<quint32>(bytes.constData())) : -1;
}

int64_t CounterThrough(sqlite3* connection)
{
    sqlite3_file* file = nullptr;
    // The read goes through the connection's own sqlite3_file methods, so no second descriptor is
    // opened and closed on the file.
    if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return -1;
    QByteArray bytes(4, '\0');
    return file->pMethods->xRead(file, bytes.data(), 4, ChangeCounterOffset) == SQLITE_OK ? CounterOf(bytes) : -1;
}

int64_t CounterOpening(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.seek(ChangeCounterOffset) ? CounterOf(file.read(4)) : -1;
}

}  // namespace

TZuFileStamp ReadFileStamp(const QString& Path, sqlite3* Connection)
{
    TZuFileStamp stamp;
    struct stat info {};
    if (::stat(QFile::encodeName(Path).constData(), &info) != 0)
        return stamp;
    stamp.Size = int64_t(info.st_size);
    // For example, 5 s and 250000000 ns give 5250 ms.
    stamp.ModifiedMs = int64_t(info.st_mtim.tv_sec) * 1000 + int64_t(info.st_mtim.tv_nsec) / 1000000;
    stamp.ChangeCounter = Connection ? CounterThrough(Connection) : CounterOpening(Path);
    return stamp;
}

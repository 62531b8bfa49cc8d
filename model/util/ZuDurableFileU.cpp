#include "model/util/ZuDurableFileU.h"

#include "platform/vcl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kJournal = QStringLiteral("-journal");

void RemoveWithJournal(const QString& file)
{
    QFile::remove(file);
    QFile::remove(file + kJournal);
}

// Held in use by its maker, here or in another process.
bool InMaking(const QString& file)
{
    const int fd = vcl::OpenLocked(file, O_RDONLY, vcl::LockMode::Exclusive);
    if (fd >= 0)
        ::close(fd);
    return fd < 0 && errno == EWOULDBLOCK;
}

}  // namespace

TZuFileInMaking::TZuFileInMaking(const QString& Target, const QString& Suffix) : Target_(Target), Path_(Target + Suffix)
{
    RemoveFilesLeftInMaking(QFileInfo(Target).absolutePath());
    if (QFileInfo::exists(Path_))
        throw vcl::Exception(QStringLiteral("%1 is being written by another program.").arg(Target));
    // Made empty here so that it is held from the start; SQLite takes an empty file for a new database.
    if (QFile made(Path_); made.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        Making_.lock(Path_);
}

TZuFileInMaking::~TZuFileInMaking()
{
    if (Placed_)
        return;
    Making_.unlock();
    RemoveWithJournal(Path_);
}

bool TZuFileInMaking::Place(QString& Error)
{
    Placed_ = RenameDurably(Path_, Target_, Error);
    Making_.unlock();  // now the target's: whoever opens it takes it in use
    return Placed_;
}

void RemoveFilesLeftInMaking(const QString& Folder)
{
    static const QRegularExpression made(QStringLiteral("\\.zuprj(\\.copying|\\.creating)(-journal)?$"));
    const QDir dir(Folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = made.match(name);
        if (!match.hasMatch())
            continue;
        const QString file = dir.filePath(match.hasCaptured(2) ? name.chopped(kJournal.size()) : name);
        if (!InMaking(file) || !QFileInfo::exists(file))
            RemoveWithJournal(file);  // one that cannot be removed is tried again next time
    }
}

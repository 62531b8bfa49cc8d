#include "model/ZuZipPartialU.h"

#include "model/ZuModelServicesIntf.h"
#include "model/ZuUserDataU.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kSuffixLength = 6;

QString RecordKey(const QString& archive)
{
    const QByteArray path = QFileInfo(archive).absoluteFilePath().toUtf8();
    return QStringLiteral("bak.writing.") +
           QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex());
}

// The names recorded for an archive, one per line. A record that cannot be read or written only
// leaves a killed backup's file in place: nothing is ever removed without one.
QStringList Recorded(const QString& archive)
{
    try {
        return ZuModelServices()->UserData().GetOptionStr(RecordKey(archive)).split(u'\n', Qt::SkipEmptyParts);
    } catch (const std::exception&) {
        return {};
    }
}

void Record(const QString& archive, const QStringList& names)
{
    try {
        ZuModelServices()->UserData().SetOptionStr(RecordKey(archive), names.join(u'\n'));
    } catch (const std::exception&) {
    }
}

// A recorded name has the shape of the names made here.
bool IsPartialName(const QString& archive, const QString& name)
{
    return name.size() == archive.size() + 1 + kSuffixLength && name.startsWith(archive + u'.');
}

QString RandomSuffix()
{
    static const QString chars = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString suffix;
    for (int i = 0; i < kSuffixLength; ++i)
        suffix += chars.at(QRandomGenerator::system()->bounded(int(chars.size())));
    return suffix;
}

bool Exists(const QString& name)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(name).constData(), &st) == 0;
}

}  // namespace

int CreateRecordedPartial(const QString& Archive, QString& Name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = Archive + u'.' + RandomSuffix();
        if (Exists(candidate))
            continue;  // never recorded: the record names only files made here
        Record(Archive, Recorded(Archive) << candidate);
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            Name = candidate;
            return fd;
        }
        const int saved = errno;
        ForgetPartial(Archive, candidate);
        errno = saved;
        if (saved != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

void ForgetPartial(const QString& Archive, const QString& Name)
{
    QStringList names = Recorded(Archive);
    if (names.removeAll(Name) > 0)
        Record(Archive, names);
}

void RemoveKilledPartials(const QString& Archive)
{
    const QStringList names = Recorded(Archive);
    if (names.isEmpty())
        return;
    QStringList kept;
    for (const QString& name : names) {
        if (!IsPartialName(Archive, name))
            continue;  // not a name made here: forgotten, the file (if any) left alone
        const QByteArray path = QFile::encodeName(name);
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.constData()) != 0 &&
            errno != ENOENT)
            kept << name;  // tried again by the next backup
    }
    Record(Archive, kept);
}

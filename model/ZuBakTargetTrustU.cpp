#include "model/ZuBakTargetTrustU.h"

#include "model/DocsDbU.h"
#include "model/ZuModelServicesIntf.h"
#include "model/ZuUserDataU.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// The folder as the system reaches it: realpath resolves a link before a ".." that follows it, as
// opening a file does, where cleaning the text would drop "link/.." and stay inside. Parts that do
// not exist yet (a backup makes them) are kept as written; a ".." among them cannot be resolved.
QString RealFolder(const QString& folder)
{
    QString existing = folder.isEmpty() ? QStringLiteral("/") : folder;
    QStringList missing;
    char real[PATH_MAX];
    while (::realpath(QFile::encodeName(existing).constData(), real) == nullptr) {
        if (errno != ENOENT || existing == QStringLiteral("/"))
            return {};
        const qsizetype slash = existing.lastIndexOf(u'/');
        missing.prepend(existing.mid(slash + 1));
        existing = slash <= 0 ? QStringLiteral("/") : existing.left(slash);
    }
    QString result = QFile::decodeName(real);
    for (const QString& part : missing) {
        if (part == QStringLiteral(".."))
            return {};
        if (!part.isEmpty() && part != QStringLiteral("."))
            result += (result.endsWith(u'/') ? QString() : QStringLiteral("/")) + part;
    }
    return result;
}

// One option per target; the path is hashed because options are found ignoring case, while paths
// that differ only in case are two files here.
QString OptionKey(const QString& resolvedTarget)
{
    const QByteArray path = QDir::cleanPath(resolvedTarget).toUtf8();
    return QStringLiteral("bak.confirmed.") +
           QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex());
}

bool IsBesideProject(const QString& ProjectFile, const QString& resolvedTarget)
{
    const QString projectFolder = RealFolder(QFileInfo(ProjectFile).absolutePath());
    return !projectFolder.isEmpty() && QFileInfo(resolvedTarget).path() == projectFolder;
}

}  // namespace

QString ResolveBakTarget(const QString& ProjectFile, const QString& Target)
{
    if (Target.isEmpty() || (QDir::isRelativePath(Target) && QDir::isRelativePath(ProjectFile)))
        return {};  // nothing it lies beside but the current folder
    const QString path = QDir::isAbsolutePath(Target) ? Target : QFileInfo(ProjectFile).absolutePath() + u'/' + Target;
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return {};
    const QString folder = RealFolder(path.left(slash));
    if (folder.isEmpty())
        return {};
    return (folder.endsWith(u'/') ? folder : folder + u'/') + name;
}

QString ProjectBakTarget(IDocsDb& Db)
{
    return ResolveBakTarget(Db.GetFileName(), Db.GetOptionStr(QStringLiteral("bak.target")));
}

bool IsBakTargetTrusted(const QString& ProjectFile, const QString& Target)
{
    const QString resolved = ResolveBakTarget(ProjectFile, Target);
    if (resolved.isEmpty())
        return false;
    return IsBesideProject(ProjectFile, resolved) ||
           ZuModelServices()->UserData().GetOptionBool(OptionKey(resolved), false);
}

void TrustBakTarget(const QString& ProjectFile, const QString& Target)
{
    const QString resolved = ResolveBakTarget(ProjectFile, Target);
    if (!resolved.isEmpty())
        ZuModelServices()->UserData().SetOptionBool(OptionKey(resolved), true);
}

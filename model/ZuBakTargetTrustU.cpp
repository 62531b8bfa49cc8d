#include "model/ZuBakTargetTrustU.h"

#include "model/ZuModelServicesIntf.h"
#include "model/ZuUserDataU.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace {

// One option per target; the path is hashed because options are found ignoring case, while paths
// that differ only in case are two files here.
QString OptionKey(const QString& Target)
{
    const QByteArray path = QDir::cleanPath(QFileInfo(Target).absoluteFilePath()).toUtf8();
    return QStringLiteral("bak.confirmed.") +
           QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex());
}

bool IsBesideProject(const QString& ProjectFile, const QString& Target)
{
    const QString projectFolder = QFileInfo(ProjectFile).canonicalPath();
    return !projectFolder.isEmpty() && QFileInfo(QFileInfo(Target).absolutePath()).canonicalFilePath() == projectFolder;
}

}  // namespace

bool IsBakTargetTrusted(const QString& ProjectFile, const QString& Target)
{
    if (Target.isEmpty())
        return false;
    return IsBesideProject(ProjectFile, Target) ||
           ZuModelServices()->UserData().GetOptionBool(OptionKey(Target), false);
}

void TrustBakTarget(const QString& Target)
{
    if (!Target.isEmpty())
        ZuModelServices()->UserData().SetOptionBool(OptionKey(Target), true);
}

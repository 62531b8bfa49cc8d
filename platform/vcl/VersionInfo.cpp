/*
 * Finds the version text that VCL_VERSION_RESOURCE places in a binary by scanning the whole file
 * for its marker.
 */
#include "platform/vcl/VersionInfo.h"

#include <QFile>

namespace vcl {

QString ReadFileVersion(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Put together here, so that this code's own constants never match.
    const QByteArray mark = QByteArray(1, '\x7F') + QByteArray("VERSIONINFO") + QByteArray(1, '\x7F') +
                            QByteArray("FileVersion=");
    const qsizetype at = bytes.indexOf(mark);
    if (at < 0)
        return {};
    const qsizetype start = at + mark.size();
    // The text ends at the first zero byte after the marker, or at the end of the file.
    const qsizetype end = bytes.indexOf('\0', start);
    return QString::fromUtf8(bytes.mid(start, (end < 0 ? bytes.size() : end) - start));
}

}  // namespace vcl

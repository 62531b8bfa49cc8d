/*
 * Loads a whole file into memory and saves bytes through Qt's QSaveFile. Each failure becomes the
 * read or write error of FormatError.h, with the path and Qt's own reason in the message.
 */
#include "platform/word/formats/FileBytes.h"

#include "platform/word/formats/FormatError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace word::formats {

QByteArray ReadFileBytes(const QString& path)
{
    // Checked before opening, so a missing path or a directory gets its own message rather than an
    // open failure.
    if (!QFileInfo(path).isFile())
        ThrowReadError(QStringLiteral("The file \"%1\" does not exist.").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ThrowReadError(QStringLiteral("The file \"%1\" cannot be opened: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got even when reading fails, so the device's error state decides
    // whether the bytes are whole.
    if (file.error() != QFileDevice::NoError)
        ThrowReadError(QStringLiteral("The file \"%1\" cannot be read: %2").arg(path, file.errorString()));
    return bytes;
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        ThrowWriteError(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
    // A short write skips the commit by short-circuit; an uncommitted QSaveFile discards its
    // temporary file, so the target is left as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        ThrowWriteError(QStringLiteral("The file \"%1\" cannot be written: %2").arg(path, file.errorString()));
}

}  // namespace word::formats

#pragma once
// Whole-file reads and writes for the codecs. A write goes to a temporary file beside the target and
// is renamed over it only when complete, so a failed save never leaves a half-written document.
#include <QByteArray>
#include <QString>

namespace word::formats {

QByteArray ReadFileBytes(const QString& path);
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace word::formats

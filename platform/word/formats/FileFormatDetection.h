#pragma once
// Which reader a file needs, decided by its content and never by its name: a zip package with a
// word-processing main part is OOXML, "{\rtf" starts RTF, anything else is plain text.
#include <QByteArray>

namespace word::formats {

enum class FileKind { Ooxml, Rtf, Text };

// Throws a format error for content no reader can take: a damaged zip, a zip that holds no
// word-processing document, or a binary compound document.
FileKind DetectFileKind(const QByteArray& bytes);

}  // namespace word::formats

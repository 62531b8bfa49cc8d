#pragma once
// Bytes of plain-text files. Reading sniffs the encoding: a UTF-8 or UTF-16 byte-order mark decides;
// without one the bytes are UTF-8 when valid, else Windows-1252. Writing (save format 7, "Unicode
// text") is UTF-16LE with a byte-order mark.
#include <QByteArray>
#include <QString>

namespace word::formats {

QString DecodeTextFile(const QByteArray& bytes);
QByteArray EncodeUnicodeText(const QString& text);

}  // namespace word::formats

#pragma once
// Text encodings: text stored as "ANSI" (a Windows code page) is written as UTF-8, and read as UTF-8
// when the bytes are valid UTF-8, else as Windows-1252, so files written by Windows programs read too.
#include <QByteArray>
#include <QString>

namespace vcl {

bool IsValidUtf8(const QByteArray& bytes);
QString DecodeWindows1252(const QByteArray& bytes);
// Characters Windows-1252 cannot hold become '?', as the Windows conversion does.
QByteArray EncodeWindows1252(const QString& text);
// UTF-8 when valid, else Windows-1252; a UTF-8 byte-order mark is dropped.
QString DecodeAnsi(const QByteArray& bytes);

}  // namespace vcl

/*
 * Turns plain-text file bytes into text and back. A UTF-16 byte-order mark selects UTF-16
 * decoding, and any other bytes go to vcl::DecodeAnsi. Writing always produces UTF-16LE behind an
 * FF FE mark.
 */
#include "platform/word/formats/TextEncoding.h"

#include "platform/vcl/Encoding.h"

#include <QStringDecoder>

namespace word::formats {

namespace {

QString DecodeUtf16(const QByteArray& bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Default);  // drops the byte-order mark
    return decoder.decode(bytes);
}

}  // namespace

QString DecodeTextFile(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return DecodeUtf16(bytes, QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return DecodeUtf16(bytes, QStringConverter::Utf16BE);
    return vcl::DecodeAnsi(bytes);  // also drops a UTF-8 byte-order mark
}

QByteArray EncodeUnicodeText(const QString& text)
{
    QByteArray out("\xFF\xFE", 2);
    out.reserve(2 + text.size() * 2);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Each unit is written low byte first, so U+00E9 gives E9 00; surrogate halves go out unit
        // by unit, so pairs stay intact.
        out.append(static_cast<char>(u & 0xFF));
        out.append(static_cast<char>(u >> 8));
    }
    return out;
}

}  // namespace word::formats

/*
 * Converts between bytes and text for "ANSI" files. IsValidUtf8 decides whether bytes are read as
 * UTF-8. The Windows-1252 pair maps each byte to one UTF-16 unit and back through a single
 * 32-entry table for 0x80..0x9F; every other byte stands for the code point of the same value.
 */
#include "platform/vcl/Encoding.h"

#include <array>

namespace vcl {

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined, which
// decode to the C1 control of the same value.
constexpr std::array<char16_t, 32> kHighTable = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t DecodeByte(unsigned char b)
{
    // Bytes below 0x80, bytes from 0xA0 up, and bytes whose table slot is empty all map to the
    // code point of the same value.
    if (b >= 0x80 && b <= 0x9F && kHighTable[b - 0x80] != 0)
        return kHighTable[b - 0x80];
    return b;
}

char EncodeChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] == c)
            return static_cast<char>(0x80 + i);
    // The undefined bytes round-trip as their C1 controls; the other C1 controls have no byte (their
    // bytes stand for other characters).
    if (c >= 0x80 && c <= 0x9F && kHighTable[c - 0x80] == 0)
        return static_cast<char>(c);
    // Anything else, a lone surrogate included, has no byte.
    return '?';
}

}  // namespace

bool IsValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        int len = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length and its payload bits; a continuation byte (10xxxxxx) or a
        // byte from 0xF8 up cannot start a sequence and fails.
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else
            return false;
        // A sequence cut off by the end of the data is invalid.
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Example: C3 A9 gives (3 << 6) | 0x29 = 0xE9 and passes, while C0 80 encodes 0 in two
        // bytes, is overlong and fails. Surrogate code points and anything past 0x10FFFF fail as
        // well.
        const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(QChar(DecodeByte(static_cast<unsigned char>(b))));
    return out;
}

QByteArray EncodeWindows1252(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append('?');  // one character, one replacement
            ++i;
            continue;
        }
        out.append(EncodeChar(c.unicode()));
    }
    return out;
}

QString DecodeAnsi(const QByteArray& bytes)
{
    QByteArray data = bytes;
    // The mark is dropped before the check, so a file that has one still reads as UTF-8; empty or
    // pure ASCII data is valid UTF-8 and decodes the same either way.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    if (IsValidUtf8(data))
        return QString::fromUtf8(data);
    return DecodeWindows1252(data);
}

}  // namespace vcl

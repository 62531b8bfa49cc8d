/*
 * Picks a reader from the opening bytes alone. Zip signatures mean OOXML, the compound-document
 * signature is refused, and "{\rtf" after optional padding means RTF; anything else falls through
 * to text.
 */
#include "platform/word/formats/FileFormatDetection.h"

#include "platform/word/formats/FormatError.h"
#include "platform/word/formats/OoxmlPackage.h"

namespace word::formats {

namespace {

bool StartsRtf(const QByteArray& bytes)
{
    // A UTF-8 byte order mark and any leading spaces, tabs or line ends are skipped before "{\rtf"
    // is looked for.
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

}  // namespace

FileKind DetectFileKind(const QByteArray& bytes)
{
    // Both the local-file header and the empty-archive end record count as a zip. Building the
    // package checks it, so a damaged zip throws here rather than being read as text.
    if (bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06")) {
        OoxmlPackage package(bytes);   // throws when damaged or not a word-processing package
        return FileKind::Ooxml;
    }
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        ThrowFormatError(QStringLiteral("Binary Word 97-2003 documents cannot be opened; save the document as "
                                        ".docx or .rtf and open that file."));
    if (StartsRtf(bytes))
        return FileKind::Rtf;
    return FileKind::Text;
}

}  // namespace word::formats

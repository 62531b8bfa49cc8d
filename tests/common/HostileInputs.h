/*
 * Builds a list of named hostile documents, each made by a lambda that runs only when called. The
 * hostile namespace holds the builders: a minimal docx package through ZipWriter, an RTF wrapper,
 * repeated nesting, and patchers that find a zip header by its standard signature and overwrite
 * one little-endian 32-bit field in place. Cases combine them, for example a one-paragraph package
 * whose size fields are rewritten and whose central directory is then cut away. The patchers abort
 * when the named entry cannot be found, so a broken fixture stops the run instead of passing as an
 * input.
 */
#pragma once
// Files made to hurt a reader: deep nesting, huge spans and numbers, a zip bomb, damaged packages and
// paragraphs of tens of thousands of runs. Shared by the regression test, the benchmark that bounds
// their time and memory, and the fuzzers' seed corpus.
#include "platform/word/formats/ZipPackage.h"

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <functional>
#include <vector>

namespace testutil {

// One hostile file: the name labels the case, the extension says which kind of reader the bytes
// are meant for, and make returns those bytes.
struct HostileInput {
    const char* name;
    const char* extension;             // "docx", "rtf", "htm" or "txt"
    std::function<QByteArray()> make;  // made on demand: some are large
};

namespace hostile {

// A package of just two entries: the root relationships, whose single relationship targets
// word/document.xml, and that part. No other part is added.
inline QByteArray DocxPackage(const QByteArray& documentXml)
{
    word::formats::ZipWriter zip;
    zip.add("_rels/.rels",
            "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
            "<Relationship Id='rId1' Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "officeDocument' Target='word/document.xml'/></Relationships>");
    zip.add("word/document.xml", documentXml);
    return zip.finish();
}

// Puts the markup inside a w:document and w:body that declare the w and r prefixes, then packs it
// with DocxPackage.
inline QByteArray DocxBody(const QByteArray& inner)
{
    return DocxPackage("<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main' "
                       "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'><w:body>" +
                       inner + "</w:body></w:document>");
}

// Wraps the middle in depth copies of open and close, so Nested("<a>", "</a>", "x", 2) gives
// "<a><a>x</a></a>".
inline QByteArray Nested(const QByteArray& open, const QByteArray& close, const QByteArray& middle, int depth)
{
    return open.repeated(depth) + middle + close.repeated(depth);
}

// A minimal RTF header with one font; the body follows, and a single brace closes the document
// group.
inline QByteArray Rtf(const QByteArray& body) { return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}" + body + "}"; }

// One row of two cells whose first cell spans the given text. The span is text, so values beyond
// any int, or negative ones, can be written as they are.
inline QByteArray SpanCell(const QByteArray& span)
{
    return DocxBody("<w:tbl><w:tr><w:tc><w:tcPr><w:gridSpan w:val='" + span +
                    "'/></w:tcPr><w:p/></w:tc><w:tc><w:p/></w:tc></w:tr></w:tbl>");
}

inline QByteArray DamagedSignature()
{
    QByteArray bytes = DocxBody("<w:p><w:r><w:t>chapter</w:t></w:r></w:p>");
    // This relies on the package beginning with its first local header, so that byte 2 falls
    // inside the four-byte signature "PK\x03\x04" and breaks it.
    bytes[2] = 'X';  // the first local header's signature
    return bytes;
}

// The package without its central directory and end record, as a download cut off leaves it.
inline QByteArray WithoutDirectory(const QByteArray& zip) { return zip.left(zip.indexOf("PK\x01\x02")); }

// Where the named entry's local header starts (its name follows the 30 bytes of fixed fields).
inline qsizetype LocalHeaderOf(const QByteArray& zip, const QByteArray& name)
{
    // The name can also occur in entry data or in the central directory, so each occurrence is
    // tried in order, and the first one with the local signature 30 bytes before it wins. The
    // search ends at an occurrence earlier than byte 30, or when none is left.
    for (qsizetype at = zip.indexOf(name); at >= 30; at = zip.indexOf(name, at + 1))
        if (zip.mid(at - 30, 4) == "PK\x03\x04")
            return at - 30;
    std::abort();  // a fixture that lacks the entry is a broken test, not a hostile input
}

// Sets a 32-bit field (at `field` bytes into the header) of the named entry's local header.
inline QByteArray WithLocalField(QByteArray zip, const QByteArray& name, int field, quint32 value)
{
    const qsizetype header = LocalHeaderOf(zip, name);
    // Writes the lowest byte first, as zip stores its fields, so 0xFFFFFFF0 becomes the bytes F0
    // FF FF FF.
    for (int i = 0; i < 4; ++i)
        zip[header + field + i] = char(value >> (8 * i) & 0xFF);
    return zip;
}

// Offsets within a local file header, per the zip format: the compressed size at 18 and the
// uncompressed size at 22.
constexpr int kCompressedSizeField = 18;
constexpr int kSizeField = 22;
// The uncompressed size in a central directory header, which matches kSizeField in the local
// header.
constexpr int kDirectorySizeField = 24;  // of an entry's header in the central directory

// Sets a 32-bit field of the named entry's header in the central directory.
inline QByteArray WithDirectoryField(QByteArray zip, const QByteArray& name, int field, quint32 value)
{
    // A central directory header has 46 bytes of fixed fields before the name. Requiring
    // "PK\x01\x02" there skips the local header's copy of the same name.
    for (qsizetype at = zip.indexOf(name); at >= 0; at = zip.indexOf(name, at + 1))
        if (at >= 46 && zip.mid(at - 46, 4) == "PK\x01\x02") {
            for (int i = 0; i < 4; ++i)
                zip[at - 46 + field + i] = char(value >> (8 * i) & 0xFF);
            return zip;
        }
    std::abort();  // a fixture that lacks the entry is a broken test, not a hostile input
}

// A package of count + 2 entries: the relationships, a one-paragraph document, and count one-byte
// parts named t/0 to t/(count - 1).
inline QByteArray ManyTinyParts(int count)
{
    word::formats::ZipWriter zip;
    zip.add("_rels/.rels",
            "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
            "<Relationship Id='rId1' Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "officeDocument' Target='word/document.xml'/></Relationships>");
    zip.add("word/document.xml", "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'>"
                                 "<w:body><w:p><w:r><w:t>x</w:t></w:r></w:p></w:body></w:document>");
    for (int i = 0; i < count; ++i)
        zip.add(QStringLiteral("t/%1").arg(i), "x");
    return zip.finish();
}

}  // namespace hostile

inline std::vector<HostileInput> HostileInputs()
{
    using namespace hostile;
    // The lambdas that use para capture it by copy, so they still hold it after HostileInputs has
    // returned the list.
    const QByteArray para = "<w:p><w:r><w:t>x</w:t></w:r></w:p>";
    return {
        {"docx tables nested 20000 deep", "docx",
         [=] { return DocxBody(Nested("<w:tbl><w:tr><w:tc>", "</w:tc></w:tr></w:tbl>", para, 20000)); }},
        {"docx hyperlinks nested 30000 deep", "docx",
         [] {
             // The hyperlinks nest inside a single paragraph with the run innermost, unlike the
             // table and content-control cases, which wrap whole paragraphs.
             return DocxBody("<w:p>" + Nested("<w:hyperlink>", "</w:hyperlink>", "<w:r><w:t>x</w:t></w:r>", 30000) +
                             "</w:p>");
         }},
        {"docx content controls nested 30000 deep", "docx",
         [=] { return DocxBody(Nested("<w:sdt><w:sdtContent>", "</w:sdtContent></w:sdt>", para, 30000)); }},
        {"docx smart tags nested 30000 deep", "docx",
         [] {
             return DocxBody("<w:p>" + Nested("<w:smartTag>", "</w:smartTag>", "<w:r><w:t>x</w:t></w:r>", 30000) +
                             "</w:p>");
         }},
        {"docx rows of content controls nested 30000 deep", "docx",
         [=] {
             // The content controls wrap a table row, so the table holds a row only at the bottom
             // of 30000 levels.
             return DocxBody("<w:tbl>" +
                             Nested("<w:sdt><w:sdtContent>", "</w:sdtContent></w:sdt>",
                                    "<w:tr><w:tc>" + para + "</w:tc></w:tr>", 30000) +
                             "</w:tbl>");
         }},
        {"docx cell span of a million", "docx", [] { return SpanCell("1000000"); }},
        {"docx cell span of the largest int", "docx", [] { return SpanCell("2147483647"); }},
        {"docx cell span beyond any int", "docx", [] { return SpanCell("99999999999999999999"); }},
        {"docx negative cell span", "docx", [] { return SpanCell("-2147483648"); }},
        {"docx 50000 rows each spanning 1000 columns", "docx",
         [] {
             // The spans add up to 50000 × 1000 = 50,000,000 grid cells from a file of only 50000
             // cells.
             return DocxBody("<w:tbl>" +
                             QByteArray("<w:tr><w:tc><w:tcPr><w:gridSpan w:val='1000'/></w:tcPr><w:p/></w:tc></w:tr>")
                                 .repeated(50000) +
                             "</w:tbl>");
         }},
        {"docx huge numbers in formats and sections", "docx",
         [] {
             // The values mix the largest and smallest 32-bit ints with ones that do not fit 32
             // bits (99999999999 and a nine-digit hex symbol) and a negative page height.
             return DocxBody(
                 "<w:p><w:pPr><w:ind w:left='2147483647' w:hanging='-2147483648'/><w:spacing w:before='99999999999' "
                 "w:line='-2147483648'/><w:outlineLvl w:val='2147483647'/></w:pPr><w:r><w:rPr><w:sz "
                 "w:val='2147483647'/>"
                 "<w:spacing w:val='-2147483648'/><w:kern w:val='2147483647'/><w:position w:val='2147483647'/></w:rPr>"
                 "<w:t>x</w:t><w:sym w:char='FFFFFFFFF'/></w:r></w:p><w:sectPr><w:pgSz w:w='2147483647' w:h='-5'/>"
                 "<w:pgMar w:top='2147483647' w:bottom='-2147483648' w:left='99999999999' w:right='0' "
                 "w:header='2147483647' w:footer='2147483647' w:gutter='2147483647'/><w:cols w:num='2147483647' "
                 "w:space='2147483647'/><w:lnNumType w:countBy='2147483647' w:start='2147483647'/>"
                 "<w:pgNumType w:start='2147483647'/></w:sectPr>");
         }},
        {"docx 40000 alternating bold and plain runs", "docx",
         [] {
             // 20000 copies of one bold and one plain run give the 40000 runs of the name.
             return DocxBody("<w:p>" +
                             QByteArray("<w:r><w:rPr><w:b/></w:rPr><w:t>bold </w:t></w:r><w:r><w:t>plain </w:t></w:r>")
                                 .repeated(20000) +
                             "</w:p>");
         }},
        {"docx 200000 page breaks in one run", "docx",
         [] { return DocxBody("<w:p><w:r>" + QByteArray("<w:br w:type='page'/>").repeated(200000) + "</w:r></w:p>"); }},
        {"docx whose text inflates to 64 MB", "docx",
         [] { return DocxBody("<w:p><w:r><w:t>" + QByteArray(64 * 1024 * 1024, 'a') + "</w:t></w:r></w:p>"); }},
        {"docx whose directory says its text unpacks to 4 GB", "docx",
         [=] {
             // Both the local header and the directory claim an unpacked size of 0xFFFFFFF0 =
             // 4,294,967,280 bytes, so the two copies of the size do not contradict each other.
             return WithDirectoryField(WithLocalField(DocxBody(para), "word/document.xml", kSizeField, 0xFFFFFFF0),
                                       "word/document.xml", kDirectorySizeField, 0xFFFFFFF0);
         }},
        {"docx with a damaged zip signature", "docx", [] { return DamagedSignature(); }},
        {"docx of 20000 tiny parts without its directory", "docx",
         [] { return WithoutDirectory(ManyTinyParts(20000)); }},
        {"docx without its directory whose part claims 4 GB of data", "docx",
         [=] {
             // Once the directory is cut, the local header is the only record of the part, and it
             // claims 0xFFFFFFF0 compressed bytes in a file far shorter than that.
             return WithoutDirectory(
                 WithLocalField(DocxBody(para), "word/document.xml", kCompressedSizeField, 0xFFFFFFF0));
         }},
        {"docx without its directory whose part claims to unpack to 4 GB", "docx",
         [=] { return WithoutDirectory(WithLocalField(DocxBody(para), "word/document.xml", kSizeField, 0xFFFFFFF0)); }},
        {"docx without its directory whose first part overlaps the next", "docx",
         [=] {
             const QByteArray whole = DocxBody(para);
             // The claimed compressed size is the next header's offset plus 10. Since the data of
             // .rels starts at or after 0, its claimed end lies at least 10 bytes past the start
             // of the document's local header.
             return WithoutDirectory(WithLocalField(whole, "_rels/.rels", kCompressedSizeField,
                                                    quint32(LocalHeaderOf(whole, "word/document.xml") + 10)));
         }},
        {"rtf outline level of the largest int", "rtf",
         [] { return Rtf("\\pard\\outlinelevel2147483647 heading\\par\\pard\\outlinelevel-2147483648 x\\par"); }},
        {"rtf huge numbers", "rtf",
         [] {
             return Rtf(
                 "\\paperw2147483647\\paperh-2147483648\\margl2147483647\\margr2147483647\\gutter2147483647"
                 "\\pard\\li2147483647\\fi-2147483648\\sb2147483647\\sl-2147483648\\fs2147483647\\expndtw2147483647"
                 "\\up2147483647\\uc2147483647 x\\u2147483647 ?\\u-2147483648 ?\\cols2147483647\\pgnstarts2147483647"
                 "\\trowd\\cellx2147483647\\cellx-2147483648 a\\cell\\row\\par");
         }},
        {"rtf binary run claiming 2 GB", "rtf", [] { return Rtf("\\pard x{\\bin2147483647 abc}\\par"); }},
        {"rtf 40000 alternating bold and plain runs", "rtf",
         [] { return Rtf("\\pard " + QByteArray("{\\b bold }plain ").repeated(20000) + "\\par"); }},
        {"rtf 100000 escaped characters in one paragraph", "rtf",
         [] { return Rtf("\\pard " + QByteArray("\\'e9").repeated(100000) + "\\par"); }},
        {"rtf 100000 line breaks in one paragraph", "rtf",
         [] { return Rtf("\\pard " + QByteArray("a\\line ").repeated(100000) + "\\par"); }},
        {"rtf 100000 page breaks in one paragraph", "rtf",
         [] { return Rtf("\\pard " + QByteArray("a\\page ").repeated(100000) + "\\par"); }},
        {"rtf tables nested 40 deep, their ends out of order", "rtf",
         [] {
             // The first loop opens levels 1 to 40 with one nested cell each.
             QByteArray body;
             for (int depth = 1; depth <= 40; ++depth)
                 body += "\\pard\\intbl\\itap" + QByteArray::number(depth) + " in\\nestcell";
             // The second loop ends rows at levels 40, 37, 34 and so on down to 1: 14 row ends for
             // 40 levels, so most levels are never closed in their own order.
             for (int depth = 40; depth >= 0; depth -= 3)
                 body += "\\pard\\intbl\\itap" + QByteArray::number(depth) +
                         "{\\*\\nesttableprops\\trowd\\clvmrg\\cellx100\\clmrg\\cellx50\\nestrow}\\cell\\row";
             return Rtf(body + "\\pard after\\par");
         }},
        {"rtf groups nested 100000 deep", "rtf",
         [] { return Rtf(QByteArray("{").repeated(100000) + "x" + QByteArray("}").repeated(100000)); }},
        {"text with control characters and lone surrogates", "txt",
         [] { return QByteArray("\xFF\xFE", 2) + QByteArray("a\0\x01\0\x00\xD8\x62\0\x00\xDC\x0C\0b\0", 14); }},
        {"htm elements nested 100000 deep", "htm",
         [] { return "<html>" + QByteArray("<div><b>").repeated(50000) + "x</html>"; }},
        {"htm 2000 elements nested around 150000 tags", "htm",
         [] {
             // Each of the 50000 copies holds three tags (p, br, br/), which gives about 150000
             // tags inside 2000 unclosed divs.
             return "<html>" + QByteArray("<div>").repeated(2000) + QByteArray("<p>a<br>b<br/>").repeated(50000) +
                    "</html>";
         }},
        {"htm cell spans of a million", "htm",
         [] { return QByteArray("<html><table><tr><td colspan=1000000 rowspan=1000000>x</td></tr></table></html>"); }},
        {"htm 1000 cells spanning 100000 rows and columns", "htm",
         [] {
             // 1000 cells × 100000 columns claim 100,000,000 columns in one row. The upper-case
             // ROWSPAN relies on HTML attribute names ignoring case.
             return "<html><table><tr>" + QByteArray("<td colspan=100000 ROWSPAN=100000>x</td>").repeated(1000) +
                    "</tr></table></html>";
         }},
        {"htm 100000 unclosed tags", "htm", [] { return "<html>" + QByteArray("<a<b").repeated(100000) + "</html>"; }},
    };
}

}  // namespace testutil

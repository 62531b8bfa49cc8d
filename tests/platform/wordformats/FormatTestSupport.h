/*
 * Helpers for the format tests to read, write and inspect documents in few lines. Reading picks a
 * codec from the file's path, writing picks one from the save format, and a DocumentContent passes
 * through that codec. The lookup helpers then search the content's QTextDocument, either at a
 * position or at the first occurrence of some words. A small .docx can be built in memory from
 * just a body and optional parts. The remaining pieces make gtest comparisons fair and its failure
 * messages readable.
 */
#pragma once
// Helpers shared by the format tests.
#include "platform/word/DocumentContent.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"
#include "platform/word/formats/ZipPackage.h"

#include "common/QtPrinters.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

#include <exception>
#include <ostream>

// Readable failure messages.
namespace word {
// Turns a format's whole property map into text, so a failing comparison shows every property
// rather than an opaque object.
inline std::string Describe(const QTextFormat& format)
{
    QString text;
    // nospace keeps QDebug from inserting spaces between items, and the temporary QDebug ends with
    // the statement, so the text is complete when it is returned.
    QDebug(&text).nospace() << format.properties();
    return text.toStdString();
}

// gtest picks this overload by argument lookup when printing a PageSetup. It prints every field in
// slash-separated groups, so a mismatch shows which value differs.
inline void PrintTo(const PageSetup& p, std::ostream* os)
{
    const LineNumbering& n = p.lineNumbering;
    const TextColumns& c = p.textColumns;
    *os << "{lines " << n.restartMode << "/" << n.startingNumber << "/" << n.distanceFromText << "/" << n.countBy << "/"
        << n.active << ", columns " << c.count << "/" << c.evenlySpaced << "/" << c.lineBetween << "/" << c.width << "/"
        << c.spacing << ", orientation " << p.orientation << ", margins " << p.leftMargin << "/" << p.topMargin << "/"
        << p.rightMargin << "/" << p.bottomMargin << ", gutter " << p.gutter << ", header/footer " << p.headerDistance
        << "/" << p.footerDistance << ", page " << p.pageWidth << "x" << p.pageHeight << ", trays " << p.firstPageTray
        << "/" << p.otherPagesTray << ", start " << p.sectionStart << ", odd/even " << p.oddAndEvenPagesHeaderFooter
        << ", first " << p.differentFirstPageHeaderFooter << ", valign " << p.verticalAlignment << ", no endnotes "
        << p.suppressEndnotes << ", mirror " << p.mirrorMargins << ", two on one " << p.twoPagesOnOne << ", gutter pos "
        << p.gutterPos << ", layout " << p.layoutMode << "}";
}

// The leading newline puts each style of a printed list on its own line. The style's type is
// printed as an int because it is an enum.
inline void PrintTo(const StyleDefinition& style, std::ostream* os)
{
    *os << "\n"
        << style.name.toStdString() << " (" << style.id.toStdString() << ", built-in " << style.builtIn << ", type "
        << int(style.type) << ", based on " << style.basedOn.toStdString() << ", next " << style.next.toStdString()
        << ", outline " << style.outlineLevel << ", char " << Describe(style.charFormat) << ", block "
        << Describe(style.blockFormat) << ")";
}
}  // namespace word

namespace formattest {

// Runs the call and tells whether it failed with the word processor's error.
template <typename Call>
::testing::AssertionResult FailsWithOleError(Call&& call)
{
    // Succeeds only when the call throws OleError. OleError is caught before std::exception, so it
    // counts as success even if it derives from it. Any other standard exception fails with its
    // message, and returning normally fails with "did not fail".
    try {
        call();
    } catch (const word::OleError&) {
        return ::testing::AssertionSuccess();
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "failed with another exception: " << e.what();
    }
    return ::testing::AssertionFailure() << "did not fail";
}

// Styles with their formats as property maps: Qt compares formats by the order in which their
// properties were set, which no file keeps.
struct ComparableStyle {
    // Keeps the whole definition for printing. Its two QTextFormat members are ignored by
    // operator==, which compares the property maps below instead.
    word::StyleDefinition style;
    QMap<int, QVariant> chars, blocks;
    bool operator==(const ComparableStyle& other) const
    {
        const word::StyleDefinition& a = style;
        const word::StyleDefinition& b = other.style;
        return a.name == b.name && a.id == b.id && a.type == b.type && a.builtIn == b.builtIn &&
               a.basedOn == b.basedOn && a.next == b.next && a.outlineLevel == b.outlineLevel && chars == other.chars &&
               blocks == other.blocks;
    }
};

inline void PrintTo(const ComparableStyle& style, std::ostream* os) { word::PrintTo(style.style, os); }

inline QList<ComparableStyle> Comparable(const QList<word::StyleDefinition>& styles)
{
    QList<ComparableStyle> list;
    // QTextFormat::properties returns a QMap keyed by property id, so two formats with the same
    // properties set in different orders give equal maps.
    for (const word::StyleDefinition& style : styles)
        list.append({style, style.charFormat.properties(), style.blockFormat.properties()});
    return list;
}

// The whole main text with Word's marks.
inline QString AllText(const word::DocumentContent& content)
{
    // The range ends at characterCount, which includes the document's closing paragraph separator,
    // so the text always ends in a mark (for example "just words\r").
    return word::WordText(*content.text, 0, content.text->characterCount());
}

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array rather than an error, so the caller's
    // comparison fails instead.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads a file with the codec that recognises it.
inline word::DocumentContent ReadFile(const QString& path)
{
    // The codec is chosen by the file at the path, and a path that no codec claims throws
    // runtime_error naming it. Whatever codec->read throws reaches the caller unchanged.
    const word::FileCodec* codec = word::CodecForFile(path);
    if (codec == nullptr)
        throw std::runtime_error("no codec reads " + path.toStdString());
    word::DocumentContent content;
    codec->read(path, content);
    return content;
}

inline void WriteFile(const word::DocumentContent& content, const QString& path, int saveFormat)
{
    // The save format is passed on to the codec as well as used to choose it.
    word::CodecForSaveFormat(saveFormat)->write(content, path, saveFormat);
}

// The character format at a position of the main text.
inline QTextCharFormat FormatAt(const word::DocumentContent& content, int position)
{
    // Walks the fragments of the block holding the position and returns the format of the one
    // whose half-open range covers it. Example: for a block "ab" at 0, position 2 is the block's
    // separator, which no fragment covers, so a default, invalid format comes back.
    const QTextBlock block = content.text->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (position >= it.fragment().position() && position < it.fragment().position() + it.fragment().length())
            return it.fragment().charFormat();
    return {};
}

inline QTextCharFormat FormatOf(const word::DocumentContent& content, const QString& text)
{
    // toRawText keeps one character per document position, so the index it gives can go straight
    // to FormatAt. Only the first occurrence of the words is looked at.
    return FormatAt(content, content.text->toRawText().indexOf(text));
}

inline QString StyleOfBlockWith(const word::DocumentContent& content, const QString& text)
{
    const int position = content.text->toRawText().indexOf(text);
    // Returns the paragraph style stored as a block property. A block without that property gives
    // an empty string.
    return content.text->findBlock(position).blockFormat().property(word::ParagraphStyleProperty).toString();
}

// A .docx of the given body (what goes inside w:body), with the main part's relationships and any
// further parts given by name.
inline QByteArray DocxPackage(const QByteArray& body, const QByteArray& documentRels = {},
                              const QList<std::pair<QString, QByteArray>>& parts = {})
{
    // The root relationship names word/document.xml as the main part, the one name the body is
    // stored under below.
    word::formats::ZipWriter zip;
    zip.add("_rels/.rels", "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
                           "<Relationship Id='rId1' Type='http://schemas.openxmlformats.org/officeDocument/2006/"
                           "relationships/officeDocument' Target='word/document.xml'/></Relationships>");
    // The body is wrapped in a root that declares the w, r, wp, a and v prefixes, so test bodies
    // can use any of them without declaring them.
    zip.add("word/document.xml", "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main' "
                                 "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships' "
                                 "xmlns:wp='http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing' "
                                 "xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main' "
                                 "xmlns:v='urn:schemas-microsoft-com:vml'><w:body>" +
                                     body + "</w:body></w:document>");
    // The main part's relationship part is added only when some relationships are given, so a
    // plain body gets none.
    if (!documentRels.isEmpty())
        zip.add("word/_rels/document.xml.rels",
                "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>" + documentRels +
                    "</Relationships>");
    // Extra parts are stored under their names exactly as given and after the main part.
    for (const auto& [name, bytes] : parts)
        zip.add(name, bytes);
    return zip.finish();
}

}  // namespace formattest

// A table's heading rows and RTF's link fields: kept through our writers and readers, written in
// the form other readers look for.
#include "FormatTestSupport.h"

#include "platform/word/formats/RtfReader.h"
#include "platform/word/formats/ZipPackage.h"

#include "common/FormatNames.h"
#include "common/TestFolder.h"

#include <QFile>
#include <QTextCursor>
#include <QTextTable>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

// Two tables: one of five rows whose first `headerRows` repeat, one of two rows that do not.
DocumentContent TablesWithHeaders(int headerRows)
{
    // Builds "Before", the table, "After", the second table and "After", in that order. Each table
    // has two columns, and its first column reads "row 1", "row 2" and so on.
    DocumentContent content;
    QTextCursor cursor(content.text.get());
    cursor.insertText(QStringLiteral("Before"));
    // The first pair is the five-row table with the requested heading rows; the second is the
    // two-row table with none. Seven rows in all, as the tests below expect.
    for (const auto& [rows, headers] : {std::pair{5, headerRows}, std::pair{2, 0}}) {
        // Moving to the end before each insertion puts the table after everything written so far,
        // including the previous "After".
        cursor.movePosition(QTextCursor::End);
        QTextTableFormat format = NewTableFormat();
        format.setHeaderRowCount(headers);
        QTextTable* table = cursor.insertTable(rows, 2, format);
        for (int r = 0; r < rows; ++r)
            table->cellAt(r, 0).firstCursorPosition().insertText(QStringLiteral("row %1").arg(r + 1));
        cursor.movePosition(QTextCursor::End);
        // Text after each table keeps the two tables from running into each other.
        cursor.insertText(QStringLiteral("After"));
    }
    return content;
}

// Only the root frame's direct children are examined, in document order, so nested tables are not
// counted.
QList<int> HeaderRowCounts(const DocumentContent& content)
{
    QList<int> counts;
    for (QTextFrame* frame : content.text->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            counts.append(table->format().headerRowCount());
    return counts;
}

// The rows marked as heading rows, in the order the file has them.
QList<bool> MarkedRows(const QByteArray& bytes, int format)
{
    QList<bool> marked;
    if (format == FormatRtf) {
        for (const QByteArray& row : bytes.split('\n'))
            if (row.startsWith("\\trowd"))
                marked.append(row.contains("\\trhdr"));
        return marked;
    }
    const QByteArray xml = formats::ZipReader(bytes).read("word/document.xml");
    pugi::xml_document doc;
    doc.load_buffer(xml.constData(), size_t(xml.size()));
    // pugixml matches "w:tr" and "w:tblHeader" by their literal names, so this depends on the
    // writer using the w prefix.
    for (const pugi::xpath_node& row : doc.select_nodes("//w:tr"))
        marked.append(bool(row.node().child("w:trPr").child("w:tblHeader")));
    return marked;
}

class HeaderRows : public ::testing::TestWithParam<int> {};

// GetParam() is the save format. The same path is rewritten for each heading count.
TEST_P(HeaderRows, SurviveWriteAndReadAndOnlyLeadingRowsAreMarked)
{
    testutil::TestFolder folder;
    for (int headers : {1, 2}) {
        const QString path = folder.file(GetParam() == FormatRtf ? "tables.rtf" : "tables.docx");
        WriteFile(TablesWithHeaders(headers), path, GetParam());
        // Seven rows across both tables; with headers = 2 the expected list is true, true, then
        // five false.
        QList<bool> expected(7, false);
        for (int r = 0; r < headers; ++r)
            expected[r] = true;
        EXPECT_EQ(MarkedRows(FileBytes(path), GetParam()), expected) << headers;
        // Reading the file back must give the first table its heading count and the second table
        // none.
        EXPECT_EQ(HeaderRowCounts(ReadFile(path)), QList<int>({headers, 0})) << headers;
    }
}

// NameByFormat turns each save format into a readable test name.
INSTANTIATE_TEST_SUITE_P(BothFormats, HeaderRows, ::testing::Values(FormatXmlDocument, FormatRtf),
                         testutil::NameByFormat);

// A heading-row mark on a row below an ordinary row repeats nothing.
TEST(HeaderRowsRead, OnlyALeadingRunOfMarkedRowsRepeats)
{
    // Rows one, two and three form one table. Row one is marked, row two is not, and row three is
    // marked again; only the leading run counts, so the expected heading count is 1.
    const QByteArray rtf = "{\\rtf1 Before\\par"
                           "\\trowd\\trhdr\\cellx1000 \\pard\\intbl one\\cell\\row"
                           "\\trowd\\cellx1000 \\pard\\intbl two\\cell\\row"
                           "\\trowd\\trhdr\\cellx1000 \\pard\\intbl three\\cell\\row"
                           "\\pard After\\par}";
    DocumentContent content;
    formats::ReadRtf(rtf, content);
    EXPECT_EQ(HeaderRowCounts(content), QList<int>{1});
}

// Heading rows taller than a page would overprint the rows below them on every later page: they
// repeat nowhere, and the files still mark them; heading rows that fit keep repeating.
TEST(HeaderRowsRead, TallerThanAPageRepeatNowhereButStayMarked)
{
    testutil::TestFolder folder;
    // Each case of 150 rows pairs the number of marked leading rows with the number expected to
    // repeat. 120 marked rows give 0, and 3 marked rows give 3.
    for (const auto& [headings, repeated] : {std::pair{120, 0}, std::pair{3, 3}}) {
        QByteArray rtf = "{\\rtf1 Before\\par";
        for (int r = 0; r < 150; ++r)
            rtf += (r < headings ? "\\trowd\\trhdr" : "\\trowd") +
                   QByteArray("\\cellx3000 \\pard\\intbl row\\cell\\row\n");
        rtf += "\\pard After\\par}";
        DocumentContent content;
        formats::ReadRtf(rtf, content);
        EXPECT_EQ(HeaderRowCounts(content), QList<int>{repeated}) << headings;
        for (int format : {FormatXmlDocument, FormatRtf}) {
            const QString path = folder.file(format == FormatRtf ? "tall.rtf" : "tall.docx");
            WriteFile(content, path, format);
            // With 120 marked rows the table repeats none, yet the written file must still mark
            // all 120.
            EXPECT_EQ(MarkedRows(FileBytes(path), format).count(true), headings) << headings << " " << format;
            EXPECT_EQ(HeaderRowCounts(ReadFile(path)), QList<int>{repeated}) << headings << " " << format;
        }
    }
}

// Our links in the form of the RTF examples; links in either form read back.
TEST(RtfLinkFields, WrittenInTheirOwnGroupAndReadInBothForms)
{
    testutil::TestFolder folder;
    DocumentContent content;
    QTextCursor cursor(content.text.get());
    // "See " is inserted without this format, so only "the site" becomes the link.
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/a"));
    cursor.insertText(QStringLiteral("See "));
    cursor.insertText(QStringLiteral("the site"), link);
    WriteFile(content, folder.file("link.rtf"), FormatRtf);
    const QByteArray written = FileBytes(folder.file("link.rtf"));
    // The instruction text sits in its own group inside fldinst, and the result opens its own
    // group inside fldrslt.
    EXPECT_TRUE(written.contains("{\\field{\\*\\fldinst{HYPERLINK \"https://example.org/a\"}}{\\fldrslt{"))
        << written.toStdString();

    // The first field has its instruction straight in fldinst and plain text in fldrslt. The
    // second wraps both in inner groups.
    const QByteArray both =
        "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"https://old.example/\"}{\\fldrslt old form}} and "
        "{\\field{\\*\\fldinst{HYPERLINK \"https://new.example/\"}}{\\fldrslt{new form}}}.\\par}";
    for (const QByteArray& rtf : {written, both}) {
        DocumentContent read;
        formats::ReadRtf(rtf, read);
        QStringList links;
        // Each anchored fragment is listed separately, as "text -> href". A link split into
        // fragments with different formats would give more than one entry.
        for (QTextBlock b = read.text->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isAnchor())
                    links.append(it.fragment().text() + " -> " + it.fragment().charFormat().anchorHref());
        // The handmade RTF is recognised by comparing bytes with it. Any other input is the one
        // written above.
        const QStringList expected = rtf == both ? QStringList{"old form -> https://old.example/",
                                                               "new form -> https://new.example/"}
                                                 : QStringList{"the site -> https://example.org/a"};
        EXPECT_EQ(links, expected);
    }
}

}  // namespace

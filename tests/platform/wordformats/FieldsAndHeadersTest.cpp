// Fields stay fields and headers and footers stay rich text through both file formats; page
// fields show each page's numbers.
#include "FormatTestSupport.h"

#include "platform/word/FieldContent.h"
#include "platform/word/PageMargins.h"
#include "platform/word/formats/DocxReader.h"
#include "platform/word/formats/PdfWriter.h"
#include "platform/word/formats/RtfReader.h"

#include "common/FormatNames.h"
#include "common/TestFolder.h"

#include <QTextCursor>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

// A footer "Page {PAGE} of {NUMPAGES}", bold and right-aligned, and a body with a DATE field whose
// last result was "13 December 2026" between plain words.
DocumentContent ContentWithFields()
{
    // The body is built with a cursor: the DATE field's instruction is put on a character format
    // and its last result inserted with that format.
    DocumentContent content;
    QTextCursor body(content.text.get());
    body.insertText(QStringLiteral("Written "));
    QTextCharFormat date;
    ApplyField(date, FieldCode{QStringLiteral("DATE \\@ \"d MMMM yyyy\""), 1});
    body.insertText(QStringLiteral("13 December 2026"), date);
    // An empty format here stops the field's format from running on into the following words,
    // which would make them part of the field's result.
    body.insertText(QStringLiteral(" here."), QTextCharFormat());
    // Block and character formats are merged before the text is inserted, so the whole footer is
    // right-aligned and bold; InsertTextWithFieldCodes turns each braced name into a field.
    auto footer = NewHeaderFooterText(content, true);
    QTextCursor cursor(footer.get());
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.mergeBlockFormat(right);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    InsertTextWithFieldCodes(cursor, QStringLiteral("Page {PAGE} of {NUMPAGES}"), content.styles);
    content.lastSection.footers.primary = StoryText{footer};
    content.lastSection.headers.primary = PlainStory(QStringLiteral("Name / Title"));
    return content;
}

// The characters of the body that carry a field, with its instruction.
QString BodyFields(const DocumentContent& content)
{
    // Visits every fragment of every block and records each one that carries a field as
    // instruction=text, joined by '|'; the result is an empty string when there is none.
    QStringList found;
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const auto field = FieldOf(it.fragment().charFormat()))
                found.append(field->instruction + QLatin1Char('=') + it.fragment().text());
    return found.join(QLatin1Char('|'));
}

// The parameter is the save format constant, FormatXmlDocument or FormatRtf.
class FieldsThroughFormats : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(FieldsThroughFormats, KeepInstructionsResultsAndHeaderFormatting)
{
    testutil::TestFolder folder;
    // The extension follows the format, so reading the file back goes through the same format that
    // wrote it.
    const QString path = folder.file(GetParam() == FormatRtf ? "fields.rtf" : "fields.docx");
    WriteFile(ContentWithFields(), path, GetParam());
    const DocumentContent back = ReadFile(path);
    EXPECT_EQ(BodyFields(back), "DATE \\@ \"d MMMM yyyy\"=13 December 2026");
    // 30 characters cover the whole first paragraph: 8 for "Written ", 16 for the date, 6 for "
    // here.".
    EXPECT_EQ(AllText(back).left(30), "Written 13 December 2026 here.");
    const StoryText& footer = back.lastSection.footers.primary;
    ASSERT_FALSE(footer.isEmpty());
    EXPECT_EQ(TextWithFieldCodes(*footer.text), "Page {PAGE} of {NUMPAGES}");
    // Masked because the stored alignment may carry vertical flags as well as the horizontal one.
    EXPECT_EQ(footer.text->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(footer.text->firstBlock().begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(back.lastSection.headers.primary.plainText(), "Name / Title");
}

INSTANTIATE_TEST_SUITE_P(Formats, FieldsThroughFormats, ::testing::Values(FormatXmlDocument, FormatRtf),
                         testutil::NameByFormat);

// LibreOffice writes a footer's page number as a field after the words before it; those words stay.
TEST(RtfFields, TextBeforeAFieldInAFooterStays)
{
    // Each RTF has a footer group and then a body "x"; the second nests the instruction and result
    // in groups with spaces around the instruction, the third has a field with no result group.
    const struct {
        QByteArray rtf;
        const char* expected;
    } cases[] = {
        {"{\\rtf1{\\footer\\pard\\plain\\qc Page {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} of "
         "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}x\\par}",
         "Page {PAGE} of {NUMPAGES}"},
        {"{\\rtf1{\\footer Footer page {\\field{\\*\\fldinst{ PAGE }}{\\fldrslt{1}}} of the book}x\\par}",
         "Footer page {PAGE} of the book"},
        {"{\\rtf1{\\footer Count {\\field{\\*\\fldinst SECTIONPAGES}} end\\par}x\\par}", "Count {SECTIONPAGES} end"},
    };
    for (const auto& c : cases) {
        DocumentContent content;
        // Calls the RTF reader directly on the bytes, with no file and no codec lookup.
        formats::ReadRtf(c.rtf, content);
        const StoryText& footer = content.lastSection.footers.primary;
        ASSERT_FALSE(footer.isEmpty()) << c.expected;
        EXPECT_EQ(TextWithFieldCodes(*footer.text), c.expected);
    }
}

TEST(DocxFields, ComplexSimpleAndResultlessFieldsAreKept)
{
    // A complex field with begin, separate and end, a simple field, and a complex field with no
    // separate; instructions come back trimmed, and the resultless field's result is the
    // EmptyFieldResult character.
    const QByteArray body =
        "<w:p><w:r><w:t xml:space='preserve'>By </w:t></w:r>"
        "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText> AUTHOR </w:instrText></w:r>"
        "<w:r><w:fldChar w:fldCharType='separate'/></w:r><w:r><w:t>Ann</w:t></w:r><w:r><w:fldChar "
        "w:fldCharType='end'/></w:r>"
        "<w:fldSimple w:instr=' REF mark '><w:r><w:t>see</w:t></w:r></w:fldSimple>"
        "<w:r><w:fldChar w:fldCharType='begin'/></w:r><w:r><w:instrText>NUMPAGES</w:instrText></w:r>"
        "<w:r><w:fldChar w:fldCharType='end'/></w:r></w:p>";
    DocumentContent content;
    formats::ReadDocx(DocxPackage(body), content);
    EXPECT_EQ(BodyFields(content), QString("AUTHOR=Ann|REF mark=see|NUMPAGES=") + QChar(EmptyFieldResult));
}

TEST(PageFields, ShowThePageTheyAreDrawnOn)
{
    // Page 4 of 12, with 3 pages in the section; instructions match in any case and with spaces
    // around them, \* roman and \* ROMAN give lower and upper case numerals, and a field that is
    // not a page field gives nullopt.
    const PageNumbers numbers{4, 12, 3};
    EXPECT_EQ(PageFieldResult("PAGE", numbers), "4");
    EXPECT_EQ(PageFieldResult(" page \\* roman ", numbers), "iv");
    EXPECT_EQ(PageFieldResult("NUMPAGES \\* ROMAN", numbers), "XII");
    EXPECT_EQ(PageFieldResult("SECTIONPAGES", numbers), "3");
    EXPECT_EQ(PageFieldResult("DATE", numbers), std::nullopt);
}

// Three pages, "Page N of M" in the footer: the PDF's pages say 1 of 3, 2 of 3, 3 of 3.
TEST(PageFields, APdfFooterCountsItsPages)
{
    // Two page breaks, one at the end and one at the start, make three pages.
    DocumentContent content = ContentWithFields();
    QTextCursor end(content.text.get());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("two"));
    InsertPageBreak(end);
    end.insertText(QStringLiteral("three"));
    end.movePosition(QTextCursor::Start);
    InsertPageBreak(end);
    // true asks for the footers drawn on each page, false for the headers.
    EXPECT_EQ(formats::PdfMarginTexts(content, true), QStringList({"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}));
    EXPECT_EQ(formats::PdfMarginTexts(content, false), QStringList({"Name / Title", "Name / Title", "Name / Title"}));
}

// Hidden words of a header or footer, a hidden page number among them, are drawn nowhere: the PDF
// leaves them out, as the paged view does (both draw what MarginStoryForPage gives).
TEST(PageFields, HiddenTextOfHeadersAndFootersIsNotDrawn)
{
    // One page break makes two pages, so each list has two entries.
    DocumentContent content = ContentWithFields();
    QTextCursor end(content.text.get());
    end.movePosition(QTextCursor::End);
    InsertPageBreak(end);
    end.insertText(QStringLiteral("two"));
    QTextCharFormat hidden;
    hidden.setProperty(HiddenTextProperty, true);
    // Marks the characters from from up to to as hidden, keeping their other formats.
    const auto hide = [&](const StoryText& story, int from, int to) {
        QTextCursor cursor(story.text.get());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(hidden);
    };
    // Leaves "Title" visible on each page.
    hide(content.lastSection.headers.primary, 0, 7);  // "Name / "
    const StoryText& footer = content.lastSection.footers.primary;
    hide(footer, 0, 5);  // "Page "
    // Hides from " of" to the end; characterCount counts the closing paragraph separator, so the
    // -1 stops before it and only the page number stays visible.
    hide(footer, int(footer.text->toPlainText().indexOf(QStringLiteral(" of"))), footer.text->characterCount() - 1);
    EXPECT_EQ(formats::PdfMarginTexts(content, false), QStringList({"Title", "Title"}));
    EXPECT_EQ(formats::PdfMarginTexts(content, true), QStringList({"1", "2"}));
}

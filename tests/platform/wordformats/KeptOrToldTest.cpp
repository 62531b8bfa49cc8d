// What a file holds is kept, or the writer is told what was not: text boxes, shapes, missing minor
// parts of a .docx, bullets of any glyph, lists that start at the largest number.
#include "FormatTestSupport.h"

#include "platform/word/formats/DocxReader.h"
#include "platform/word/formats/ListCounter.h"
#include "platform/word/formats/ListLevels.h"
#include "platform/word/formats/RtfReader.h"

#include "common/TestFolder.h"

#include <QFile>
#include <QTextList>
#include <QTextTable>

#include <gtest/gtest.h>

#include <limits>

using namespace word;
using namespace formattest;

namespace {

const char kTextBox[] =
    "<w:p><w:r><w:t xml:space='preserve'>Anchor </w:t></w:r><w:r><mc:AlternateContent "
    "xmlns:mc='http://schemas.openxmlformats.org/markup-compatibility/2006'><mc:Choice Requires='wps'><w:drawing>"
    "<w:txbxContent><w:p><w:r><w:t>Boxed words</w:t></w:r></w:p></w:txbxContent></w:drawing></mc:Choice>"
    "<mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent><w:p><w:r><w:t>Boxed words</w:t></w:r></w:p>"
    "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r>"
    "<w:r><w:t>text</w:t></w:r></w:p><w:p><w:r><w:t>Next</w:t></w:r></w:p>";
const char kShape[] = "<w:p><w:r><w:t>Line </w:t></w:r><w:r><w:drawing><wp:anchor><a:graphic><a:graphicData "
                      "uri='http://schemas.microsoft.com/office/word/2010/wordprocessingShape'/></a:graphic></"
                      "wp:anchor></w:drawing></w:r></w:p>";

DocumentContent ReadDocxBytes(const QByteArray& bytes)
{
    DocumentContent content;
    formats::ReadDocx(bytes, content);
    return content;
}

}  // namespace

TEST(KeptOrTold, DocxTextBoxTextFollowsItsParagraphAndShapesAreCounted)
{
    const DocumentContent boxed = ReadDocxBytes(DocxPackage(kTextBox));
    // The text box appears twice in the markup, as the Choice and as its Fallback, yet "Boxed
    // words" is expected once, as a paragraph of its own after the anchoring paragraph, whose two
    // runs join as "Anchor text"; the reader still records the box once in unkept.
    EXPECT_EQ(AllText(boxed), "Anchor text\rBoxed words\rNext\r");
    EXPECT_EQ(boxed.unkept.count("text boxes (their text follows their paragraph)"), 1);
    // The shape has no text to keep, so the reader leaves only the run before it, "Line ", and
    // names the drawing once in unkept.
    const DocumentContent shaped = ReadDocxBytes(DocxPackage(kShape));
    EXPECT_EQ(AllText(shaped), "Line \r");
    EXPECT_EQ(shaped.unkept.count("drawn shapes and charts"), 1);
}

TEST(KeptOrTold, RtfShapePictureStaysAndItsResultIsNotDoubled)
{
    // A picture shape as Word writes it: the picture in the shape, a copy of it as the shape's result.
    const QByteArray png =
        QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGBgAAAABQABpfZFQAAAAABJRU5ErkJggg==")
            .toHex();
    // The same picture is placed both in the shape's pib property and in its \shprslt result, so
    // reading it must choose one of the two.
    const QByteArray rtf =
        "{\\rtf1 A{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\\picwgoal20\\pichgoal20 " + png +
        "}}}}{\\shprslt{\\pict\\pngblip " + png + "}}}B\\par}";
    DocumentContent content;
    formats::ReadRtf(rtf, content);
    // One picture mark between A and B: the copy in the shape's result is not added a second time,
    // and nothing is reported in unkept.
    EXPECT_EQ(AllText(content), QString("A") + QChar(PictureMark) + "B\r");
    EXPECT_TRUE(content.unkept.isEmpty());
}

TEST(KeptOrTold, DocxWithoutMinorPartsOpensWithDefaultsAndSaysSo)
{
    // The relationships point at styles, settings and header1 parts, and the body's second header
    // reference uses rId9, which no relationship defines.
    const QByteArray rels =
        "<Relationship Id='rId2' Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles' "
        "Target='styles.xml'/><Relationship Id='rId3' Type='http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/settings' Target='settings.xml'/><Relationship Id='rId4' "
        "Type='http://schemas.openxmlformats.org/"
        "officeDocument/2006/relationships/header' Target='header1.xml'/>";
    const QByteArray body = "<w:p><w:r><w:t>Kept</w:t></w:r></w:p><w:sectPr><w:headerReference w:type='default' "
                            "r:id='rId4'/><w:headerReference w:type='first' r:id='rId9'/></w:sectPr>";
    // The package is built from this body and these relationships; the test expects the read to
    // succeed with default styles and settings.
    const DocumentContent content = ReadDocxBytes(DocxPackage(body, rels));
    EXPECT_EQ(AllText(content), "Kept\r");
    // No header is kept: neither reference yields one.
    EXPECT_TRUE(content.lastSection.headers.isEmpty());
    // Each of the three part names and the unresolved id must appear in repairNote; the streamed
    // message prints the note when one is absent.
    for (const char* part : {"word/styles.xml", "word/settings.xml", "word/header1.xml", "rId9"})
        EXPECT_TRUE(content.repairNote.contains(part)) << part << ": " << content.repairNote.toStdString();
}

// A bullet level's own glyph and font survive both formats.
TEST(KeptOrTold, BulletGlyphsAndFontsStay)
{
    // The same round trip runs once per format, and each pass starts from a fresh document.
    for (const int format : {FormatXmlDocument, FormatRtf}) {
        DocumentContent content;
        QTextCursor cursor(content.text.get());
        // The level carries a non-default check-mark glyph and a symbol font name, so a writer
        // that falls back to a stock bullet fails the test.
        formats::ListLevel level;
        level.bullet = QStringLiteral("\u2713");
        level.bulletFont = QStringLiteral("Wingdings");
        cursor.insertText(QStringLiteral("Ticked"));
        // The list format is built from the level, so its bullet and font travel as list
        // properties. ListLevelOf on the read list must give them back.
        cursor.createList(formats::ListFormatOf(level));
        testutil::TestFolder folder;
        // The extension matches the format written, so ReadFile picks the right reader from the
        // path.
        const QString path = folder.file(format == FormatRtf ? "bullets.rtf" : "bullets.docx");
        WriteFile(content, path, format);
        const DocumentContent back = ReadFile(path);
        // Only the first block is checked; if the bullet level was lost on reading, the list
        // pointer is null, and ASSERT_NE stops this pass before it is dereferenced.
        const QTextList* list = back.text->firstBlock().textList();
        ASSERT_NE(list, nullptr) << path.toStdString();
        const formats::ListLevel read = formats::ListLevelOf(list->format());
        EXPECT_EQ(read.bullet, QStringLiteral("\u2713")) << path.toStdString();
        EXPECT_EQ(read.bulletFont, QStringLiteral("Wingdings")) << path.toStdString();
    }
}

// Counting on past the largest number stays there: the sub-item under the second item shows it.
TEST(KeptOrTold, AListAtTheLargestStartCountsNoFurther)
{
    // Top-level items start at the largest int, so the second item would pass it if counted on.
    constexpr int kMax = std::numeric_limits<int>::max();
    formats::ListLevel top;
    top.style = QTextListFormat::ListDecimal;
    top.start = kMax;
    formats::ListLevel sub = top;
    sub.level = 1;
    sub.start = 1;
    // The sub level's text "%1.%2." makes its label carry the parent's number before its own; the
    // test reads that part back as the level's prefix.
    formats::SplitLevelText(QStringLiteral("%1.%2."), sub);
    const QHash<int, formats::ListLevel> levels{{0, top}, {1, sub}};
    formats::ListCounter counter;
    // Two top-level items, the first at kMax. The second cannot go higher, so the counter is
    // expected to hold at kMax rather than wrap to a negative number.
    counter.next(QStringLiteral("g"), top, levels);
    counter.next(QStringLiteral("g"), top, levels);
    // The sub-item's prefix shows the parent number the counter holds: "2147483647." is expected.
    const formats::ListCounter::Item item = counter.next(QStringLiteral("g"), sub, levels);
    EXPECT_EQ(formats::ListLevelOf(item.format).prefix, QString::number(kMax) + ".");
    // With a number this large, the upper-roman text is expected to fall back to decimal digits.
    EXPECT_EQ(formats::NumberText(kMax, QTextListFormat::ListUpperRoman), QString::number(kMax));
}

// Direction, hidden text and keeping together survive both formats.
TEST(KeptOrTold, DirectionHiddenTextAndKeepsStay)
{
    // Both formats must carry a right-to-left paragraph, keep-lines-together, keep-with-next, a
    // right-to-left run and hidden text, and none of these may leak into the next paragraph.
    for (const int format : {FormatXmlDocument, FormatRtf}) {
        DocumentContent content;
        QTextCursor cursor(content.text.get());
        QTextBlockFormat rtl;
        rtl.setLayoutDirection(Qt::RightToLeft);
        rtl.setNonBreakableLines(true);
        rtl.setProperty(KeepWithNextProperty, true);
        cursor.setBlockFormat(rtl);
        QTextCharFormat rtlRun;
        rtlRun.setProperty(RightToLeftRunProperty, true);
        cursor.insertText(QStringLiteral("\u05E9\u05DC\u05D5\u05DD"), rtlRun);
        QTextCharFormat hidden;
        hidden.setProperty(HiddenTextProperty, true);
        cursor.insertText(QStringLiteral(" secret"), hidden);
        // The new block gets empty block and char formats, so "plain" tests that direction and
        // hiddenness do not carry over from the previous paragraph.
        cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor.insertText(QStringLiteral("plain"));
        testutil::TestFolder folder;
        const QString path = folder.file(format == FormatRtf ? "ways.rtf" : "ways.docx");
        WriteFile(content, path, format);
        const DocumentContent back = ReadFile(path);
        const QTextBlock first = back.text->firstBlock();
        EXPECT_EQ(first.blockFormat().layoutDirection(), Qt::RightToLeft) << path.toStdString();
        EXPECT_TRUE(first.blockFormat().nonBreakableLines()) << path.toStdString();
        EXPECT_TRUE(first.blockFormat().boolProperty(KeepWithNextProperty)) << path.toStdString();
        EXPECT_TRUE(FormatOf(back, QStringLiteral("\u05E9\u05DC\u05D5\u05DD")).boolProperty(RightToLeftRunProperty));
        EXPECT_TRUE(FormatOf(back, QStringLiteral("secret")).boolProperty(HiddenTextProperty)) << path.toStdString();
        EXPECT_NE(first.next().blockFormat().layoutDirection(), Qt::RightToLeft) << path.toStdString();
        EXPECT_FALSE(FormatOf(back, QStringLiteral("plain")).boolProperty(HiddenTextProperty)) << path.toStdString();
    }
}

// LibreOffice writes a merged cell as one wider cell: it spans the columns its boundaries take in.
TEST(KeptOrTold, RtfWideCellsSpanTheColumnsTheyCover)
{
    // Row one sets boundaries at 2000, 4000 and 6000, giving three columns. Row two's first cell
    // ends at 4000, so it covers the first two columns. Row three's second cell runs from 2000 to
    // 6000, so it covers the last two.
    const QByteArray rtf = "{\\rtf1 \\trowd\\cellx2000\\cellx4000\\cellx6000 \\intbl a\\cell b\\cell c\\cell\\row"
                           "\\trowd\\cellx4000\\cellx6000 \\intbl wide\\cell d\\cell\\row"
                           "\\trowd\\cellx2000\\cellx6000 \\intbl e\\cell f\\cell\\row\\pard after\\par}";
    DocumentContent content;
    formats::ReadRtf(rtf, content);
    QTextTable* table = nullptr;
    // Takes the first child frame that is a table; later tables leave it unchanged.
    for (QTextFrame* frame : content.text->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(frame);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columns(), 3);
    // Returns the cell's text with its column span appended, e.g. "wide/2", so one comparison
    // checks both.
    auto text = [&](int row, int column) {
        const QTextTableCell cell = table->cellAt(row, column);
        QTextCursor cursor = cell.firstCursorPosition();
        // Selects from the cell's first to its last cursor position, which is all of that cell's
        // text.
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return cursor.selectedText() + QStringLiteral("/%1").arg(cell.columnSpan());
    };
    EXPECT_EQ(text(1, 0), "wide/2");
    EXPECT_EQ(text(1, 2), "d/1");
    EXPECT_EQ(text(2, 0), "e/1");
    EXPECT_EQ(text(2, 1), "f/2");
}

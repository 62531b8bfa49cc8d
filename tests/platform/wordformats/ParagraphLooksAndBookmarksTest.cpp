// Paragraph borders and shading, bookmarks and the links to them: read from files as other word
// processors write them, and kept through both formats.
#include "FormatTestSupport.h"

#include "platform/word/Bookmarks.h"
#include "platform/word/ParagraphBorders.h"
#include "platform/word/formats/DocxReader.h"
#include "platform/word/formats/RtfReader.h"

#include "common/TestFolder.h"

#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <functional>

using namespace word;
using namespace formattest;

namespace {

// Walks the blocks in document order, table cells included, and returns the first whose text
// contains text, or an invalid block when none does.
QTextBlock BlockWith(const DocumentContent& content, const QString& text)
{
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next())
        if (block.text().contains(text))
            return block;
    return {};
}

// Each side has its own style, width in points, spacing in points and colour, so a side read back
// in the wrong place or a lost field fails the comparison.
ParagraphBorders BoxedAndUnderlined()
{
    ParagraphBorders borders;
    borders.top = {BorderStyle::Single, 0.5, 1, QColor(Qt::red)};
    borders.bottom = {BorderStyle::Double, 1.5, 4, QColor()};
    borders.left = {BorderStyle::Dotted, 1, 2, QColor(0, 0, 255)};
    borders.right = {BorderStyle::Dashed, 0.75, 0, QColor()};
    return borders;
}

// A table whose first cell holds "outer" and a table of in1 | in2, whose second cell holds "right",
// followed by "after".
void InsertNestedTable(QTextCursor& cursor)
{
    // The table goes in at the cursor; the cursor is then moved into the first cell explicitly so
    // the text lands there.
    QTextTable* outer = cursor.insertTable(1, 2);
    cursor = outer->cellAt(0, 0).firstCursorPosition();
    cursor.insertText(QStringLiteral("outer"));
    // Inserted after outer in the same cell, so that cell holds a paragraph followed by the inner
    // table.
    QTextTable* inner = cursor.insertTable(1, 2);
    inner->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("in1"));
    inner->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("in2"));
    outer->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("right"));
    // The table's last position is still inside it; one character further is the paragraph after
    // the table, where after is written.
    cursor = outer->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextCharacter);
    cursor.insertText(QStringLiteral("after"));
}

QTextTable* OnlyTableIn(const QTextFrame& frame)
{
    const QList<QTextFrame*> frames = frame.childFrames();
    // Looks only at direct child frames, giving null when there are none, more than one, or the
    // one is not a table; a nested table is reached by calling this on its outer table.
    return frames.size() == 1 ? qobject_cast<QTextTable*>(frames.first()) : nullptr;
}

// What InsertNestedTable made, as the last thing of the text.
void ExpectNestedTable(const DocumentContent& back, const std::string& where)
{
    const QTextTable* outer = OnlyTableIn(*back.text->rootFrame());
    ASSERT_NE(outer, nullptr) << where;
    // Rows and columns in one number: one row of two columns gives 1 * 10 + 2 = 12.
    EXPECT_EQ(outer->rows() * 10 + outer->columns(), 12) << where;
    EXPECT_EQ(outer->cellAt(0, 0).firstCursorPosition().block().text(), "outer") << where;
    EXPECT_EQ(outer->cellAt(0, 1).firstCursorPosition().block().text(), "right") << where;
    const QTextTable* inner = OnlyTableIn(*outer);
    ASSERT_NE(inner, nullptr) << where;
    // The cell holding the inner table's first position must be in the outer table's first column.
    EXPECT_EQ(outer->cellAt(inner->firstPosition()).column(), 0) << where;
    EXPECT_EQ(inner->rows() * 10 + inner->columns(), 12) << where;
    EXPECT_EQ(inner->cellAt(0, 0).firstCursorPosition().block().text(), "in1") << where;
    EXPECT_EQ(inner->cellAt(0, 1).firstCursorPosition().block().text(), "in2") << where;
    // The paragraph after the outer table is the last one of the text.
    EXPECT_TRUE(AllText(back).endsWith("after\r")) << where;
}

// A document with a shaded and bordered paragraph, bookmarks on words, before a word and at a
// paragraph's end, a link to one of them, and a table in a table's cell.
// A left, a centred and a dotted right tab stop, in the layout's units.
QTextBlockFormat SampleTabs()
{
    QTextBlockFormat tabs;
    // Positions 48, 300 and 600; the right stop has a dot leader, and the tab stops check compares
    // all three back.
    tabs.setTabPositions({QTextOption::Tab(48, QTextOption::LeftTab), QTextOption::Tab(300, QTextOption::CenterTab),
                          QTextOption::Tab(600, QTextOption::RightTab, QLatin1Char('.'))});
    return tabs;
}

DocumentContent Sample()
{
    DocumentContent content;
    QTextCursor cursor(content.text.get());
    QTextBlockFormat looks;
    // The first paragraph gets the shading and the four borders; the checks expect the second
    // paragraph to have neither.
    looks.setBackground(QColor(0xFF, 0xF2, 0xCC));
    SetBorders(looks, BoxedAndUnderlined());
    cursor.setBlockFormat(looks);
    cursor.insertText(QStringLiteral("Framed "));
    QTextCharFormat marked;
    // Anchor names on the run Chapter make a bookmark spanning that word; ail, written after with
    // an empty format, must not carry it.
    marked.setAnchorNames({QStringLiteral("chapter_one")});
    cursor.insertText(QStringLiteral("Chapter"), marked);
    QTextCharFormat point;
    // A point bookmark on the single letter t, expected back at the position where tail starts.
    point.setProperty(PointBookmarksProperty, QStringList{QStringLiteral("here")});
    // Empty formats around t keep the bookmark property from spreading to neighbouring text.
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    cursor.insertText(QStringLiteral("t"), point);
    cursor.insertText(QStringLiteral("ail"), QTextCharFormat());
    // End bookmarks are set on the first paragraph's format after its text, and are expected back
    // at its paragraph end, the index of \nPlain.
    looks.setProperty(EndBookmarksProperty, QStringList{QStringLiteral("closing")});
    cursor.setBlockFormat(looks);
    // Starts the second paragraph with the tab stops and a plain character format.
    cursor.insertBlock(SampleTabs(), QTextCharFormat());
    cursor.insertText(QStringLiteral("Plain then "));
    QTextCharFormat link;
    link.setAnchor(true);
    // The link holds its target both as an href with a leading # and in
    // HyperlinkSubAddressProperty; InternalLinkTarget must read chapter_one back.
    link.setAnchorHref(QStringLiteral("#chapter_one"));
    link.setProperty(HyperlinkSubAddressProperty, QStringLiteral("chapter_one"));
    cursor.insertText(QStringLiteral("go back"), link);
    // An empty paragraph before the table; InsertNestedTable leaves after as the last paragraph.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    InsertNestedTable(cursor);
    return content;
}

// A named check on the document read back; the name is added to the failure message.
struct Kept {
    const char* what;
    std::function<void(const DocumentContent&, const std::string&)> check;
};

const Kept kKept[] = {
    {"borders and shading",
     [](const DocumentContent& back, const std::string& where) {
         const QTextBlock framed = BlockWith(back, QStringLiteral("Framed"));
         EXPECT_EQ(BordersOf(framed.blockFormat()), BoxedAndUnderlined()) << where;
         EXPECT_EQ(framed.blockFormat().background().color(), QColor(0xFF, 0xF2, 0xCC)) << where;
         const QTextBlock plain = BlockWith(back, QStringLiteral("Plain"));
         // Borders and shading end with their paragraph: the next one has no border sides and no
         // brush.
         EXPECT_TRUE(BordersOf(plain.blockFormat()).isEmpty()) << where;
         EXPECT_EQ(plain.blockFormat().background().style(), Qt::NoBrush) << where;
     }},
    {"bookmarks",
     [](const DocumentContent& back, const std::string& where) {
         const QString all = back.text->toPlainText();
         // Bookmark positions are character indexes in the plain text, so chapter_one sits where
         // Chapter starts.
         EXPECT_EQ(BookmarkPosition(*back.text, QStringLiteral("chapter_one")), all.indexOf(QStringLiteral("Chapter")))
             << where;
         EXPECT_TRUE(FormatOf(back, QStringLiteral("Chapter")).anchorNames().contains(QStringLiteral("chapter_one")))
             << where;
         EXPECT_FALSE(FormatOf(back, QStringLiteral("ail")).anchorNames().contains(QStringLiteral("chapter_one")))
             << where;
         EXPECT_EQ(BookmarkPosition(*back.text, QStringLiteral("here")), all.indexOf(QStringLiteral("tail"))) << where;
         EXPECT_EQ(BookmarkPosition(*back.text, QStringLiteral("closing")), all.indexOf(QStringLiteral("\nPlain")))
             << where;
     }},
    {"internal link",
     [](const DocumentContent& back, const std::string& where) {
         EXPECT_EQ(InternalLinkTarget(FormatOf(back, QStringLiteral("go back"))), QStringLiteral("chapter_one"))
             << where;
     }},
    {"nested tables", ExpectNestedTable},
    {"tab stops",
     [](const DocumentContent& back, const std::string& where) {
         EXPECT_EQ(BlockWith(back, QStringLiteral("Plain")).blockFormat().tabPositions(), SampleTabs().tabPositions())
             << where;
     }},
};

}  // namespace

TEST(ParagraphLooksAndBookmarks, KeptThroughBothFormats)
{
    testutil::TestFolder folder;
    // Both formats are written and read in the same folder under different names, then every check
    // in kKept runs on each.
    for (const int format : {FormatXmlDocument, FormatRtf}) {
        const QString path = folder.file(format == FormatRtf ? "kept.rtf" : "kept.docx");
        WriteFile(Sample(), path, format);
        const DocumentContent back = ReadFile(path);
        for (const Kept& kept : kKept)
            kept.check(back, path.toStdString() + ": " + kept.what);
    }
}

// As other word processors write them: borders with their own words, a bookmark around a heading,
// one on no text, and shading.
TEST(ParagraphLooksAndBookmarks, ReadAsOthersWriteThem)
{
    DocumentContent docx;
    // w:sz is in eighths of a point, so 12 gives 1.5 with w:space 1; the wave bottom is only
    // checked to read as Single; fill D9D9D9 is grey 217, 217, 217.
    formats::ReadDocx(
        DocxPackage(
            "<w:p><w:pPr><w:pBdr><w:top w:val='single' w:sz='12' w:space='1' w:color='FF0000'/><w:bottom w:val='wave' "
            "w:sz='6' w:space='1' w:color='auto'/></w:pBdr><w:shd w:val='clear' w:color='auto' "
            "w:fill='D9D9D9'/></w:pPr>"
            "<w:bookmarkStart w:id='0' w:name='intro'/><w:r><w:t>Intro</w:t></w:r><w:bookmarkEnd w:id='0'/>"
            "<w:bookmarkStart w:id='1' w:name='_GoBack'/><w:bookmarkEnd w:id='1'/><w:r><w:t> rest</w:t></w:r></w:p>"),
        docx);
    DocumentContent rtf;
    // The same paragraph in RTF: \brdrw30 and \brsp20 are twips, so 1.5 and 1 points, \brdrcf1
    // picks red from the colour table, \cbpat2 the grey, and \brdrwavy reads as Single.
    formats::ReadRtf(
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red217\\green217\\blue217;}"
        "\\pard\\brdrt\\brdrs\\brdrw30\\brsp20\\brdrcf1\\brdrb\\brdrwavy\\brdrw15\\brsp20\\cbpat2 "
        "{\\*\\bkmkstart intro}Intro{\\*\\bkmkend intro}{\\*\\bkmkstart _GoBack}{\\*\\bkmkend _GoBack} rest\\par}",
        rtf);
    for (const DocumentContent* content : {&docx, &rtf}) {
        const std::string where = content == &docx ? "docx" : "rtf";
        EXPECT_EQ(AllText(*content), "Intro rest\r") << where;
        const QTextBlockFormat block = content->text->firstBlock().blockFormat();
        const ParagraphBorders borders = BordersOf(block);
        EXPECT_EQ(borders.top, (BorderLine{BorderStyle::Single, 1.5, 1, QColor(Qt::red)})) << where;
        EXPECT_EQ(borders.bottom.style, BorderStyle::Single) << where;
        EXPECT_TRUE(borders.left.isNone() && borders.right.isNone()) << where;
        EXPECT_EQ(block.background().color(), QColor(217, 217, 217)) << where;
        // intro starts at 0 and covers only Intro; the empty _GoBack bookmark sits at 5, just
        // after Intro.
        EXPECT_EQ(BookmarkPosition(*content->text, QStringLiteral("intro")), 0) << where;
        EXPECT_EQ(FormatOf(*content, QStringLiteral(" rest")).anchorNames(), QStringList()) << where;
        EXPECT_EQ(BookmarkPosition(*content->text, QStringLiteral("_GoBack")), 5) << where;
    }
}

// Every RTF line word gives a line, the ones not drawn as the nearest drawn one: LibreOffice boxes a
// paragraph with a hairline.
TEST(ParagraphLooksAndBookmarks, EveryRtfLineWordKeepsItsBorder)
{
    const struct Case {
        const char* word;
        BorderStyle style;
    } cases[] = {{"brdrhair", BorderStyle::Single},     {"brdrengrave", BorderStyle::Single},
                 {"brdrframe", BorderStyle::Single},    {"brdrdashdd", BorderStyle::Dashed},
                 {"brdrtnthsg", BorderStyle::Double},   {"brdrthtnlg", BorderStyle::Double},
                 {"brdrtnthtnmg", BorderStyle::Double}, {"brdrwavydb", BorderStyle::Double}};
    // \box puts the line on all four sides, and each word must give the expected style on every
    // side.
    for (const Case& c : cases) {
        DocumentContent content;
        // Each case builds a one-paragraph RTF with the line word and a width, colour and spacing.
        formats::ReadRtf(QByteArray("{\\rtf1\\pard\\box\\") + c.word + "\\brdrw1\\brdrcf0\\brsp72 Boxed\\par}",
                         content);
        const ParagraphBorders borders = BordersOf(content.text->firstBlock().blockFormat());
        for (const BorderLine* side : {&borders.top, &borders.left, &borders.bottom, &borders.right})
            EXPECT_EQ(side->style, c.style) << c.word;
    }
}

// A table in a table cell as other word processors write it: in a .docx a w:tbl in the w:tc; in RTF
// paragraphs marked \itap2 whose cells and rows end with \nestcell and \nestrow, the nested row's
// definition after its cells, and a line break for readers without nested tables.
TEST(ParagraphLooksAndBookmarks, NestedTablesReadAsOthersWriteThem)
{
    DocumentContent docx;
    formats::ReadDocx(
        DocxPackage(
            "<w:tbl><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>outer</w:t></w:r></w:p>"
            "<w:tbl><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>in1</w:t></w:r></w:p></"
            "w:tc>"
            "<w:tc><w:p><w:r><w:t>in2</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p/></w:tc>"
            "<w:tc><w:p><w:r><w:t>right</w:t></w:r></w:p></w:tc></w:tr></w:tbl><w:p><w:r><w:t>after</w:t></w:r></w:p>"),
        docx);
    DocumentContent rtf;
    // The nested row's definition comes in \nesttableprops after its two \nestcell cells, and
    // \nonesttables holds a paragraph break for readers that skip nested tables.
    formats::ReadRtf("{\\rtf1\\ansi\n\\trowd\\trgaph108\\cellx4000\\cellx8000\n"
                     "\\pard\\plain\\intbl\\itap1 outer\\par\n"
                     "\\pard\\plain\\intbl\\itap2 in1\\nestcell\\pard\\plain\\intbl\\itap2 in2\\nestcell\n"
                     "\\pard\\plain\\intbl\\itap2{\\*\\nesttableprops\\trowd\\trgaph108\\cellx2000\\cellx4000\\nestrow}"
                     "{\\nonesttables\\par}\n"
                     "\\pard\\plain\\intbl\\itap1\\cell\\pard\\plain\\intbl\\itap1 right\\cell\n"
                     "\\pard\\plain\\intbl\\itap1{\\trowd\\trgaph108\\cellx4000\\cellx8000\\row}\n"
                     "\\pard\\plain\\itap0 after\\par}",
                     rtf);
    // Both readers must build the same structure that InsertNestedTable writes.
    ExpectNestedTable(docx, "docx");
    ExpectNestedTable(rtf, "rtf");
}

// Tables nested deeper than the content keeps, or whose ends are missing, keep their text.
TEST(ParagraphLooksAndBookmarks, RtfTablesTooDeepOrUnendedKeepTheirText)
{
    // One case nests forty levels deep, the other opens a third level with no \nestcell, \nestrow,
    // \cell or \row.
    const struct Case {
        const char* what;
        QByteArray rtf;
    } cases[] = {
        {"forty levels", "{\\rtf1 \\pard\\intbl\\itap1 top\\par\\pard\\intbl\\itap40 deep\\nestcell\\nestrow"
                         "\\pard\\intbl\\itap1\\cell\\row\\pard after\\par}"},
        {"no cell or row ends", "{\\rtf1 \\pard\\intbl\\itap1 top\\par\\pard\\intbl\\itap3 deep\\par"
                                "\\pard after\\par}"},
    };
    for (const Case& c : cases) {
        DocumentContent content;
        formats::ReadRtf(c.rtf, content);
        const QString text = content.text->toPlainText();
        // Only the words' presence is checked, not where they land; after must still be the last
        // paragraph.
        for (const char* word : {"top", "deep", "after"})
            EXPECT_TRUE(text.contains(QLatin1String(word))) << c.what << ": " << word;
        EXPECT_TRUE(AllText(content).endsWith("after\r")) << c.what;
    }
}

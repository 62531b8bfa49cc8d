/*
 * Drives word::Range on a document from app.documents().add(false) and checks the results through
 * all(), the whole text with Word's marks. In that text \r ends a paragraph, \v breaks a line, \f
 * is a page or section break and \a closes a table cell. The tests cover how inserting moves a
 * range's bounds, how copies share bounds, and the style given after a heading. They also check
 * how section breaks split sections and keep their page setups, and what deleting does to cells,
 * whole tables and the last paragraph.
 */
#include "common/QtPrinters.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Styles.h"
#include "platform/word/Tables.h"

#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

using namespace word;

class RangeTest : public ::testing::Test {
protected:
    Application app;
    DocumentPtr doc = app.documents().add(false);
    // Returns the text of the whole document, ending with the final paragraph mark.
    QString all() { return doc->content().text(); }
};

TEST_F(RangeTest, InsertingExtendsTheRangeOverTheNewText)
{
    Range r = doc->content();
    // Collapsed at the end, the range is empty, so insertAfter makes it cover exactly the new
    // text.
    r.collapse(CollapseEnd);
    r.insertAfter(QStringLiteral("one"));
    EXPECT_EQ(r.text(), QStringLiteral("one"));
    r.insertParagraphAfter();
    EXPECT_EQ(r.text(), QStringLiteral("one\r"));
    r.collapse(CollapseEnd);
    // The \v stays inside a paragraph and the \r starts one, giving three paragraphs: "one",
    // "two\vthree" and "four".
    r.insertAfter(QStringLiteral("two\vthree\rfour"));
    EXPECT_EQ(all(), QStringLiteral("one\rtwo\vthree\rfour\r"));
    // insertBefore moves the start back over the new text, so the range grows at the front just as
    // insertAfter grows it at the back.
    r.insertBefore(QStringLiteral(">"));
    EXPECT_EQ(r.text(), QStringLiteral(">two\vthree\rfour"));
    EXPECT_EQ(doc->paragraphs().count(), 3);
}

TEST_F(RangeTest, ACopyIsTheSameRangeAndBoundsFollowEditsBeforeThem)
{
    doc->content().setText(QStringLiteral("abc def"));
    Range word = doc->range(4, 7);
    // The copy shares its bounds with word, so collapsing same also collapses word.
    Range same = word;
    // Inserting three characters before the range shifts it to 7..10, so it still reads "def".
    doc->range(0, 0).insertAfter(QStringLiteral("xx "));
    EXPECT_EQ(word.text(), QStringLiteral("def"));
    same.collapse(CollapseEnd);
    EXPECT_EQ(word.start(), word.end());
    EXPECT_TRUE(doc->saved() == false);
}

TEST_F(RangeTest, HeadingStyleHandsTheNextParagraphNormal)
{
    Range r = doc->content();
    r.collapse(CollapseEnd);
    r.insertAfter(QStringLiteral("Chapter"));
    // This is the style one before StyleHeading1, which the check below reads as Heading 2.
    r.setStyle(StyleHeading1 - 1);
    r.collapse(CollapseEnd);
    // The new paragraph after a heading gets Normal, as the check on paragraph 2 shows.
    r.insertParagraphAfter();
    r.collapse(CollapseEnd);
    r.insertAfter(QStringLiteral("body"));
    EXPECT_EQ(doc->paragraphs().item(1).style().nameLocal(), QStringLiteral("Heading 2"));
    EXPECT_EQ(doc->paragraphs().item(2).style().nameLocal(), QStringLiteral("Normal"));
}

TEST_F(RangeTest, SectionBreakSplitsTheSectionAndKeepsEachSetup)
{
    doc->content().setText(QStringLiteral("first"));
    PageSetup wide = doc->sections().item(1).pageSetup();
    wide.orientation = 1;
    doc->sections().item(1).setPageSetup(wide);
    Range r = doc->content();
    r.collapse(CollapseEnd);
    // The break's \f\r joins the first section, and its kind is kept as that section's
    // sectionStart. The new last section has 0.
    r.insertBreak(SectionBreakContinuous);
    r.insertAfter(QStringLiteral("second"));
    ASSERT_EQ(doc->sections().count(), 2);
    EXPECT_EQ(doc->sections().item(1).range().text(), QStringLiteral("first\f\r"));
    EXPECT_EQ(doc->sections().item(2).range().text(), QStringLiteral("second\r"));
    EXPECT_EQ(doc->sections().item(1).pageSetup().orientation, 1);
    EXPECT_EQ(doc->sections().item(1).pageSetup().sectionStart, 2);
    EXPECT_EQ(doc->sections().item(2).pageSetup().sectionStart, 0);

    // Removing the first section's range takes its break too, so the sections merge into one with
    // the text "second\r".
    doc->sections().item(1).range().remove();
    EXPECT_EQ(doc->sections().count(), 1);
    EXPECT_EQ(all(), QStringLiteral("second\r"));
}

TEST_F(RangeTest, ASectionBreakSplitsTheSectionItFallsInBeforeOrAfterOtherBreaks)
{
    // "one two" turned sideways, then "three" and, after a page break, "four" in an upright section
    doc->content().setText(QStringLiteral("one two"));
    PageSetup sideways = doc->sections().item(1).pageSetup();
    sideways.orientation = 1;
    doc->sections().item(1).setPageSetup(sideways);
    Range end = doc->content();
    end.collapse(CollapseEnd);
    end.insertBreak(SectionBreakNextPage);
    end.insertAfter(QStringLiteral("three"));
    PageSetup upright = doc->sections().item(2).pageSetup();
    upright.orientation = 0;
    doc->sections().item(2).setPageSetup(upright);
    end = doc->content();
    end.collapse(CollapseEnd);
    end.insertBreak(PageBreak);
    end.insertAfter(QStringLiteral("four"));

    // Splitting section 1 gives two halves that both keep its sideways orientation. The second
    // half now ends at the old next-page break and takes that break's start, 0, as checked below.
    doc->range(3, 3).insertBreak(SectionBreakContinuous);  // in the first section, a section break after it
    const int beforeFour = int(all().indexOf(QStringLiteral("four")));
    // This split falls in the upright section, so both halves there stay upright.
    doc->range(beforeFour - 1, beforeFour - 1)
        .insertBreak(SectionBreakContinuous);  // in the last, a page break after it
    ASSERT_EQ(doc->sections().count(), 4);
    const int orientations[] = {1, 1, 0, 0};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(doc->sections().item(i).pageSetup().orientation, orientations[i - 1]) << "section " << i;
    EXPECT_EQ(doc->sections().item(2).pageSetup().sectionStart, 0);
    EXPECT_EQ(doc->sections().item(4).pageSetup().sectionStart, 0);
}

TEST_F(RangeTest, DeletingKeepsCellMarksAndRemovesWholeTables)
{
    doc->content().setText(QStringLiteral("before\rafter"));
    Range at = doc->range(7, 7);
    // The 2 x 2 table goes in at the start of "after", so its cells lie between "before\r" and
    // "after".
    Table t = doc->tables().add(at, 2, 2);
    t.cell(1, 1).range().setText(QStringLiteral("a"));
    t.cell(2, 2).range().setText(QStringLiteral("bc"));
    // Positions: \r at 6, "a" at 7, cell marks at 8, 9 and 10, "bc" at 11 and 12, and the last
    // mark at 13.
    EXPECT_EQ(all(), QStringLiteral("before\ra\a\a\abc\aafter\r"));
    EXPECT_EQ(t.cell(2, 2).range().text(), QStringLiteral("bc\a"));
    EXPECT_TRUE(doc->range(8, 8).information(WithInTable).toBool());

    // Range 7..13 covers "a", three marks and "bc". The text goes and every mark stays, leaving
    // four empty cells.
    doc->range(7, 13).remove();  // from the first cell's text into the last cell
    EXPECT_EQ(all(), QStringLiteral("before\r\a\a\a\aafter\r"));

    // A table's whole range removes the table together with its marks.
    doc->tables().item(1).range().remove();
    EXPECT_EQ(all(), QStringLiteral("before\rafter\r"));
    EXPECT_EQ(doc->tables().count(), 0);
}

// A cell merged over two columns is emptied once: the text after it stays out of the deletion.
TEST_F(RangeTest, DeletingAcrossAMergedCellEmptiesItOnce)
{
    doc->content().setText(QStringLiteral("before\rafter"));
    Table t = doc->tables().add(doc->range(7, 7), 1, 3);
    t.cell(1, 1).range().setText(QStringLiteral("ab"));
    t.cell(1, 3).range().setText(QStringLiteral("cdef"));
    // The table is the only frame in the root frame, so the first child frame is the table.
    qobject_cast<QTextTable*>(doc->textDocument()->rootFrame()->childFrames().first())->mergeCells(0, 0, 1, 2);
    ASSERT_EQ(all(), QStringLiteral("before\rab\acdef\aafter\r"));

    // After the merge, "ab" sits at 7 and 8, its one mark at 9, and "cdef" starts at 10. So 7..12
    // removes "ab" and "cd" and keeps both marks.
    doc->range(7, 12).remove();  // the merged cell's text, its mark and two characters of the next cell
    EXPECT_EQ(all(), QStringLiteral("before\r\aef\aafter\r"));
}

TEST_F(RangeTest, AnEmptyLastParagraphGoesUnlessATablePrecedesIt)
{
    doc->content().setText(QStringLiteral("text\r\r"));
    // The test expects this first removal to leave the text as it was, and only the second one to
    // drop an empty paragraph.
    doc->paragraphs().last().range().remove();
    EXPECT_EQ(all(), QStringLiteral("text\r\r"));
    doc->paragraphs().last().range().remove();
    EXPECT_EQ(all(), QStringLiteral("text\r"));

    Range end = doc->content();
    end.collapse(CollapseEnd);
    doc->tables().add(end, 1, 1);
    // With a table just before the last paragraph, removing that paragraph throws OleError.
    EXPECT_THROW(doc->paragraphs().last().range().remove(), OleError);
}

}  // namespace

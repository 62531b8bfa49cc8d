// The selection: typing, moving, finding, going to sections, formatting.
#include "common/CaseNames.h"
#include "common/QtPrinters.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Find.h"
#include "platform/word/ListFormat.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Selection.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using namespace word;

// app is declared first so that it is constructed before doc's initializer calls it.
class SelectionTest : public ::testing::Test {
protected:
    Application app;
    DocumentPtr doc = app.documents().add();
    // Each call asks the application for its selection.
    Selection sel() { return app.selection(); }
};

TEST_F(SelectionTest, TypingReplacesTheSelectionAndLeavesTheCaretBehind)
{
    // "\r\n" is stored as one "\r". 19 characters, the mark and "folder" end at 26, and the final
    // paragraph mark makes 27.
    sel().typeText("Tamblor Addin Hint:\r\nfolder");
    EXPECT_EQ(doc->content().text(), "Tamblor Addin Hint:\rfolder\r");
    EXPECT_EQ(sel().start(), 26);
    sel().wholeStory();
    // The whole story includes the final paragraph mark, so it ends at 27.
    EXPECT_EQ(sel().end(), 27);
    // The colour set on the selection shows on any range inside it, such as 3..4.
    sel().font().setColor(10066329);
    EXPECT_EQ(doc->range(3, 4).font().color(), 10066329);
    // Moving to the story end collapses from 27 to 26, before the final mark, so the return value
    // is 26 - 27 = -1.
    EXPECT_EQ(sel().endOf(UnitStory, Move), 26 - 27);
    EXPECT_EQ(sel().start(), 26);
    EXPECT_EQ(sel().end(), 26);
    // endKey by line throws OleError.
    EXPECT_THROW(sel().endKey(UnitLine, Move), OleError);
}

TEST_F(SelectionTest, EndKeyAndParagraphsBuildACentredHeading)
{
    doc->content().setText("body");
    sel().endKey(UnitStory, Move);
    // The two new paragraph marks make the text "body\r\r" followed by the final mark.
    sel().insertParagraphAfter();
    sel().insertParagraphAfter();
    // The caret goes back to the story end, so the heading is typed into the last paragraph, which
    // starts at 6.
    sel().endKey(UnitStory, Move);
    sel().typeText("Table Of Content");
    sel().paragraphFormat().setAlignment(AlignCenter);
    EXPECT_EQ(doc->content().text(), "body\r\rTable Of Content\r");
    // Position 8 lies inside the heading, and the centring reaches only that paragraph.
    EXPECT_EQ(doc->range(8, 8).paragraphFormat().alignment(), AlignCenter);
    EXPECT_EQ(doc->range(0, 0).paragraphFormat().alignment(), AlignLeft);
}

// name gives each test case its name, and the other fields fill the FindOptions in
// SelectsTheNextHit.
struct FindCase {
    const char* name;
    const char* text;
    const char* find;
    bool matchCase, wholeWord;
    int wrap;
    int from;      // the caret before the search
    int hitStart;  // -1: not found
};

// Reuses SelectionTest's application and document for each FindCase.
class Finding : public SelectionTest, public ::testing::WithParamInterface<FindCase> {};

TEST_P(Finding, SelectsTheNextHit)
{
    const FindCase& c = GetParam();
    doc->content().setText(c.text);
    // The collapsed selection puts the start of the search at from.
    sel().setRange(c.from, c.from);
    FindOptions options;
    options.findText = c.find;
    options.matchCase = c.matchCase;
    options.matchWholeWord = c.wholeWord;
    options.wrap = c.wrap;
    EXPECT_EQ(sel().find().execute(options), c.hitStart >= 0);
    // When nothing is found, the caret stays at from.
    EXPECT_EQ(sel().start(), c.hitStart >= 0 ? c.hitStart : c.from);
}

// MatchCase skips "cat" at 0 and hits 4. IgnoreCase from 1 skips the first word and hits 4.
// WholeWord skips "concat". "_" counts as a word character, so "cat_x" is not a hit. From 2 in
// "cat dog", FindStop finds nothing, but FindContinue wraps round to 0.
INSTANTIATE_TEST_SUITE_P(All, Finding,
                         ::testing::Values(FindCase{"MatchCase", "cat Cat cat", "Cat", true, false, FindStop, 0, 4},
                                           FindCase{"IgnoreCase", "cat Cat cat", "Cat", false, false, FindStop, 1, 4},
                                           FindCase{"WholeWord", "concat cat", "cat", false, true, FindStop, 0, 7},
                                           FindCase{"WholeWordUnderscore", "cat_x cat", "cat", true, true, FindStop, 0,
                                                    6},
                                           FindCase{"NotFoundStops", "cat dog", "cat", true, true, FindStop, 2, -1},
                                           FindCase{"NotFoundWraps", "cat dog", "cat", true, true, FindContinue, 2, 0},
                                           FindCase{"EmptyText", "a", "", true, false, FindStop, 0, -1}),
                         testutil::NameBy(&FindCase::name));

TEST_F(SelectionTest, TheNthOccurrenceCountsOnAcrossTheEnd)
{
    doc->content().setText("one two one three one");
    sel().setRange(0, 0);
    FindOptions options{"one", true, true, true, FindContinue};
    // Hits at 0, 8 and 18; each search starts after the previous hit, and the fourth wraps back to
    // 0.
    for (int expected : {0, 8, 18, 0}) {
        ASSERT_TRUE(sel().find().execute(options));
        EXPECT_EQ(sel().start(), expected);
    }
    options.matchWildcards = true;
    // A search with wildcards throws OleError.
    EXPECT_THROW(sel().find().execute(options), OleError);
}

TEST_F(SelectionTest, ARangeFindRedefinesTheRange)
{
    doc->content().setText("alpha beta alpha");
    // 3..16 starts inside the first "alpha", so only the one at 11 is found, and the range becomes
    // that hit.
    Range r = doc->range(3, 16);
    EXPECT_TRUE(r.find().execute(FindOptions{"alpha"}));
    EXPECT_EQ(r.start(), 11);
    EXPECT_EQ(r.text(), "alpha");
    Range none = doc->range(0, 4);
    EXPECT_FALSE(none.find().execute(FindOptions{"beta"}));
    // A failed search leaves the range as it was.
    EXPECT_EQ(none.end(), 4);
}

// Replacing every hit, also with a text that holds the searched one, and only inside the range.
TEST_F(SelectionTest, ReplaceAllReplacesEveryHitInsideTheRangeOnce)
{
    doc->content().setText("cat Cat concat cat");
    FindOptions options{"cat", false, true};
    // "concat" is not a whole word, so 3 hits; the "cat" inside each "a cat" is not searched
    // again.
    EXPECT_EQ(doc->content().find().replaceAll(options, "a cat"), 3);
    EXPECT_EQ(doc->content().text(), "a cat a cat concat a cat\r");
    Range head = doc->range(0, 5);
    // Head covers "a cat", whose "a" at 0 and "a" inside "cat" are both replaced; text after 5 is
    // left alone.
    EXPECT_EQ(head.find().replaceAll(FindOptions{"a"}, "the"), 2);
    EXPECT_EQ(doc->content().text(), "the cthet a cat concat a cat\r");
    options.matchWildcards = true;
    // replaceAll with wildcards throws OleError, as execute does.
    EXPECT_THROW(doc->content().find().replaceAll(options, "x"), OleError);
}

// The list buttons: the paragraphs touched become one list; the same kind again takes them out, the
// other kind changes them over; the paragraphs' text stays.
TEST_F(SelectionTest, ListFormatPutsTheTouchedParagraphsIntoOneListAndOutAgain)
{
    doc->content().setText("rope\rlamp\rtent");
    // 2..7 runs from inside "rope" into "lamp", so those two paragraphs are touched and "tent" is
    // not.
    Range firstTwo = doc->range(2, 7);
    firstTwo.listFormat().applyBulletDefault();
    EXPECT_EQ(doc->range(0, 0).listFormat().listType(), ListBullet);
    EXPECT_EQ(doc->range(5, 5).listFormat().listType(), ListBullet);
    EXPECT_EQ(doc->range(10, 10).listFormat().listType(), ListNoNumbering);
    // Both blocks belong to one QTextList.
    EXPECT_EQ(doc->textDocument()->begin().textList(), doc->textDocument()->begin().next().textList());
    firstTwo.listFormat().applyNumberDefault();
    EXPECT_EQ(doc->range(5, 5).listFormat().listType(), ListSimpleNumbering);
    // The same kind applied a second time takes both paragraphs out of the list.
    firstTwo.listFormat().applyNumberDefault();
    EXPECT_EQ(doc->range(0, 0).listFormat().listType(), ListNoNumbering);
    EXPECT_EQ(doc->range(5, 5).listFormat().listType(), ListNoNumbering);
    EXPECT_EQ(doc->content().text(), "rope\rlamp\rtent\r");
}

TEST_F(SelectionTest, GoesToSectionsAndIntoHeaders)
{
    doc->content().setText("one");
    Range end = doc->content();
    end.collapse(CollapseEnd);
    end.insertBreak(SectionBreakNextPage);
    end.insertAfter("two");
    // goTo returns the start of the last section, 5, and moves the selection there.
    Range second = sel().goTo(GoToSection, GoToLast);
    EXPECT_EQ(second.start(), 5);
    EXPECT_EQ(sel().start(), 5);
    sel().goTo(GoToSection, GoToFirst);
    EXPECT_EQ(sel().start(), 0);
    // GoToNext counts from the selection's current section.
    sel().goTo(GoToSection, GoToNext);
    EXPECT_EQ(sel().start(), 5);

    Range header = doc->sections().item(2).headers().item(HeaderFooterPrimary).range();
    header.setText("Head");
    // Selecting the header range moves the selection into that header's story.
    header.select();
    EXPECT_EQ(sel().storyType(), PrimaryHeaderStory);
    EXPECT_EQ(sel().text(), "Head");
    // Typing replaces the selected "Head".
    sel().typeText("New");
    EXPECT_EQ(doc->sections().item(2).headers().item(HeaderFooterPrimary).range().text(), "New");
    // Setting bold on this header selection throws OleError.
    EXPECT_THROW(sel().font().setBold(true), OleError);
}

}  // namespace

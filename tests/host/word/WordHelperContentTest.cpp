// TWordHelper: statistics, text, protection, emptying, trimming, styles and bibliography sources.
#include "common/CaseNames.h"
#include "common/QtPrinters.h"
#include "common/TestFolder.h"
#include "host/word/WordHelperU.h"
#include "model/ZuDocU.h"
#include "platform/word/Application.h"
#include "platform/word/Bibliography.h"
#include "platform/word/Documents.h"
#include "platform/word/Notes.h"
#include "platform/word/OleError.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Styles.h"
#include "platform/word/Tables.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own Word application, one fresh document added to it, and its own test
// folder; the helpers below work only on that document.
class WordHelperContent : public ::testing::Test {
protected:
    word::Application app;
    word::DocumentPtr doc = app.documents().add(false);
    testutil::TestFolder folder;

    QString Text() { return doc->content().text(); }
    // Collapsing the whole content to its end puts the one-row, two-cell table after all the text.
    void AddTableAtEnd()
    {
        word::Range end = doc->content();
        end.collapse(word::CollapseEnd);
        doc->tables().add(end, 1, 2);
    }
    // The insertion point is the collapsed end of the whole content, so the text lands after
    // everything already there, a table included.
    void Append(const QString& text)
    {
        word::Range end = doc->content();
        end.collapse(word::CollapseEnd);
        end.insertAfter(text);
    }
};

// Worked example for the counts: the words are "One", "two.", "Three", "four" and "five" (5);
// their characters without spaces and breaks are 3+4+5+4+4 = 20; the empty paragraph does not
// count, so there are 3 paragraphs; the \v line break splits the last paragraph, giving 4 lines.
TEST_F(WordHelperContent, StatisticsLeaveSavedAsItWasAlsoOnFailure)
{
    doc->content().setText("One two.\rThree\r\rfour\vfive");
    // Marking the document saved first lets the test see that reading statistics does not leave it
    // changed.
    doc->setSaved(true);
    TZuDoc root(nullptr);
    TZuDoc zu(&root);
    TWordHelper::UpdateDocStatistics(zu, app, doc);
    EXPECT_EQ(zu.WordCount, 5);
    EXPECT_EQ(zu.CharCount, 20);
    EXPECT_EQ(zu.ParagraphCount, 3);
    EXPECT_EQ(zu.PageCount, 1);
    EXPECT_EQ(zu.LineCount, 4);
    EXPECT_EQ(zu.Bytes, 0);  // never saved
    EXPECT_TRUE(doc->saved());

    app.setVersion("14.0.x");  // a version that does not parse is stored as -1
    TWordHelper::UpdateDocStatistics(zu, app, doc);
    EXPECT_FLOAT_EQ(zu.InternalDocVer, -1.0f);

    // The second half starts from unsaved, so the check after the throw shows the flag is kept in
    // that direction too, not just forced to true.
    doc->setSaved(false);
    app.faults().failNext("DocumentProperty.value", 1, 2);
    EXPECT_THROW(TWordHelper::UpdateDocStatistics(zu, app, doc), word::OleError);
    EXPECT_FALSE(doc->saved());
}

TEST_F(WordHelperContent, TextAndProtection)
{
    doc->content().setText("Hello\rWorld");
    // GetDocText ends the text with a paragraph mark even when the document text has none of its
    // own.
    QString text;
    TWordHelper::GetDocText(doc, text);
    EXPECT_EQ(text, "Hello\rWorld\r");
    word::Range end = doc->range(5, 5);
    doc->endnotes().add(end, "Late note.");
    end = doc->range(2, 2);
    doc->footnotes().add(end, "A footnote.");
    TWordHelper::GetDocText(doc, text);  // notes after the main text, footnotes first
    // Each note leaves a \x02 reference mark where it was added; the footnote comes before the
    // endnote although the endnote was added first.
    EXPECT_EQ(text, "He\x02llo\x02\rWorld\rA footnote.\rLate note.\r");
    // Setting the same state twice in a row must still succeed each time, in both directions.
    for (bool on : {true, true, false, false}) {
        EXPECT_TRUE(TWordHelper::SetDocProtected(doc, on));
        EXPECT_EQ(doc->protectionType(), on ? word::AllowOnlyFormFields : word::NoProtection);
    }
}

TEST_F(WordHelperContent, EmptyingUnprotectsAndKeepsBlankSections)
{
    doc->content().setText("text of one");
    word::Range end = doc->content();
    end.collapse(word::CollapseEnd);
    end.insertBreak(word::SectionBreakNextPage);
    end.insertAfter("  \r ");
    end.collapse(word::CollapseEnd);
    end.insertBreak(word::SectionBreakContinuous);
    end.insertAfter("three");
    doc->sections().item(1).headers().item(1).range().setText("head");
    doc->sections().item(3).footers().item(3).range().setText("foot");
    // Protecting the document before clearing it shows that ClearDocument lifts the protection
    // itself.
    doc->protect(word::AllowOnlyFormFields);

    EXPECT_TRUE(TWordHelper::ClearDocument(doc));
    EXPECT_EQ(doc->protectionType(), word::NoProtection);
    // Of the three sections, the text of the first and of the last goes; the middle one's blank
    // text stays with one section break (\f), leaving two sections.
    EXPECT_EQ(Text(), "  \r \f\r\r");
    EXPECT_EQ(doc->sections().count(), 2);
    for (int s = 1; s <= 2; ++s)
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(doc->sections().item(s).headers().item(i).range().text(), "");
            EXPECT_EQ(doc->sections().item(s).footers().item(i).range().text(), "");
        }
}

// Emptied of a text that began with a heading, the document types as a new one: Normal, in its look.
TEST_F(WordHelperContent, EmptyingStartsANormalParagraph)
{
    // Only the first paragraph gets Heading 1, and it is the one that survives emptying.
    doc->content().setText("Chapter\rBody text");
    doc->range(0, 0).setStyle(word::StyleHeading1);
    EXPECT_TRUE(TWordHelper::ClearDocument(doc));
    ASSERT_EQ(Text(), "\r");
    doc->range(0, 0).insertAfter("New");
    word::Range typed = doc->range(0, 3);
    EXPECT_EQ(typed.style().nameLocal(), "Normal");
    EXPECT_FALSE(typed.font().bold());
    EXPECT_EQ(typed.font().size(), 12);
}

TEST_F(WordHelperContent, EmptyingGoesOnPastASectionThatFails)
{
    doc->content().setText("one");
    word::Range end = doc->content();
    end.collapse(word::CollapseEnd);
    end.insertBreak(word::SectionBreakNextPage);
    end.insertAfter("two");
    app.faults().failNext("Range.remove");  // the last section, deleted first
    EXPECT_TRUE(TWordHelper::ClearDocument(doc));
    // The first section is still emptied and ClearDocument still returns true, so one failed
    // removal does not stop the rest.
    EXPECT_EQ(Text(), "two\r");
}

TEST_F(WordHelperContent, TrimmingStopsAtTextAndWhenTheWalkLeavesATable)
{
    doc->content().setText("Text\r\r");
    AddTableAtEnd();
    Append("\r\r");
    EXPECT_EQ(Text(), "Text\r\r\a\a\r\r\r");
    // The table is one row of two cells, seen as "\a\a" followed by the paragraph mark after it.
    TWordHelper::TrimTrailingEmptyParagraphs(doc);
    // The paragraph a table needs after it stays, and so does the empty one before the table.
    EXPECT_EQ(Text(), "Text\r\r\a\a\r");
    EXPECT_EQ(doc->tables().count(), 1);

    doc->content().setText("Keep\r\r\r");
    TWordHelper::TrimTrailingEmptyParagraphs(doc);
    EXPECT_EQ(Text(), "Keep\r");
    // A null document must simply be ignored.
    TWordHelper::TrimTrailingEmptyParagraphs(nullptr);
}

// One case: a heading level and the style number HeadingLevelToStyle must give for it.
struct LevelCase {
    const char* name;
    std::int16_t level;
    int style;
};
class HeadingLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(HeadingLevels, MapToBuiltInHeadingStyles)
{
    EXPECT_EQ(TWordHelper::HeadingLevelToStyle(GetParam().level), GetParam().style);
}

// Levels 1 to 9 map to -(level + 1), so 1 gives -2 and 9 gives -10; 0, 10 and negative levels all
// give -1.
INSTANTIATE_TEST_SUITE_P(All, HeadingLevels,
                         ::testing::Values(LevelCase{"Level1", 1, -2}, LevelCase{"Level2", 2, -3},
                                           LevelCase{"Level9", 9, -10}, LevelCase{"Zero", 0, -1},
                                           LevelCase{"Ten", 10, -1}, LevelCase{"Negative", -3, -1}),
                         testutil::NameBy(&LevelCase::name));

// The source file gets a red Heading 1 and an extra style named Quote, then is saved and closed
// before the copy.
TEST_F(WordHelperContent, StylesComeFromAFileAndChangeTheTextInThem)
{
    word::DocumentPtr source = app.documents().add(false);
    word::StyleDefinition red = *word::FindStyle(source->data().styles, "Heading 1");
    red.charFormat.setForeground(QColor(255, 0, 0));
    word::StyleDefinition quote;
    quote.name = "Quote";
    source->data().styles.append(quote);
    word::ReplaceStyle(source->data(), red);
    source->saveAs(folder.file("styles.docx"));
    source->close();

    doc->content().setText("Title");
    doc->content().setStyle(word::StyleHeading1);
    EXPECT_TRUE(TWordHelper::CopyStylesFromFile(app, folder.file("styles.docx"), doc));
    EXPECT_EQ(doc->styles().item("Quote").nameLocal(), "Quote");
    // The heading text already in the target turns red, so copied styles change text that uses
    // them.
    EXPECT_EQ(doc->range(0, 1).font().color(), 255);
    // Only the target stays open: the style file CopyStylesFromFile opened is closed again.
    EXPECT_EQ(app.documents().count(), 1);
    EXPECT_FALSE(TWordHelper::CopyStylesFromFile(app, folder.file("missing.docx"), doc));
}

// Here the file to copy from is the fixture's own document, open and changed since it was saved.
TEST_F(WordHelperContent, CopyingStylesFromAnOpenFileLeavesItOpen)
{
    doc->content().setText("mine, unsaved");
    doc->saveAs(folder.file("mine.docx"));
    doc->content().setText("changed since");
    word::DocumentPtr target = app.documents().add(false);
    EXPECT_TRUE(TWordHelper::CopyStylesFromFile(app, folder.file("mine.docx"), target));
    EXPECT_FALSE(doc->isClosed());
    // The open document keeps its unsaved text, so the copy did not reload or close it.
    EXPECT_EQ(Text(), "changed since\r");
}

TEST_F(WordHelperContent, BibliographySourcesGoFromVersion12On)
{
    const QString xml = "<b:Source xmlns:b=\"b\"><b:Tag>T%1</b:Tag></b:Source>";
    for (int i = 1; i <= 3; ++i)
        doc->bibliography().sources().add(xml.arg(i));
    // A version below 12 and a version that cannot be read both leave all three sources in place.
    for (const char* before12 : {"11.0", "x"}) {
        app.setVersion(before12);
        TWordHelper::DeleteBibliographySources(app, doc);
        EXPECT_EQ(doc->bibliography().sources().count(), 3) << before12;
    }
    app.setVersion("12.0");
    app.faults().failNext("Source.remove");  // the last one stays, the others go
    TWordHelper::DeleteBibliographySources(app, doc);
    ASSERT_EQ(doc->bibliography().sources().count(), 1);
    EXPECT_EQ(doc->bibliography().sources().item(1).tag(), "T3");
}

}  // namespace

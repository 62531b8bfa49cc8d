// Page counts, and the commands on notes, comments and tracked changes, through the object model.
#include "common/CaseNames.h"
#include "common/QtPrinters.h"
#include "platform/word/Application.h"
#include "platform/word/BuiltInDocumentProperties.h"
#include "platform/word/Comments.h"
#include "platform/word/Document.h"
#include "platform/word/FormatRevisions.h"
#include "platform/word/Notes.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/RevisionMarks.h"
#include "platform/word/Revisions.h"
#include "platform/word/Tables.h"

#include "common/TestFolder.h"
#include "platform/word/Documents.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Styles.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using namespace word;

class ReviewObjects : public ::testing::Test {
protected:
    Application app;
    DocumentPtr doc = app.documents().add(false);

    // Reads a built-in document property by index as an int, used here for pages and words.
    int Statistic(int index) { return doc->builtInDocumentProperties().item(index).value().toInt(); }
    // Covers the first occurrence of text in the main text. The tests only look for text that is
    // there.
    Range Find(const QString& text)
    {
        const int at = int(doc->content().text().indexOf(text));
        return doc->range(at, at + int(text.size()));
    }
    // Types at a position as the window's editor does: through a cursor on the shared text.
    void Type(int position, const QString& text)
    {
        QTextCursor cursor(doc->textDocument());
        cursor.setPosition(position);
        cursor.insertText(text);
    }
};

struct PageCase {
    const char* name;
    const char* text;  // with Word's marks; "|T" stands for a 2 x 2 table put there
    int breaks = 0;    // section breaks (next page, continuous) inserted at the end, in that order
    // The page count that PropertyPages must report.
    int pages;
};

class PageCounts : public ReviewObjects, public ::testing::WithParamInterface<PageCase> {};

}  // namespace

// Pages as the paged view lays them out: a page break ends its page wherever it stands in its
// paragraph, a continuous section break ends none.
TEST_P(PageCounts, MatchThePagedLayout)
{
    // The "|T" marker is cut out before setText and its index kept, so the table goes in where the
    // marker stood.
    QString text = QString::fromLatin1(GetParam().text);
    const qsizetype table = text.indexOf("|T");
    text.remove("|T");
    doc->content().setText(text);
    if (table >= 0)
        doc->tables().add(doc->range(int(table), int(table)), 2, 2);
    // With breaks at 1 only the next-page break is added; with 2 both are added, the continuous
    // one second. Each break is followed by "more" so the new section has text.
    for (const int type : {SectionBreakNextPage, SectionBreakContinuous}) {
        if (GetParam().breaks < (type == SectionBreakNextPage ? 1 : 2))
            break;
        Range end = doc->content();
        end.collapse(CollapseEnd);
        end.insertBreak(type);
        end.insertAfter("more");
    }
    EXPECT_EQ(Statistic(PropertyPages), GetParam().pages) << GetParam().name;
}

// For example, "A\r\f\fB" has two page breaks in a row and so three pages. "A" with both section
// breaks has two pages, because the continuous break adds none.
INSTANTIATE_TEST_SUITE_P(Breaks, PageCounts,
                         ::testing::Values(PageCase{"break starts a paragraph", "A\r\fB\rC\rD", 0, 2},
                                           PageCase{"two chapters, breaks before headings",
                                                    "One\rtext\r\fTwo\rtext\r\fThree\rtext", 0, 3},
                                           PageCase{"break inside a paragraph", "A\fB", 0, 2},
                                           PageCase{"break ends a paragraph", "A\f\rB", 0, 2},
                                           PageCase{"break ends the document", "A\f", 0, 2},
                                           PageCase{"break starts the document", "\fA", 0, 2},
                                           PageCase{"two breaks in a row", "A\r\f\fB", 0, 3},
                                           PageCase{"section break, next page", "A", 1, 2},
                                           PageCase{"next page and continuous sections", "A", 2, 2},
                                           PageCase{"table before a break", "A\r|T\fAfter", 0, 2}),
                         testutil::NameBy(&PageCase::name));

TEST_F(ReviewObjects, NotesAreInsertedNumberedCountedAndDeleted)
{
    doc->content().setText("First claim. Second claim.");
    // The range is held in a variable because add changes it.
    Range at = Find("First claim.");
    const Note first = doc->footnotes().add(at, "Source one.");
    // After add, the range covers only the note's reference mark, which goes after the marked text
    // rather than replacing it.
    EXPECT_EQ(at.text(), QString(QChar(NoteReferenceMark)));
    Range later = Find("Second claim.");
    doc->footnotes().add(later, "Source two here.");
    Range end = doc->content();
    end.collapse(CollapseEnd);
    doc->endnotes().add(end, "Closing remark.");
    // Each reference mark reads as \x02: one after each claim, and the endnote's at the end.
    EXPECT_EQ(doc->content().text(), QString("First claim.\x02 Second claim.\x02\x02\r"));
    ASSERT_EQ(doc->footnotes().count(), 2);
    EXPECT_EQ(doc->endnotes().count(), 1);
    EXPECT_EQ(doc->footnotes().item(2).text(), QString("Source two here."));
    EXPECT_EQ(doc->footnotes().item(1).label(), QString("1"));
    EXPECT_EQ(doc->footnotes().item(2).label(), QString("2"));
    EXPECT_EQ(doc->endnotes().item(1).label(), QString("i"));  // endnotes: i, ii, ... by default
    Range whole = doc->content();
    // Setting footnote options on the whole content renumbers the labels, and these options turn
    // the first label into "c".
    whole.setFootnoteOptions(NoteOptions{0, 0, 3, 4});
    EXPECT_EQ(doc->footnotes().item(1).label(), QString("c"));
    Range pageEnd = Find(" Second");
    pageEnd.collapse(CollapseStart);
    pageEnd.insertBreak(PageBreak);
    // After the page break before " Second", continuous numbering gives the second note "2", while
    // restarting on each page gives "1".
    for (const auto& [rule, second] : {std::pair{0, "2"}, std::pair{2, "1"}}) {  // continuous, each page
        whole.setFootnoteOptions(NoteOptions{0, rule, 1, 0});
        EXPECT_EQ(doc->footnotes().item(2).label(), QString(second)) << rule;
    }
    // pageEnd covers the inserted break, so removing it joins the two pages again.
    pageEnd.remove();
    // Words of the notes count with the main text, their marks not at all.
    EXPECT_EQ(Statistic(PropertyWords), 4 + 7);
    // Note(first) copies the handle. After removal the handle refers to nothing, so reading its
    // text throws OleError.
    Note(first).remove();
    EXPECT_EQ(doc->footnotes().count(), 1);
    EXPECT_EQ(doc->footnotes().item(1).text(), QString("Source two here."));
    EXPECT_THROW(Note(first).text(), OleError);
    // The removal is one undo step on the text, so undoing it brings the note back.
    doc->textDocument()->undo();
    EXPECT_EQ(doc->footnotes().count(), 2);
}

TEST_F(ReviewObjects, CommentsAreAddedOnARangeAndDeleted)
{
    // The comment's author and initials come from the application's user name.
    app.setUserName("Ann Reader");
    doc->content().setText("The storm came at night.");
    Comment comment = doc->comments().add(Find("storm"), "Which storm?");
    EXPECT_EQ(doc->comments().count(), 1);
    EXPECT_EQ(comment.scope().text(), QString("storm"));
    EXPECT_EQ(comment.author(), QString("Ann Reader"));
    EXPECT_EQ(comment.initial(), QString("AR"));
    EXPECT_EQ(comment.text(), QString("Which storm?"));
    // The comment mark, \x05, goes right after its scope, and the scope reads without it.
    EXPECT_EQ(doc->content().text(), QString("The storm\x05 came at night.\r"));
    comment.remove();
    EXPECT_EQ(doc->comments().count(), 0);
    // Removing the comment also takes its mark out of the text.
    EXPECT_EQ(doc->content().text(), QString("The storm came at night.\r"));
    EXPECT_FALSE(doc->textDocument()->toRawText().isEmpty());
}

// A tracked change of formatting (as files bring it) is a revision like the others: accepting keeps
// the new look, rejecting restores the old one, each one undo step, and inside an insertion the
// insertion's own look stays.
TEST_F(ReviewObjects, FormattingChangesAreRevisionsToAcceptOrReject)
{
    doc->content().setText("Some plain words and new ones.");
    QTextCursor cursor(doc->textDocument());
    cursor.setPosition(Find("new ones").start());
    cursor.setPosition(Find("new ones").end(), QTextCursor::KeepAnchor);
    // Marks "new ones" as a tracked insertion, so the format change below overlaps an insertion on
    // "new".
    MarkRevision(cursor, RevisionType::Insert, "Bob", {});
    const Range changed = Find("plain words and new");
    cursor.setPosition(changed.start());
    cursor.setPosition(changed.end(), QTextCursor::KeepAnchor);
    // One edit block makes the whole format change a single undo step.
    cursor.beginEditBlock();
    // For each run, the lambda takes the format without its revision mark, makes it bold, and
    // records the change from old to new on it. It then puts back any revision the run had, so
    // "new" stays an insertion.
    ChangeFormats(*doc->textDocument(), changed.start(), changed.end(), [](const QTextCharFormat& format) {
        QTextCharFormat bold = UnmarkedFormat(format);
        bold.setFontWeight(QFont::Bold);
        bold.setProperty(FormatRevisionProperty, QVariant::fromValue(FormatChange(UnmarkedFormat(format), bold,
                                                                                  RevisionType::Property, "Ann", {})));
        const std::optional<Revision> marked = RevisionOf(format);
        return marked ? MarkedFormat(bold, *marked) : bold;
    });
    cursor.endEditBlock();
    // Clearing the undo stack leaves only the reject below to undo.
    doc->undoClear();
    // Revisions come in document order: the format change starting at "plain" comes before the
    // insertion at "new".
    ASSERT_EQ(doc->revisions().count(), 2);
    EXPECT_EQ(doc->revisions().item(1).type(), int(RevisionType::Property));
    EXPECT_EQ(doc->revisions().item(1).range().text(), QString("plain words and new"));
    EXPECT_EQ(doc->revisions().item(1).author(), QString("Ann"));
    EXPECT_EQ(doc->revisions().item(2).type(), int(RevisionType::Insert));
    auto bold = [&](const char* text) { return Find(text).font().bold(); };

    // Rejecting restores the unmarked old formats, so "new" loses bold but keeps the insertion's
    // underline.
    doc->revisions().item(1).reject();
    EXPECT_FALSE(bold("plain"));
    EXPECT_FALSE(bold("new"));
    EXPECT_TRUE(Find("new").font().underline()) << "the insertion keeps its look";
    EXPECT_EQ(doc->revisions().count(), 1);
    // Undo puts the format change back, bold included.
    doc->textDocument()->undo();
    EXPECT_TRUE(bold("plain"));
    EXPECT_EQ(doc->revisions().count(), 2);

    // Accepting keeps bold on both words and changes no text.
    doc->revisions().acceptAll();
    EXPECT_TRUE(bold("plain"));
    EXPECT_TRUE(bold("new"));
    EXPECT_EQ(doc->revisions().count(), 0);
    EXPECT_EQ(doc->content().text(), QString("Some plain words and new ones.\r"));
}

// Typing and deleting while changes are tracked; accepting and rejecting one or all.
TEST_F(ReviewObjects, TrackedTypingIsKeptUntilAcceptedOrRejected)
{
    app.setUserName("Bob Editor");
    doc->content().setText("Keep this old text.");
    doc->setTrackRevisions(true);
    // Typed straight into the text while tracking, "new " becomes an insertion revision.
    Type(int(doc->content().text().indexOf("old")), "new ");
    QTextCursor cursor(doc->textDocument());
    const int old = int(doc->content().text().indexOf("old "));
    cursor.setPosition(old);
    cursor.setPosition(old + 4, QTextCursor::KeepAnchor);
    // A tracked delete leaves the text in place as a deletion and moves the cursor to the end of
    // the deleted span, old + 4.
    ASSERT_TRUE(doc->deleteTracked(cursor, false));
    EXPECT_EQ(cursor.position(), old + 4);
    EXPECT_EQ(doc->content().text(), QString("Keep this new old text.\r"));
    ASSERT_EQ(doc->revisions().count(), 2);
    EXPECT_EQ(doc->revisions().item(1).type(), int(RevisionType::Insert));
    EXPECT_EQ(doc->revisions().item(1).range().text(), QString("new "));
    EXPECT_EQ(doc->revisions().item(1).author(), QString("Bob Editor"));
    EXPECT_EQ(doc->revisions().item(2).type(), int(RevisionType::Delete));
    EXPECT_EQ(doc->revisions().item(2).range().text(), QString("old "));

    // Deleting one's own tracked insertion takes it away for good.
    QTextCursor own(doc->textDocument());
    own.setPosition(int(doc->content().text().indexOf("new")));
    own.setPosition(own.position() + 4, QTextCursor::KeepAnchor);
    // Deleting text that is one's own tracked insertion removes it for good, leaving only the
    // deletion of "old ".
    doc->deleteTracked(own, true);
    EXPECT_EQ(doc->content().text(), QString("Keep this old text.\r"));
    EXPECT_EQ(doc->revisions().count(), 1);

    struct Settle {
        bool all, accept;
        const char* text;
    };
    // These are the four ways of settling the one deletion: accepting removes "old " and rejecting
    // keeps it. Undo after each brings the revision back, so every round starts alike.
    for (const Settle& s : {Settle{false, true, "Keep this text.\r"}, Settle{false, false, "Keep this old text.\r"},
                            Settle{true, true, "Keep this text.\r"}, Settle{true, false, "Keep this old text.\r"}}) {
        Revisions revisions = doc->revisions();
        if (s.all)
            s.accept ? revisions.acceptAll() : revisions.rejectAll();
        else
            s.accept ? revisions.item(1).accept() : revisions.item(1).reject();
        EXPECT_EQ(doc->content().text(), QString(s.text)) << s.all << s.accept;
        EXPECT_EQ(doc->revisions().count(), 0);
        doc->textDocument()->undo();
        EXPECT_EQ(doc->revisions().count(), 1);
    }
    // With tracking off, typed text makes no revision, and deleteTracked on a cursor with no
    // selection returns false.
    doc->setTrackRevisions(false);
    Type(0, "Now ");
    EXPECT_EQ(doc->revisions().count(), 1);
    QTextCursor plain(doc->textDocument());
    EXPECT_FALSE(doc->deleteTracked(plain, false));
}

namespace {

// An editor on the document's text, as the window has one.
struct Editor {
    // The editor is shown so that QTest's key clicks reach it and go through QTextEdit's own
    // editing.
    explicit Editor(QTextDocument* text)
    {
        edit.setDocument(text);
        edit.show();
    }
    // Places the editor's cursor at position and types keys there as key clicks, where "\r" is
    // Enter.
    void typeAt(int position, const QString& keys)
    {
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(position);
        edit.setTextCursor(cursor);
        QTest::keyClicks(&edit, keys);
    }
    QTextEdit edit;
};

}  // namespace

// Enter after a heading gives body text, and a heading made Normal loses the heading's spacing; a
// reopened file keeps neither.
TEST_F(ReviewObjects, BodyTextAfterAHeadingHasNoHeadingLook)
{
    testutil::TestFolder folder;
    doc->content().setText("Title\rSecond heading");
    doc->paragraphs().item(1).range().setStyle(StyleHeading1);
    doc->paragraphs().item(2).range().setStyle(StyleHeading1);
    Editor editor(doc->textDocument());
    // Enter after "Title" makes a new paragraph 2 holding "Body", and "Second heading" becomes
    // paragraph 3.
    editor.typeAt(5, "\rBody");
    doc->paragraphs().item(3).range().setStyle(StyleNormal);
    doc->saveAs(folder.file("spacing.docx"));
    doc->close(DoNotSaveChanges);
    // Reopening the saved file checks that what was written holds Normal without the heading's
    // spacing or bold.
    doc = app.documents().open(folder.file("spacing.docx"));
    for (int paragraph : {2, 3}) {
        const QTextBlock block = doc->textDocument()->findBlock(doc->paragraphs().item(paragraph).range().start());
        EXPECT_EQ(doc->paragraphs().item(paragraph).style().nameLocal(), QString("Normal")) << paragraph;
        EXPECT_EQ(block.blockFormat().topMargin(), 0) << paragraph;
        EXPECT_EQ(block.blockFormat().bottomMargin(), 0) << paragraph;
        EXPECT_NE(CharFormatAt(*doc->textDocument(), block.position()).fontWeight(), QFont::Bold) << paragraph;
    }
}

// Typing at either end of a link types outside it; typing inside it stays in it.
TEST_F(ReviewObjects, TextTypedNextToALinkIsNotPartOfIt)
{
    doc->content().setText("See here now.");
    doc->hyperlinks().add(Find("here"), "https://example.com/");
    Editor editor(doc->textDocument());
    // Typing goes at the link's end first, then its start, then two characters in. Each Find
    // reruns on the changed text, so "here" must stay whole until Z goes in.
    editor.typeAt(int(Find("here").end()), "X");
    editor.typeAt(int(Find("here").start()), "Y");
    editor.typeAt(int(Find("here").start()) + 2, "Z");
    ASSERT_EQ(doc->hyperlinks().count(), 1);
    // Only the Z typed inside the link joins it.
    EXPECT_EQ(doc->hyperlinks().item(1).textToDisplay(), QString("heZre"));
    for (const char* plain : {"X", "Y"}) {
        // X and Y must carry no link format, no underline and no character style.
        const QTextCharFormat format = CharFormatAt(*doc->textDocument(), int(doc->content().text().indexOf(plain)));
        EXPECT_FALSE(format.isAnchor()) << plain;
        EXPECT_FALSE(format.fontUnderline()) << plain;
        EXPECT_FALSE(format.hasProperty(CharacterStyleProperty)) << plain;
    }
}

// A file put into a document brings its notes and comments, apart from the document's own.
TEST_F(ReviewObjects, InsertedFilesBringTheirNotesAndComments)
{
    testutil::TestFolder folder;
    DocumentPtr other = app.documents().add(false);
    other->content().setText("Inserted text.");
    Range mark = other->range(8, 8);
    other->footnotes().add(mark, "Their note.");
    other->comments().add(other->range(0, 8), "Their comment.");
    other->saveAs(folder.file("other.docx"));

    doc->content().setText("Own text.");
    // The document's own note at 3 stands before the inserted file, so it stays item 1.
    Range own = doc->range(3, 3);
    doc->footnotes().add(own, "Own note.");
    Range end = doc->content();
    end.collapse(CollapseEnd);
    // Inserted at the end, the file brings its note after the document's own note and its comment
    // on "Inserted".
    end.insertFile(folder.file("other.docx"));
    ASSERT_EQ(doc->footnotes().count(), 2);
    EXPECT_EQ(doc->footnotes().item(1).text(), QString("Own note."));
    EXPECT_EQ(doc->footnotes().item(2).text(), QString("Their note."));
    ASSERT_EQ(doc->comments().count(), 1);
    EXPECT_EQ(doc->comments().item(1).text(), QString("Their comment."));
    EXPECT_EQ(doc->comments().item(1).scope().text(), QString("Inserted"));
}

// What the object model deletes or replaces while changes are tracked stays as a tracked deletion.
TEST_F(ReviewObjects, TrackedEditsThroughRangesAreRevisionsToo)
{
    doc->content().setText("One two three.");
    doc->setTrackRevisions(true);
    // Replacing "two" keeps it as a tracked deletion and inserts "2" after it, so the text reads
    // "two2".
    Find("two").setText("2");
    Range three = Find("three");
    // The removed "three" stays in the text as a deletion.
    three.remove();
    EXPECT_EQ(doc->content().text(), QString("One two2 three.\r"));
    // Rejecting all takes out "2" and keeps both deleted words.
    doc->revisions().rejectAll();
    EXPECT_EQ(doc->content().text(), QString("One two three.\r"));
}

// A note edited in its own text (as the window's notes pane does) changes the document.
TEST_F(ReviewObjects, EditingANoteBodyChangesTheDocument)
{
    testutil::TestFolder folder;
    doc->content().setText("Text.");
    Range at = doc->range(4, 4);
    Note note = doc->footnotes().add(at, "One.");
    doc->saveAs(folder.file("noted.docx"));
    ASSERT_TRUE(doc->saved());
    const int words = Statistic(PropertyWords);
    // Typing into the note's own text document counts as a change to the document: it is no longer
    // saved, and the word count grows by the two words typed.
    QTextCursor(note.body()).insertText("Two more ");
    EXPECT_FALSE(doc->saved());
    EXPECT_EQ(Statistic(PropertyWords), words + 2);
    doc->save();
    EXPECT_TRUE(doc->saved());
    doc->close(DoNotSaveChanges);
    doc = app.documents().open(folder.file("noted.docx"));
    // The note's edit survives save and reopen.
    EXPECT_EQ(doc->footnotes().item(1).text(), QString("Two more One."));
}

// Paragraph marks are tracked like characters: a paragraph typed in, or two joined by deleting the
// mark between them, are changes that accepting or rejecting settles, in a saved file too.
TEST_F(ReviewObjects, ParagraphMarksAreTrackedChanges)
{
    testutil::TestFolder folder;
    // The same steps run for .docx and .rtf. The first round closes the fixture's document first.
    for (const char* file : {"marks.docx", "marks.rtf"}) {
        doc->close(DoNotSaveChanges);
        doc = app.documents().add(false);
        doc->content().setText("First\rSecond");
        doc->paragraphs().item(2).range().setStyle(StyleHeading1);
        doc->setTrackRevisions(true);
        // "\rInserted" typed after "First" adds a paragraph, tracked as one insertion.
        Type(5, "\rInserted");
        QTextCursor joining(doc->textDocument());
        // Deleting the \r before "Second" would join "Inserted" and "Second"; tracked, it stays as
        // a deletion of that mark.
        joining.setPosition(int(doc->content().text().indexOf("\rSecond")));
        joining.setPosition(joining.position() + 1, QTextCursor::KeepAnchor);
        doc->deleteTracked(joining, false);
        EXPECT_EQ(doc->content().text(), QString("First\rInserted\rSecond\r"));
        doc->saveAs(folder.file(file));
        doc->close(DoNotSaveChanges);
        doc = app.documents().open(folder.file(file));
        ASSERT_EQ(doc->revisions().count(), 2) << file;
        EXPECT_EQ(doc->revisions().item(1).range().text(), QString("\rInserted")) << file;
        EXPECT_EQ(doc->revisions().item(2).range().text(), QString("\r")) << file;
        struct Settle {
            bool accept;
            const char* text;
        };
        // Accepting joins "Inserted" to "Second" and keeps the new paragraph, while rejecting
        // drops the insertion and keeps the mark. Either way the last paragraph keeps Heading 1,
        // and undo restores both revisions for the next round.
        for (const Settle& s : {Settle{true, "First\rInsertedSecond\r"}, Settle{false, "First\rSecond\r"}}) {
            Revisions revisions = doc->revisions();
            s.accept ? revisions.acceptAll() : revisions.rejectAll();
            EXPECT_EQ(doc->content().text(), QString(s.text)) << file << s.accept;
            EXPECT_EQ(doc->paragraphs().item(doc->paragraphs().count()).style().nameLocal(), QString("Heading 1"))
                << file;
            EXPECT_EQ(doc->revisions().count(), 0) << file;
            doc->textDocument()->undo();
        }
    }
}

namespace {

// Text put in by the object model while changes are not tracked is nobody's change: written right
// behind a tracked deletion it does not become part of it (accepting the deletion would lose it).
TEST_F(ReviewObjects, UntrackedTextBehindADeletionStaysText)
{
    doc->content().setText("gone storm");
    doc->setTrackRevisions(true);
    // Removing "gone " while tracking leaves it as a deletion over 0..5.
    doc->range(0, 5).remove();
    doc->setTrackRevisions(false);
    // Made with tracking off, these edits create no revision and must not join the deletion.
    Find("storm").setText("gale");
    doc->content().insertAfter(" after");
    ASSERT_EQ(doc->revisions().count(), 1);
    const QList<RevisionSpan> spans = RevisionSpans(*doc->textDocument());
    ASSERT_EQ(spans.size(), 1);
    // The only revision span still covers just 0..5.
    EXPECT_EQ(spans.first().start, 0);
    EXPECT_EQ(spans.first().end, 5);
    doc->revisions().acceptAll();
    // Accepting drops "gone " and keeps the untracked text.
    EXPECT_EQ(doc->content().text(), "gale after\r");
}

}  // namespace

// Lists, notes, comments and tracked changes from the window: the commands change the document
// through its object model, and notes and comments are written in the pane below the text.
#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "WordAppFixture.h"

#include "platform/word/Comments.h"
#include "platform/word/ListFormat.h"
#include "platform/word/Notes.h"
#include "platform/word/Range.h"
#include "platform/word/Revisions.h"
#include "platform/word/ui/FormattingBar.h"
#include "platform/word/ui/ReviewPane.h"
#include "platform/word/ui/WordStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextEdit>

using namespace testutil;

namespace {

class ReviewCommands : public WordAppFixture {
protected:
    void SetUp() override
    {
        doc = addDocument();
        window = widgetOf(doc);
        doc->content().setText("alpha beta\rgamma");
        doc->setSaved(true);
    }
    word::DocumentPtr doc;
    word::ui::WordWindow* window = nullptr;
};

struct NoteCase {
    const char* action;
    bool footnote;
};

class NoteButtons : public ReviewCommands, public ::testing::WithParamInterface<NoteCase> {};

// The reference goes behind the selection, and what the user then types is the note's text; the
// note is listed under its own kind, and its words count in the status bar as in the statistics.
TEST_P(NoteButtons, PutAReferenceAndTakeTheTextTypedInThePane)
{
    doc->range(0, 5).select();
    window->formattingBar()->findChild<QAction*>(GetParam().action)->trigger();
    word::Notes notes = GetParam().footnote ? doc->footnotes() : doc->endnotes();
    ASSERT_EQ(notes.count(), 1);
    EXPECT_EQ(notes.item(1).reference().start(), 5);
    word::ui::ReviewPane* pane = window->reviewPane();
    EXPECT_FALSE(pane->isHidden());
    QTextEdit* editor = pane->editorOf(notes.item(1).id());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(pane->tabText(pane->currentIndex()), GetParam().footnote ? "Footnotes" : "Endnotes");
    QTest::keyClicks(editor, "A source.");
    EXPECT_EQ(notes.item(1).text(), "A source.");
    EXPECT_FALSE(doc->saved());
    EXPECT_EQ(doc->statistics().words, 5);
    QLabel* words = window->statusBar()->wordsLabel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return words->text() == "Words: 5"; }, 3000)) << words->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoteButtons,
                         ::testing::Values(NoteCase{"actFootnote", true}, NoteCase{"actEndnote", false}),
                         testutil::NameBy(&NoteCase::action));

TEST_F(ReviewCommands, ListButtonsMakeAndUnmakeLists)
{
    doc->range(2, 13).select();
    word::ui::FormattingBar* bar = window->formattingBar();
    bar->actBullets->trigger();
    EXPECT_EQ(doc->range(0, 0).listFormat().listType(), word::ListBullet);
    EXPECT_EQ(doc->range(12, 12).listFormat().listType(), word::ListBullet);
    bar->actNumbering->trigger();
    EXPECT_EQ(doc->range(12, 12).listFormat().listType(), word::ListSimpleNumbering);
    window->editor()->undo();
    EXPECT_EQ(doc->range(12, 12).listFormat().listType(), word::ListBullet);
}

TEST_F(ReviewCommands, ACommentIsAddedOnTheSelectionAndDeletedAtTheCaret)
{
    doc->range(6, 10).select();
    window->actNewComment()->trigger();
    ASSERT_EQ(doc->comments().count(), 1);
    EXPECT_EQ(doc->comments().item(1).scope().text(), "beta");
    QTextEdit* editor = window->reviewPane()->editorOf(doc->comments().item(1).id());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Too plain.");
    EXPECT_EQ(doc->comments().item(1).text(), "Too plain.");
    doc->range(7, 7).select();
    window->actDeleteComment()->trigger();
    EXPECT_EQ(doc->comments().count(), 0);
    EXPECT_EQ(doc->content().text(), "alpha beta\rgamma\r");
    QApplication::processEvents();
    EXPECT_TRUE(window->reviewPane()->isHidden());
}

TEST_F(ReviewCommands, TrackedTypingIsRejectedOrAcceptedFromTheMenu)
{
    window->actTrackChanges()->trigger();
    EXPECT_TRUE(doc->trackRevisions());
    EXPECT_EQ(window->statusBar()->trackingLabel()->text(), "Track Changes: On");
    doc->range(5, 5).select();
    QTest::keyClicks(window->editor(), " new");
    ASSERT_GE(doc->revisions().count(), 1);
    window->actRejectAll()->trigger();
    EXPECT_EQ(doc->revisions().count(), 0);
    EXPECT_EQ(doc->content().text(), "alpha beta\rgamma\r");
    doc->range(5, 5).select();
    QTest::keyClicks(window->editor(), "!");
    doc->range(5, 5).select();
    window->actAcceptChange()->trigger();
    EXPECT_EQ(doc->revisions().count(), 0);
    EXPECT_EQ(doc->content().text(), "alpha! beta\rgamma\r");
}

// A review command with nothing at the caret to act on says so in the status bar, as a search that
// finds nothing says so, and leaves the text alone.
TEST_F(ReviewCommands, CommandsWithNothingAtTheCaretSaySo)
{
    doc->range(6, 6).select();
    window->actNewComment()->trigger();
    window->reviewPane()->editorOf(doc->comments().item(1).id())->setPlainText("Kept.");
    struct Case {
        QAction* action;
        const char* message;
    };
    for (const Case& c : {Case{window->actAcceptChange(), "There is no tracked change at the insertion point."},
                          Case{window->actRejectChange(), "There is no tracked change at the insertion point."},
                          Case{window->actDeleteComment(), "There is no comment at the insertion point."}}) {
        window->statusBar()->clearMessage();
        doc->range(14, 14).select();
        c.action->trigger();
        EXPECT_EQ(window->statusBar()->currentMessage(), QString(c.message)) << c.action->text().toStdString();
        EXPECT_EQ(doc->comments().count(), 1);
    }
}

// In an opened file, text of a note or comment that carries no font of its own (a comment written
// into an empty one, say) shows in the document's font, as the main text's does.
TEST_F(ReviewCommands, NotesAndCommentsFallBackToTheDocumentsFont)
{
    const word::DocumentPtr opened = app_.documents().open(testutil::DataFile("word/lo-review.docx"));
    word::ui::WordWindow* shown = widgetOf(opened);
    shown->reviewPane()->refresh(opened);
    const QString family = opened->textDocument()->defaultFont().family();
    ASSERT_EQ(family, "Liberation Sans");  // the file's Normal font, not the editor's own default
    const QList<QTextEdit*> editors = shown->reviewPane()->findChildren<QTextEdit*>();
    ASSERT_EQ(editors.size(), 3);  // a footnote, an endnote and a comment
    for (QTextEdit* editor : editors)
        EXPECT_EQ(editor->document()->defaultFont().family(), family) << editor->objectName().toStdString();
}

}  // namespace

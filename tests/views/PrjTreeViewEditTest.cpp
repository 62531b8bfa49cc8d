/*
 * Tests editing a document title in place: which keys accept or cancel, blank input, row height
 * after the edit, focus loss, arrow keys at the ends, Shift+Enter, the editor's scroll bar and
 * size limits, starting an edit by typing, cells that cannot be edited, and tree shortcuts during
 * an edit. The TitleEdit fixture files one document called "Old title", then shows, activates and
 * focuses the tree. StartEdit makes that row current and opens the editor through EditNode.
 * StoredTitle reads the project back from storage, proving that a title was saved and not only
 * changed in memory. Each case ends the edit and calls Settle so that posted work finishes before
 * the next case.
 */
#include "TreeWorld.h"

#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "views/ZuStringTreeEditors.h"

#include <QLineEdit>
#include <QScrollBar>

namespace {

using testutil::TreeWorld;

class TitleEdit : public TreeWorld {
public:
    TZuDoc* doc = nullptr;

    void SetUp() override
    {
        TreeWorld::SetUp();
        doc = AddStored(Drafts(), "Old title");
        Show();
        // Accepting on focus loss and the key handling both depend on real focus, so the window
        // must be active first.
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        tree().setFocus();
    }
    TZuStringTreeEdit* StartEdit()
    {
        tree().setCurrentIndex(Row(doc));
        EXPECT_TRUE(tree().EditNode(Row(doc)));
        TZuStringTreeEditLink* link = tree().EditLink();
        // Returns null when no edit link exists, and callers stop on that with ASSERT_TRUE.
        return link ? link->Edit.data() : nullptr;
    }
    QString StoredTitle()
    {
        // Reload reads the stored project into a separate copy, so the title is looked up there by
        // id.
        auto stored = Reload();
        TZuDoc* copy = stored->project->Root->FindById(doc->DocId, true);
        return copy ? copy->Title : QString();
    }
};

TEST_F(TitleEdit, EnterAcceptsEscapeCancelsAndBlanksKeepTheOldTitle)
{
    struct Case {
        QString typed;
        Qt::Key key;
        QString title;
    };
    // The cases run in order on the same document. The first stores the trimmed "New title", then
    // Escape and a blank entry must each leave it unchanged.
    const Case cases[] = {
        {"  New title ", Qt::Key_Return, "New title"},
        {"Dropped", Qt::Key_Escape, "New title"},
        {"   ", Qt::Key_Return, "New title"},
    };
    for (const Case& c : cases) {
        TZuStringTreeEdit* edit = StartEdit();
        ASSERT_TRUE(edit);
        // The old title starts selected, so the typed keys replace it rather than add to it.
        EXPECT_EQ(edit->textCursor().selectedText(), doc->Title);  // the old title starts selected
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, c.key);
        Settle();
        EXPECT_FALSE(tree().IsEditing()) << c.typed.toStdString();
        EXPECT_EQ(doc->Title, c.title) << c.typed.toStdString();
        EXPECT_EQ(Row(doc).data().toString(), c.title);
    }
    EXPECT_EQ(StoredTitle(), "New title");
}

TEST_F(TitleEdit, AWrappedTitleTypedInPlaceGrowsItsRowAndAShortOneShrinksIt)
{
    ASSERT_TRUE(view->WordWrapping());
    struct Case {
        QString typed;
        bool tall;
    };
    // A long title must make the row taller than the default, and the short one that follows must
    // bring it back down.
    const Case cases[] = {
        {QString("A title long enough to wrap ").repeated(6), true},
        {"Short", false},
    };
    for (const Case& c : cases) {
        TZuStringTreeEdit* edit = StartEdit();
        ASSERT_TRUE(edit);
        QTest::keyClicks(edit, c.typed);
        QTest::keyClick(edit, Qt::Key_Return);
        Settle();
        const int height = tree().visualRect(Row(doc)).height();
        EXPECT_EQ(height > TfrmPrjTreeView::DefaultRowHeight, c.tall) << height;
    }
}

TEST_F(TitleEdit, LosingTheFocusAccepts)
{
    auto* elsewhere = new QLineEdit(view.get());
    elsewhere->show();
    TZuStringTreeEdit* edit = StartEdit();
    ASSERT_TRUE(edit);
    QTest::keyClicks(edit, "Kept");
    // Moving the focus to another widget must commit the typed text without Return being pressed.
    elsewhere->setFocus(Qt::MouseFocusReason);
    Settle();
    EXPECT_EQ(doc->Title, "Kept");
}

TEST_F(TitleEdit, ArrowsAtTheEdgesLeaveTowardsTheTree)
{
    struct Case {
        int caret;
        Qt::Key key;
        bool leaves;
    };
    // "Old title": Right leaves with the caret before the last character, not after it.
    const Case cases[] = {
        {8, Qt::Key_Right, true},
        {9, Qt::Key_Right, false},
        {0, Qt::Key_Left, true},
        {1, Qt::Key_Left, false},
    };
    for (const Case& c : cases) {
        TZuStringTreeEdit* edit = StartEdit();
        ASSERT_TRUE(edit);
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(c.caret);
        edit->setTextCursor(cursor);
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(tree().IsEditing(), !c.leaves) << c.caret;
        // Cancelling the edit and settling close any open editor so the next case starts a fresh
        // edit.
        tree().CancelEditNode();
        Settle();
    }
}

TEST_F(TitleEdit, ShiftEnterInAWrappedRowDoesNotEndTheEdit)
{
    ASSERT_TRUE(view->WordWrapping());
    TZuStringTreeEdit* edit = StartEdit();
    ASSERT_TRUE(edit);
    // In a wrapped row, Shift+Return does not end the edit.
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(tree().IsEditing());
}

TEST_F(TitleEdit, AWrappedTitleShowsAScrollBarOnlyWhenItHasMoreLinesThanTheRow)
{
    ASSERT_TRUE(view->WordWrapping());
    struct Case {
        QString title;
        bool scrolls;
    };
    const Case cases[] = {{"Old title", false}, {QString("A title long enough to wrap ").repeated(12), true}};
    for (const Case& c : cases) {
        // The title is set through the project operator and the row is made current before the
        // editor opens, so the editor starts with that text.
        ZuApp()->ProjectOperator()->SetDocTitle(nullptr, project.get(), doc, c.title);
        tree().setCurrentIndex(Row(doc));
        Settle();
        // QPointer becomes null if the editor is deleted during the processEvents call, which the
        // ASSERT then reports.
        QPointer<TZuStringTreeEdit> edit = StartEdit();
        // Processing events lets the editor lay out and decide whether its scroll bar is shown.
        QApplication::processEvents();
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->verticalScrollBar()->isVisible(), c.scrolls) << c.title.left(20).toStdString();
        tree().CancelEditNode();
        Settle();
    }
}

TEST_F(TitleEdit, TheEditorIsAtLeastThirtyPixelsWideAndStaysInsideTheTree)
{
    TZuStringTreeEdit* edit = StartEdit();
    ASSERT_TRUE(edit);
    TZuStringTreeEditLink* link = tree().EditLink();
    const int client = tree().viewport()->width();
    struct Case {
        QRect bounds;
        int left;
        int width;
    };
    // The editor sits 1 pixel in from the bounds' left and is 3 pixels narrower. For example,
    // QRect(10, 0, 5, 20) is widened to 30, then inset to left 11 and width 27. A left of -4 is
    // moved to 0 with the right edge kept at 45, which gives left 1 and width 43.
    const Case cases[] = {
        {QRect(10, 0, 5, 20), 11, 30 - 3},                      // widened to 30, then inset
        {QRect(-4, 0, 50, 20), 1, 46 - 3},                      // no negative left, the right edge kept
        {QRect(client - 20, 0, 100, 20), client - 19, 20 - 3},  // cut at the client's edge
    };
    for (const Case& c : cases) {
        link->SetBounds(c.bounds);
        EXPECT_EQ(edit->geometry().left(), c.left);
        EXPECT_EQ(edit->geometry().width(), c.width);
    }
}

TEST_F(TitleEdit, TypingALetterStartsAnEditWithThatLetter)
{
    struct Case {
        Qt::KeyboardModifiers mods;
        QString text;
        QString title;
    };
    const Case cases[] = {{Qt::NoModifier, "q", "q"}, {Qt::ShiftModifier, "Q", "Q"}};
    for (const Case& c : cases) {
        tree().setCurrentIndex(Row(doc));
        Settle();
        // A letter key on the tree opens the editor, and with Shift it comes through as a capital.
        QTest::keyClick(&tree(), Qt::Key_Q, c.mods);
        ASSERT_TRUE(tree().IsEditing());
        // The typed letter replaces the whole title, so pressing Return stores just that letter.
        QTest::keyClick(tree().EditLink()->Edit, Qt::Key_Return);
        Settle();
        EXPECT_EQ(doc->Title, c.title);
    }
}

TEST_F(TitleEdit, SystemDocumentsAndOtherColumnsAreNotEditable)
{
    TZuDoc* output = project->GetExportFolder();
    // Making the export folder visible and rebuilding gives it a row, so EditNode is refused for
    // the kind of document it is and not for a missing row.
    output->Visible = true;
    view->Rebuild();
    EXPECT_FALSE(tree().EditNode(Row(output)));
    EXPECT_FALSE(tree().EditNode(Row(doc, 1)));
}

}  // namespace

namespace {

TEST_F(TitleEdit, KeysOfTheTreesActionsStayInTheEditor)
{
    TZuStringTreeEdit* edit = StartEdit();
    ASSERT_TRUE(edit);
    // Updating the actions makes the tree's shortcuts live, so the test shows that the editor
    // takes these keys first.
    view->UpdateActions();
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Delete);  // the tree's "Move To Trash" key
    QTest::keyClick(edit, Qt::Key_Insert);  // the tree's "Add Child Document" key
    EXPECT_TRUE(tree().IsEditing());
    QTest::keyClick(edit, Qt::Key_Return);
    Settle();
    // End, Left and Delete remove the final "e". If Delete or Insert had reached the tree, the
    // document would be in the trash or have a child.
    EXPECT_EQ(doc->Title, "Old titl");
    EXPECT_FALSE(doc->IsInTrash());
    EXPECT_FALSE(doc->HasChildren(false));
}

}  // namespace

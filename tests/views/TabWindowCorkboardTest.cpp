// The corkboard tab over a real project: which documents it shows, and how edits, drops, new cards,
// trashed cards and free-form positions reach the project and the other views.
#include "BoardGestures.h"
#include "PrjWindowWorld.h"

#include "platform/vcl/ScriptedUi.h"
#include "views/CorkBoardAligned.h"
#include "views/TabWindowCorkboardForm.h"
#include "views/TabWindowEmptyPrjHintForm.h"
#include "views/ZuDragDropHelperU.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QDrag>
#include <QPlainTextEdit>

using namespace viewtest;

namespace {

// Each test starts from the stored project opened as the welcome page opens one. The editor cover
// is shown because Qt reports a widget visible only when all of its ancestors are shown, and the
// tabs' visibility checks depend on that. The helpers read titles off the cards and the project,
// and drive drags the way a writer would.
class CorkboardTab : public PrjWindowWorld {
protected:
    void SetUp() override
    {
        PrjWindowWorld::SetUp();
        // The base SetUp closed the stored project, so this reopens it from its file. The
        // assertion after it guards every helper, since each one dereferences open().
        OpenInNewWindow();
        ASSERT_NE(open(), nullptr);
        host.pane.cover.show();
    }
    // Opens a corkboard tab on Doc as the tree's Corkboard entry does.
    TfrmTabWindowCorkboard* OpenOn(TZuDoc* Doc)
    {
        // Posted messages are drained so that the tab's deferred work is done before it is read.
        // Animated moves are turned off so that a drop or a key move puts the cards in place at
        // once, and a position can be compared right after. The qobject_cast yields null when the
        // active tab is not a corkboard, and callers assert on that.
        EXPECT_TRUE(tabs().OpenCorkboardTab(Doc));
        vcl::DrainPostedMessages();
        auto* tab = qobject_cast<TfrmTabWindowCorkboard*>(tabs().ActiveTabWindow());
        if (tab)
            tab->Corkboard()->EnableAnimatedMove = false;
        return tab;
    }
    // A card's DataSourceObj holds its document; the static cast relies on every card of these
    // boards being built from a document.
    static TZuDoc* DocOf(TZuCard* Card) { return static_cast<TZuDoc*>(Card->DataSourceObj); }
    // The titles follow the board's card order, so they can be compared directly with ChildTitles
    // for the project's order.
    static QStringList Titles(TCorkBoard* Board)
    {
        QStringList titles;
        for (TZuCard* card : Board->Cards())
            titles << DocOf(card)->Title;
        return titles;
    }
    // Only visible children are walked, first child then next sibling, which gives the order the
    // tree and the board show.
    static QStringList ChildTitles(TZuDoc* Parent)
    {
        QStringList titles;
        for (TZuDoc* d = Parent->GetFirstVisibleChild(); d; d = d->GetNextVisibleSibling())
            titles << d->Title;
        return titles;
    }
    // Reload reads the stored project afresh. The folder is looked up there by DocId because the
    // live pointer belongs to the open project, so the result shows what reached storage.
    QStringList StoredChildTitles(TZuDoc* Parent)
    {
        auto stored = Reload();
        return ChildTitles(stored->project->Root->FindById(Parent->DocId, true));
    }
    // The press falls 100,100 inside the card's top-left corner and the release falls at ToBoard,
    // both turned into viewport coordinates. In free form the card's new top-left is therefore
    // ToBoard minus (100,100).
    static void DragCard(TCorkBoard* Board, TZuCard* Card, const QPoint& ToBoard)
    {
        Drag(Board->viewport(), Board->BoardToScreen(Card->TopLeft() + QPoint(100, 100)),
             Board->BoardToScreen(ToBoard));
        vcl::DrainPostedMessages();
    }
    // The writer drags Card off the board over its left edge; the drag loop (replaced) hands the
    // drag's data to Deliver, which drops it somewhere as the window system would.
    static Qt::DropAction DragCardOff(TCorkBoard* Board, TZuCard* Card,
                                      const std::function<Qt::DropAction(const QMimeData&)>& Deliver)
    {
        // The real drag loop is kept so it can be put back. The replacement counts its calls and
        // stores Deliver's answer as the gesture's result.
        const auto loop = TZuDragDropHelper::ExecDrag;
        Qt::DropAction result = Qt::IgnoreAction;
        int drags = 0;
        TZuDragDropHelper::ExecDrag = [&](QDrag& drag) {
            ++drags;
            return result = Deliver(*drag.mimeData());
        };
        const QPoint from = Board->BoardToScreen(Card->TopLeft() + QPoint(100, 100));
        // The release point at x = -60 lies left of the viewport. The card thus leaves the board,
        // and the board starts a real drag through ExecDrag.
        Drag(Board->viewport(), from, QPoint(-60, from.y()));
        vcl::DrainPostedMessages();
        // The loop is put back before the checks, so later tests get the real one. Exactly one
        // drag must start per gesture.
        TZuDragDropHelper::ExecDrag = loop;
        EXPECT_EQ(drags, 1);
        return result;
    }
};

TEST_F(CorkboardTab, OpenedOnALeafShowsItsSiblingsWithThatCardSelected)
{
    // Two is made current first, as the tree has it when its Corkboard entry is used. Opening on a
    // leaf roots the board at its parent folder, and the tab takes that folder's title.
    SelectInTree(Find("Two"));
    TfrmTabWindowCorkboard* tab = OpenOn(Find("Two"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->BoardRootDoc(), Find("Drafts Folder"));
    EXPECT_EQ(Titles(tab->Corkboard()), QStringList({"One", "Two"}));
    ASSERT_NE(tab->Corkboard()->LastSelectedCard(), nullptr);
    EXPECT_EQ(DocOf(tab->Corkboard()->LastSelectedCard()), Find("Two"));
    EXPECT_EQ(tabs().TabCaption(tabs().ActiveIndex()), "Drafts Folder");
    EXPECT_FALSE(tab->HintLabel()->isVisible());
    EXPECT_FALSE(tab->IsPersistent());

    // A click on a card makes its document current for every other view.
    TCorkBoard* board = tab->Corkboard();
    // The first card is One. The click lands 100,100 inside it, as in DragCard.
    QTest::mouseClick(board->viewport(), Qt::LeftButton, {},
                      board->BoardToScreen(board->Cards().first()->TopLeft() + QPoint(100, 100)));
    vcl::DrainPostedMessages();
    EXPECT_EQ(open()->CurrentDoc, Find("One"));
    EXPECT_EQ(TreeFocus(), Find("One"));

    // The root renamed elsewhere renames the tab; a folder chosen in the tree becomes the root.
    ZuApp()->ProjectOperator()->SetDocTitle(nullptr, open(), tab->BoardRootDoc(), "Manuscript");
    EXPECT_EQ(tabs().TabCaption(tabs().ActiveIndex()), "Manuscript");
    // Research Folder holds nothing here, so the new root leaves the board without cards.
    SelectInTree(Find("Research Folder"));
    EXPECT_EQ(tab->BoardRootDoc(), Find("Research Folder"));
    EXPECT_TRUE(board->Cards().IsEmpty());
    EXPECT_EQ(tabs().TabCaption(tabs().ActiveIndex()), "Research Folder");
}

TEST_F(CorkboardTab, TitleAndSynopsisEditsReachTheProjectAndBlankTitlesDoNot)
{
    TfrmTabWindowCorkboard* tab = OpenOn(Find("One"));
    ASSERT_NE(tab, nullptr);
    TCorkBoard* board = tab->Corkboard();
    // The last card is Two. A synopsis is given first so that clearing it later can be seen.
    TZuCard* card = board->Cards().last();
    TZuDoc* two = DocOf(card);
    two->SetSynopsis("A synopsis");

    board->EditTitle(card);
    board->GetTitleEditor()->setText("Second Chapter");
    board->CommitEdits();
    EXPECT_EQ(two->Title, "Second Chapter");

    // A title of spaces only is refused, so the title from the previous commit stays.
    board->EditTitle(card);
    board->GetTitleEditor()->setText("   ");
    board->CommitEdits();
    EXPECT_EQ(two->Title, "Second Chapter");

    // The focus entering the project manager or the properties pane commits an open edit.
    board->EditText(card);
    board->GetTextEditor()->clear();
    ZuApp()->CommitCorkboardEdits();
    EXPECT_FALSE(board->GetTextEditor()->isVisible());
    EXPECT_EQ(two->Synopsis, "");

    // The reloaded copy shows that both accepted edits were stored and the refused one was not.
    auto stored = Reload();
    TZuDoc* copy = stored->project->Root->FindById(two->DocId, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Title, "Second Chapter");
    EXPECT_EQ(copy->Synopsis, "");
}

TEST_F(CorkboardTab, DroppingACardReordersTheDocumentsAndTheTreeFollows)
{
    TZuDoc* drafts = Find("Drafts Folder");
    // Three is added after the last child and saved, so the board opens on three cards and storage
    // holds all three.
    TZuDoc* three = ZuApp()->ProjectOperator()->NewDoc(open(), drafts, drafts->GetLastChild(), false);
    three->Title = "Three";
    ASSERT_TRUE(ZuApp()->ProjectOperator()->SaveDoc(nullptr, open(), three, nullptr, true));
    TfrmTabWindowCorkboard* tab = OpenOn(Find("One"));
    ASSERT_NE(tab, nullptr);
    TCorkBoardAligned* board = tab->Corkboard();
    ASSERT_EQ(Titles(board), QStringList({"One", "Two", "Three"}));
    // Three cards in one row is what makes the drop point below fall between the second and third
    // cards.
    ASSERT_EQ(board->ActualHorzCardCount, 3u);
    // The first card into the gap before the third.
    DragCard(board, board->Cards().first(), board->Cards().at(2)->TopLeft() + QPoint(-5, 80));
    EXPECT_EQ(Titles(board), QStringList({"Two", "One", "Three"}));
    EXPECT_EQ(ChildTitles(drafts), QStringList({"Two", "One", "Three"}));
    EXPECT_EQ(StoredChildTitles(drafts), QStringList({"Two", "One", "Three"}));
    auto* view = qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget());
    ASSERT_NE(view, nullptr);
    // The tree's rows follow the new order without being reloaded by the test.
    EXPECT_EQ(view->Controller()->FindNodeOfDoc(view->treePrj, Find("Two")).row(), 0);
    EXPECT_EQ(view->Controller()->FindNodeOfDoc(view->treePrj, Find("One")).row(), 1);
}

// Without a mouse: Ctrl with an arrow carries the selected card one place (a row for Up and Down) as a
// drop would, and the project's order follows; a move past either end does nothing.
TEST_F(CorkboardTab, CtrlArrowsMoveTheSelectedCardAndTheProjectFollows)
{
    TZuDoc* drafts = Find("Drafts Folder");
    TZuDoc* three = ZuApp()->ProjectOperator()->NewDoc(open(), drafts, drafts->GetLastChild(), false);
    three->Title = "Three";
    ASSERT_TRUE(ZuApp()->ProjectOperator()->SaveDoc(nullptr, open(), three, nullptr, true));
    TfrmTabWindowCorkboard* tab = OpenOn(Find("One"));
    ASSERT_NE(tab, nullptr);
    TCorkBoardAligned* board = tab->Corkboard();
    // The trace of the steps: Home selects One, and each Ctrl+Right moves it one place until it is
    // last. The next Ctrl+Right and Ctrl+Down change nothing on the single row. Ctrl+Left moves
    // One back to the middle, and a plain Left only selects Two.
    ASSERT_EQ(board->ActualHorzCardCount, 3u);
    board->setFocus();
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        QStringList order;
    };
    const Step steps[] = {
        {Qt::Key_Home, {}, {"One", "Two", "Three"}},
        {Qt::Key_Right, Qt::ControlModifier, {"Two", "One", "Three"}},
        {Qt::Key_Right, Qt::ControlModifier, {"Two", "Three", "One"}},
        {Qt::Key_Right, Qt::ControlModifier, {"Two", "Three", "One"}},  // the end
        {Qt::Key_Down, Qt::ControlModifier, {"Two", "Three", "One"}},   // no row below
        {Qt::Key_Left, Qt::ControlModifier, {"Two", "One", "Three"}},
        {Qt::Key_Left, {}, {"Two", "One", "Three"}},  // without Ctrl it only selects
    };
    for (const Step& s : steps) {
        QTest::keyClick(board, Qt::Key(s.key), s.mods);
        vcl::DrainPostedMessages();
        // The key code in the message tells which step failed.
        EXPECT_EQ(Titles(board), s.order) << "key " << s.key;
        EXPECT_EQ(ChildTitles(drafts), s.order) << "key " << s.key;
    }
    EXPECT_EQ(DocOf(board->LastSelectedCard())->Title, "Two");
    // Storage holds the order of the last step.
    EXPECT_EQ(StoredChildTitles(drafts), QStringList({"Two", "One", "Three"}));
}

// The card's menu offers the same moves with their keys shown, only those the card can make; its
// accelerator letters carry the card too.
TEST_F(CorkboardTab, TheCardMenuMovesTheCardWithItsKeysShown)
{
    TZuDoc* drafts = Find("Drafts Folder");
    TfrmTabWindowCorkboard* tab = OpenOn(Find("One"));
    ASSERT_NE(tab, nullptr);
    TCorkBoardAligned* board = tab->Corkboard();
    board->setFocus();
    // Home selects One, the first of the two cards on a single row.
    QTest::keyClick(board, Qt::Key_Home);
    // A keyboard context-menu request is sent to the board at the centre of its viewport. The menu
    // it opens is taken from the application's active popup.
    const auto openMenu = [&] {
        // The platform turns the menu key into a keyboard context-menu request of the focused board.
        const QPoint at = board->viewport()->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, board->viewport()->mapToGlobal(at));
        QApplication::sendEvent(board, &request);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    QMenu* menu = openMenu();
    ASSERT_EQ(menu, tab->PopupMenu());
    QStringList moves;
    // Only visible actions named actMoveCard count, each given with its text and shortcut, so
    // hidden moves are left out.
    for (QAction* action : menu->actions())
        if (action->objectName().startsWith("actMoveCard") && action->isVisible())
            moves << action->text() + " " + action->shortcut().toString();
    EXPECT_EQ(moves, QStringList({"Move Card &Right Ctrl+Right"})) << "the first card of one row moves right only";
    // R is the accelerator of Move Card &Right. One goes after Two in the board and in the
    // project.
    QTest::keyClick(menu, Qt::Key_R);
    vcl::DrainPostedMessages();
    EXPECT_EQ(Titles(board), QStringList({"Two", "One"}));
    EXPECT_EQ(ChildTitles(drafts), QStringList({"Two", "One"}));

    // The menu is opened again with One now second, and L moves it back. The stored order shows
    // the move reached storage.
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    QTest::keyClick(menu, Qt::Key_L);
    vcl::DrainPostedMessages();
    EXPECT_EQ(StoredChildTitles(drafts), QStringList({"One", "Two"}));
}

TEST_F(CorkboardTab, ACardDraggedOffTheBoardIsItsDocumentDraggedOntoTheTreeOrTheTabStrip)
{
    TZuDoc* research = Find("Research Folder");
    TfrmTabWindowCorkboard* tab = OpenOn(Find("One"));
    ASSERT_NE(tab, nullptr);
    TCorkBoardAligned* board = tab->Corkboard();
    form().resize(300, 600);
    form().show();
    // The second card's slot, kept to check that a refused drag puts the card back there.
    const QPoint slot = board->Cards().at(1)->TopLeft();
    // The form is resized and shown so the tree's rows have geometry, and TreeDropPoint can find
    // points on them.
    TZuStringTree* tree = qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget())->treePrj;
    // The tab strip moves its own tabs only; a document may not stand at the top level; a folder takes it.
    const struct {
        const char* where;
        std::function<Qt::DropAction(const QMimeData&)> deliver;
        Qt::DropAction action;
        QStringList cards;
    } cases[] = {
        {"tab strip",
         [&](const QMimeData& data) { return DeliverDrop(tabs().PageCtrl(), QPoint(20, 10), data); },
         Qt::IgnoreAction,
         {"One", "Two"}},
        {"above a top-level folder",
         [&](const QMimeData& data) { return DeliverDrop(tree->viewport(), TreeDropPoint(research, dmAbove), data); },
         Qt::MoveAction,
         {"One", "Two"}},
        {"on a folder",
         [&](const QMimeData& data) { return DeliverDrop(tree->viewport(), TreeDropPoint(research, dmOnNode), data); },
         Qt::MoveAction,
         {"One"}},
    };
    // Each case starts with two cards; only the last case takes Two off the board. The drop above
    // the folder is reported as a move, yet the board keeps both cards.
    for (const auto& c : cases) {
        ASSERT_EQ(board->Cards().size(), 2) << c.where;
        EXPECT_EQ(DragCardOff(board, board->Cards().at(1), c.deliver), c.action) << c.where;
        EXPECT_EQ(Titles(board), c.cards) << c.where;
        // The insert marker drawn during the drag is gone afterwards, whatever the outcome.
        EXPECT_FALSE(board->GetInsertPoint().Visible) << c.where;
        // When the card stays, it is back in its slot and fully opaque again.
        if (c.cards.size() == 2) {
            EXPECT_EQ(board->Cards().at(1)->TopLeft(), slot) << c.where;
            EXPECT_EQ(board->Cards().at(1)->MasterAlpha, 255) << c.where;
        }
    }
    // Of the three drops only the one on the folder moved Two. Research holds Two and Drafts holds
    // One, both live and stored.
    EXPECT_EQ(ChildTitles(research), QStringList({"Two"}));
    EXPECT_EQ(StoredChildTitles(research), QStringList({"Two"}));
    EXPECT_EQ(StoredChildTitles(Find("Drafts Folder")), QStringList({"One"}));
}

TEST_F(CorkboardTab, ACardDraggedOffAFreeFormBoardKeepsItsPlace)
{
    TfrmTabWindowCorkboard* tab = OpenOn(Find("One"));
    ASSERT_NE(tab, nullptr);
    tab->ToggleFreeForm();
    TCorkBoardAligned* board = tab->Corkboard();
    TZuCard* two = board->Cards().at(1);
    // The release at the top-left plus (140,250) against a press at plus (100,100) moves the card
    // by (40,150) in free form.
    DragCard(board, two, two->TopLeft() + QPoint(100 + 40, 100 + 150));
    const QPoint placed = two->TopLeft();
    // The tab strip refuses the drag, and the card and its document keep the free-form place
    // rather than a grid slot.
    DragCardOff(board, two,
                [&](const QMimeData& data) { return DeliverDrop(tabs().PageCtrl(), QPoint(20, 10), data); });
    EXPECT_EQ(two->TopLeft(), placed);
    EXPECT_EQ(QPoint(DocOf(two)->CardXPos, DocOf(two)->CardYPos), placed);
}

TEST_F(CorkboardTab, AReorderTheProjectRefusesReloadsTheBoard)
{
    TZuDoc* drafts = Find("Drafts Folder");
    TfrmTabWindowCorkboard* tab = OpenOn(Find("One"));
    ASSERT_NE(tab, nullptr);
    TCorkBoardAligned* board = tab->Corkboard();
    // "Two" left the folder behind the board's back: a drop after it cannot be done.
    TZuDoc* two = Find("Two");
    // The move goes straight through the document, so the board still shows Two under Drafts.
    ASSERT_TRUE(two->MoveTo(open()->Root->FindById(Find("Research Folder")->DocId, true), nullptr));
    // One is reported as dropped after Two, as the grid does after a drop. The project cannot
    // place it after a document no longer in Drafts, so the board is reloaded to match Drafts and
    // shows only One.
    board->Select(board->Cards().first());
    TZuCardList moved;
    moved << board->Cards().first();
    board->AfterCardGridPosChanged(moved, board->Cards().last());
    vcl::DrainPostedMessages();
    EXPECT_EQ(Titles(board), ChildTitles(drafts));
    EXPECT_EQ(Titles(board), QStringList({"One"}));

    // The built-in folders keep their order: a card dropped before the first goes back to its place.
    tab->SetBoardRoot(open()->Root);
    vcl::DrainPostedMessages();
    const QStringList folders = Titles(board);
    ASSERT_GE(folders.size(), 3);
    DragCard(board, board->Cards().at(2), board->FirstCard()->TopLeft() + QPoint(-5, 80));
    EXPECT_EQ(Titles(board), folders);
    EXPECT_EQ(ChildTitles(open()->Root), folders);
}

TEST_F(CorkboardTab, AddingACardMakesADocumentAndTrashingItAsksFirst)
{
    TZuDoc* drafts = Find("Drafts Folder");
    TfrmTabWindowCorkboard* tab = OpenOn(Find("One"));
    ASSERT_NE(tab, nullptr);
    TCorkBoardAligned* board = tab->Corkboard();
    board->setFocus();
    // Insert adds a card as the last one under the board's root folder. It is made current and
    // selected, and its title editor opens.
    QTest::keyClick(board, Qt::Key_Insert);
    vcl::DrainPostedMessages();
    ASSERT_EQ(board->Cards().size(), 3);
    TZuDoc* added = DocOf(board->LastCard());
    EXPECT_EQ(added->Parent, drafts);
    EXPECT_EQ(open()->CurrentDoc, added);
    EXPECT_EQ(board->LastSelectedCard(), board->LastCard());
    // The title editor opens on the new card at once.
    QLineEdit* editor = board->GetTitleEditor();
    ASSERT_TRUE(editor->isVisible());
    editor->setText("Three");
    // Return commits the title edit.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(added->Title, "Three");

    // The answer is scripted before the key, since Delete asks first. Cancel keeps the card and
    // its document out of the Trash.
    testutil::Ui().answer(vcl::mrCancel);
    QTest::keyClick(board, Qt::Key_Delete);
    vcl::DrainPostedMessages();
    EXPECT_EQ(board->Cards().size(), 3);
    EXPECT_FALSE(added->IsInTrash());

    // OK trashes the document and removes its card, leaving One and Two.
    testutil::Ui().answer(vcl::mrOk);
    QTest::keyClick(board, Qt::Key_Delete);
    vcl::DrainPostedMessages();
    EXPECT_EQ(Titles(board), QStringList({"One", "Two"}));
    EXPECT_TRUE(added->IsInTrash());
}

TEST_F(CorkboardTab, AnEmptyFolderShowsTheHintAndItsFirstCardGoesStraightToTheFirstSlot)
{
    TZuDoc* research = Find("Research Folder");
    ASSERT_NE(research, nullptr);
    TfrmTabWindowCorkboard* tab = OpenOn(research);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->BoardRootDoc(), research);
    EXPECT_TRUE(tab->HintLabel()->isVisible());
    EXPECT_EQ(tab->HintLabel()->text(), "Double click anywhere to add an index card");
    TCorkBoard* board = tab->Corkboard();
    // The double click lands on the hint label itself rather than on the board. It still adds the
    // first card, at the board's first slot, with the title editor open and the hint hidden.
    DoubleClick(tab->HintLabel(), tab->HintLabel()->rect().center());  // the hint itself takes it too
    vcl::DrainPostedMessages();
    ASSERT_EQ(board->Cards().size(), 1);
    EXPECT_EQ(board->FirstCard()->TopLeft(), QPoint(14, 10));
    EXPECT_TRUE(board->GetTitleEditor()->isVisible());
    EXPECT_FALSE(tab->HintLabel()->isVisible());
    board->CommitEdits();
}

TEST_F(CorkboardTab, TheProjectRootTakesNoCards)
{
    TfrmTabWindowCorkboard* tab = OpenOn(open()->Root);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->BoardRootDoc(), open()->Root);
    // The count is read first because the root's board already holds the built-in folders. A
    // double click on empty space there adds nothing.
    const int count = tab->Corkboard()->Cards().size();
    DoubleClick(tab->Corkboard()->viewport(), QPoint(600, 500));
    vcl::DrainPostedMessages();
    EXPECT_EQ(tab->Corkboard()->Cards().size(), count);
    EXPECT_FALSE(tab->HintLabel()->isVisible());
}

TEST_F(CorkboardTab, FreeFormKeepsTheGridPlacesAndStoresDraggedPositions)
{
    TZuDoc* drafts = Find("Drafts Folder");
    TfrmTabWindowCorkboard* tab = OpenOn(Find("One"));
    ASSERT_NE(tab, nullptr);
    TCorkBoardAligned* board = tab->Corkboard();
    const QPoint secondSlot = board->Cards().at(1)->TopLeft();
    // The modified flag is cleared so that only the drag below can set it.
    open()->SetModified(false);
    // Switching to free form is stored on the folder and checks the action. Each card keeps its
    // grid place as its free position.
    tab->ToggleFreeForm();
    EXPECT_TRUE(drafts->CorkboardFreeformMode);
    EXPECT_TRUE(tab->actToggleFreeForm->isChecked());
    EXPECT_EQ(board->Cards().at(1)->TopLeft(), secondSlot);

    TZuCard* two = board->Cards().at(1);
    // The press at the top-left plus (100,100) and the release at plus (130,300) move Two by
    // (30,200). The move is written to its document and marks the project modified.
    DragCard(board, two, two->TopLeft() + QPoint(100 + 30, 100 + 200));
    EXPECT_EQ(two->TopLeft(), secondSlot + QPoint(30, 200));
    EXPECT_EQ(QPoint(DocOf(two)->CardXPos, DocOf(two)->CardYPos), secondSlot + QPoint(30, 200));
    EXPECT_TRUE(open()->ModifiedFlag);
    // After saving, the reloaded copy keeps the position and the folder's free-form mode.
    ASSERT_TRUE(ZuApp()->ProjectOperator()->SaveAll(nullptr, open(), false));
    {
        auto stored = Reload();
        TZuDoc* copy = stored->project->Root->FindById(DocOf(two)->DocId, true);
        EXPECT_EQ(QPoint(copy->CardXPos, copy->CardYPos), secondSlot + QPoint(30, 200));
        EXPECT_TRUE(copy->Parent->CorkboardFreeformMode);
    }

    // Back to the grid: the card slides home and the grid places are kept without a modification.
    open()->SetModified(false);
    // The flag is cleared before and after the switch back to the grid, and the animation is then
    // run to its end. The check shows the slide home and the stored grid places leave the project
    // unmodified.
    tab->ToggleFreeForm();
    open()->SetModified(false);
    while (board->Animating())
        board->AnimationTick();
    EXPECT_EQ(two->TopLeft(), secondSlot);
    EXPECT_EQ(QPoint(DocOf(two)->CardXPos, DocOf(two)->CardYPos), secondSlot);
    EXPECT_FALSE(open()->ModifiedFlag);
}

TEST_F(CorkboardTab, TheStartPageHintOpensACorkboardInPlaceOfItself)
{
    TZuDoc* research = Find("Research Folder");
    SelectInTree(research);
    // The active tab is replaced by a corkboard on Research with tab id -1, so no stored settings
    // are read.
    tabs().ReplaceActiveTab(TabWindowClass::Corkboard, open(), -1, true, research, 0);
    vcl::DrainPostedMessages();
    auto* tab = qobject_cast<TfrmTabWindowCorkboard*>(tabs().ActiveTabWindow());
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->BoardRootDoc(), research);
}

}  // namespace

namespace {

TEST_F(CorkboardTab, TheBoardRootIsKeptInTheTabSettingBoardRootDoc)
{
    TZuDoc* research = Find("Research Folder");
    TZuTabInfoArray rows = {TZuTabInfo{-1, 0, TabWindowClass::Corkboard, nullptr, -1}};
    // SaveTabs fills in the row's id, which is read from the row afterwards.
    ASSERT_TRUE(open()->Db->SaveTabs(rows));
    const int32_t tabId = rows.first().TabId;
    // A tab created with id -1 on Research writes that folder's DocId as its board-root setting.
    std::unique_ptr<TfrmTabWindowCorkboard> saved(
        TfrmTabWindowBase::Create<TfrmTabWindowCorkboard>(nullptr, &host.pane.cover, open(), -1, research, 0));
    saved->SaveSettings(open()->Db, tabId);
    EXPECT_EQ(open()->Db->GetTabSetting(tabId, TfrmTabWindowCorkboard::BoardRootSetting),
              QString::number(research->DocId));

    // A board root the writer deleted since (trashed, then the Trash emptied).
    TZuProjectOperator& op = *ZuApp()->ProjectOperator();
    // The document is saved so that it has a stored id. It is then trashed and the Trash emptied,
    // so its id names nothing.
    TZuDoc* gone = op.NewDoc(open(), Find("Drafts Folder"), Find("Drafts Folder")->GetLastChild(), true);
    ASSERT_TRUE(op.SaveDoc(nullptr, open(), gone, nullptr, true));
    const int32_t goneId = gone->DocId;
    op.MoveDocToTrash(nullptr, open(), open()->Db, gone);
    ASSERT_TRUE(op.EmptyTrash(open()));
    ASSERT_EQ(open()->Root->FindById(goneId, true), nullptr);

    // The setting wins over the document the tab is opened with; one that is not a number, or names
    // no document (any more), does not.
    const struct {
        QString setting;
        TZuDoc* root;
    } cases[] = {{QString::number(research->DocId), research},
                 {"chapter", Find("Drafts Folder")},
                 {"9999", Find("Drafts Folder")},
                 {QString::number(goneId), Find("Drafts Folder")}};
    // For each setting a tab is restored with the saved id, opened on One. A valid id gives its
    // folder as the root. The other three fall back to One's parent, Drafts Folder: one is not a
    // number, one names no document, and one names the deleted document.
    for (const auto& c : cases) {
        open()->Db->SetTabSetting(tabId, TfrmTabWindowCorkboard::BoardRootSetting, c.setting);
        std::unique_ptr<TfrmTabWindowCorkboard> restored(TfrmTabWindowBase::Create<TfrmTabWindowCorkboard>(
            nullptr, &host.pane.cover, open(), tabId, Find("One"), 0));
        EXPECT_EQ(restored->BoardRootDoc(), c.root) << c.setting.toStdString();
    }
}

TEST_F(CorkboardTab, EnterOpensACardStackAndAltUpGoesBack)
{
    TZuDoc* one = Find("One");
    // Scene under One makes One's card a stack. Opening on Two roots the board at Drafts with One
    // first.
    TZuDoc* scene = ZuApp()->ProjectOperator()->NewDoc(open(), one, nullptr, false);
    scene->Title = "Scene";
    ASSERT_TRUE(ZuApp()->ProjectOperator()->SaveDoc(nullptr, open(), scene, nullptr, true));
    TfrmTabWindowCorkboard* tab = OpenOn(Find("Two"));
    ASSERT_NE(tab, nullptr);
    TCorkBoardAligned* board = tab->Corkboard();
    board->Select(board->FirstCard());
    ASSERT_TRUE(board->FirstCard()->IsStack());
    board->setFocus();
    // Return on the stack card roots the board at One. Its only child, Scene, is shown and made
    // current, and the tab takes One's title.
    QTest::keyClick(board, Qt::Key_Return);
    vcl::DrainPostedMessages();
    EXPECT_EQ(tab->BoardRootDoc(), one);
    EXPECT_EQ(Titles(board), QStringList({"Scene"}));
    EXPECT_EQ(open()->CurrentDoc, scene);
    EXPECT_EQ(tabs().TabCaption(tabs().ActiveIndex()), "One");

    // Alt+Up roots the board at the parent of the current root.
    QTest::keyClick(board, Qt::Key_Up, Qt::AltModifier);
    vcl::DrainPostedMessages();
    EXPECT_EQ(tab->BoardRootDoc(), Find("Drafts Folder"));
    // The top level is as far up as it goes.
    QTest::keyClick(board, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(tab->BoardRootDoc(), Find("Drafts Folder"));
}

TEST_F(CorkboardTab, EmptyingTheTrashThatHoldsTheBoardClosesTheTab)
{
    TZuDoc* drafts = Find("Drafts Folder");
    // Act One lies two levels below Drafts, inside Part Two, so the board's root is only
    // indirectly in the trashed subtree.
    TZuDoc* part = ZuApp()->ProjectOperator()->NewDoc(open(), drafts, drafts->GetLastChild(), true);
    part->Title = "Part Two";
    ASSERT_TRUE(ZuApp()->ProjectOperator()->SaveDoc(nullptr, open(), part, nullptr, true));
    TZuDoc* inner = ZuApp()->ProjectOperator()->NewDoc(open(), part, nullptr, true);
    inner->Title = "Act One";
    ASSERT_TRUE(ZuApp()->ProjectOperator()->SaveDoc(nullptr, open(), inner, nullptr, true));
    TfrmTabWindowCorkboard* tab = OpenOn(inner);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->BoardRootDoc(), inner);
    const int count = tabs().TabCount();
    // Emptying the Trash deletes Act One with its parent, and the tab showing it is closed.
    ZuApp()->ProjectOperator()->MoveDocToTrash(nullptr, open(), open()->Db, part);
    EXPECT_TRUE(ZuApp()->ProjectOperator()->EmptyTrash(open()));
    vcl::DrainPostedMessages();
    EXPECT_EQ(tabs().TabCount(), count - 1);
    EXPECT_EQ(Find("Act One"), nullptr);
}

}  // namespace

namespace {

TEST_F(CorkboardTab, TheStampIsTheStatusNameAsAFaintWatermark)
{
    TfrmTabWindowCorkboard* tab = OpenOn(Find("One"));
    ASSERT_NE(tab, nullptr);
    // Status 1 must have a name, or the middle case could not tell a stamp from none.
    ASSERT_FALSE(open()->StatusList.GetStatusName(1).isEmpty());
    TCorkBoardAligned* board = tab->Corkboard();
    TZuCard* card = board->FirstCard();
    const struct {
        int status;
        QString stamp;
    } cases[] = {{0, ""}, {1, open()->StatusList.GetStatusName(1)}, {open()->StatusList.Count() + 5, ""}};
    for (const auto& c : cases) {
        DocOf(card)->Status = c.status;
        QString text;
        QRgb color = 0;
        board->GetStampText(card, text, color);
        EXPECT_EQ(text, c.stamp) << c.status;
        // The colour is only checked when there is a stamp.
        if (!c.stamp.isEmpty()) {
            EXPECT_EQ(color, 0x280000FFu) << c.status;
        }
    }
    // With only these display options set, GetStampText clears the text even when the caller left
    // something in it.
    board->CardDisplayOptions = doShowPinIcon | doShowTextLines;
    QString text = "left over";
    QRgb color = 0;
    board->GetStampText(card, text, color);
    EXPECT_TRUE(text.isEmpty());
}

}  // namespace

namespace {

TEST_F(CorkboardTab, EditDocumentTextGoesToTheDocumentsTab)
{
    TfrmTabWindowCorkboard* tab = OpenOn(Find("One"));
    ASSERT_NE(tab, nullptr);
    const int count = tabs().TabCount();
    // UpdateActions is called after the selection changes so the actions' enabled state matches
    // the selected card, Two.
    tab->Corkboard()->Select(tab->Corkboard()->Cards().at(1));
    tab->UpdateActions();
    ASSERT_TRUE(tab->actEditDoc->isEnabled());
    tab->actEditDoc->trigger();
    vcl::DrainPostedMessages();
    // Editing the text opens a new tab showing Two's document.
    EXPECT_EQ(tabs().TabCount(), count + 1);
    ASSERT_NE(tabs().ActiveDocTab(), nullptr);
    EXPECT_EQ(tabs().ActiveDocTab()->Doc(), Find("Two"));

    // Without a selected card the card commands are neither enabled nor shown.
    tab->Corkboard()->ClearSelection();
    tab->UpdateActions();
    for (QAction* action : {tab->actEditDoc, tab->actEditTitle, tab->actTrashCard, tab->actOpenCardStack})
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();
    EXPECT_TRUE(tab->actAppendCard->isVisible());
}

}  // namespace

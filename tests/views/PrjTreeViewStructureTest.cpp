#include "TreeWorld.h"

#include <QScrollBar>

namespace {

using testutil::TreeWorld;

// Moves, trashing and restoring reach the views as row ranges: the views keep what the writer had
// open, selected and scrolled to by themselves, and the tree model is never reset for them (Qt's
// model tester watches every step).
class PrjTreeStructure : public TreeWorld {
protected:
    TZuDoc* part = nullptr;
    TZuDoc* chapter = nullptr;
    TZuDoc* scene = nullptr;
    TZuDoc* loose = nullptr;
    TZuDoc* hidden = nullptr;

    void SetUp() override
    {
        TreeWorld::SetUp();
        Drafts()->Expanded = true;
        part = AddStored(Drafts(), "Part", true);
        part->Expanded = true;
        chapter = AddStored(part, "Chapter", true);
        chapter->Expanded = true;
        scene = AddStored(chapter, "Scene");
        loose = AddStored(Drafts(), "Loose");
        hidden = AddStored(Drafts(), "Hidden", true);
        AddStored(hidden, "Inside");
        hidden->Expanded = true;
        hidden->Visible = false;
        for (int i = 0; i < 40; ++i)
            AddStored(Drafts(), QString("Filler %1").arg(i));
    }
    TZuDoc* DocOf(const QModelIndex& index) { return model().NodeData(index).Doc; }
    TZuDoc* Trash() { return project->Root->GetTrash(); }
};

TEST_F(PrjTreeStructure, MovesTrashAndRestoreKeepExpansionSelectionAndScroll)
{
    Show();
    tree().setCurrentIndex(Row(scene));
    Settle();
    ASSERT_EQ(project->CurrentDoc, scene);
    QScrollBar* bar = tree().verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10);
    bar->setValue(5);

    const auto kept = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(tree().isExpanded(Row(Drafts())));
        EXPECT_TRUE(tree().isExpanded(Row(part)));
        EXPECT_TRUE(tree().isExpanded(Row(chapter)));
        EXPECT_EQ(DocOf(tree().currentIndex()), scene);
        const QModelIndexList selected = tree().selectionModel()->selectedRows();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(DocOf(selected.first()), scene);
        EXPECT_EQ(bar->value(), 5);
        EXPECT_EQ(resets->count(), 0);
    };

    // Within one parent, and out of the open chapter into its grandparent, below the visible top.
    op.MoveDoc(nullptr, project.get(), &db, loose, Drafts(), Drafts(), Drafts()->GetLastChild(), loose->PrevSibling,
               true, true);
    kept("move down");
    op.MoveDoc(nullptr, project.get(), &db, chapter, Drafts(), part, loose, chapter->PrevSibling, true, true);
    EXPECT_EQ(Row(chapter).parent(), Row(Drafts()));
    kept("move a branch holding the selection");

    // The Trash takes the open branch and gives it back where it was.
    TZuDoc* after = chapter->PrevSibling;
    op.MoveDocToTrash(nullptr, project.get(), &db, chapter);
    EXPECT_EQ(Row(chapter).parent(), Row(Trash()));
    EXPECT_EQ(DocOf(tree().currentIndex()), scene);
    EXPECT_TRUE(tree().isExpanded(Row(chapter)));
    EXPECT_EQ(resets->count(), 0);
    op.MoveDoc(nullptr, project.get(), &db, chapter, Drafts(), Trash(), after, chapter->PrevSibling, true, true);
    EXPECT_EQ(Row(chapter).parent(), Row(Drafts()));
    kept("restore");

    // A document trashed and a new one inserted above the selection.
    op.MoveDocToTrash(nullptr, project.get(), &db, part);
    TZuDoc* fresh = op.NewDoc(project.get(), Drafts(), nullptr, false);
    ASSERT_TRUE(op.SaveDoc(nullptr, project.get(), fresh, nullptr, true));
    EXPECT_EQ(Row(fresh).row(), 0);
    EXPECT_EQ(Row(part).parent(), Row(Trash()));
    kept("trash and insert");

    // Rows new to the tree open as their documents were left.
    hidden->Visible = true;
    auto* page = new TZuDoc(project->Root);  // the project's tree owns it once it is filed
    page->Title = "Inbox page";
    ASSERT_TRUE(op.AddDocToInbox(project.get(), page));
    EXPECT_EQ(Row(project->GetInbox()).row(), 0);
    EXPECT_TRUE(tree().isExpanded(Row(hidden)));
    EXPECT_TRUE(hidden->Expanded);
    kept("the Inbox and a hidden branch appear");
    Settle();
    kept("after the posted messages");
}

}  // namespace

#include "OutlineFixture.h"

namespace {

using OutlineStructure = testutil::OutlineFixture;

// The outline's fixed title column is a second view of the same rows: after a move and a branch new
// to the tree, both show the same rows open, at the same places, with no reset between.
TEST_F(OutlineStructure, TheFixedTitleColumnFollowsMovesAndNewBranchesWithoutAReset)
{
    TZuDoc* open = AddStored(Drafts(), "Open", true);
    AddStored(open, "Inside");
    open->Expanded = true;
    TZuDoc* hidden = AddStored(Drafts(), "Hidden", true);
    AddStored(hidden, "Kept");
    hidden->Expanded = true;
    hidden->Visible = false;
    Show();
    view->SetTitleColumnFixed(true);
    Settle();
    TZuStringTree* overlay = Overlay();
    ASSERT_TRUE(overlay->isVisible());
    QSignalSpy resets(&model(), &QAbstractItemModel::modelAboutToBeReset);

    op.MoveDoc(nullptr, project.get(), &db, open, Drafts(), Drafts(), nullptr, open->PrevSibling, true, true);
    hidden->Visible = true;
    op.MoveDoc(nullptr, project.get(), &db, one, Drafts(), Drafts(), two, one->PrevSibling, true, true);
    Settle();
    EXPECT_EQ(resets.count(), 0);
    for (TZuDoc* doc : {open, hidden}) {
        SCOPED_TRACE(doc->Title.toStdString());
        const QModelIndex row = model().IndexOfDoc(doc);
        EXPECT_TRUE(tree().isExpanded(row));
        EXPECT_TRUE(overlay->isExpanded(row));
        const QModelIndex child = model().index(0, 0, row);
        EXPECT_EQ(overlay->visualRect(child).top(), tree().visualRect(child).top());
    }
}

}  // namespace

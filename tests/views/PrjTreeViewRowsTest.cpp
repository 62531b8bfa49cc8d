#include "TreeWorld.h"

#include <QFrame>
#include <QLabel>
#include <QScrollBar>

#include <QAbstractItemModelTester>

namespace {

using testutil::TreeWorld;

using PrjTreeRows = TreeWorld;

TEST_F(PrjTreeRows, RowsFollowTheProjectTree)
{
    TZuDoc* chapter = AddStored(Drafts(), "Chapter 1", true);
    AddStored(chapter, "Scene");
    Show();
    EXPECT_EQ(Outline(), "Drafts Folder[Chapter 1[Scene]]|Research Folder|Notes Folder|Trash");
}

}  // namespace

namespace {

using testutil::TreeWorld;
using PrjTreeNotices = TreeWorld;

TEST_F(PrjTreeNotices, TheInboxAppearsWithItsFirstDocumentAndClosingEmptiesTheTree)
{
    Show();
    auto* page = new TZuDoc(project->Root);   // the project's tree owns it once it is filed
    page->Title = "Loose page";
    ASSERT_TRUE(op.AddDocToInbox(project.get(), page));
    EXPECT_EQ(Outline(), "Inbox[Loose page]|Drafts Folder|Research Folder|Notes Folder|Trash");
    view->AfterProjectClosed(project.get(), false);
    EXPECT_EQ(model().rowCount(), 0);
}

TEST_F(PrjTreeNotices, ChoosingARowMakesItsDocumentCurrentLater)
{
    TZuDoc* a = AddStored(Drafts(), "A");
    TZuDoc* b = AddStored(Drafts(), "B");
    Show();
    tree().expandAll();
    tree().setCurrentIndex(Row(a));
    EXPECT_NE(project->CurrentDoc, a);   // posted: the tree finishes its own focus change first
    Settle();
    EXPECT_EQ(project->CurrentDoc, a);

    // A document freed before the message arrived is looked for by id and not found; the rows
    // that showed it are read afresh.
    tree().setCurrentIndex(Row(b));
    op.MoveDocToTrash(nullptr, project.get(), &db, b);
    ASSERT_TRUE(op.EmptyTrash(project.get()));
    EXPECT_EQ(model().rowCount(), 0);
    Settle();
    EXPECT_EQ(project->CurrentDoc, a);
    EXPECT_EQ(Outline(), "Drafts Folder[A]|Research Folder|Notes Folder|Trash");
}

}  // namespace

namespace {

using testutil::TreeWorld;
using PrjTreeHint = TreeWorld;

TEST_F(PrjTreeHint, TheEmptyProjectHintShowsUntilTheFirstDocument)
{
    Show();
    view->AfterProjectLoaded(project.get());
    EXPECT_TRUE(view->pnlHint->isVisible());
    EXPECT_TRUE(view->imgUpArrow->isVisible());
    view->SetContextNode(Row(Drafts()));
    view->AddNewDoc(false, false);
    view->EndEditing();
    EXPECT_FALSE(view->pnlHint->isVisible());
    EXPECT_FALSE(Outline(Row(Drafts())).isEmpty());
}

}  // namespace

namespace {

using testutil::TreeWorld;
using PrjTreeScroll = TreeWorld;

TEST_F(PrjTreeScroll, ARebuildKeepsTheScrollPosition)
{
    Drafts()->Expanded = true;
    for (int i = 0; i < 80; ++i)
        AddStored(Drafts(), QString("Scene %1").arg(i));
    Show();
    QScrollBar* bar = tree().verticalScrollBar();
    ASSERT_GT(bar->maximum(), 20);
    bar->setValue(20);
    op.MoveDoc(nullptr, project.get(), &db, Drafts()->GetLastChild(), Drafts(), Drafts(), nullptr,
               Drafts()->GetLastChild()->PrevSibling, true, true);
    EXPECT_EQ(bar->value(), 20);
}

}  // namespace

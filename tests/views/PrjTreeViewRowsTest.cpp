/*
 * Tests how the project tree's rows follow the project: the order of the built-in folders, the
 * inbox, closing the project, choosing the current document, the empty-project hint, keeping the
 * scroll position and the open state of rows over rebuilds, and printing. Outline() describes the
 * shown rows as text, with "|" between siblings and the children of a row in brackets. Changes go
 * through the project operator op, and Settle runs the work the view posts for later.
 */
#include "TreeWorld.h"

#include "common/ScriptedEnv.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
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
    // The built-in folders come in a fixed order, with Trash last, and no Inbox row appears while
    // the inbox is empty.
    EXPECT_EQ(Outline(), "Drafts Folder[Chapter 1[Scene]]|Research Folder|Notes Folder|Trash");
}

}  // namespace

namespace {

using testutil::TreeWorld;
using PrjTreeNotices = TreeWorld;

TEST_F(PrjTreeNotices, TheInboxAppearsWithItsFirstDocumentAndClosingEmptiesTheTree)
{
    Show();
    auto* page = new TZuDoc(project->Root);  // the project's tree owns it once it is filed
    page->Title = "Loose page";
    ASSERT_TRUE(op.AddDocToInbox(project.get(), page));
    // Once it holds a document, the Inbox appears as the first top-level row.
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
    EXPECT_NE(project->CurrentDoc, a);  // posted: the tree finishes its own focus change first
    Settle();
    EXPECT_EQ(project->CurrentDoc, a);

    // A document freed before the message arrived is looked for by id and not found; the rows
    // that showed it are read afresh.
    tree().setCurrentIndex(Row(b));
    // Emptying the trash frees b while the message choosing it is still queued, and the model has
    // no rows until Settle reads them again.
    op.MoveDocToTrash(nullptr, project.get(), &db, b);
    ASSERT_TRUE(op.EmptyTrash(project.get()));
    EXPECT_EQ(model().rowCount(), 0);
    Settle();
    // Because b is not found by its id, the current document stays a.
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
    // A project holding only the built-in folders shows the hint panel and the up arrow.
    view->AfterProjectLoaded(project.get());
    EXPECT_TRUE(view->pnlHint->isVisible());
    EXPECT_TRUE(view->imgUpArrow->isVisible());
    // The arrow and the hint lie below the folders, covering none of them.
    for (QModelIndex row = model().index(0, 0); row.isValid(); row = tree().indexBelow(row)) {
        // Each row's rectangle is moved from viewport coordinates into the view's, where the arrow
        // and the panel have their geometry.
        const QRect shown = tree().visualRect(row).translated(tree().viewport()->mapTo(view.get(), QPoint(0, 0)));
        EXPECT_FALSE(shown.intersects(view->imgUpArrow->geometry())) << row.data().toString().toStdString();
        EXPECT_FALSE(shown.intersects(view->pnlHint->geometry())) << row.data().toString().toStdString();
    }
    view->SetContextNode(Row(Drafts()));
    // The new document goes under the context node, and EndEditing closes its title editor so the
    // hint can be checked.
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
    // With Drafts open, 80 scenes make a list long enough to scroll.
    Drafts()->Expanded = true;
    for (int i = 0; i < 80; ++i)
        AddStored(Drafts(), QString("Scene %1").arg(i));
    Show();
    QScrollBar* bar = tree().verticalScrollBar();
    ASSERT_GT(bar->maximum(), 20);
    bar->setValue(20);
    // The move rebuilds the rows, and the scroll bar must be back at 20 afterwards.
    op.MoveDoc(nullptr, project.get(), &db, Drafts()->GetLastChild(), Drafts(), Drafts(), nullptr,
               Drafts()->GetLastChild()->PrevSibling, true, true);
    EXPECT_EQ(bar->value(), 20);
}

}  // namespace

namespace {

using testutil::TreeWorld;
using PrjTreeExpansion = TreeWorld;

// The user opens a row from the keyboard, as with the mouse on its button.
void OpenRow(TZuStringTree& tree, const QModelIndex& row)
{
    tree.setFocus();
    tree.setCurrentIndex(row);
    // Right on a closed row opens it.
    QTest::keyClick(&tree, Qt::Key_Right);
}

TEST_F(PrjTreeExpansion, AnOpenFolderUnderAClosedOneShowsOpenWhenItsParentIsOpened)
{
    Drafts()->Expanded = true;
    TZuDoc* part = AddStored(Drafts(), "Part", true);
    TZuDoc* chapter = AddStored(part, "Chapter", true);
    TZuDoc* scene = AddStored(chapter, "Scene");
    // Chapter is stored as open under a closed Part. This is the flag that must survive.
    chapter->Expanded = true;
    part->Expanded = false;
    Show();
    // Every move rebuilds the rows; the stored flags must survive it.
    TZuDoc* other = AddStored(Drafts(), "Other");
    // Moving Other within Drafts forces a rebuild before Part is opened.
    op.MoveDoc(nullptr, project.get(), &db, other, Drafts(), Drafts(), nullptr, other->PrevSibling, true, true);
    ASSERT_FALSE(tree().isExpanded(Row(part)));
    OpenRow(tree(), Row(part));
    EXPECT_TRUE(tree().isExpanded(Row(part)));
    EXPECT_TRUE(tree().isExpanded(Row(chapter)));
    EXPECT_TRUE(tree().visualRect(Row(scene)).isValid());
    EXPECT_TRUE(part->Expanded);
}

TEST_F(PrjTreeExpansion, AFolderOfHiddenChildrenLosesItsButtonOnceOpenedAndFoundEmpty)
{
    TZuDoc* folder = AddStored(Drafts(), "Folder", true);
    TZuDoc* hidden = AddStored(folder, "Hidden");
    hidden->Visible = false;
    folder->Expanded = false;
    Drafts()->Expanded = true;
    Show();
    const QModelIndex row = Row(folder);
    // The folder shows an expand button while no rows are shown under it, because its only child
    // is hidden.
    EXPECT_TRUE(model().hasChildren(row));  // until it is opened
    EXPECT_EQ(model().rowCount(row), 0);
    EXPECT_FALSE(Row(hidden).isValid());
    OpenRow(tree(), row);
    EXPECT_FALSE(model().hasChildren(row));
    // The rebuild keeps the button away because the folder's flag is kept.
    view->Rebuild();  // and stays so, as its flag is kept
    EXPECT_FALSE(model().hasChildren(Row(folder)));
}

}  // namespace

namespace {

using testutil::TreeWorld;
using PrjTreePrint = TreeWorld;

int PdfPages(const QString& file)
{
    QFile pdf(file);
    // -1 stands for a missing or unreadable file, which fails the test's page count.
    if (!pdf.open(QIODevice::ReadOnly))
        return -1;
    // The character after "/Page" must not be "s", so the "/Pages" tree node is not counted as a
    // page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    // Latin-1 maps each byte of the PDF to one character, so the binary data cannot disturb the
    // count.
    return int(QString::fromLatin1(pdf.readAll()).count(page));
}

TEST_F(PrjTreePrint, TheWholeTreeIsPrintedOverAsManyPagesAsItTakes)
{
    TZuDoc* chapter = AddStored(Drafts(), "Chapter", true);
    for (int i = 0; i < 150; ++i)
        AddStored(chapter, QString("Scene %1").arg(i));
    Show();
    const QString file = folder.file("tree.pdf");
    for (bool header : {false, true}) {
        QFile::remove(file);
        // The scripted answer sends the print dialog's printer to a PDF file and confirms the
        // dialog with OK.
        testutil::Ui().answerForm([&](QDialog& dialog) {
            auto& print = static_cast<QPrintDialog&>(dialog);
            print.printer()->setOutputFormat(QPrinter::PdfFormat);
            print.printer()->setOutputFileName(file);
            return int(vcl::mrOk);
        });
        view->Print(header);
        EXPECT_GE(PdfPages(file), 3) << "header " << header;  // 155 rows of 20 pixels
    }
    // Printing the whole tree leaves the chapter's row open.
    EXPECT_TRUE(tree().isExpanded(Row(chapter)));
}

}  // namespace

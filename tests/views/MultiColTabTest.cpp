// The outline tab window (as a tab of its own and inside a document tab) and the start page.
#include "PrjWindowWorld.h"

#include "BoardGestures.h"

#include "model/DocsDbU.h"
#include "views/MultiColPrjTreeViewForm.h"
#include "views/NewTabFrame.h"
#include "views/ZuFrozenColumnU.h"
#include "views/TabWindowMultiColTreeView.h"
#include "views/TabWindowStartPageForm.h"

#include "platform/word/Tables.h"

#include <QPushButton>

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace viewtest;

namespace {

// Fixture for the outline-tab tests. Each test starts with the project open in a new window, and a
// null open() stops the test.
class OutlineTab : public PrjWindowWorld {
protected:
    void SetUp() override
    {
        PrjWindowWorld::SetUp();
        OpenInNewWindow();
        ASSERT_NE(open(), nullptr);
    }
    TfrmTabWindowMultiColTreeView* OutlineAt(int index)
    {
        // qobject_cast gives null when the tab at that index is some other kind of window, so
        // tests check for null before using it.
        return qobject_cast<TfrmTabWindowMultiColTreeView*>(tabs().TabWindow(index));
    }
    QString ClassOf(int index) { return tabs().TabWindow(index)->ClassName(); }
    TZuDoc* AddFolder(TZuDoc* parent, const QString& title) { return AddStoredTo(parent, title, true); }
    // The new document goes after the parent's last child, is titled, is saved through the
    // operator, and the posted messages are drained so that open views take it in. EXPECT is used,
    // not ASSERT, because gtest's ASSERT needs a function that returns void.
    TZuDoc* AddStoredTo(TZuDoc* parent, const QString& title, bool isFolder = false)
    {
        TZuDoc* doc = op.NewDoc(open(), parent, parent->GetLastChild(), isFolder);
        doc->Title = title;
        EXPECT_TRUE(op.SaveDoc(nullptr, open(), doc, nullptr, true));
        vcl::DrainPostedMessages();
        return doc;
    }
};

// An outline tab opened on Drafts is captioned with the root's title. It is saved with the
// project: after closing and reopening, the second tab is again an outline on Drafts.
TEST_F(OutlineTab, OpensOnABranchAndComesBackWithTheProjectOnTheSameRoot)
{
    ASSERT_TRUE(tabs().OpenMultiColTab(Find("Drafts Folder")));
    vcl::DrainPostedMessages();
    TfrmTabWindowMultiColTreeView* tab = OutlineAt(1);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->Outline()->RootDoc(), Find("Drafts Folder"));
    EXPECT_EQ(tabs().TabCaption(1), "Drafts Folder");
    EXPECT_TRUE(host.covered);

    ASSERT_TRUE(form().CloseProject());
    OpenInNewWindow();
    ASSERT_EQ(tabs().TabCount(), 2);
    ASSERT_NE(OutlineAt(1), nullptr);
    EXPECT_EQ(OutlineAt(1)->Outline()->RootDoc(), Find("Drafts Folder"));
}

// A stored tab whose saved root id matches no document in the project opens on the current
// document, Two, selected just before.
TEST_F(OutlineTab, ARestoredTabWhoseRootIsGoneOpensOnTheCurrentDocument)
{
    SelectInTree(Find("Two"));
    TZuTabInfoArray saved{TZuTabInfo{-1, 0, TabWindowClass::MultiColTreeView, nullptr, -1}};
    ASSERT_TRUE(open()->Db->SaveTabs(saved));
    // The id is read after SaveTabs, which gives the entry the tab id that the setting and OpenTab
    // then use.
    const int32_t tabId = saved[0].TabId;
    open()->Db->SetTabSetting(tabId, "MultiColTreeViewRootDoc", "987654");
    ASSERT_TRUE(tabs().OpenTab(TabWindowClass::MultiColTreeView, open(), tabId, true, nullptr, 0));
    EXPECT_EQ(OutlineAt(1)->Outline()->RootDoc(), Find("Two"));
}

// The hint panel is hidden for a branch with children. An empty folder's hint names it in brackets
// and tells how to add a document. The Trash's hint leaves out that instruction, since the Trash
// takes no add row.
TEST_F(OutlineTab, AnEmptyBranchSaysHowToAddOneExceptInTheTrash)
{
    TZuDoc* empty = AddFolder(Find("Drafts Folder"), "Part Two");
    struct Case {
        TZuDoc* root;
        bool hint;
        QString text;
    };
    const Case cases[] = {
        {Find("Drafts Folder"), false, {}},
        {empty, true,
         "[Part Two] has no sub-documents or sub-folders.\nTo add a new document, simply input the title below and "
         "press <Enter>."},
        {open()->Root->FindChildByType(dtTrash, false), true, "[Trash] has no sub-documents or sub-folders."},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(tabs().OpenMultiColTab(c.root));
        vcl::DrainPostedMessages();
        // Each open makes its tab the active one, so the new tab is found by ActiveIndex and not
        // by a fixed index.
        TfrmTabWindowMultiColTreeView* tab = OutlineAt(tabs().ActiveIndex());
        // isHidden is used, not isVisible, because isVisible is false whenever any ancestor is not
        // shown, whatever the panel's own state.
        EXPECT_EQ(!tab->pnlHint->isHidden(), c.hint) << c.root->Title.toStdString();
        if (c.hint) {
            EXPECT_EQ(tab->lblHint->text(), c.text);
        }
    }
}

// The steps run in order, each starting from the state the previous one left. Moving Scene out
// empties Part and shows the hint, renaming Part changes the bracketed name, and moving Scene back
// hides the hint again.
TEST_F(OutlineTab, TheEmptyBranchHintFollowsMovesAndTheRootsTitle)
{
    TZuDoc* drafts = Find("Drafts Folder");
    TZuDoc* part = AddFolder(drafts, "Part");
    TZuDoc* scene = AddStoredTo(part, "Scene");
    ASSERT_TRUE(tabs().OpenMultiColTab(part));
    vcl::DrainPostedMessages();
    TfrmTabWindowMultiColTreeView* tab = OutlineAt(tabs().ActiveIndex());
    ASSERT_TRUE(tab->pnlHint->isHidden());
    // Scene goes after the target's last child. Its current parent and previous sibling are given
    // as the place it leaves.
    const auto moveScene = [&](TZuDoc* to) {
        ASSERT_TRUE(op.MoveDoc(nullptr, open(), open()->Db, scene, to, scene->Parent, to->GetLastChild(),
                               scene->PrevSibling, true, true));
    };
    const QString addBelow =
        " has no sub-documents or sub-folders.\nTo add a new document, simply input the title below and press <Enter>.";
    struct Step {
        const char* name;
        std::function<void()> change;
        QString hint;  // none: hidden
    };
    const Step steps[] = {
        {"the last child moved out", [&] { moveScene(drafts); }, "[Part]" + addBelow},
        {"the root renamed", [&] { op.SetDocTitle(nullptr, open(), part, "Act One"); }, "[Act One]" + addBelow},
        {"a child moved in", [&] { moveScene(part); }, {}},
    };
    for (const Step& s : steps) {
        s.change();
        vcl::DrainPostedMessages();
        // A null hint marks the steps where the panel must be hidden. The {} in the last step
        // makes a null QString, while the expected texts are never null.
        EXPECT_EQ(tab->pnlHint->isHidden(), s.hint.isNull()) << s.name;
        if (!s.hint.isNull()) {
            EXPECT_EQ(tab->lblHint->text(), s.hint) << s.name;
        }
    }
}

// Renaming a child of the root leaves the caption alone, and renaming the root itself changes it.
TEST_F(OutlineTab, OnlyRenamingTheRootChangesTheCaption)
{
    ASSERT_TRUE(tabs().OpenMultiColTab(Find("Drafts Folder")));
    vcl::DrainPostedMessages();
    op.SetDocTitle(nullptr, open(), Find("One"), "Chapter One");
    EXPECT_EQ(tabs().TabCaption(1), "Drafts Folder");
    op.SetDocTitle(nullptr, open(), Find("Drafts Folder"), "Manuscript");
    EXPECT_EQ(tabs().TabCaption(1), "Manuscript");
}

// The tab is told that Drafts, an ancestor of its root, is about to go. It closes without
// cancelling the removal, taking the count from 2 to 1.
TEST_F(OutlineTab, RemovingTheRootClosesTheTab)
{
    TZuDoc* part = AddFolder(Find("Drafts Folder"), "Part");
    ASSERT_TRUE(tabs().OpenMultiColTab(part));
    vcl::DrainPostedMessages();
    ASSERT_EQ(tabs().TabCount(), 2);
    bool cancel = false;
    OutlineAt(1)->BeforeDocRemove(Find("Drafts Folder"), cancel);  // a branch holding the root
    EXPECT_FALSE(cancel);
    EXPECT_EQ(tabs().TabCount(), 1);
}

// Selecting a folder in the tree shows, inside the document tab, an outline window rooted at that
// folder, with four rows.
TEST_F(OutlineTab, ADocumentTabShowsAFolderInARealOutlineThatFollowsTheTree)
{
    SelectInTree(Find("Drafts Folder"));
    TfrmTabWindowDocContent* doc = tabs().ActiveDocTab();
    auto* inner = qobject_cast<TfrmTabWindowMultiColTreeView*>(doc->InnerView());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Outline()->RootDoc(), Find("Drafts Folder"));
    EXPECT_EQ(inner->Outline()->Model()->rowCount(), 4);  // One, Two, the add row, the totals

    // A document chosen inside the outline is selected there; the outline keeps its root.
    op.SetCurrentDoc(nullptr, open(), Find("Two"), ssOutlineTab, false, true);
    vcl::DrainPostedMessages();
    EXPECT_EQ(doc->InnerView(), inner);
    EXPECT_EQ(inner->Outline()->RootDoc(), Find("Drafts Folder"));
    EXPECT_EQ(inner->Outline()->FocusedDoc(), Find("Two"));

    // ShowFolderInOutline moves the inner outline to another root instead of replacing it.
    EXPECT_TRUE(tabs().ShowFolderInOutline(Find("Research Folder")));
    EXPECT_EQ(inner->Outline()->RootDoc(), Find("Research Folder"));
}

TEST_F(OutlineTab, TheTreesOutlinerEntryOpensAnOutlineOfTheFocusedDocument)
{
    ClickInTree(Find("Drafts Folder"));
    auto* view = qobject_cast<TfrmPrjTreeView*>(form().TreeView()->Widget());
    // The actions' enabled state is refreshed before it is checked.
    view->UpdateActions();
    ASSERT_TRUE(view->actOpenInNewMultiColOutlinerTab->isEnabled());
    EXPECT_EQ(view->actOpenInNewMultiColOutlinerTab->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    view->actOpenInNewMultiColOutlinerTab->trigger();
    vcl::DrainPostedMessages();
    ASSERT_EQ(tabs().TabCount(), 2);
    ASSERT_NE(OutlineAt(1), nullptr);
    EXPECT_EQ(OutlineAt(1)->Outline()->RootDoc(), Find("Drafts Folder"));
}

// Export writes a document to the desktop folder, here redirected to the test folder. The branch's
// rows include documents nested below its children, such as Scene under One. A second export gets
// a " (2)" name, and each export reports success through the UI.
TEST_F(OutlineTab, ExportWritesATableOfTheBranchToTheDesktopAndNumbersASecondOne)
{
    const QString desktop = folder.file("Desktop");
    QDir().mkpath(desktop);
    testutil::Shell().setSpecialFolder(vcl::sfDesktop, desktop);
    testutil::Shell().setSpecialFolder(vcl::sfCommonAppData, QStringLiteral(TAMBLOR_BINARY_DIR "/share"));
    AddStoredTo(Find("One"), "Scene");
    ASSERT_TRUE(tabs().OpenMultiColTab(Find("Drafts Folder")));
    vcl::DrainPostedMessages();
    TfrmMultiColPrjTreeView* outline = OutlineAt(1)->Outline();
    outline->resize(900, 400);
    outline->show();
    const QString title = open()->GetTitle();
    // Each pass clicks the export label once. The empty suffix is expected first, then " (2)",
    // because the first file already exists.
    for (const QString& suffix : {QString(), QString(" (2)")}) {
        QTest::mouseClick(outline->lblExport, Qt::LeftButton);
        const QString written = QDir(desktop).filePath(title + " - Multi-column Outline Export" + suffix + ".docx");
        ASSERT_TRUE(QFileInfo::exists(written)) << written.toStdString();
        EXPECT_EQ(testutil::Ui().lastCall().text, "The outline has been successfully exported to the desktop.");
        word::DocumentPtr report = app.documents().open(written);
        // The branch's rows are read from the report's table at index 2.
        word::Table rows = report->tables().item(2);
        EXPECT_EQ(rows.rows().count(), 4) << "the heading row and One, Scene, Two";
        // The report is closed without saving, so the file on disk stays as the export wrote it.
        report->close(word::DoNotSaveChanges);
    }
}

// --- the start page --------------------------------------------------------------------------------

class StartPage : public OutlineTab {
protected:
    // The start page is the active tab window. The cast gives null once a tile has replaced it
    // with another kind of window.
    TfrmTabWindowStartPage* Page() { return qobject_cast<TfrmTabWindowStartPage*>(tabs().ActiveTabWindow()); }
    void OpenStartPage()
    {
        // The tab bar is sized and shown so that its add-tab button has a place to receive the
        // click.
        tabs().resize(600, 28);
        tabs().show();
        QTest::mouseClick(tabs().AddTabButton(), Qt::LeftButton);
        vcl::DrainPostedMessages();
    }
};

// The plus button opens a "New Tab" start page. The corkboard tile is enabled only when that
// window class is registered. Clicking the outline tile's title turns the page, at the same index,
// into an outline on the current document and keeps it active.
TEST_F(StartPage, ThePlusButtonOpensANewTabWhoseTilesReplaceIt)
{
    OpenStartPage();
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(tabs().TabCaption(1), "New Tab");
    EXPECT_EQ(Page()->fraCorkboard->isEnabled(),
              TZuTabWindowClasses::Instance().IsRegistered(TabWindowClass::Corkboard));
    EXPECT_TRUE(Page()->fraMultiColOutliner->isEnabled());

    SelectInTree(Find("Two"));  // the outline opens on the current document
    OpenStartPage();
    const int page = tabs().ActiveIndex();
    TfraNewTab* tile = Page()->fraMultiColOutliner;
    Page()->resize(800, 600);
    Page()->show();
    QTest::mouseClick(tile->Title, Qt::LeftButton);
    vcl::DrainPostedMessages();
    ASSERT_EQ(ClassOf(page), TabWindowClass::MultiColTreeView);
    EXPECT_EQ(OutlineAt(page)->Outline()->RootDoc(), Find("Two"));
    EXPECT_EQ(tabs().ActiveIndex(), page);
}

// Each tile is grabbed, and the pixels on the body's left, right and top edges are read at the
// border colour, with the body colour two pixels inside.
TEST_F(StartPage, TilesAreDrawnWithTheirBorder)
{
    OpenStartPage();
    ASSERT_NE(Page(), nullptr);
    for (TfraNewTab* tile : {Page()->fraCorkboard, Page()->fraMultiColOutliner, Page()->fraFileExplorer}) {
        const QImage drawn = tile->grab().toImage();
        const QRect body = tile->Body->geometry();  // inside the margin the focus frame takes
        const int y = body.center().y();
        EXPECT_EQ(drawn.pixelColor(body.left(), y), QColor::fromRgb(TfraNewTab::BorderColor));
        EXPECT_EQ(drawn.pixelColor(body.right(), y), QColor::fromRgb(TfraNewTab::BorderColor));
        EXPECT_EQ(drawn.pixelColor(body.center().x(), body.top()), QColor::fromRgb(TfraNewTab::BorderColor));
        EXPECT_EQ(drawn.pixelColor(body.left() + 2, y), QColor::fromRgb(TfraNewTab::BodyColor))
            << "inside, the body's colour";
    }
}

// A press on the tile with the release 20 pixels past its right edge opens nothing, and the start
// page stays. A full click on the tile's image replaces the page with an outline at the same
// index.
TEST_F(StartPage, ATilePressedAndLetGoOutsideOpensNothing)
{
    OpenStartPage();
    const int page = tabs().ActiveIndex();
    Page()->resize(800, 600);
    Page()->show();
    TfraNewTab* tile = Page()->fraMultiColOutliner;
    QTest::mousePress(tile->Description, Qt::LeftButton);
    // The point is made in the tile's coordinates and mapped into the description label's, since
    // the release is sent to the label.
    const QPoint outside = tile->Description->mapFrom(tile, QPoint(tile->width() + 20, tile->height() / 2));
    QTest::mouseRelease(tile->Description, Qt::LeftButton, {}, outside);
    vcl::DrainPostedMessages();
    ASSERT_NE(Page(), nullptr) << "the click was taken back";

    QTest::mousePress(tile->Image, Qt::LeftButton);
    QTest::mouseRelease(tile->Image, Qt::LeftButton);
    vcl::DrainPostedMessages();
    EXPECT_EQ(ClassOf(page), TabWindowClass::MultiColTreeView);
}

// A current-document change from the outline leaves the start page in place. A selection in the
// project tree replaces it, at the same index, with a document tab for One, keeping the tab count
// at 2.
TEST_F(StartPage, ASelectionInTheProjectTreeReplacesTheActiveTabOnlyFromTheTree)
{
    OpenStartPage();
    ASSERT_EQ(tabs().TabCount(), 2);
    op.SetCurrentDoc(nullptr, open(), Find("Two"), ssOutlineTab, false, true);
    vcl::DrainPostedMessages();
    ASSERT_NE(Page(), nullptr) << "another source leaves the page alone";

    SelectInTree(Find("One"));
    ASSERT_EQ(tabs().TabCount(), 2);
    EXPECT_EQ(ClassOf(1), TabWindowClass::DocContent);
    EXPECT_EQ(tabs().DocOfTab(1), Find("One"));
}

}  // namespace

// --- the outline in a tab of its own, by mouse and keys --------------------------------------------

namespace {

// Fixture for the input tests: an outline on Drafts in a tab of its own, in a shown and active
// window, so that real mouse and key events reach it and focus can be checked.
class OutlineTabInput : public OutlineTab {
protected:
    TfrmMultiColPrjTreeView* outline = nullptr;

    void SetUp() override
    {
        OutlineTab::SetUp();
        ASSERT_TRUE(tabs().OpenMultiColTab(Find("Drafts Folder")));
        vcl::DrainPostedMessages();
        outline = OutlineAt(1)->Outline();
        QWidget* window = outline->window();
        window->resize(1000, 600);
        window->show();
        window->activateWindow();
        // The tests below depend on focus and popup behaviour, which need the window to be active.
        // The test stops here if it never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(outline->isVisible());
        ASSERT_TRUE(Overlay()->isVisible());
    }
    // Clicks on title cells are sent to this tree's viewport, not to treePrj's.
    TZuStringTree* Overlay() { return outline->FrozenTitle()->Overlay(); }
    QModelIndex Cell(TZuDoc* doc, int column) { return outline->Model()->IndexOfDoc(doc, column); }
    // The title cell's rect in the overlay's coordinates, where the clicks are sent.
    QRect TitleCell(TZuDoc* doc) { return Overlay()->CellRect(Cell(doc, 0), TfrmMultiColPrjTreeView::colTitle); }
    QStringList Captions()
    {
        QStringList captions;
        for (int i = 0; i < tabs().TabCount(); ++i)
            captions << tabs().TabCaption(i);
        return captions;
    }
};

// The first click selects One, and the double-click then opens it in a tab captioned "One".
// Waiting past the double-click interval plus 100 ms shows that no title edit starts afterwards.
TEST_F(OutlineTabInput, ADoubleClickOnATitleOpensTheDocumentAndEditsNothing)
{
    const QPoint title = TitleCell(Find("One")).center();
    QTest::mouseClick(Overlay()->viewport(), Qt::LeftButton, {}, title);
    vcl::DrainPostedMessages();
    viewtest::DoubleClick(Overlay()->viewport(), title);
    vcl::DrainPostedMessages();
    EXPECT_TRUE(Captions().contains("One")) << Captions().join('|').toStdString();
    // A click on the selected title edits it after the double-click time: the double-click took its place.
    QTest::qWait(QApplication::doubleClickInterval() + 100);  // wait-ok: no edit may start after the double-click time
    EXPECT_FALSE(outline->treePrj->IsEditing());
}

// Clicking the row's menu cell pops up its menu as the active popup. Choosing Edit Document Text
// from it opens Two in a tab.
TEST_F(OutlineTabInput, EditDocumentTextOpensTheDocumentWhereTheOutlineIsATabOfItsOwn)
{
    // The row's menu, from its menu column, as the writer opens it.
    const QRect menuCell = outline->treePrj->CellRect(Cell(Find("Two"), 0), TfrmMultiColPrjTreeView::colMenu);
    QTest::mouseClick(Overlay()->viewport(), Qt::LeftButton, {}, menuCell.center());
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(outline->actEditDocText->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(outline->actEditDocText).center());
    vcl::DrainPostedMessages();
    EXPECT_TRUE(Captions().contains("Two")) << Captions().join('|').toStdString();
}

// After a click on a title, treePrj has focus, and Escape leaves the focus on it.
TEST_F(OutlineTabInput, EscapeInTheOutlineLeavesTheFocusThere)
{
    QTest::mouseClick(Overlay()->viewport(), Qt::LeftButton, {}, TitleCell(Find("One")).center());
    vcl::DrainPostedMessages();
    ASSERT_EQ(QApplication::focusWidget(), outline->treePrj);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    vcl::DrainPostedMessages();
    EXPECT_EQ(QApplication::focusWidget(), outline->treePrj) << "not the search box";
}

}  // namespace

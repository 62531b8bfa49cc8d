/*
 * Checks the project tree view built by the TreeWorld fixture. The tests cover settings that start
 * at their defaults and round-trip through the project's metadata, selection that opens ancestor
 * folders without signalling focus, drop-mark geometry, folder expansion mirrored into each
 * document, and the header menu. Each test calls Show() before touching the view or tree(). Stored
 * settings are applied only when AfterProjectLoaded runs and are written when BeforeProjectClose
 * runs. The three anonymous namespaces reuse the same fixture under different suite names.
 */
#include "TreeWorld.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>

namespace {

using testutil::TreeWorld;

using TreeSettings = TreeWorld;

TEST_F(TreeSettings, AProjectWithoutSettingsShowsTheDefaults)
{
    Show();
    view->AfterProjectLoaded(project.get());
    EXPECT_TRUE(view->WordWrapping());
    EXPECT_TRUE(view->ShowDocTypeIcon());
    EXPECT_EQ(view->VisualStyle(), 0);
    EXPECT_FALSE(view->AlwaysFocusDoc());
    EXPECT_FALSE(tree().isColumnHidden(1));
    EXPECT_FALSE(tree().isColumnHidden(2));
    EXPECT_TRUE(tree().isColumnHidden(3));
}

TEST_F(TreeSettings, SettingsTravelWithTheProjectMetadata)
{
    // Metadata unrelated to the tree is set first, so the Kept check below proves that saving
    // merges into the JSON instead of replacing it.
    project->PrjMetaData = R"({"Other":{"Kept":1}})";
    Show();
    view->SetVisualStyle(1);
    view->SetWordWrapping(false);
    view->SetShowDocTypeIcon(false);
    view->SetAlwaysFocusDoc(true);
    view->SetTitleColumnFixed(true);
    tree().header()->setSectionHidden(1, true);
    tree().header()->resizeSection(2, 40);
    bool cancel = false;
    view->BeforeProjectClose(cancel);
    EXPECT_FALSE(cancel);
    const nlohmann::ordered_json meta = project->GetMetaData(false);
    EXPECT_EQ(meta["Other"]["Kept"], 1);
    // Column entries are indexed by header section, so hiding section 1 appears as
    // Columns[1].Visible being false.
    EXPECT_EQ(meta["PrjMgrOutline"]["Columns"][1]["Visible"], false);

    // A fresh view has no leftover widget state, so the values checked below can only come from
    // the stored metadata.
    view.reset();
    Show();
    view->AfterProjectLoaded(project.get());
    EXPECT_EQ(view->VisualStyle(), 1);
    EXPECT_FALSE(view->WordWrapping());
    EXPECT_FALSE(view->ShowDocTypeIcon());
    EXPECT_TRUE(view->AlwaysFocusDoc());
    EXPECT_TRUE(view->IsTitleColumnFixed());
    EXPECT_TRUE(tree().isColumnHidden(1));
    EXPECT_EQ(tree().header()->sectionSize(2), 40);
    EXPECT_TRUE(tree().isColumnHidden(3));  // the menu column is never restored
    // The header menu's check marks must follow the restored state. The label column was hidden,
    // so its item is unchecked, and the shape item matches visual style 1.
    const auto checked = [this](const char* name) { return view->pmHeader->findChild<QAction*>(name)->isChecked(); };
    EXPECT_FALSE(checked("mnuHdrLabel"));
    EXPECT_TRUE(checked("mnuHdrStatus"));
    EXPECT_TRUE(checked("mnuHdrShapeOutline"));
    EXPECT_FALSE(checked("mnuHdrWordWrapping"));
}

TEST_F(TreeSettings, SilentSelectionOpensTheFoldersAndSignalsNothing)
{
    TZuDoc* part = AddStored(Drafts(), "Part", true);
    TZuDoc* scene = AddStored(AddStored(part, "Chapter", true), "Scene");
    Show();
    // Collapsing everything first means the expansion checks below prove that SelectDocSilently
    // opened each ancestor itself.
    tree().collapseAll();
    QSignalSpy focus(&tree(), &TZuStringTree::focusChanged);
    ASSERT_TRUE(view->SelectDocSilently(scene));
    EXPECT_EQ(tree().currentIndex().siblingAtColumn(0), Row(scene));
    for (TZuDoc* folder : {Drafts(), part, scene->Parent})
        EXPECT_TRUE(tree().isExpanded(Row(folder))) << folder->Title.toStdString();
    EXPECT_TRUE(focus.isEmpty());
}

TEST_F(TreeSettings, DropMarksSplitARowAtItsMiddle)
{
    Show();
    const QRect row = tree().visualRect(Row(Drafts()));
    // This is the row's vertical midpoint. For example, top 20 and height 16 give 28, so y 27
    // still marks above and y 28 marks below.
    const int middle = (row.top() + row.top() + row.height()) / 2;
    const int x = row.right() - 2;  // beside the label, not on it
    struct Case {
        int y;
        TZuDropMode mode;
    };
    const Case cases[] = {{row.top() + 1, dmAbove}, {middle - 1, dmAbove}, {middle, dmBelow}, {row.bottom(), dmBelow}};
    for (const Case& c : cases) {
        TZuPrjTreeControllerBase::UpdateDropTarget(&tree(), QPoint(x, c.y), false);
        EXPECT_EQ(tree().DropMode(), c.mode) << c.y;
        EXPECT_EQ(tree().DropTargetNode(), Row(Drafts()));
    }
    // Over the label's own content rect the drop targets the node itself rather than a gap beside
    // it.
    const QRect label = tree().ContentRect(Row(Drafts()), 0);
    TZuPrjTreeControllerBase::UpdateDropTarget(&tree(), QPoint(label.left() + 2, middle), false);
    EXPECT_EQ(tree().DropMode(), dmOnNode);
    TZuPrjTreeControllerBase::ClearDropTarget(&tree(), false);
    EXPECT_EQ(tree().DropMode(), dmNowhere);
}

}  // namespace

namespace {

using testutil::TreeWorld;
using TreeExpansion = TreeWorld;

TEST_F(TreeExpansion, OpeningAndClosingAFolderIsKeptInItsDocument)
{
    TZuDoc* folder = AddStored(Drafts(), "Folder", true);
    AddStored(folder, "Inside");
    Show();
    tree().expand(Row(Drafts()));
    tree().expand(Row(folder));
    EXPECT_TRUE(folder->Expanded);
    tree().collapse(Row(folder));
    EXPECT_FALSE(folder->Expanded);
    tree().expand(Row(folder));
    // The last expand must already have set the document's Expanded flag, or the rebuild would
    // leave the row closed.
    view->Rebuild();  // a rebuild opens what the documents say
    EXPECT_TRUE(tree().isExpanded(Row(folder)));
}

}  // namespace

namespace {

using testutil::TreeWorld;
using HeaderMenu = TreeWorld;

TEST_F(HeaderMenu, AClickOnTheHeaderOpensIt)
{
    Show();
    QHeaderView* header = tree().header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view->pmHeader));
    view->pmHeader->hide();
}

TEST_F(HeaderMenu, ColumnsSwitchWithTheMenuLeftOpenOtherItemsCloseIt)
{
    Show();
    // qWaitForWindowExposed waits until the popup is mapped, so actionGeometry gives real
    // positions for the clicks.
    view->ShowHeaderMenu(view->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->pmHeader));
    const auto click = [this](const char* name) {
        QAction* item = view->pmHeader->findChild<QAction*>(name);
        QTest::mouseClick(view->pmHeader, Qt::LeftButton, {}, view->pmHeader->actionGeometry(item).center());
    };
    // Column items toggle visibility and keep the menu open, while the style item applies visual
    // style 1 and closes the menu.
    click("mnuHdrLabel");
    EXPECT_TRUE(tree().isColumnHidden(1));
    EXPECT_TRUE(view->pmHeader->isVisible());
    click("mnuHdrShapeOutline");
    EXPECT_EQ(view->VisualStyle(), 1);
    EXPECT_FALSE(view->pmHeader->isVisible());
}

}  // namespace

// A writer who uses only the keyboard: every key goes to the widget that has the focus (or to the open
// menu), as the keyboard delivers it, starting from the state the writer is in (a fresh start, a
// project just opened, a pane just hidden).
#include "KestrovaKeyboardFixture.h"

#include "common/Accelerators.h"

#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuDocU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "platform/word/FileCodec.h"

#include "platform/word/ui/WordWindow.h"
#include "views/ZuTag.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <functional>

namespace {

using testutil::KestrovaKeyboard;
using testutil::Settle;

// At start the document has the focus; F6 goes to the welcome page's filter box and back. The page's
// links are reached by Tab, show a focus frame and run on Enter or Space: a project is created from a
// fresh start by keys alone.
TEST_F(KestrovaKeyboard, WelcomeLinksTakeTabShowAFrameAndRunOnSpace)
{
    ASSERT_NO_FATAL_FAILURE(StartWithWelcome());
    EXPECT_EQ(QApplication::focusWidget(), Editor()) << FocusName().toStdString();
    Press(Qt::Key_F6);
    EXPECT_EQ(FocusName(), "edtFilter");
    Press(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), Editor()) << FocusName().toStdString();
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), "edtFilter");
    // Screen order: the links above the filter box come before it, the link below after it.
    Press(Qt::Key_Tab);
    EXPECT_EQ(FocusName(), "Open A Project From Disk...");
    EXPECT_TRUE(ShowsFocusFrame(QApplication::focusWidget()));
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), "edtFilter");
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), "See A Sample Project");
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(FocusName(), "Create A Project");
    EXPECT_TRUE(ShowsFocusFrame(QApplication::focusWidget()));
    testutil::Ui().answerFile(folder.file("Novel.zuprj"));
    Press(Qt::Key_Space);
    EXPECT_NE(app_.activeDocument(), start_) << "the project opens in a window of its own";
    EXPECT_TRUE(QFileInfo::exists(folder.file("Novel.zuprj")));
}

// Right after a project opens the focus is on a control the writer sees, so typing changes nothing
// hidden; F6 and Shift+F6 step through the tree, the tab strip, the tab's view and the properties pane.
TEST_F(KestrovaKeyboard, OpenedProjectFocusesWhatIsShownAndF6CyclesTheParts)
{
    ASSERT_NO_FATAL_FAILURE(CreateProject(folder.file("Novel.zuprj")));
    ASSERT_NO_FATAL_FAILURE(Activate());
    EXPECT_EQ(QApplication::focusWidget(), tree()) << FocusName().toStdString();
    EXPECT_TRUE(FocusVisible()) << FocusName().toStdString();
    const QString before = Text();
    if (!Editor()->isVisible() || !FocusVisible() || QApplication::focusWidget() != Editor())
        Keys("zz");
    EXPECT_EQ(Text(), before) << "keys reached a document the writer does not see";

    ClickRow("Drafts Folder");
    AddDocument("actAddChild", "One");
    ASSERT_NO_FATAL_FAILURE(ShowProperties());
    tree()->setFocus();  // the writer's last click was in the tree
    Settle();
    QTabBar* strip = find<QTabBar>("PageCtrl");
    QStringList forward;
    for (int i = 0; i < 4; ++i) {
        Press(Qt::Key_F6);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        forward << (focus == tree()                         ? "tree"
                    : focus == strip                        ? "strip"
                    : PropertiesPane()->isAncestorOf(focus) ? "properties"
                                                            : "view");
        EXPECT_TRUE(FocusVisible()) << forward.last().toStdString();
    }
    EXPECT_EQ(forward, QStringList({"strip", "view", "properties", "tree"}));
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(PropertiesPane()->isAncestorOf(QApplication::focusWidget())) << FocusName().toStdString();
    Press(Qt::Key_F6, Qt::ShiftModifier);
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), strip);
}

// Ctrl+Tab and Ctrl+Shift+Tab switch tabs from anywhere; the focused strip takes Left and Right and
// keeps the focus.
TEST_F(KestrovaKeyboard, TabsSwitchByCtrlTabAndByArrowsOnTheStrip)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    tree()->setFocus();
    Settle();
    QTabBar* strip = find<QTabBar>("PageCtrl");
    Press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(strip->count(), 2) << Tabs().join(", ").toStdString();
    ASSERT_EQ(strip->currentIndex(), 1);
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(strip->currentIndex(), 0);
    EXPECT_TRUE(FocusVisible()) << FocusName().toStdString();
    Press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(strip->currentIndex(), 1);
    EXPECT_TRUE(FocusVisible()) << FocusName().toStdString();

    ASSERT_TRUE(PressUntil(
        Qt::Key_F6, Qt::NoModifier, [strip](QWidget* w) { return w == strip; }, 5));
    Press(Qt::Key_Left);
    EXPECT_EQ(strip->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), strip);
    Press(Qt::Key_Right);
    EXPECT_EQ(strip->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), strip);
}

// The start page's tiles are reached by Tab, framed while focused, and open their tab on Enter.
TEST_F(KestrovaKeyboard, StartPageTilesTakeTabAndOpenOnEnter)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    tree()->setFocus();
    Settle();
    Press(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(PressUntil(Qt::Key_F6, Qt::NoModifier, Named("fraCorkboard"), 5)) << FocusName().toStdString();
    Press(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "fraMultiColOutliner");
    EXPECT_TRUE(ShowsFocusFrame(QApplication::focusWidget()));
    const int tabs = int(Tabs().size());
    Press(Qt::Key_Return);
    EXPECT_EQ(int(Tabs().size()), tabs) << "the tile replaces the start page";
    EXPECT_FALSE(window()->findChild<QWidget*>("fraMultiColOutliner")) << "the start page is gone";
    EXPECT_TRUE(FocusVisible()) << FocusName().toStdString();
}

// Tab and Shift+Tab walk the properties pane in screen order; the synopsis box passes Tab on instead
// of typing a tab character; the tags menu opens from the Add button.
TEST_F(KestrovaKeyboard, PropertiesPaneTabsInScreenOrderAndTagsByKeys)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    ASSERT_NO_FATAL_FAILURE(ShowProperties());
    tree()->setFocus();
    Settle();
    ASSERT_TRUE(PressUntil(Qt::Key_F6, Qt::NoModifier, Inside(PropertiesPane()), 5));
    QStringList order;
    for (int i = 0; i < 16 && Inside(PropertiesPane())(QApplication::focusWidget()); ++i) {
        order << FocusName();
        Press(Qt::Key_Tab);
    }
    const QStringList expected{"edtTargetWords", "edtTargetChars",      "edtSynopsis",   "btnAddTag",
                               "edtNotes",       "chkIncludedInOutput", "cmbBreakBefore"};
    int at = -1;
    for (const QString& name : expected) {
        const int next = int(order.indexOf(name));
        EXPECT_GT(next, at) << name.toStdString() << " out of order in " << order.join(", ").toStdString();
        at = std::max(at, next);
    }

    ASSERT_TRUE(PressUntil(Qt::Key_Tab, Qt::ShiftModifier, Named("edtSynopsis")));
    Keys("A hero leaves");
    Press(Qt::Key_Tab);
    EXPECT_NE(FocusName(), "edtSynopsis") << "Tab is trapped in the synopsis";
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), "edtSynopsis");
    EXPECT_EQ(find<QPlainTextEdit>("edtSynopsis")->toPlainText(), "A hero leaves");

    ASSERT_TRUE(PressUntil(Qt::Key_Tab, Qt::NoModifier, Named("btnAddTag")));
    Press(Qt::Key_Space);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the tags menu is not open";
    Keys("villain");
    Press(Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(find<QLabel>("lblTagCount")->text(), "(1)") << "the document has its new tag";
    // The button's menu key opens the same menu.
    ASSERT_EQ(FocusName(), "btnAddTag");
    Press(Qt::Key_Menu);
    EXPECT_NE(QApplication::activePopupWidget(), nullptr) << "the menu key opened no tags menu";
    Press(Qt::Key_Escape);
}

// A tag's chip follows the Add button in the Tab order, framed while focused; Space and the menu key
// open its menu, whose first entry filters the project's documents by the tag.
TEST_F(KestrovaKeyboard, TagChipsTakeTabAndOpenTheirMenuByKeys)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    ASSERT_NO_FATAL_FAILURE(ShowProperties());
    tree()->setFocus();
    Settle();
    ASSERT_TRUE(PressUntil(Qt::Key_F6, Qt::NoModifier, Inside(PropertiesPane()), 5));
    ASSERT_TRUE(PressUntil(Qt::Key_Tab, Qt::NoModifier, Named("btnAddTag")));
    Press(Qt::Key_Space);
    Keys("villain");
    Press(Qt::Key_Return);
    ASSERT_EQ(find<QLabel>("lblTagCount")->text(), "(1)");
    ASSERT_EQ(FocusName(), "btnAddTag");

    Press(Qt::Key_Tab);
    auto* chip = dynamic_cast<TZuTagControl*>(QApplication::focusWidget());
    ASSERT_NE(chip, nullptr) << "Tab from Add went to " << FocusName().toStdString();
    EXPECT_EQ(chip->TagName(), "villain");
    EXPECT_TRUE(ShowsFocusFrame(chip));
    Press(Qt::Key_Menu);
    ASSERT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr) << "the menu key opened no menu";
    EXPECT_EQ(QApplication::activePopupWidget()->objectName(), "pmTags");
    Press(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), chip);
    Press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(FocusName(), "btnAddTag") << "Shift+Tab goes back from the chip to Add";
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), chip);
    Press(Qt::Key_Space);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "Space opened no menu";
    Press(Qt::Key_Down);
    Press(Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(find<QLineEdit>("edtSearch")->text(), "tag:villain");
}

// The tree's label and status cells are reached with Right and Left; Enter opens their menus and the
// menu's keys choose an entry.
TEST_F(KestrovaKeyboard, TreeLabelAndStatusCellsOpenTheirMenusByKeys)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    tree()->setFocus();
    Settle();
    ASSERT_EQ(tree()->currentIndex().data().toString(), "One");
    // A cell shows the label's (the status's) picture: another entry, another picture.
    const auto picture = [this](int column) {
        return qvariant_cast<QIcon>(tree()->currentIndex().siblingAtColumn(column).data(Qt::DecorationRole)).cacheKey();
    };
    for (const char* cell : {"pmLabels", "pmStatus"}) {
        QMenu* menu = nullptr;
        for (int i = 0; i < 6 && !menu; ++i) {
            Press(Qt::Key_Right);
            ASSERT_EQ(QApplication::focusWidget(), tree()) << FocusName().toStdString() << " after Right in " << cell;
            Press(Qt::Key_Return);
            if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                open && open->objectName() == cell)
                menu = open;
            else if (QApplication::activePopupWidget())
                Press(Qt::Key_Escape);
        }
        ASSERT_NE(menu, nullptr) << cell;
        const int column = tree()->currentIndex().column();
        const qint64 before = picture(column);
        Press(Qt::Key_Down);
        Press(Qt::Key_Down);
        Press(Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_NE(picture(column), before) << cell;
        // Back to the title cell for the next one.
        for (int i = 0; i < 6 && tree()->currentIndex().column() > 0; ++i)
            Press(Qt::Key_Left);
        EXPECT_EQ(tree()->currentIndex().column(), 0);
        EXPECT_EQ(tree()->currentIndex().data().toString(), "One");
    }
}

// Ctrl+F in the tree focuses the project's search box; Down there moves to the first hit row; Escape
// twice goes back to the tree.
TEST_F(KestrovaKeyboard, CtrlFFocusesTheSearchBoxAndDownTheFirstHit)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    Type("Opening line of the novel.");
    ClickRow("Drafts Folder");  // the text is stored when another document is selected
    tree()->setFocus();
    Settle();
    Press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(FocusName(), "edtSearch");
    Keys("opening");
    QTRY_VERIFY_WITH_TIMEOUT((Settle(), Row("One").isValid() && tree()->model()->rowCount(Row("One")) > 0), 5000);
    Press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), tree());
    EXPECT_EQ(tree()->currentIndex().parent(), Row("One")) << "the first hit row is current";
}

// From the search box Tab goes through the project manager in screen order: the Replace... button
// just below the box, the tree, then the notes header and the links at the bottom.
TEST_F(KestrovaKeyboard, TabFromTheSearchBoxFollowsTheScreen)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    tree()->setFocus();
    Settle();
    Press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(FocusName(), "edtSearch");
    Keys("One");  // a search shows the Replace... button
    QWidget* form = find<QWidget>("frmPrjMgr");
    QStringList stops;
    QList<QPoint> places;
    for (int i = 0; i < 12 && Inside(form)(QApplication::focusWidget()); ++i) {
        QWidget* focus = QApplication::focusWidget();
        stops << FocusName();
        places << focus->mapToGlobal(QPoint(0, 0));
        Press(Qt::Key_Tab);
    }
    ASSERT_GE(stops.size(), 3) << stops.join(", ").toStdString();
    EXPECT_EQ(stops.mid(0, 3), QStringList({"edtSearch", "btnReplaceOptions", "treePrj"}));
    for (int i = 1; i < places.size(); ++i)
        EXPECT_TRUE(places[i].y() > places[i - 1].y() ||
                    (places[i].y() == places[i - 1].y() && places[i].x() > places[i - 1].x()))
            << stops[i].toStdString() << " comes after " << stops[i - 1].toStdString() << " in "
            << stops.join(", ").toStdString();
}

// Hiding a pane that holds the focus moves the focus to the shown tab's view, where the writer sees it.
TEST_F(KestrovaKeyboard, HidingTheFocusedPaneMovesTheFocusToTheShownView)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    tree()->setFocus();
    Settle();
    Press(Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_FALSE(tree()->isVisible());
    EXPECT_TRUE(FocusVisible()) << FocusName().toStdString();
    Press(Qt::Key_F12, Qt::ShiftModifier);
    ASSERT_TRUE(tree()->isVisible());

    ASSERT_NO_FATAL_FAILURE(ShowProperties());
    ASSERT_TRUE(PressUntil(Qt::Key_F6, Qt::NoModifier, Inside(PropertiesPane()), 5));
    Press(Qt::Key_F11, Qt::ShiftModifier);
    ASSERT_FALSE(PropertiesPane()->isVisible());
    EXPECT_TRUE(FocusVisible()) << FocusName().toStdString();
}

// All three panes hide and show again by a key that arrives on Linux (Ctrl+Alt with a function key
// switches terminals there), and the View menu shows that key beside the command.
TEST_F(KestrovaKeyboard, AllPanesHideAndShowByAKeyShownInTheViewMenu)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    ASSERT_NO_FATAL_FAILURE(ShowProperties());
    tree()->setFocus();
    Settle();
    QWidget* strip = find<QWidget>("PageCtrl");
    const auto shown = [&] {
        return QList<bool>{tree()->isVisible(), PropertiesPane()->isVisible(), strip->isVisible()};
    };
    ASSERT_EQ(shown(), QList<bool>({true, true, true}));
    Press(Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shown(), QList<bool>({false, false, false}));
    EXPECT_TRUE(FocusVisible()) << FocusName().toStdString();
    Press(Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shown(), QList<bool>({true, true, true}));

    QMenu* view = static_cast<word::ui::WordWindow*>(window())->builtInMenu(word::ui::MenuView);
    QAction* item = nullptr;
    for (QAction* action : view->actions())
        if (action->text().endsWith(QStringLiteral("\tCtrl+Shift+F12")))
            item = action;
    ASSERT_NE(item, nullptr) << "the View menu shows no command with the key";
    item->trigger();
    Settle();
    EXPECT_EQ(shown(), QList<bool>({false, false, false}));
}

// The project menu opens with Alt+M. Every entry of every menu of a project window (the word
// processor's, the tree's, an outline's, a corkboard's, a file explorer's, the properties pane's) has
// an accelerator letter that no other entry of its menu has.
TEST_F(KestrovaKeyboard, ProjectMenuHasItsKeyAndEveryMenuEntryAnAcceleratorOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(ProjectWithOne());
    tree()->setFocus();
    testutil::Idle();
    Settle();
    Press(Qt::Key_M, Qt::AltModifier);
    // A button's mnemonic clicks it the way a short press does.
    QTRY_VERIFY_WITH_TIMEOUT((Settle(), QApplication::activePopupWidget() != nullptr), 2000);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "Alt+M opened no menu";
    EXPECT_EQ(menu->objectName(), "pmProject");
    Press(Qt::Key_Escape);

    ASSERT_NO_FATAL_FAILURE(OpenEveryKindOfTab());  // the other views, each with its menus
    ASSERT_NO_FATAL_FAILURE(ShowProperties());
    const QStringList listsOfNames{"pmStatus", "pmLabels", "miSearchByStatus", "miSearchByLabel", "miSearchByTags"};
    const QStringList onlyNames{"pmTabList", "pmFilterList"};
    QStringList faults;
    QStringList seen;
    for (QMenu* each : window()->findChildren<QMenu*>()) {
        if (onlyNames.contains(each->objectName()))
            continue;
        emit each->aboutToShow();  // menus built as they open
        faults << testutil::MenuAcceleratorFaults(*each, listsOfNames.contains(each->objectName()));
        emit each->aboutToHide();
        seen << each->objectName();
    }
    for (const char* name : {"pmProject", "pmTree", "pmHeader", "pmCorkboad", "pmFiles", "pmSearchBox", "pmTags"})
        EXPECT_TRUE(seen.contains(name)) << name;
    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList());
}

// A whole session by keys alone: create a project from the welcome page, add a document, write in it,
// give it a label, a status and a tag, close the window; the stored project holds all of it.
TEST_F(KestrovaKeyboard, AKeyboardOnlySessionIsStoredWhole)
{
    ASSERT_NO_FATAL_FAILURE(StartWithWelcome());
    Press(Qt::Key_F6);  // from the document to the welcome page
    ASSERT_TRUE(PressUntil(Qt::Key_Tab, Qt::ShiftModifier, Named("Create A Project"), 5));
    const QString file = folder.file("Novel.zuprj");
    testutil::Ui().answerFile(file);
    Press(Qt::Key_Return);
    ASSERT_NE(app_.activeDocument(), start_);
    ASSERT_NO_FATAL_FAILURE(Activate());
    ASSERT_TRUE(FocusVisible()) << FocusName().toStdString();

    // The new project shows the hint of an empty project, which takes no keys: the tree has them.
    ASSERT_EQ(QApplication::focusWidget(), tree()) << FocusName().toStdString();
    Press(Qt::Key_Home);
    ASSERT_EQ(tree()->currentIndex().data().toString(), "Drafts Folder");
    Press(Qt::Key_Insert);
    Keys("One");
    Press(Qt::Key_Return);
    ASSERT_EQ(tree()->currentIndex().data().toString(), "One");
    Press(Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), Editor()) << FocusName().toStdString();
    Keys("Opening line.");

    ASSERT_TRUE(PressUntil(
        Qt::Key_F6, Qt::ShiftModifier, [this](QWidget* w) { return w == tree(); }, 5));
    for (const char* cell : {"pmLabels", "pmStatus"}) {
        Press(Qt::Key_Right);
        Press(Qt::Key_Return);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu && menu->objectName() == cell) << cell;
        Press(Qt::Key_Down);
        Press(Qt::Key_Down);
        Press(Qt::Key_Return);
    }
    // From the tree, Shift+F11 shows the properties pane (hidden or not) with the focus in it; the Add
    // button of the tags is the ninth stop.
    Press(Qt::Key_F11, Qt::ShiftModifier);
    ASSERT_TRUE(Inside(PropertiesPane())(QApplication::focusWidget())) << FocusName().toStdString();
    for (int i = 0; i < 8; ++i)
        Press(Qt::Key_Tab);
    ASSERT_EQ(FocusName(), "btnAddTag");
    Press(Qt::Key_Space);
    Keys("hero");
    Press(Qt::Key_Return);

    Press(Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT((Settle(), app_.activeDocument() == start_), 5000);

    TDocsDb db;
    ASSERT_TRUE(db.Open(file, false));
    TZuProject project(file, &db);
    ASSERT_TRUE(ZuApp()->ProjectOperator()->LoadProject(nullptr, &project));
    TZuDoc* one = project.GetDraftsFolder()->GetFirstChild(true);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Title, "One");
    EXPECT_NE(one->Label, 0);
    EXPECT_NE(one->Status, 0);
    QStringList tags;
    for (const TZuTag& tag : one->Tags)
        tags << tag.TagName;
    EXPECT_EQ(tags, QStringList({"hero"}));
    bool none = false;
    db.ExtractDocContent(one, none);
    EXPECT_EQ(word::ReadDocumentFile(one->GetContentFileName()).text->toPlainText().trimmed(), "Opening line.");
    db.Close();
}

}  // namespace

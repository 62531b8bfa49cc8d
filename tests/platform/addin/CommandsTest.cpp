// Ribbon tab, command bar, shortcuts and the error funnel, with a module made inside the test.
#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "TestModule.h"

#include "platform/addin/CommandBar.h"
#include "platform/addin/CommandControl.h"
#include "platform/addin/RibbonTab.h"
#include "platform/addin/Shortcut.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <cmath>

using namespace testutil;

namespace {

class Commands : public ModuleFixture {
protected:
    // Built before any document exists: a ribbon tab with one group holding "Go", and a command
    // bar with the built-in File and Help menus plus a popup "&Extra" holding "Toggle" (Shift+F12)
    // and "Second", whose true argument starts a new group.
    Commands()
    {
        auto* tab = new adx::RibbonTab(&module, "Tools Tab");
        ribbonButton = tab->addGroup("Group")->addButton("Go");
        auto* bar = new adx::CommandBar(&module, "Bar");
        bar->addBuiltInMenu(word::ui::MenuFile);
        bar->addBuiltInMenu(word::ui::MenuHelp);
        auto* popup = bar->addPopup("&Extra");
        menuButton = popup->addButton("Toggle", "Shift+F12");
        groupButton = popup->addButton("Second", QString(), true);
    }
    static QStringList MenuTitles(word::ui::WordWindow* window)
    {
        // The texts of the menu bar's top-level actions, in menu-bar order.
        QStringList titles;
        for (QAction* a : window->menuBar()->actions())
            titles.append(a->text());
        return titles;
    }
    adx::CommandControl* ribbonButton;
    adx::CommandControl* menuButton;
    adx::CommandControl* groupButton;
};

// Versions from 12 on have a ribbon and show the tab there; older ones, and versions that do not
// parse, show the command bar in the menu bar.
struct VersionCase {
    const char* version;
    bool ribbon;
};

class CommandPlaces : public Commands, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(CommandPlaces, FollowTheVersion)
{
    app_.setVersion(GetParam().version);
    auto doc = addDocument();
    connect();
    word::ui::WordWindow* window = widgetOf(doc);
    // With a ribbon the window shows exactly the one tab; without one the ribbon is hidden and
    // empty.
    EXPECT_EQ(window->ribbon()->count(), GetParam().ribbon ? 1 : 0);
    EXPECT_EQ(!window->ribbon()->isHidden(), GetParam().ribbon);
    const QStringList builtIn{"&File", "&Edit", "&View", "&Tools", "&Help"};
    // The bar's File and Help entries use the existing built-in menus instead of adding new
    // titles, so only "&Extra" is appended, and only when there is no ribbon.
    EXPECT_EQ(MenuTitles(window), GetParam().ribbon ? builtIn : builtIn + QStringList{"&Extra"});
}

// Each case is named by its version string; "x.y" covers a version that does not parse.
INSTANTIATE_TEST_SUITE_P(All, CommandPlaces,
                         ::testing::Values(VersionCase{"9.0", false}, VersionCase{"11.0", false},
                                           VersionCase{"12.0", true}, VersionCase{"14.0", true},
                                           VersionCase{"x.y", false}),
                         testutil::NameBy(&VersionCase::version));

// A group's caption under its buttons reads as plainly as any text of the window: dark on the
// ribbon's background, not the faint colour of a disabled control.
TEST_F(Commands, RibbonGroupCaptionsAreReadable)
{
    // A ribbon version gives the window its tab, and showing the window lets grab() render the
    // caption.
    app_.setVersion("14.0");
    auto doc = addDocument();
    connect();
    word::ui::WordWindow* window = widgetOf(doc);
    window->show();
    auto* caption = window->ribbon()->findChild<QLabel*>("adxRibbonGroupCaption");
    ASSERT_NE(caption, nullptr);
    ASSERT_EQ(caption->text(), "Group");
    const QImage image = caption->grab().toImage();
    // Relative luminance of a colour: each channel is linearized (divided by 12.92 at or below
    // 0.03928, otherwise put through the 2.4 power curve) and weighted by its share of perceived
    // brightness.
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // The lightest pixel is taken as the background and the darkest as the text; black on white
    // gives (1 + 0.05) / (0 + 0.05) = 21, and the test asks for at least 7.
    double darkest = 1, background = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            darkest = std::min(darkest, luminance(image.pixelColor(x, y)));
            background = std::max(background, luminance(image.pixelColor(x, y)));
        }
    EXPECT_GE((background + 0.05) / (darkest + 0.05), 7.0);
}

TEST_F(Commands, MenuItemsFollowTheirControls)
{
    app_.setVersion("11.0");
    auto doc = addDocument();
    connect();
    // Version 11 has no ribbon, so "&Extra" is the last menu of the menu bar.
    QMenu* extra = widgetOf(doc)->menuBar()->actions().last()->menu();
    ASSERT_NE(extra, nullptr);
    const QList<QAction*> items = extra->actions();
    ASSERT_EQ(items.size(), 3);  // the group start puts a separator before "Second"
    // The shortcut is only shown in the item's text; the action has no key of its own bound.
    EXPECT_EQ(items[0]->text(), "Toggle\tShift+F12");
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_TRUE(items[0]->shortcut().isEmpty());

    int clicks = 0;
    // Only the first trigger counts: once the control is disabled, neither the menu item nor
    // click() runs the handler, and the disabled and hidden states carry over to the menu items.
    menuButton->onClick = [&] { ++clicks; };
    items[0]->trigger();
    menuButton->setEnabled(false);
    groupButton->setVisible(false);
    items[0]->trigger();
    menuButton->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_FALSE(items[2]->isVisible());
}

TEST_F(Commands, ShortcutClaimsItsKeysOnlyWhileConnected)
{
    // Without this call the module's shortcuts are ignored, as the test below shows.
    module.setHandleShortcuts(true);
    int hits = 0;
    auto* newKeys = new adx::Shortcut(&module, QKeySequence("Ctrl+N"));
    newKeys->onAction = [&] { ++hits; };
    auto* typed = new adx::Shortcut(&module, QKeySequence("Ctrl+Shift+T"));
    typed->onAction = [&] { ++hits; };
    auto doc = addDocument();
    QTextEdit* editor = widgetOf(doc)->editor();
    // Before connect() the keys do not reach the add-in.
    QTest::keyClick(editor, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(hits, 0);

    connect();
    QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(hits, 2);
    // Ctrl+N is claimed by the add-in, so File > New does not also open a second document.
    EXPECT_EQ(app_.documents().count(), 1);  // File > New's own Ctrl+N did not run as well

    // After finalize() the keys no longer reach the add-in.
    module.finalize();
    QTest::keyClick(editor, Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(hits, 2);
}

// The add-in's keys reach it wherever the focus is in a word-processor window: the editor, a pane,
// or an add-in's widget laid over the document area.
struct KeyCase {
    const char* keys;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class ShortcutKeys : public Commands, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ShortcutKeys, ReachTheAddinFromEveryPartOfTheWindow)
{
    module.setHandleShortcuts(true);
    addItem({.caption = "P"});
    int hits = 0;
    (new adx::Shortcut(&module, QKeySequence(GetParam().keys)))->onAction = [&] { ++hits; };
    auto doc = addDocument();
    connect();
    word::ui::WordWindow* window = widgetOf(doc);
    // A line edit laid over the document area; afterwards it must still be empty, so the key
    // reached the add-in instead of being typed there.
    auto* cover = new QLineEdit(window->documentArea());
    QWidget* inPane = module.panes->item(0)->currentInstance()->findChild<QLineEdit*>();
    // The casts give the initializer list one element type, QWidget*.
    for (QWidget* target : {static_cast<QWidget*>(window->editor()), inPane, static_cast<QWidget*>(cover)})
        QTest::keyClick(target, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(hits, 3);
    EXPECT_TRUE(cover->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    All, ShortcutKeys,
    ::testing::Values(KeyCase{"Shift+F12", Qt::Key_F12, Qt::ShiftModifier},
                      KeyCase{"Shift+F11", Qt::Key_F11, Qt::ShiftModifier},
                      KeyCase{"Ctrl+Alt+F12", Qt::Key_F12, Qt::ControlModifier | Qt::AltModifier},
                      KeyCase{"Ctrl+Shift+PgDown", Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier},
                      KeyCase{"Ctrl+Shift+PgUp", Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier},
                      KeyCase{"Ctrl+Shift+T", Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier},
                      KeyCase{"Ctrl+Shift+Alt+S", Qt::Key_S,
                              Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier}),
    testutil::NameBy(&KeyCase::keys));

TEST_F(Commands, ShortcutsAreIgnoredWhenTheModuleDoesNotHandleThem)
{
    int hits = 0;
    (new adx::Shortcut(&module, QKeySequence("Shift+F12")))->onAction = [&] { ++hits; };
    auto doc = addDocument();
    connect();
    QTest::keyClick(widgetOf(doc)->editor(), Qt::Key_F12, Qt::ShiftModifier);
    EXPECT_EQ(hits, 0);
}

TEST_F(Commands, ErrorNobodyHandledIsShownToTheUser)
{
    // With the module not handling errors, the exception is still recorded in module.errors and is
    // then shown exactly once as an error message with its own text.
    module.handleErrors = false;
    ribbonButton->onClick = [] { throw std::runtime_error("the ribbon broke"); };
    addDocument();
    connect();
    ribbonButton->click();
    EXPECT_EQ(module.errors, QStringList({"the ribbon broke"}));
    ASSERT_EQ(Ui().calls().size(), 1u);
    EXPECT_EQ(Ui().lastCall().text, "the ribbon broke");
    EXPECT_EQ(Ui().lastCall().icon, vcl::MsgIcon::Error);
}

}  // namespace

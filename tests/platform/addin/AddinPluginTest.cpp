// The whole road of a plug-in: registered, loaded with dlopen, its module created and connected, its
// panes made in every window, its commands and events run, and unloaded again.
#include "../wordui/WordAppFixture.h"
#include "common/ScriptedEnv.h"

#include "platform/addin/AddinLoader.h"
#include "platform/addin/AddinModule.h"
#include "platform/addin/AddinRegistry.h"
#include "platform/addin/CommandControl.h"
#include "platform/addin/PaneBars.h"
#include "platform/addin/RibbonTab.h"
#include "platform/addin/TaskPaneItem.h"
#include "platform/addin/TaskPanesManager.h"
#include "platform/addin/WordTaskPane.h"
#include "platform/word/ui/DocumentArea.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {

QStringList TakeLog()
{
    // Hands back the log lines collected so far in the application property "testAddinLog" and
    // empties it, so each call sees only what happened since the one before; SetUp calls it first
    // to drop whatever an earlier test left behind.
    const QStringList log = qApp->property("testAddinLog").toStringList();
    qApp->setProperty("testAddinLog", QStringList());
    return log;
}

// The lines of the log that start with prefix.
QStringList Only(const QStringList& log, const QString& prefix)
{
    QStringList result;
    for (const QString& line : log)
        if (line.startsWith(prefix))
            result.append(line);
    return result;
}

// Looks through every QToolButton under the window's ribbon and returns the first whose text
// matches exactly, or nullptr when none does, which the tests assert against before they click.
QToolButton* RibbonButton(word::ui::WordWindow* window, const QString& text)
{
    for (auto* button : window->ribbon()->findChildren<QToolButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Every test starts with the test add-in registered for the current user and ends with it
// unregistered, so each test begins from a registry holding just that one entry.
class AddinPlugin : public testutil::WordAppFixture {
protected:
    void SetUp() override
    {
        TakeLog();
        QString error;
        // The second argument false registers and true unregisters; an ASSERT here stops the test
        // before its body runs if registration failed, and error carries the message.
        ASSERT_TRUE(adx::RunServerRegistration(TAMBLOR_TEST_ADDIN, false, &error)) << error.toStdString();
    }
    void TearDown() override
    {
        // The steering properties are cleared before unregistering so a value set by one test
        // never reaches the add-in in the next.
        qApp->setProperty("testAddinKeepOpen", QVariant());
        qApp->setProperty("testAddinCancelPanes", QVariant());
        QString error;
        EXPECT_TRUE(adx::RunServerRegistration(TAMBLOR_TEST_ADDIN, true, &error)) << error.toStdString();
    }
    adx::TaskPanesManager* panes(adx::AddinLoader& loader)
    {
        // Takes the TaskPanesManager child of the first loaded module; value(0) gives a null
        // pointer when nothing was loaded, so callers first assert that loadRegistered() returned
        // 1.
        return loader.modules().value(0)->findChild<adx::TaskPanesManager*>();
    }
};

TEST_F(AddinPlugin, RegistrationWritesTheUsersEntryAndUnregisteringRemovesIt)
{
    // SetUp has left exactly one entry, and its fields are the ones the test add-in's own
    // registration wrote.
    const auto entries = adx::RegisteredAddins();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].className, "TestAddin.Connect");
    EXPECT_EQ(entries[0].library, QString(TAMBLOR_TEST_ADDIN));
    EXPECT_EQ(entries[0].addInName, "TestAddin");
    QString error;
    // Unregistering empties the list; registering again afterwards gives TearDown an entry to
    // remove, which it expects to succeed.
    ASSERT_TRUE(adx::RunServerRegistration(TAMBLOR_TEST_ADDIN, true, &error));
    EXPECT_TRUE(adx::RegisteredAddins().isEmpty());
    ASSERT_TRUE(adx::RunServerRegistration(TAMBLOR_TEST_ADDIN, false, &error));
}

TEST_F(AddinPlugin, RegistrationForAllUsersGoesToTheSharedFile)
{
    QString error;
    // The user's entry is removed first so the only entry left afterwards is the one written while
    // "testAddinAllUsers" is set; the property is reset at once so later registration calls run as
    // usual.
    ASSERT_TRUE(adx::RunServerRegistration(TAMBLOR_TEST_ADDIN, true, &error));
    qApp->setProperty("testAddinAllUsers", true);
    ASSERT_TRUE(adx::RunServerRegistration(TAMBLOR_TEST_ADDIN, false, &error));
    qApp->setProperty("testAddinAllUsers", QVariant());
    EXPECT_TRUE(QFile::exists(adx::AddinRegistryFile(true)));
    ASSERT_EQ(adx::RegisteredAddins().size(), 1);
    EXPECT_EQ(adx::RegisteredAddins()[0].library, QString(TAMBLOR_TEST_ADDIN));
}

TEST_F(AddinPlugin, LoadsWithItsModuleEventsInOrderAndPanesInEveryWindow)
{
    // One window exists before loading and one is opened after it, so the test covers panes made
    // for windows already open and for windows that come later.
    auto first = addDocument();
    adx::AddinLoader loader(&app_);
    ASSERT_EQ(loader.loadRegistered(), 1);
    auto second = addDocument();

    const QStringList log = TakeLog();
    EXPECT_EQ(Only(log, "module"), QStringList({"module create", "module initialize"}));
    // Six, that is three pane classes for each of the two windows, matching the three seen with
    // one window when creation is cancelled.
    EXPECT_EQ(Only(log, "before create").size(), 6);
    EXPECT_EQ(Only(log, "before create TTestLeftPane"),
              QStringList({"before create TTestLeftPane in " + first->name(),
                           "before create TTestLeftPane in " + second->name()}));
    EXPECT_EQ(Only(log, "TTestLeftPane create").size(), 2);
    // A pane's own events come in this order.
    EXPECT_EQ(Only(log, "TTestTopPane").mid(0, 4), QStringList({"TTestTopPane create", "TTestTopPane before show",
                                                                "TTestTopPane show", "TTestTopPane after show"}));
    // Each item holds one instance per window, in the order the windows were opened, and its
    // current instance is the one in the window opened last.
    for (adx::TaskPaneItem* item : panes(loader)->items()) {
        const auto instances = item->instances();
        ASSERT_EQ(instances.size(), 2) << item->settings().taskPaneClassName.toStdString();
        EXPECT_EQ(instances[0]->hostWindow(), widgetOf(first));
        EXPECT_EQ(instances[1]->hostWindow(), widgetOf(second));
        EXPECT_EQ(item->currentInstance(), instances[1]);
    }
    // These check that per-pane settings from the add-in reach the instances: item 1 starts
    // minimized and item 2 is 28 pixels high.
    EXPECT_EQ(panes(loader)->item(1)->currentInstance()->regionState(), adx::RegionState::Minimized);
    EXPECT_EQ(panes(loader)->item(2)->currentInstance()->height(), 28);

    // Unloading destroys the left pane in both windows and then finalizes the module before
    // destroying it; afterwards no WordTaskPane is left inside the window.
    loader.unloadAll();
    const QStringList end = TakeLog();
    EXPECT_EQ(Only(end, "TTestLeftPane destroy").size(), 2);
    EXPECT_EQ(Only(end, "module"), QStringList({"module finalize", "module destroy"}));
    EXPECT_TRUE(widgetOf(second)->findChildren<adx::WordTaskPane*>().isEmpty());
}

TEST_F(AddinPlugin, CancelledPaneCreationLeavesTheWindowWithoutPanes)
{
    // With this property set the three before-create events still arrive for the one window, but
    // no item ends up with an instance.
    qApp->setProperty("testAddinCancelPanes", true);
    addDocument();
    adx::AddinLoader loader(&app_);
    ASSERT_EQ(loader.loadRegistered(), 1);
    EXPECT_EQ(Only(TakeLog(), "before create").size(), 3);
    for (adx::TaskPaneItem* item : panes(loader)->items())
        EXPECT_EQ(item->currentInstance(), nullptr);
}

TEST_F(AddinPlugin, HiddenPaneComesBackFromItsBar)
{
    auto doc = addDocument();
    adx::AddinLoader loader(&app_);
    ASSERT_EQ(loader.loadRegistered(), 1);
    adx::WordTaskPane* left = panes(loader)->item(0)->currentInstance();
    ASSERT_NE(left, nullptr);

    // A hidden pane is neither reported visible nor shown as a widget; the window's CollapsedBar
    // is shown in its place, and clicking the bar brings the pane back to Normal.
    left->setRegionState(adx::RegionState::Hidden);
    EXPECT_FALSE(left->isPaneVisible());
    EXPECT_FALSE(left->isVisible());
    auto* bar = widgetOf(doc)->findChild<adx::CollapsedBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    QTest::mouseClick(bar, Qt::LeftButton);
    EXPECT_EQ(left->regionState(), adx::RegionState::Normal);
    EXPECT_TRUE(left->isVisible());
}

TEST_F(AddinPlugin, ShortcutAndRibbonClickReachTheAddin)
{
    auto doc = addDocument();
    adx::AddinLoader loader(&app_);
    ASSERT_EQ(loader.loadRegistered(), 1);
    TakeLog();

    // Shift+F12 typed in the editor and a click on the ribbon's "Ping" button must both reach the
    // add-in, in that order.
    QTest::keyClick(widgetOf(doc)->editor(), Qt::Key_F12, Qt::ShiftModifier);
    QToolButton* ping = RibbonButton(widgetOf(doc), "Ping");
    ASSERT_NE(ping, nullptr);
    ping->click();
    EXPECT_EQ(TakeLog(), QStringList({"shortcut Shift+F12", "ribbon Ping"}));
}

TEST_F(AddinPlugin, ExceptionInAHandlerIsFunnelledAsHandledAndShowsNothing)
{
    auto doc = addDocument();
    adx::AddinLoader loader(&app_);
    ASSERT_EQ(loader.loadRegistered(), 1);
    TakeLog();

    QToolButton* fail = RibbonButton(widgetOf(doc), "Fail");
    ASSERT_NE(fail, nullptr);
    fail->click();
    // The handler's exception shows up only as "error boom" in the log; the scripted UI records no
    // call, so no message reached the user, unlike the unhandled case in CommandsTest.
    EXPECT_EQ(TakeLog(), QStringList({"error boom"}));
    EXPECT_TRUE(testutil::Ui().calls().empty());
}

TEST_F(AddinPlugin, AddinCanCancelADocumentClose)
{
    auto keep = addDocument();
    auto other = addDocument();
    adx::AddinLoader loader(&app_);
    ASSERT_EQ(loader.loadRegistered(), 1);
    const QString keepName = keep->name();
    const QString otherName = other->name();
    // The property names the document the add-in refuses to let close; both closes still raise
    // "before close", but only the other document closes, and its window's pane instance goes with
    // it, leaving one.
    qApp->setProperty("testAddinKeepOpen", keepName);
    TakeLog();

    keep->close(word::DoNotSaveChanges);
    other->close(word::DoNotSaveChanges);
    EXPECT_FALSE(keep->isClosed());
    EXPECT_TRUE(other->isClosed());
    EXPECT_EQ(Only(TakeLog(), "before close"), QStringList({"before close " + keepName, "before close " + otherName}));
    EXPECT_EQ(panes(loader)->item(0)->instances().size(), 1);
}

}  // namespace

// A test add-in: three panes per window, Word events, a shortcut, a ribbon tab and a command bar. It
// writes what happens to it into the application's "testAddinLog" property (a string list) and takes
// its instructions from properties of the application:
//   testAddinCancelPanes  true: every pane creation is cancelled
//   testAddinKeepOpen     a document name whose close is cancelled
//   testAddinAllUsers     true: the add-in registers for all users
#include "platform/addin/AddinModule.h"
#include "platform/addin/AddinServer.h"
#include "platform/addin/CommandBar.h"
#include "platform/addin/CommandControl.h"
#include "platform/addin/RibbonTab.h"
#include "platform/addin/Shortcut.h"
#include "platform/addin/TaskPaneClasses.h"
#include "platform/addin/TaskPaneItem.h"
#include "platform/addin/TaskPanesManager.h"
#include "platform/addin/WordAppEvents.h"
#include "platform/addin/WordTaskPane.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/ui/WordWindow.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The log lives in a property of qApp, read whole, appended to and written back, so tests read the
// lines in the order they happened.
void Log(const QString& line)
{
    QStringList log = qApp->property("testAddinLog").toStringList();
    log.append(line);
    qApp->setProperty("testAddinLog", log);
}

// A pane with one edit box, logging its events by class name.
class TestPane : public adx::WordTaskPane {
public:
    TestPane()
    {
        // Each pane holds one QLineEdit in a vertical layout, a focusable widget inside the pane.
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLineEdit(this));
    }

protected:
    void onCreate() override { Log(name() + " create"); }
    void onBeforeShow(bool&) override { Log(name() + " before show"); }
    void onShow() override { Log(name() + " show"); }
    void onAfterShow() override { Log(name() + " after show"); }
    void onActivate() override { Log(name() + " activate"); }
    void onEnter() override { Log(name() + " enter"); }
    void onExit() override { Log(name() + " exit"); }
    void onCloseButtonClick(bool& close) override
    {
        Log(name() + " close button");
        // The close is refused and the region hidden instead, so a click on the close button hides
        // the pane rather than closing it.
        close = false;
        setRegionState(adx::RegionState::Hidden);
    }
    void onClose() override { Log(name() + " close"); }
    void onDestroy() override { Log(name() + " destroy"); }

private:
    // "?" marks a line logged by a pane that has no item.
    QString name() const { return item() ? item()->settings().taskPaneClassName : QStringLiteral("?"); }
};

// Three distinct classes, so each registers and logs under its own class name.
class TestLeftPane : public TestPane {};
class TestRightPane : public TestPane {};
class TestTopPane : public TestPane {
protected:
    void onAfterShow() override
    {
        TestPane::onAfterShow();
        // The height is set after the base logs "after show", so the log line comes first.
        setHeight(28);
    }
};

// These globals register the classes by name when the module loads; the names match
// taskPaneClassName in buildPanes.
adx::TaskPaneClassRegistration<TestLeftPane> gLeft("TTestLeftPane");
adx::TaskPaneClassRegistration<TestRightPane> gRight("TTestRightPane");
adx::TaskPaneClassRegistration<TestTopPane> gTop("TTestTopPane");

class TestAddinModule : public adx::AddinModule {
public:
    TestAddinModule()
    {
        setAddInName("TestAddin");
        setDescription("Proves the add-in loading path");
        setHandleShortcuts(true);
        // The property is read once, in the constructor, so a test must set it before the add-in
        // is created.
        setRegisterForAllUsers(qApp->property("testAddinAllUsers").toBool());
        buildPanes();
        buildEvents();
        buildCommands();
    }

protected:
    void onCreate() override { Log("module create"); }
    void onAddInInitialize() override { Log("module initialize"); }
    void onAddInFinalize() override { Log("module finalize"); }
    void onDestroy() override { Log("module destroy"); }
    void onError(adx::ErrorEventArgs& args) override
    {
        Log("error " + args.message);
        // Each reported error is logged with its message and marked handled.
        args.handled = true;
    }

private:
    void buildPanes()
    {
        auto* panes = new adx::TaskPanesManager(this);
        // Left pane: only the left position allowed, header always shown, no hidden state,
        // restorable from minimized.
        panes->addItem({.taskPaneClassName = "TTestLeftPane",
                        .caption = "Left",
                        .position = adx::PanePosition::Left,
                        .allowedPositions = {adx::PanePosition::Left},
                        .alwaysShowHeader = true,
                        .allowHiddenState = false,
                        .restoreFromMinimizedState = true});
        // Right pane starts minimized and can be restored.
        panes->addItem({.taskPaneClassName = "TTestRightPane",
                        .caption = "Right",
                        .position = adx::PanePosition::Right,
                        .alwaysShowHeader = true,
                        .defaultRegionState = adx::RegionState::Minimized,
                        .restoreFromMinimizedState = true});
        // Top pane without a splitter; TestTopPane sets its height once shown.
        panes->addItem({.taskPaneClassName = "TTestTopPane",
                        .caption = "Top",
                        .position = adx::PanePosition::Top,
                        .splitter = false});
        panes->onBeforeTaskPaneInstanceCreate = [this](adx::TaskPaneInstanceCreateArgs& args) {
            // The window's own document is already the active one when its panes are made.
            Log("before create " + args.item->settings().taskPaneClassName + " in " +
                wordApp()->activeDocument()->name());
            // The property is read on each creation, so a test can change it between windows.
            args.cancel = qApp->property("testAddinCancelPanes").toBool();
        };
    }

    void buildEvents()
    {
        auto* events = new adx::WordAppEvents(this);
        events->onDocumentBeforeClose = [](const word::DocumentPtr& doc, bool& cancel) {
            Log("before close " + doc->name());
            // Every close is logged; only the document whose name equals testAddinKeepOpen is kept
            // open.
            cancel = doc->name() == qApp->property("testAddinKeepOpen").toString();
        };
        events->onDocumentOpen = [](const word::DocumentPtr& doc) { Log("open " + doc->name()); };
        events->onQuit = [] { Log("quit"); };
    }

    void buildCommands()
    {
        // Shift+F12 is also the key shown on the popup's Ping button below.
        auto* keys = new adx::Shortcut(this, QKeySequence("Shift+F12"));
        keys->onAction = [] { Log("shortcut Shift+F12"); };

        auto* tab = new adx::RibbonTab(this, "Test");
        auto* group = tab->addGroup("Checks");
        group->addButton("Ping")->onClick = [] { Log("ribbon Ping"); };
        // Fail throws from a click handler, for the add-in's error path.
        group->addButton("Fail")->onClick = [] { throw std::runtime_error("boom"); };

        auto* bar = new adx::CommandBar(this, "Test");
        // The bar gets the built-in File, Edit, View, Tools and Help menus by id, then its own
        // popup.
        for (int id :
             {word::ui::MenuFile, word::ui::MenuEdit, word::ui::MenuView, word::ui::MenuTools, word::ui::MenuHelp})
            bar->addBuiltInMenu(id);
        auto* popup = bar->addPopup("&Test");
        popup->addButton("Ping", "Shift+F12")->onClick = [] { Log("menu Ping"); };
        popup->addButton("Off", QString(), true)->setEnabled(false);
    }
};

// The factory registers the module under a fixed class id and the name "TestAddin.Connect", making
// a new TestAddinModule on each call.
adx::AddinClassFactory gFactory(QUuid("{5b0d7a52-58c4-4c2e-9d0e-7f3a2b1c9e11}"), "TestAddin.Connect",
                                [] { return new TestAddinModule; });

}  // namespace

// Exports the factory from the plugin.
ADX_EXPORT_SERVER(gFactory)

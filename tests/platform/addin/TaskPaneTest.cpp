// Task panes in the word processor's windows: region states and their bars, showing and closing,
// moving between sides, focus events, and the before-create check.
#include "TestModule.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include "platform/addin/PaneBars.h"
#include "platform/addin/TaskPaneClasses.h"
#include "platform/addin/WordAppEvents.h"
#include "platform/word/ui/WindowList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace testutil;
using adx::PanePosition;
using adx::RegionState;

namespace {

// Searches all descendants in findChildren order and returns the first of type W whose object name
// matches, or any one when no name is given; nullptr when none is found.
template <class W>
W* ChildOf(QWidget* parent, const QString& objectName = QString())
{
    for (W* w : parent->findChildren<W*>())
        if (objectName.isEmpty() || w->objectName() == objectName)
            return w;
    return nullptr;
}

class TaskPanes : public ModuleFixture {};

// What a user's click on a pane's bar or splitter leaves behind, for the settings that govern it.
struct ClickCase {
    // Used by NameBy to name each instantiated case.
    const char* name;
    bool allowHidden;
    bool restoreFromMinimized;
    // Region state set on the pane before the click.
    RegionState before;
    bool onSplitter;  // else on the collapsed bar
    RegionState after;
    bool expanded;  // the pane itself is shown afterwards
};

// Each ClickCase runs as its own test on a fresh fixture.
class PaneClicks : public TaskPanes, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PaneClicks, LeaveTheExpectedState)
{
    const ClickCase& c = GetParam();
    addItem({.caption = "P", .allowHiddenState = c.allowHidden, .restoreFromMinimizedState = c.restoreFromMinimized});
    auto doc = addDocument();
    connect();
    adx::WordTaskPane* pane = module.panes->item(0)->currentInstance();
    ASSERT_NE(pane, nullptr);
    pane->setRegionState(c.before);
    // The two arms have different pointer types, so one is cast to QWidget* to give the
    // conditional a common type.
    QWidget* target = c.onSplitter ? static_cast<QWidget*>(ChildOf<adx::SplitterHandle>(widgetOf(doc)))
                                   : ChildOf<adx::CollapsedBar>(widgetOf(doc));
    ASSERT_NE(target, nullptr);
    // The splitter shows only in the Normal state and the collapsed bar only in Hidden or
    // Minimized, so each case clicks the one its before state shows.
    ASSERT_TRUE(target->isVisible());
    QTest::mouseClick(target, Qt::LeftButton);
    EXPECT_EQ(pane->regionState(), c.after);
    EXPECT_EQ(pane->isVisible(), c.expanded);
}

// With hiding allowed, a splitter click in Normal goes to Hidden; without it, it stays Normal. A
// bar click restores Hidden to Normal, and Minimized too when restoreFromMinimized is set;
// otherwise the pane opens but stays Minimized.
INSTANTIATE_TEST_SUITE_P(
    All, PaneClicks,
    ::testing::Values(
        ClickCase{"SplitterHidesWhenAllowed", true, false, RegionState::Normal, true, RegionState::Hidden, false},
        ClickCase{"SplitterKeepsWhenNotAllowed", false, false, RegionState::Normal, true, RegionState::Normal, true},
        ClickCase{"HiddenBarRestores", false, false, RegionState::Hidden, false, RegionState::Normal, true},
        ClickCase{"MinimizedBarRestores", true, true, RegionState::Minimized, false, RegionState::Normal, true},
        ClickCase{"MinimizedBarOpensForAWhile", true, false, RegionState::Minimized, false, RegionState::Minimized,
                  true}),
    testutil::NameBy(&ClickCase::name));

TEST_F(TaskPanes, OpenedMinimizedPaneFoldsBackWhenTheFocusLeaves)
{
    addItem({.caption = "P", .defaultRegionState = RegionState::Minimized});
    auto doc = addDocument();
    connect();
    adx::WordTaskPane* pane = module.panes->item(0)->currentInstance();
    // Focus events only reach widgets in the active window, so the document's window is made
    // active before the focus moves.
    widgetOf(doc)->activateWindow();
    QApplication::setActiveWindow(widgetOf(doc));
    pane->activatePane();
    ASSERT_TRUE(pane->isVisible());
    widgetOf(doc)->editor()->setFocus();
    // Focus moving to the editor folds the opened pane back, while its region state is still
    // Minimized.
    EXPECT_FALSE(pane->isVisible());
    EXPECT_EQ(pane->regionState(), RegionState::Minimized);
}

TEST_F(TaskPanes, HeaderButtonsMinimizeAndClose)
{
    addItem({.caption = "P", .alwaysShowHeader = true});
    auto doc = addDocument();
    connect();
    adx::WordTaskPane* pane = module.panes->item(0)->currentInstance();
    // The header buttons are found by object name, which alwaysShowHeader puts on screen.
    ChildOf<QToolButton>(widgetOf(doc), "adxMinimizeButton")->click();
    EXPECT_EQ(pane->regionState(), RegionState::Minimized);
    // A minimised pane still counts as shown: isPaneVisible is apart from the region state.
    EXPECT_TRUE(pane->isPaneVisible());

    pane->setRegionState(RegionState::Normal);
    // Cleared so that only the close-button events are compared below.
    PaneEvents().clear();
    // The close-button handler now sets close to false, so the first click leaves the pane open.
    RecordingPane::keepOpen = true;
    ChildOf<QToolButton>(widgetOf(doc), "adxCloseButton")->click();
    EXPECT_TRUE(pane->isPaneVisible());
    RecordingPane::keepOpen = false;
    ChildOf<QToolButton>(widgetOf(doc), "adxCloseButton")->click();
    EXPECT_FALSE(pane->isPaneVisible());
    // The first click logs only the button event; the second logs it and then closes the pane.
    EXPECT_EQ(PaneEvents(), QStringList({"P close button", "P close button", "P close"}));
}

TEST_F(TaskPanes, BeforeShowCanKeepAPaneHiddenUntilShownAgain)
{
    addItem({.caption = "P", .defaultRegionState = RegionState::Minimized});
    // Set before addDocument, so the show attempted as the window and its pane are made is
    // refused.
    RecordingPane::refuseShow = true;
    addDocument();
    connect();
    adx::WordTaskPane* pane = module.panes->item(0)->currentInstance();
    ASSERT_NE(pane, nullptr);
    EXPECT_FALSE(pane->isPaneVisible());
    // The before-show refusal stops the sequence: no show or after-show follows.
    EXPECT_EQ(PaneEvents(), QStringList({"P create", "P before show"}));

    RecordingPane::refuseShow = false;
    PaneEvents().clear();
    pane->showPane();
    EXPECT_TRUE(pane->isPaneVisible());
    EXPECT_EQ(pane->regionState(), RegionState::Minimized);  // showing keeps the minimised state
    EXPECT_EQ(PaneEvents(), QStringList({"P before show", "P show", "P after show"}));
}

TEST_F(TaskPanes, ShowingAHiddenPaneRestoresIt)
{
    addItem({.caption = "P"});
    addDocument();
    connect();
    adx::WordTaskPane* pane = module.panes->item(0)->currentInstance();
    pane->setRegionState(RegionState::Hidden);
    // Showing through the item lifts a Hidden pane back to Normal.
    module.panes->item(0)->showTaskPane();
    EXPECT_EQ(pane->regionState(), RegionState::Normal);
    EXPECT_TRUE(pane->isPaneVisible());
}

TEST_F(TaskPanes, MovesOnlyToAllowedSides)
{
    addItem({.caption = "P",
             .position = PanePosition::Left,
             .allowedPositions = {PanePosition::Left, PanePosition::Right}});
    auto doc = addDocument();
    connect();
    adx::WordTaskPane* pane = module.panes->item(0)->currentInstance();
    // Top is not in allowedPositions, so the move is refused and the pane stays on the left.
    EXPECT_FALSE(pane->moveTo(PanePosition::Top));
    EXPECT_EQ(pane->position(), PanePosition::Left);
    ASSERT_TRUE(pane->moveTo(PanePosition::Right));
    EXPECT_EQ(pane->position(), PanePosition::Right);
    // Lets the layout settle before the pane's geometry is read.
    QApplication::processEvents();
    // Docked on the right, the pane's left edge in window coordinates lies past the document
    // area's left edge.
    EXPECT_GT(pane->mapTo(widgetOf(doc), QPoint()).x(), widgetOf(doc)->documentArea()->x());
    // Wherever it docks, the pane's parent's parent is the window (an add-in takes its frame from there).
    EXPECT_EQ(pane->parentWidget()->parentWidget(), widgetOf(doc));
}

TEST_F(TaskPanes, FocusEnteringAndLeavingRaisesActivateEnterAndExit)
{
    addItem({.caption = "P"});
    auto doc = addDocument();
    connect();
    QApplication::setActiveWindow(widgetOf(doc));
    adx::WordTaskPane* pane = module.panes->item(0)->currentInstance();
    PaneEvents().clear();
    pane->activatePane();
    EXPECT_TRUE(pane->isActivePane());
    widgetOf(doc)->editor()->setFocus();
    EXPECT_FALSE(pane->isActivePane());
    // activatePane raises activate then enter; focus leaving for the editor raises exit.
    EXPECT_EQ(PaneEvents(), QStringList({"P activate", "P enter", "P exit"}));
}

TEST_F(TaskPanes, PanesOfAClosingWindowLeaveAtOnceAndCloseAndAreDestroyedAfterTheCurrentEvent)
{
    addItem({.caption = "A"});
    addItem({.caption = "B", .position = PanePosition::Top});
    auto first = addDocument();
    auto second = addDocument();
    connect();
    PaneEvents().clear();
    first->close(word::DoNotSaveChanges);
    // The closed window's instance leaves the item's list at once; only the second window's
    // remains and becomes current.
    EXPECT_EQ(module.panes->item(0)->instances().size(), 1);
    EXPECT_EQ(module.panes->item(0)->currentInstance()->hostWindow(), widgetOf(second));
    // Nothing is logged yet: close and destroy wait for the posted events.
    EXPECT_TRUE(PaneEvents().isEmpty());
    QCoreApplication::sendPostedEvents();
    // B's pane is torn down before A's, each with close before destroy.
    EXPECT_EQ(PaneEvents(), QStringList({"B close", "B destroy", "A close", "A destroy"}));
}

// A pane's form may close its own window's document (a project closing its working document) and
// go on with its work afterwards.
TEST_F(TaskPanes, APaneOutlivesItsWindowClosingFromInsideItsOwnEvent)
{
    addItem({.caption = "P"});
    auto doc = addDocument();
    connect();
    QPointer<adx::WordTaskPane> pane = module.panes->item(0)->currentInstance();
    QWidget* form = pane->findChild<QLineEdit*>();
    bool aliveAfterClose = false;
    // Queued, so the lambda runs as the form's own event and the close happens from inside it.
    QMetaObject::invokeMethod(
        form,
        [&] {
            doc->close(word::DoNotSaveChanges);
            // The QPointer turns null if the pane is deleted during close; it must still be there.
            aliveAfterClose = !pane.isNull();
            // The form is still used after its window closed, which needs the pane to outlive the
            // close.
            form->setEnabled(false);
        },
        Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents();  // the form's own event
    EXPECT_TRUE(aliveAfterClose);
    QCoreApplication::sendPostedEvents();  // then the pane's teardown
    EXPECT_TRUE(pane.isNull());
    // Only the last two entries are compared, since create and show events from the setup come
    // first.
    EXPECT_EQ(PaneEvents().mid(PaneEvents().size() - 2), QStringList({"P close", "P destroy"}));
}

TEST_F(TaskPanes, UnloadingTearsDownPanesOfWindowsThatJustClosed)
{
    addItem({.caption = "P"});
    auto doc = addDocument();
    connect();
    QPointer<adx::WordTaskPane> pane = module.panes->item(0)->currentInstance();
    PaneEvents().clear();
    doc->close(word::DoNotSaveChanges);
    // The pane's teardown is still pending when the module unloads, so finalize and destroy must
    // carry it out.
    module.finalize();
    module.destroy();
    EXPECT_EQ(PaneEvents(), QStringList({"P close", "P destroy"}));
    EXPECT_TRUE(pane.isNull());
}

// An add-in looks its panes up from inside the word processor's events, so the window an event is
// about must already be the framework's current one, with its panes made.
TEST_F(TaskPanes, WordEventsFindTheirWindowsPanesCurrent)
{
    adx::TaskPaneItem* item = addItem({.caption = "P"});
    auto* events = new adx::WordAppEvents(&module);
    QStringList seen;
    // Records each event with whether the item's current pane is hosted by the event's document
    // window at that moment.
    auto record = [&](const char* event, const word::DocumentPtr& doc) {
        adx::WordTaskPane* pane = item->currentInstance();
        seen.append(QString("%1 %2 %3")
                        .arg(event, doc->name(), pane && pane->hostWindow() == widgetOf(doc) ? "found" : "missed"));
    };
    events->onWindowActivate = [&](const word::DocumentPtr& doc, word::Window*) { record("activate", doc); };
    events->onDocumentOpen = [&](const word::DocumentPtr& doc) { record("open", doc); };
    // The file is saved and its document closed before connect, so opening it later makes a new
    // window and nothing of this setup is recorded.
    TestFolder folder;
    auto saved = addDocument();
    saved->saveAs(folder.file("saved.docx"));
    saved->close(word::DoNotSaveChanges);
    connect();

    auto added = addDocument();                        // a new window
    app_.documents().open(folder.file("saved.docx"));  // another new window, for a file
    added->activate();                                 // back to a window seen before
    // Closing the active window brings up the saved.docx window, which raises a further activate.
    added->close(word::DoNotSaveChanges);              // the active window goes, the other one comes up
    EXPECT_EQ(seen, QStringList({"activate Document2 found", "activate saved.docx found", "open saved.docx found",
                                 "activate Document2 found", "activate saved.docx found"}));
}

TEST_F(TaskPanes, DisablingAnItemRemovesItsPanesAndEnablingBringsThemBack)
{
    adx::TaskPaneItem* item = addItem({.caption = "P"});
    addDocument();
    addDocument();
    connect();
    // Disabling drops the panes of both windows at once.
    item->setEnabled(false);
    EXPECT_TRUE(item->instances().isEmpty());
    EXPECT_EQ(item->currentInstance(), nullptr);
    item->setEnabled(true);
    // Enabling makes them again, one for each of the two windows.
    EXPECT_EQ(item->instances().size(), 2);
}

class FailingPane : public adx::WordTaskPane {
public:
    // Construction always throws, so each attempt to make this pane fails with the exception's
    // text.
    FailingPane() { throw std::runtime_error("pane failed"); }
};
// Registered under this name so an item can name it as its class.
adx::TaskPaneClassRegistration<FailingPane> gFailingPane{"FailingPane"};

// A pane that cannot be made is reported through the error event; the window and the other items go on.
struct BrokenClassCase {
    const char* className;
    const char* error;
};

class BrokenPaneClasses : public TaskPanes, public ::testing::WithParamInterface<BrokenClassCase> {};

TEST_P(BrokenPaneClasses, AreReportedThroughTheErrorEvent)
{
    // The broken item is added first, at index 0, ahead of the working one.
    module.panes->addItem({.taskPaneClassName = GetParam().className, .caption = "X"});
    addItem({.caption = "P"});
    auto doc = addDocument();
    connect();
    // One window, so exactly one error reaches the module's onError.
    EXPECT_EQ(module.errors, QStringList({GetParam().error}));
    EXPECT_TRUE(module.panes->item(0)->instances().isEmpty());
    // The failure of item 0 does not stop item 1 from getting its pane.
    EXPECT_EQ(module.panes->item(1)->currentInstance()->hostWindow(), widgetOf(doc));
}

// An unregistered name gives the not-registered message; a throwing constructor gives the
// exception's own text.
INSTANTIATE_TEST_SUITE_P(All, BrokenPaneClasses,
                         ::testing::Values(BrokenClassCase{"NoSuchPane",
                                                           "Task pane class \"NoSuchPane\" is not registered"},
                                           BrokenClassCase{"FailingPane", "pane failed"}),
                         testutil::NameBy(&BrokenClassCase::className));

TEST_F(TaskPanes, PanesManagerErrorEventComesBeforeTheModules)
{
    addItem({.caption = "P"});
    QStringList seen;
    // Marking the error handled keeps it from reaching the module's onError.
    module.panes->onError = [&](adx::ErrorEventArgs& args) {
        seen.append(args.source);
        args.handled = true;
    };
    // The check throws on every creation; its error carries this source text.
    module.panes->onBeforeTaskPaneInstanceCreate = [](adx::TaskPaneInstanceCreateArgs&) {
        throw std::runtime_error("check failed");
    };
    addDocument();
    connect();
    EXPECT_EQ(seen, QStringList({"before task pane instance create"}));
    EXPECT_TRUE(module.errors.isEmpty());
    // A check that fails with an exception does not stop the pane from being made.
    EXPECT_NE(module.panes->item(0)->currentInstance(), nullptr);
}

}  // namespace

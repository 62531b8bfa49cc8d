// The add-in module in a word processor with windows: panes per window, the active window's panes,
// projects found across windows, the close and Save-As guards, the shortcuts and the enabled state.
#include "KestrovaWorld.h"

#include "common/CaseNames.h"
#include "common/TempRoot.h"
#include "host/PanDocMetaDataU.h"
#include "host/PanTabsU.h"
#include "host/WelcomeForm.h"
#include "host/word/MSWordSupportedDocsImporterU.h"
#include "model/ZuUserDataU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/PowerEvents.h"
#include "platform/word/Range.h"
#include "platform/word/Window.h"
#include "views/PrjTreeViewHooksU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QAction>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using testutil::KestrovaWorld;

TEST_F(KestrovaWorld, EveryWindowGetsThreePanesAndStartsOnTheWelcomePage)
{
    // Two windows, so every pane item checked below must list exactly two instances, in the order
    // the windows were added.
    auto first = addDocument();
    auto second = addDocument();
    // Items 0 to 2 are the three panes of a window; instance 0 is hosted by the first window,
    // instance 1 by the second.
    for (int i = 0; i < 3; ++i) {
        const auto panes = item(i)->instances();
        ASSERT_EQ(panes.size(), 2);
        EXPECT_EQ(panes[0]->hostWindow(), widgetOf(first));
        EXPECT_EQ(panes[1]->hostWindow(), widgetOf(second));
    }
    // Only the project manager item carries the welcome page; a failed cast or a missing welcome
    // form stops the test here.
    for (adx::WordTaskPane* pane : item(TAddInModule::PrjMgrItem)->instances()) {
        auto* left = dynamic_cast<TPanPrjMgr*>(pane);
        ASSERT_TRUE(left && left->FWelcome);
        EXPECT_FALSE(left->FWelcome->isHidden());
        EXPECT_EQ(left->caption(), "Tamblor Addin");
        // The warning strip for a too new word processor is hidden at this version, unlike the
        // 16.0 case at the end.
        EXPECT_TRUE(left->pnlWordTooNew->isHidden());
    }
    // Without a project the tab strip and the properties pane stay out of sight.
    EXPECT_FALSE(module->GetTabsPane()->isPaneVisible());
    EXPECT_FALSE(module->GetDocMetaDataPane()->isPaneVisible());
    // The active window's panes are the second window's, and stay so when asked again.
    EXPECT_EQ(module->GetPrjMgrPane(), item(0)->instances()[1]);
    first->activate();
    EXPECT_EQ(module->GetPrjMgrPane(), item(0)->instances()[0]);
}

TEST_F(KestrovaWorld, AProjectShowsItsPanesAndClosingItGoesBackToTheWelcomePage)
{
    addDocument();
    // The project opens in a window of its own that becomes active, so GetPrjMgrPane below is that
    // window's pane.
    TZuProject* project = NewProjectInNewWindow("Novel.zuprj");
    ASSERT_NE(project, nullptr);
    TPanPrjMgr* left = module->GetPrjMgrPane();
    EXPECT_TRUE(left->FWelcome->isHidden());
    EXPECT_FALSE(left->PrjMgrForm->isHidden());
    EXPECT_TRUE(module->GetTabsPane()->isPaneVisible());
    EXPECT_TRUE(module->GetDocMetaDataPane()->isPaneVisible());
    EXPECT_EQ(module->FindOpenProject(folder.file("novel.ZUPRJ")), project);  // letter case does not count

    // Closed through the operator with the active project manager's observer; the same pane must
    // then show the welcome page again and both side panes hide.
    ASSERT_TRUE(ZuApp()->ProjectOperator()->CloseProject(nullptr, ZuApp()->ActivePrjMgrForm()->GetObserver(), nullptr,
                                                         project, true, false));
    EXPECT_FALSE(left->FWelcome->isHidden());
    EXPECT_FALSE(module->GetTabsPane()->isPaneVisible());
    EXPECT_FALSE(module->GetDocMetaDataPane()->isPaneVisible());
}

TEST_F(KestrovaWorld, AProjectOpenInOneWindowIsActivatedInsteadOfOpenedTwice)
{
    // Start is kept so the activation can go back to a window without the project, and the open
    // below must find the project in another window.
    auto start = addDocument();
    TZuProject* project = NewProjectInNewWindow("Novel.zuprj");
    ASSERT_NE(project, nullptr);
    auto projectWindow = app_.activeDocument();
    start->activate();
    // Counted after switching back, so a second window opened for the same project would show as a
    // difference.
    const int windows = app_.documents().count();

    ZuApp()->OpenProject(folder.file("Novel.zuprj"));

    EXPECT_EQ(app_.documents().count(), windows);
    EXPECT_EQ(app_.activeDocument(), projectWindow);
    // The open list must hold the one project only, so no second instance was loaded.
    TZuProjectList open;
    ASSERT_TRUE(module->GetOpenProjects(open));
    EXPECT_EQ(open, TZuProjectList({project}));
}

TEST_F(KestrovaWorld, ClosingTheWorkingDocumentClosesItsProjectFirst)
{
    addDocument();
    TZuProject* project = NewProjectInNewWindow("Novel.zuprj");
    ASSERT_NE(project, nullptr);
    // The tree's focus arrives as a posted message, so the queue is drained before the log is
    // read, then cleared so only the close is seen.
    vcl::DrainPostedMessages();
    EXPECT_EQ(log, QStringList({"FocusTree"}));  // an opened project's tree takes the keys
    log.clear();
    const QString workingDoc = project->GetWorkingDocFileName();
    auto doc = app_.activeDocument();
    // The active window holds the project's working document, the one whose close is intercepted.
    ASSERT_EQ(doc->fullName(), workingDoc);

    doc->content().insertAfter("Unsaved words.");  // the project stores them; nobody is asked
    doc->close();                                  // refused for now: the project closes first
    EXPECT_FALSE(doc->isClosed());
    // Draining runs the close refused above: the log shows CloseForWord, the document is closed,
    // the project is no longer open and its file stays on disk.
    vcl::DrainPostedMessages();

    EXPECT_EQ(log, QStringList({"CloseForWord"}));
    EXPECT_TRUE(doc->isClosed());
    EXPECT_EQ(module->FindOpenProject(folder.file("Novel.zuprj")), nullptr);
    EXPECT_TRUE(QFileInfo(folder.file("Novel.zuprj")).isFile());
}

TEST_F(KestrovaWorld, AProjectClosingBehindTheActiveWindowLeavesThatWindowsPanesShown)
{
    addDocument();
    TZuProject* first = NewProjectInNewWindow("First.zuprj");
    ASSERT_NE(first, nullptr);
    auto firstDoc = app_.activeDocument();
    ASSERT_NE(NewProjectInNewWindow("Second.zuprj"), nullptr);
    // The second window's panes are taken while it is active, to check that the first project's
    // close does not hide them.
    adx::WordTaskPane* secondTabs = module->GetTabsPane();
    adx::WordTaskPane* secondProps = module->GetDocMetaDataPane();

    // As when the word processor quits: the first window's close is refused and its project closes
    // from the posted message while the second window is the active one.
    firstDoc->close();
    vcl::DrainPostedMessages();

    ASSERT_TRUE(firstDoc->isClosed());
    // A project stays active after the first one closes.
    EXPECT_NE(ZuApp()->ActiveProject(), nullptr);
    EXPECT_TRUE(secondTabs->isPaneVisible());
    EXPECT_TRUE(secondProps->isPaneVisible());
}

// An observer of the word processor's events that may refuse a close.
class CloseWatcher : public IMSWordEventObserver {
public:
    // One entry per DocumentBeforeClose call; IsActive reads as 1 for the active document, as the
    // expectation below shows.
    QStringList seen;
    bool refuse = false;
    void DocumentBeforeClose(word::Document* Doc, bool IsActive, bool& Cancel) override
    {
        seen << QStringLiteral("close %1 %2").arg(Doc->name()).arg(IsActive);
        // Cancel takes refuse as it stands, true or false.
        Cancel = refuse;
    }
    void DocumentOpen(word::Document*) override {}
    void Quit() override {}
    void WindowActivate(word::Document*, word::Window*) override {}
};

TEST_F(KestrovaWorld, ClosingAnyOtherDocumentAsksTheObserversUntilOneRefuses)
{
    addDocument();
    auto other = addDocument();
    CloseWatcher first, second;
    first.refuse = true;
    module->AddWordEventObserver(&first);
    module->AddWordEventObserver(&first);  // once only
    module->AddWordEventObserver(&second);

    // First refuses, so the close stops there: first sees it once though added twice, and second
    // is never asked.
    other->close(word::DoNotSaveChanges);
    EXPECT_FALSE(other->isClosed());
    EXPECT_EQ(first.seen, QStringList({"close " + other->name() + " 1"}));
    EXPECT_TRUE(second.seen.isEmpty());

    // With no refusal both watchers are asked and the document closes; second sees that one call.
    first.refuse = false;
    other->close(word::DoNotSaveChanges);
    EXPECT_TRUE(other->isClosed());
    EXPECT_EQ(second.seen.size(), 1);
    // The watchers live in this test's frame, so they are removed before it returns.
    module->RemoveWordEventObserver(&first);
    module->RemoveWordEventObserver(&second);
}

// One Save-As case: its test name, the word processor version set, whether the saved document is
// the working document, and whether Save As must be refused.
struct SaveAsCase {
    const char* name;
    const char* version;
    bool workingDoc;
    bool refused;
};

class SaveAsGuard : public KestrovaWorld, public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(SaveAsGuard, RefusesSaveAsOnAWorkingDocumentFromVersion11)
{
    addDocument();
    TZuProject* project = NewProjectInNewWindow("Novel.zuprj");
    ASSERT_NE(project, nullptr);
    // The version is set after the project opens, so the guard applies the version it finds at
    // save time.
    app_.setVersion(GetParam().version);
    // A document that is not the working one is a fresh window added after the project's.
    auto doc = GetParam().workingDoc ? app_.activeDocument() : addDocument();
    bool saveAsUI = true;
    bool cancel = false;
    // SaveAsUI true stands for a Save As dialog; the handler refuses by setting cancel.
    emit app_.documentBeforeSave(doc, saveAsUI, cancel);
    EXPECT_EQ(cancel, GetParam().refused);
    if (GetParam().refused) {
        // A refusal also tells the user why, through the scripted Ui.
        EXPECT_EQ(testutil::Ui().lastCall().text, GetLangStr("sCantSaveAsPrjWorkDoc"));
    }

    // Plain Save always passes, and the editor's own Save As passes while it lifts the guard.
    saveAsUI = false;
    emit app_.documentBeforeSave(doc, saveAsUI, cancel);
    EXPECT_FALSE(cancel);
    {
        // For the scope of this block the guard is lifted on the module, so even a refused case
        // passes here.
        TZuSaveAsGuardLifted lifted(*module);
        saveAsUI = true;
        emit app_.documentBeforeSave(doc, saveAsUI, cancel);
        EXPECT_FALSE(cancel);
    }
}

// 14.0 and 11.0 refuse on the working document, 10.0 does not, and another document at 14.0 is not
// refused; each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(All, SaveAsGuard,
                         ::testing::Values(SaveAsCase{"Version14WorkingDocument", "14.0", true, true},
                                           SaveAsCase{"Version11WorkingDocument", "11.0", true, true},
                                           SaveAsCase{"Version10WorkingDocument", "10.0", true, false},
                                           SaveAsCase{"Version14OtherDocument", "14.0", false, false}),
                         testutil::NameBy(&SaveAsCase::name));

TEST_F(KestrovaWorld, PageShortcutsGoToTheActiveProjectManagerOnlyWithAProject)
{
    auto start = addDocument();
    // Ctrl+Shift+PageDown in a window without a project must leave the log empty.
    QTest::keyClick(widgetOf(start), Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
    vcl::DrainPostedMessages();
    EXPECT_TRUE(log.isEmpty());

    ASSERT_NE(NewProjectInNewWindow("Novel.zuprj"), nullptr);
    vcl::DrainPostedMessages();
    log.clear();  // the opened project's tree took the focus
    auto projectDoc = app_.activeDocument();
    // Ctrl+Shift+PageDown, Ctrl+Shift+PageUp and Ctrl+Shift+Alt+S, each drained before the next so
    // the log keeps their order.
    for (auto [key, modifiers] : {std::pair{Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier},
                                  std::pair{Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier},
                                  std::pair{Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier}}) {
        QTest::keyClick(widgetOf(projectDoc), key, modifiers);
        vcl::DrainPostedMessages();
    }
    EXPECT_EQ(log, QStringList({"NextDoc", "PrevDoc", "SaveProject"}));
}

// The ribbon's buttons of a window, marked when disabled or hidden.
QStringList RibbonButtons(word::ui::WordWindow* window)
{
    QStringList buttons;
    // Each button's default action text, marked (hidden) when invisible and otherwise (off) when
    // disabled, so a hidden disabled button shows only (hidden); buttons without a default action
    // are left out.
    for (auto* button : window->ribbon()->findChildren<QToolButton*>())
        if (QAction* action = button->defaultAction())
            buttons << action->text() + (!action->isVisible() ? "(hidden)" : !action->isEnabled() ? "(off)" : "");
    return buttons;
}

TEST_F(KestrovaWorld, DisablingIsRefusedWhileTheWindowHasAProjectAndIsRememberedOtherwise)
{
    auto start = addDocument();
    ASSERT_NE(NewProjectInNewWindow("Novel.zuprj"), nullptr);
    // In the project window Enable is off and the other three on.
    EXPECT_EQ(
        RibbonButtons(widgetOf(app_.activeDocument())),
        QStringList({"Enable Tamblor(off)", "Disable Tamblor", "Toggle Left Pane", "Toggle Document Properties Pane"}));
    // Refused while the active window has a project: the module stays enabled and asks for all
    // projects to be closed first.
    module->DisableAddIn();
    EXPECT_TRUE(module->Enabled);
    EXPECT_EQ(testutil::Ui().lastCall().text, GetLangStr("sCloseAllPrjsFirst"));

    // From the window without a project the same call goes through.
    start->activate();
    module->DisableAddIn();
    EXPECT_FALSE(module->Enabled);
    EXPECT_EQ(RibbonButtons(widgetOf(start)),
              QStringList({"Enable Tamblor", "Disable Tamblor(off)", "Toggle Left Pane(hidden)",
                           "Toggle Document Properties Pane(hidden)"}));
    // Read with a default of true, so only a stored false passes; the read after enabling uses
    // false for the same reason.
    EXPECT_FALSE(ZuApp()->UserData().GetOptionBool("ZUAddinEnabled", true));
    auto later = addDocument();
    EXPECT_EQ(module->GetPrjMgrPane(), nullptr);  // no panes for new windows while off

    module->EnableAddIn();
    EXPECT_TRUE(module->Enabled);
    EXPECT_TRUE(ZuApp()->UserData().GetOptionBool("ZUAddinEnabled", false));
    // The Ui call count is taken so the second enable can be shown to add none.
    const int calls = int(testutil::Ui().calls().size());
    module->EnableAddIn();  // already on: nothing, not even a message
    EXPECT_EQ(int(testutil::Ui().calls().size()), calls);
}

TEST_F(KestrovaWorld, TheTaskbarOptionIsSwitchedOnOnceExceptOnVersion9)
{
    // The option starts off; a 9.0 window leaves it off, and a 14.0 window then switches it on.
    app_.setShowWindowsInTaskbar(false);
    app_.setVersion("9.0");
    addDocument();
    EXPECT_FALSE(app_.showWindowsInTaskbar());
    app_.setVersion("14.0");
    addDocument();
    EXPECT_TRUE(app_.showWindowsInTaskbar());
    EXPECT_TRUE(module->Enabled);
}

TEST_F(KestrovaWorld, TheCloseButtonCollapsesTheLeftPaneWithAHintHowToRestoreIt)
{
    addDocument();
    TPanPrjMgr* left = module->GetPrjMgrPane();
    vcl::PostMessage(left, vcl::WM_USER + 1);  // what the close button leaves behind
    vcl::DrainPostedMessages();
    // The pane collapses to Hidden and a balloon tells how to restore it.
    EXPECT_EQ(left->regionState(), adx::RegionState::Hidden);
    const vcl::UiCall& hint = testutil::Ui().lastCall();
    EXPECT_EQ(hint.kind, vcl::UiCall::ShowBalloon);
    EXPECT_EQ(hint.text, GetLangStr("hintRestoreWelcomePane"));

    // Ctrl+Alt+F12 brings it back; without a project the other two stay hidden.
    module->ToggleAllTaskPanes();
    EXPECT_EQ(left->regionState(), adx::RegionState::Normal);
    EXPECT_FALSE(module->GetTabsPane()->isPaneVisible());
}

TEST_F(KestrovaWorld, ASuspendClosesEveryProjectDatabaseAndTheResumeOpensThemAgain)
{
    addDocument();
    TZuProject* project = NewProjectInNewWindow("Novel.zuprj");
    ASSERT_NE(project, nullptr);
    // The power event source is found as a child of the module, so the test drives suspend and
    // resume itself.
    auto* power = module->findChild<vcl::PowerEvents*>();
    ASSERT_NE(power, nullptr);
    power->notifySuspend();
    EXPECT_FALSE(project->Db->Connected());
    power->notifyResume();
    EXPECT_TRUE(project->Db->Connected());
}

TEST_F(KestrovaWorld, TheImportLinkFollowsOpenedDocumentsAndGoesWithARefresh)
{
    auto start = addDocument();
    TfrmWelcome* welcome = module->GetPrjMgrPane()->FWelcome;
    ASSERT_FALSE(welcome->ImportLinkShown());
    // The height is taken with the link hidden; showing it adds 40 to the general panel, and a
    // refresh takes both back.
    const int collapsed = welcome->pnlGeneral->height();
    emit app_.documentOpen(start);  // as when Word opens a file in this window
    EXPECT_TRUE(welcome->ImportLinkShown());
    EXPECT_EQ(welcome->pnlGeneral->height(), collapsed + 40);
    welcome->RefreshStartPage();
    EXPECT_FALSE(welcome->ImportLinkShown());
    EXPECT_EQ(welcome->pnlGeneral->height(), collapsed);
}

// The welcome page's import and the project tree's export and clipboard reach the real importer, file types and
// finish dialog.
TEST_F(KestrovaWorld, TheImporterAndTheFileTypesAreInstalled)
{
    EXPECT_TRUE(ZuApp()->Hooks.ImportWordFile.Registered());
    // The importer class is compared by address with the Word importer's class object.
    EXPECT_EQ(GetDocImporterClassList().FindImporterClass("Chapter.docx", true), &TMSWordSupportedDocsImporter::Class);
    // The filter is in pipe-separated pairs, description then pattern, and begins with the docx
    // entry.
    EXPECT_TRUE(TreeViewHooks().GetSaveFilter().startsWith("MS Word 2007-2010 Document (*.docx)|*.docx|"));
    EXPECT_TRUE(TreeViewHooks().ConvertFile.Registered());
    EXPECT_TRUE(TreeViewHooks().CopyToClipboard.Registered());
    EXPECT_TRUE(TreeViewHooks().Paste.Registered());
    EXPECT_TRUE(TreeViewHooks().ShowFinishExportDlg.Registered());
}

TEST_F(KestrovaWorld, AWordNewerThanTestedShowsTheWarningStripAndSaysSoWhenAProjectLoads)
{
    // 16.0 shows the strip and 15.0 does not, checked on a new window for each.
    app_.setVersion("16.0");
    addDocument();
    TPanPrjMgr* left = module->GetPrjMgrPane();
    EXPECT_FALSE(left->pnlWordTooNew->isHidden());
    // The message is shown even with no project passed.
    left->AfterProjectLoaded(nullptr);
    EXPECT_EQ(testutil::Ui().lastCall().text,
              "Sorry but Tamblor is not tested with this version of the word processor!");

    app_.setVersion("15.0");
    addDocument();
    EXPECT_TRUE(module->GetPrjMgrPane()->pnlWordTooNew->isHidden());
}

}  // namespace

namespace {

// The window's Help menu action whose text matches exactly, ampersand included; nullptr when none
// does, and the callers trigger the result without a check.
QAction* HelpItem(word::ui::WordWindow* window, const QString& text)
{
    for (QAction* action : window->builtInMenu(word::ui::MenuHelp)->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

QStringList HelpItems(word::ui::WordWindow* window)
{
    // Separators show as "-" so the menu's order can be compared as one list.
    QStringList items;
    for (QAction* action : window->builtInMenu(word::ui::MenuHelp)->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return items;
}

// Help of every window, with a ribbon or a command bar: the manual opens as a project in a window of its
// own (a missing one is reported with its path), About shows the about box.
TEST_F(KestrovaWorld, TheHelpMenuOpensTheUserManualAndTheAboutBox)
{
    // The manual is looked for under these special folders; the expected message names it in the
    // documents folder.
    testutil::Shell().setSpecialFolder(vcl::sfCommonAppData, folder.file("shared"));
    testutil::Shell().setSpecialFolder(vcl::sfDocuments, folder.path());
    auto start = addDocument();
    // A second window under 11.0, so both windows are checked for the same Help items.
    app_.setVersion("11.0");
    auto old = addDocument();
    for (const auto& doc : {start, old})
        EXPECT_EQ(HelpItems(widgetOf(doc)), QStringList({"User &Manual", "-", "&About Tamblor..."}));

    HelpItem(widgetOf(start), "User &Manual")->trigger();
    EXPECT_EQ(testutil::Ui().lastCall().text, "Missing User Manual \"" + folder.file("Tamblor Manual.zuprj") + "\"");

    // Making and closing a project of the manual's name leaves its file in the documents folder
    // for the next trigger.
    TZuProject* manual = NewProjectInNewWindow("Tamblor Manual.zuprj");
    ASSERT_NE(manual, nullptr);
    ASSERT_TRUE(ZuApp()->ProjectOperator()->CloseProject(nullptr, ZuApp()->ActivePrjMgrForm()->GetObserver(), nullptr,
                                                         manual, true, false));
    start->activate();
    const int windows = app_.documents().count();
    // Now the manual opens as a project in one more window and becomes the active project.
    HelpItem(widgetOf(start), "User &Manual")->trigger();
    ASSERT_NE(ZuApp()->ActiveProject(), nullptr);
    EXPECT_EQ(QFileInfo(ZuApp()->ActiveProject()->FileName).fileName(), "Tamblor Manual.zuprj");
    EXPECT_EQ(app_.documents().count(), windows + 1);

    // The about box is modal, so an OK is queued first; it is used up, leaving no answer queued at
    // the end.
    testutil::Ui().answer(vcl::mrOk);
    HelpItem(widgetOf(old), "&About Tamblor...")->trigger();
    EXPECT_EQ(testutil::Ui().lastCall().kind, vcl::UiCall::Modal);
    EXPECT_EQ(testutil::Ui().lastCall().text, "frmAbout");
}

class AddInStart : public testutil::WordAppFixture {
protected:
    // The folder under which the temporary root is moved.
    testutil::TestFolder folder;
};

// A killed session left its folder of temporary files: the add-in's start returns with the folder
// still there (the window never waits for its removal), and it goes while the program runs.
TEST_F(AddInStart, DoesNotWaitForTheRemovalOfWhatAKilledSessionLeft)
{
    const QString root = folder.file("tmp");
    const QString dead = root + "/tamblor-99999990";  // above the kernel's largest process id
    ASSERT_TRUE(QDir().mkpath(dead));
    // A lock file and a document make the leftover look like a session's folder rather than an
    // empty one.
    for (const QString& name : {QStringLiteral(".lock"), QStringLiteral("chapter.docx")}) {
        QFile file(dead + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // TMPDIR is moved before the module starts, and as temp is declared before module it is
    // restored only after module is gone.
    const testutil::TempRootForTest temp(root);
    TAddInModule module;
    module.create();
    // The file is still there right after create, so the start returned without removing the
    // folder.
    EXPECT_TRUE(QFileInfo::exists(dead + "/chapter.docx"));
    // The removal must finish within 20 s while qWaitFor runs the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo::exists(dead); }, 20000));
    module.destroy();
}

}  // namespace

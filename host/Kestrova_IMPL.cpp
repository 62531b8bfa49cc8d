// The add-in module's life cycle, its enabled state, its commands and shortcuts, its observers and
// its answers as a project observer. The panes and lookups (Kestrova_IMPLPanes.cpp) and the word
// processor's events (Kestrova_IMPLEvents.cpp) have units of their own.
#include "host/Kestrova_IMPL.h"
#include "host/PaneFocusU.h"

#include "host/GlobalModule.h"
#include "host/ImagesModule.h"
#include "host/KestrovaPartsU.h"
#include "host/MenuOwnerDrawModule.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "host/word/RecoveredTextU.h"
#include "host/word/WordHelperU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuUserDataU.h"
#include "model/util/OstrelUtils.h"
#include "model/util/SqliteDb.h"
#include "model/util/ZuProcessTempU.h"
#include "platform/addin/BuiltInMenuItems.h"
#include "platform/addin/CommandBar.h"
#include "platform/addin/CommandControl.h"
#include "platform/addin/RibbonTab.h"
#include "platform/addin/Shortcut.h"
#include "platform/addin/TaskPanesManager.h"
#include "platform/addin/WordAppEvents.h"
#include "platform/vcl/PowerEvents.h"
#include "platform/word/ui/WordWindow.h"

#include <QTimer>

#include <sqlite3.h>

// Points at the module only between onAddInInitialize and onAddInFinalize; other units can reach
// the module through it only during that span.
TAddInModule* AddInModule = nullptr;

namespace {

// Key of the user option that stores whether the add-in is enabled. onAddInInitialize reads it,
// and EnableAddIn and DisableAddIn write it.
const QString kEnabledOption = QStringLiteral("ZUAddinEnabled");
// Shared by the extra shortcut and the View menu item's shortcut text, so that both show the same
// keys.
const char* const kToggleAllPanesKeys = "Ctrl+Shift+F12";

}  // namespace

TAddInModule::TAddInModule()
{
    setObjectName(QStringLiteral("AddInModule"));
    setAddInName(QStringLiteral("CoKestrova"));
    setDescription(QStringLiteral("Tamblor for Word- Turn Word into an all-in-one writing software"));
    setRegisterForAllUsers(true);
    setHandleShortcuts(true);
    // Panes, events, shortcuts and commands are built in the constructor. UpdateAddinControls,
    // which onAddInInitialize calls, therefore finds menuItems_, ribbonButtons_, viewAllPanes_ and
    // helpItems_ already filled.
    BuildPanes();
    BuildEvents();
    BuildShortcuts();
    BuildCommands();
    auto* power = new vcl::PowerEvents(this);
    // Each power handler runs through guarded, labelled with the event's name. SystemSuspending
    // saves and closes all databases, and SystemResumed reopens them.
    connect(power, &vcl::PowerEvents::suspending, this, [this] { guarded("suspend", [this] { SystemSuspending(); }); });
    connect(power, &vcl::PowerEvents::resumed, this, [this] { guarded("resume", [this] { SystemResumed(); }); });
}

TAddInModule::~TAddInModule()
{
    // Compares before clearing, so destroying a module that is not the current one leaves the
    // global pointer alone.
    if (AddInModule == this)
        AddInModule = nullptr;
}

// --- life cycle -------------------------------------------------------------------------------------

void TAddInModule::onCreate()
{
    // SQLite is initialised before anything opens a database; the codes not accepted below throw
    // sqlite::Error with SQLite's text for that code.
    const int rc = sqlite3_initialize();
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw sqlite::Error(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    // The images module is made first, because the global data module is created after it.
    // dmGlobal_ is parented to this module and deleted explicitly in onDestroy.
    dmImages();
    dmGlobal_ = new TdmGlobal(this);
    dmMenuOwnerDraw();
    // The observer list is cleared at both create and destroy, so it holds only the observers
    // added during this life.
    WordEventObservers.clear();
    Enabled = true;
    // What killed sessions left in the temporary folder goes at the next start, beside it: once the
    // event loop runs, on a thread of its own, so that the window never waits for the removal.
    tempSweep_ = std::make_unique<TDeadProcessTempSweep>();
    // A zero-delay singleShot runs once the event loop turns. With this as context, the call is
    // dropped if the module is gone, and the null check covers onDestroy having reset the sweep
    // first.
    QTimer::singleShot(0, this, [this] {
        if (tempSweep_)
            tempSweep_->Start();
    });
}

void TAddInModule::onAddInInitialize()
{
    AddInModule = this;
    ZuApp()->SetAddInHost(this);
    // Forms, pane forms and hooks of the views, each registered from its own unit.
    RunPartRegistrations();
    RegisterRecoveredText();
    // Defaults to enabled when the option was never stored.
    Enabled = ZuApp()->UserData().GetOptionBool(kEnabledOption, true);
    // Runs after Enabled is read, so the menu and ribbon controls show the stored state.
    UpdateAddinControls();
}

void TAddInModule::onAddInFinalize()
{
    UnregisterRecoveredText();
    // Clears the host only while it is still this module, so another module's registration is not
    // undone.
    if (ZuApp()->AddInHost() == this)
        ZuApp()->SetAddInHost(nullptr);
    AddInModule = nullptr;
}

void TAddInModule::onDestroy()
{
    tempSweep_.reset();  // stops the removal where it is; the next start takes the rest
    // Nulling the pointer after the delete lets ShowAbout see that the global module is gone.
    delete dmGlobal_;
    dmGlobal_ = nullptr;
    WordEventObservers.clear();
    // Shutting SQLite down under an open connection would pull the engine from under it.
    ZuApp()->ReleaseUserData();
    // With a connection still open, the shutdown is skipped for this run.
    if (sqlite::Database::OpenConnections() == 0)
        sqlite3_shutdown();
}

// Sets handled on every error the platform passes in, whatever its kind.
void TAddInModule::onError(adx::ErrorEventArgs& args) { args.handled = true; }

// --- components -------------------------------------------------------------------------------------

void TAddInModule::BuildShortcuts()
{
    // make creates a shortcut that calls the given member function and returns it, so that the
    // caller can keep it in a field.
    const auto make = [this](const char* keys, void (TAddInModule::*action)()) {
        auto* shortcut = new adx::Shortcut(this, QKeySequence(QString::fromLatin1(keys)));
        shortcut->onAction = [this, action] { (this->*action)(); };
        return shortcut;
    };
    adxShortcutTogglePrjMgr = make("Shift+F12", &TAddInModule::TogglePrjMgrPane);
    adxShortcutToggleMetaDataPane = make("Shift+F11", &TAddInModule::ToggleDocMetaDataPane);
    adxShortcutToggleAllTaskPanes = make("Ctrl+Alt+F12", &TAddInModule::ToggleAllTaskPanes);
    // The X server takes Ctrl+Alt with a function key (it switches terminals): this one arrives.
    make(kToggleAllPanesKeys, &TAddInModule::ToggleAllTaskPanes);
    adxShortcutNextDoc = make("Ctrl+Shift+PgDown", &TAddInModule::NextDocShortcut);
    adxShortcutPrevDoc = make("Ctrl+Shift+PgUp", &TAddInModule::PrevDocShortcut);
    adxShortcutNewTab = make("Ctrl+Shift+T", &TAddInModule::NewTabShortcut);
    adxShortcutSavePrj = make("Ctrl+Shift+Alt+S", &TAddInModule::SavePrjShortcut);
    // Keys between the parts of a project window (Shift+Tab arrives as Backtab).
    const auto keys = [this](const char* keys, std::function<void()> run) {
        (new adx::Shortcut(this, QKeySequence(QString::fromLatin1(keys))))->onAction = std::move(run);
    };
    keys("F6", [this] { CyclePaneFocus(*this, true); });
    keys("Shift+F6", [this] { CyclePaneFocus(*this, false); });
    keys("Ctrl+Tab", [this] { SwitchTab(*this, true); });
    keys("Ctrl+Shift+Tab", [this] { SwitchTab(*this, false); });
    // The reverse tab switch is bound under both sequences, so it works whether Shift+Tab arrives
    // as Tab or as Backtab.
    keys("Ctrl+Shift+Backtab", [this] { SwitchTab(*this, false); });
}

void TAddInModule::BuildCommands()
{
    auto* bar = new adx::CommandBar(this, QStringLiteral("Tamblor"));
    for (int id : {word::ui::MenuFile, word::ui::MenuEdit, word::ui::MenuView, word::ui::MenuTools, word::ui::MenuHelp})
        bar->addBuiltInMenu(id);
    adx::CommandBarPopup* popup = bar->addPopup(QStringLiteral("&Tamblor"));
    // The order of menuItems_ is fixed: 0 toggle left, 1 toggle properties, 2 enable, 3 disable.
    // Both bind and UpdateAddinControls index by it.
    menuItems_ = {popup->addButton(QStringLiteral("Toggle &Left Pane"), QStringLiteral("Shift+F12")),
                  popup->addButton(QStringLiteral("Toggle Document &Properties Pane"), QStringLiteral("Shift+F11")),
                  popup->addButton(QStringLiteral("&Enable Tamblor Add-in"), QString(), true),
                  popup->addButton(QStringLiteral("&Disable Tamblor Add-in"))};

    auto* tab = new adx::RibbonTab(this, QStringLiteral("Tamblor"));
    adx::RibbonGroup* state = tab->addGroup();
    adx::RibbonGroup* panes = tab->addGroup(QStringLiteral("Panes"));
    // ribbonButtons_ puts enable and disable first (0, 1) and the pane toggles after them (2, 3),
    // the reverse of menuItems_. UpdateAddinControls swaps the indices to match.
    ribbonButtons_ = {state->addButton(QStringLiteral("Enable Tamblor")),
                      state->addButton(QStringLiteral("Disable Tamblor")),
                      panes->addButton(QStringLiteral("Toggle Left Pane")),
                      panes->addButton(QStringLiteral("Toggle Document Properties Pane"))};
    // The icon names pair by index with ribbonButtons_, so the loop's count of 4 must match both
    // arrays.
    const char* icons[] = {"system-run", "process-stop", "sidebar-show", "document-properties"};
    for (int i = 0; i < 4; ++i)
        ribbonButtons_[i]->setIconName(QString::fromLatin1(icons[i]));

    auto* view = new adx::BuiltInMenuItems(this, word::ui::MenuView);
    // The item shows kToggleAllPanesKeys, the Ctrl+Shift+F12 sequence that actually arrives,
    // instead of Ctrl+Alt+F12.
    viewAllPanes_ = view->items()->addButton(QStringLiteral("Hide Or Show &All Panes"),
                                             QString::fromLatin1(kToggleAllPanesKeys), true);

    auto* help = new adx::BuiltInMenuItems(this, word::ui::MenuHelp);
    helpItems_ = {help->items()->addButton(QStringLiteral("User &Manual")),
                  help->items()->addButton(QStringLiteral("&About Tamblor..."), QString(), true)};

    // bind attaches one member function to a control's click; a second bind on the same control
    // would replace the first.
    const auto bind = [this](adx::CommandControl* control, void (TAddInModule::*action)()) {
        control->onClick = [this, action] { (this->*action)(); };
    };
    bind(menuItems_[0], &TAddInModule::TogglePrjMgrPane);
    bind(menuItems_[1], &TAddInModule::ToggleDocMetaDataPane);
    bind(menuItems_[2], &TAddInModule::EnableAddIn);
    bind(menuItems_[3], &TAddInModule::DisableAddIn);
    bind(ribbonButtons_[0], &TAddInModule::EnableAddIn);
    bind(ribbonButtons_[1], &TAddInModule::DisableAddIn);
    bind(ribbonButtons_[2], &TAddInModule::TogglePrjMgrPane);
    bind(ribbonButtons_[3], &TAddInModule::ToggleDocMetaDataPane);
    bind(viewAllPanes_, &TAddInModule::ToggleAllTaskPanes);
    bind(helpItems_[0], &TAddInModule::OpenUserManual);
    bind(helpItems_[1], &TAddInModule::ShowAbout);
}

// A missing manual is told to the writer, not only to the module's error funnel.
void TAddInModule::OpenUserManual()
{
    ZuRunGuarded(nullptr, QStringLiteral("User Manual"), [] { ZuApp()->OpenUserManual(); });
}

void TAddInModule::ShowAbout()
{
    // After onDestroy deletes the global module, dmGlobal_ is null and the about action is
    // skipped.
    if (dmGlobal_)
        dmGlobal_->actAbout->trigger();
}

void TAddInModule::UpdateAddinControls()
{
    // Every window shows either the ribbon or the command bar; both are kept in step.
    const bool hasProject = Enabled && ZuApp()->ActiveProject() != nullptr;
    for (const QList<adx::CommandControl*>* controls : {&menuItems_, &ribbonButtons_}) {
        // The two lists order their controls differently, so each role's index depends on which
        // list is being walked.
        const bool isMenu = controls == &menuItems_;
        adx::CommandControl* toggleLeft = (*controls)[isMenu ? 0 : 2];
        adx::CommandControl* toggleRight = (*controls)[isMenu ? 1 : 3];
        adx::CommandControl* enable = (*controls)[isMenu ? 2 : 0];
        adx::CommandControl* disable = (*controls)[isMenu ? 3 : 1];
        toggleLeft->setVisible(Enabled);
        toggleRight->setVisible(hasProject);
        // Enable is usable only while disabled and disable only while enabled, so exactly one of
        // the pair is greyed.
        enable->setEnabled(!Enabled);
        disable->setEnabled(Enabled);
    }
    viewAllPanes_->setVisible(Enabled);
    // A project opens only while the add-in is enabled.
    helpItems_[0]->setEnabled(Enabled);
}

// --- enabled state ----------------------------------------------------------------------------------

void TAddInModule::EnableAddIn()
{
    // Returns early when already enabled, so the option, panes and message are not repeated.
    if (Enabled)
        return;
    Enabled = true;
    ZuApp()->UserData().SetOptionBool(kEnabledOption, true);
    UpdateAddinControls();
    SetAllPanesShown(true);
    KzHelper.ShowInfo(GetLangStr(QStringLiteral("sZUEnabled")));
}

void TAddInModule::DisableAddIn()
{
    // Disabling is refused while a project is active. Only the sCloseAllPrjsFirst message is
    // shown, and the state, option and controls stay as they are.
    if (ZuApp()->ActiveProject()) {
        KzHelper.ShowInfo(GetLangStr(QStringLiteral("sCloseAllPrjsFirst")));
        return;
    }
    Enabled = false;
    // The stored option carries the disabled state across restarts, because onAddInInitialize
    // reads it.
    ZuApp()->UserData().SetOptionBool(kEnabledOption, false);
    UpdateAddinControls();
    SetAllPanesShown(false);
    KzHelper.ShowInfo(GetLangStr(QStringLiteral("sZUDisabled")));
}

// --- observers --------------------------------------------------------------------------------------

void TAddInModule::AddWordEventObserver(IMSWordEventObserver* Observer)
{
    // Null and duplicate observers are ignored, so each observer is in the list at most once.
    if (Observer && !WordEventObservers.contains(Observer))
        WordEventObservers.append(Observer);
}

void TAddInModule::RemoveWordEventObserver(IMSWordEventObserver* Observer)
{
    // removeAll drops every copy of the observer, and a null pointer is ignored.
    if (Observer)
        WordEventObservers.removeAll(Observer);
}

void TAddInModule::AfterProjectLoaded(TZuProject*)
{
    // Loading and creating a project take the same steps: show the project panes, refresh the
    // controls so the properties toggle appears, then move focus to the tree.
    ShowProjectPanes();
    UpdateAddinControls();
    FocusTreeAfterOpen(*this);
}

void TAddInModule::AfterProjectCreated(TZuProject*)
{
    ShowProjectPanes();
    UpdateAddinControls();
    FocusTreeAfterOpen(*this);
}

void TAddInModule::AfterProjectClosed(TZuProject* Project, bool Reopening)
{
    // When the project is closed only to be reopened, its panes are kept, since AfterProjectLoaded
    // shows them again.
    if (!Reopening)
        HideProjectPanes(Project);
}

// --- power ------------------------------------------------------------------------------------------

void TAddInModule::SystemSuspending() { ZuApp()->ProjectOperator()->SaveAndCloseAllDbs(); }

void TAddInModule::SystemResumed() { ZuApp()->ProjectOperator()->ReopenAllDbs(); }

// The add-in module's panes of the active window, their display, the window's frame, and the
// lookups over the projects open in every window.
#include "host/AdxPaneInstancMgrU.h"
#include "host/Kestrova_IMPL.h"
#include "host/PaneFocusU.h"
#include "host/PanDocMetaDataU.h"
#include "host/PanPrjMgrU.h"
#include "host/PanTabsU.h"
#include "host/PaneFormsU.h"
#include "host/WordEditorCoverForm.h"
#include "host/ZuAppU.h"
#include "host/word/WordHelperU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/addin/TaskPaneItem.h"
#include "platform/addin/TaskPanesManager.h"
#include "platform/vcl/Messages.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/OleError.h"
#include "platform/word/Window.h"
#include "platform/word/WordConstants.h"
#include "platform/word/ui/WordWindow.h"

#include <QApplication>
#include <QFileInfo>

namespace {

// File names are compared ignoring case only: no separators, relative parts or links are resolved.
bool SameFile(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

// Items are added in the order of the enum, so PanesMgr->item(PrjMgrItem), item(DocMetaDataItem)
// and item(TabsItem) and the getter and setter tables in ActivePane depend on this order. None of
// the three allows a hidden state.
void TAddInModule::BuildPanes()
{
    using adx::PanePosition;
    PanesMgr = new adx::TaskPanesManager(this);
    PanesMgr->addItem({.taskPaneClassName = QStringLiteral("TPanPrjMgr"),
                       .caption = QStringLiteral("Project Manager"),
                       .position = PanePosition::Left,
                       .allowedPositions = {PanePosition::Left},
                       .alwaysShowHeader = true,
                       .allowHiddenState = false,
                       .restoreFromMinimizedState = true,
                       .useOfficeThemeForBackground = true,
                       .size = 260});
    PanesMgr->addItem({.taskPaneClassName = QStringLiteral("TPanDocMetaData"),
                       .caption = QStringLiteral("Document Properties"),
                       .position = PanePosition::Right,
                       .allowedPositions = {PanePosition::Right},
                       .alwaysShowHeader = true,
                       .allowHiddenState = false,
                       .defaultRegionState = adx::RegionState::Minimized,
                       .restoreFromMinimizedState = true,
                       .useOfficeThemeForBackground = true,
                       .size = 260});
    PanesMgr->addItem({.taskPaneClassName = QStringLiteral("TPanTabs"),
                       .caption = QStringLiteral("PanTabs"),
                       .position = PanePosition::Top,
                       .allowedPositions = {PanePosition::Top},
                       .allowHiddenState = false,
                       .useOfficeThemeForBackground = true,
                       .splitter = false});
    PanesMgr->onBeforeTaskPaneInstanceCreate = [this](adx::TaskPaneInstanceCreateArgs& args) {
        PanesMgrADXBeforeTaskPaneInstanceCreate(args);
    };
    // Every error from the pane manager is marked handled, so none goes further.
    PanesMgr->onError = [](adx::ErrorEventArgs& args) { args.handled = true; };
}

// --- the pane creation check ------------------------------------------------------------------------

void TAddInModule::PanesMgrADXBeforeTaskPaneInstanceCreate(adx::TaskPaneInstanceCreateArgs& Args)
{
    // Each pane creation re-checks the settings; once Enabled is false, every later creation is
    // cancelled.
    CheckWordSettings();
    if (!Enabled)
        Args.cancel = true;
}

void TAddInModule::CheckWordSettings()
{
    // After the add-in is off, the settings are not checked again until Enabled is set true from
    // elsewhere.
    if (!Enabled)
        return;
    // Enabled takes the result, and the controls are updated only when this turns it off.
    Enabled = EnsureShowWindowsInTaskbar();
    if (!Enabled)
        UpdateAddinControls();
}

bool TAddInModule::EnsureShowWindowsInTaskbar()
{
    // Without an accessible active document the check fails, and the add-in turns itself off.
    if (!HasActiveDocument())
        return false;
    word::Application& app = *wordApp();
    // Versions IsWord2000 accepts skip the taskbar setting entirely.
    if (TWordHelper::IsWord2000(app))
        return true;
    if (!app.showWindowsInTaskbar()) {
        app.setShowWindowsInTaskbar(true);
        ZuApp()->ShowInfoAlert(GetLangStr(QStringLiteral("sWordAppShowWindowsInTaskbarSetToTrue")));
    }
    // The setting is read back, so a set that did not take still leaves the add-in disabled.
    return app.showWindowsInTaskbar();
}

// --- panes of the active window ---------------------------------------------------------------------

adx::WordTaskPane* TAddInModule::ActivePane(int Item)
{
    using Getter = adx::WordTaskPane* (TAdxPaneInstancMgr::*)(const word::DocumentPtr&);
    using Setter = void (TAdxPaneInstancMgr::*)(const word::DocumentPtr&, adx::WordTaskPane*);
    // The tables are indexed by Item, so Item must be 0, 1 or 2 in the order of the enum.
    static const Getter getters[] = {&TAdxPaneInstancMgr::GetPrjMgrPane, &TAdxPaneInstancMgr::GetDocMetaDataPane,
                                     &TAdxPaneInstancMgr::GetTabsPane};
    static const Setter setters[] = {&TAdxPaneInstancMgr::SetPrjMgrPane, &TAdxPaneInstancMgr::SetDocMetaDataPane,
                                     &TAdxPaneInstancMgr::SetTabsPane};
    const bool hasDoc = HasActiveDocument();
    // With no accessible document, only the project manager pane is sought.
    if (!hasDoc && Item != PrjMgrItem)
        return nullptr;
    const word::DocumentPtr doc = hasDoc ? wordApp()->activeDocument() : nullptr;
    // A pane already stored for the active document wins, so later calls for that document keep
    // returning the same pane.
    if (doc)
        if (adx::WordTaskPane* stored = (PaneInstanceMgr()->*getters[Item])(doc))
            return stored;
    adx::TaskPaneItem* item = PanesMgr->item(Item);
    // A missing or disabled item gives nullptr; otherwise its current instance is taken and stored
    // for the document, except when there is no document.
    adx::WordTaskPane* current = item && item->isEnabled() ? item->currentInstance() : nullptr;
    if (current && doc)
        (PaneInstanceMgr()->*setters[Item])(doc, current);
    return current;
}

// nullptr when there is no pane or the pane is not a TPanPrjMgr.
TPanPrjMgr* TAddInModule::GetPrjMgrPane() { return dynamic_cast<TPanPrjMgr*>(ActivePane(PrjMgrItem)); }

IPrjMgrPane* TAddInModule::GetPrjMgrPaneIntf() { return GetPrjMgrPane(); }

IZuProjectObserver* TAddInModule::GetPrjMgrObserver() { return GetPrjMgrPane(); }

adx::WordTaskPane* TAddInModule::GetDocMetaDataPane() { return ActivePane(DocMetaDataItem); }

adx::WordTaskPane* TAddInModule::GetTabsPane() { return ActivePane(TabsItem); }

IZuTabStrip* TAddInModule::ActiveTabsForm()
{
    auto* pane = dynamic_cast<TPanTabs*>(GetTabsPane());
    return pane ? dynamic_cast<IZuTabStrip*>(pane->TabsForm.data()) : nullptr;
}

IDocMetaDataForm* TAddInModule::ActiveDocMetaDataForm()
{
    auto* pane = dynamic_cast<TPanDocMetaData*>(GetDocMetaDataPane());
    return pane ? dynamic_cast<IDocMetaDataForm*>(pane->MetaDataForm.data()) : nullptr;
}

// --- showing and hiding -----------------------------------------------------------------------------

void TAddInModule::ShowPane(adx::WordTaskPane* Pane)
{
    // Showing and activating are each done only when needed, so a pane already visible and active
    // is left alone.
    if (!Pane)
        return;
    if (!Pane->isPaneVisible())
        Pane->showPane();
    if (!Pane->isActivePane())
        Pane->activatePane();
}

void TAddInModule::ShowPrjMgrPane() { ShowPane(GetPrjMgrPane()); }

void TAddInModule::ShowDocMetaDataPane() { ShowPane(GetDocMetaDataPane()); }

void TAddInModule::ShowTabsPane() { ShowPane(GetTabsPane()); }

void TAddInModule::ShowProjectPanes()
{
    // For the tabs and properties panes: with no instance in the active window, the item is asked
    // to show one and the pane is looked up again; a hidden pane is shown, and repainted if it is
    // the active pane.
    for (int item : {int(TabsItem), int(DocMetaDataItem)}) {
        if (!ActivePane(item))
            PanesMgr->item(item)->showTaskPane();
        adx::WordTaskPane* pane = ActivePane(item);
        if (pane && !pane->isPaneVisible()) {
            pane->showPane();
            if (pane->isActivePane())
                pane->repaint();
        }
    }
}

void TAddInModule::HideProjectPanes()
{
    // Only the active window's tabs and properties panes are hidden; the project manager pane
    // stays.
    for (adx::WordTaskPane* pane : {GetTabsPane(), GetDocMetaDataPane()})
        if (pane)
            pane->hidePane();
}

// A project closed from a message posted to its form (its window closing while another one is active,
// as when the word processor quits) hides the panes of its own window, not those of the active one.
void TAddInModule::HideProjectPanes(TZuProject* Project)
{
    const word::ui::WordWindow* window = WindowOfProject(Project);
    // When no window hosts this project's form, the active window's panes are hidden instead.
    if (!window) {
        HideProjectPanes();
        return;
    }
    for (int item : {int(TabsItem), int(DocMetaDataItem)})
        if (adx::WordTaskPane* pane = PanesMgr->item(item)->instanceIn(window))
            pane->hidePane();
}

const word::ui::WordWindow* TAddInModule::WindowOfProject(TZuProject* Project) const
{
    adx::TaskPaneItem* item = PanesMgr->item(PrjMgrItem);
    if (!Project || !item || !item->isEnabled())
        return nullptr;
    // The window is found by scanning every project manager pane for the form whose project is
    // Project; the first match wins.
    for (adx::WordTaskPane* pane : item->instances()) {
        auto* prjMgr = dynamic_cast<TPanPrjMgr*>(pane);
        auto* form = prjMgr ? dynamic_cast<IPrjMgrForm*>(prjMgr->PrjMgrForm.data()) : nullptr;
        if (form && form->GetProject() == Project)
            return pane->hostWindow();
    }
    return nullptr;
}

void TAddInModule::ShowAllTaskPanes()
{
    // Pending events are processed before any item is asked to show its pane.
    QCoreApplication::processEvents();
    for (adx::TaskPaneItem* item : PanesMgr->items())
        if (item->isEnabled())
            item->showTaskPane();
}

void TAddInModule::SetAllPanesShown(bool Show)
{
    for (adx::TaskPaneItem* item : PanesMgr->items()) {
        if (!item->isEnabled())
            continue;
        // This acts on the instances of every window, not only the active one.
        for (adx::WordTaskPane* pane : item->instances())
            Show ? ShowPane(pane) : pane->hidePane();
    }
}

void TAddInModule::TogglePrjMgrPane()
{
    TPanPrjMgr* pane = GetPrjMgrPane();
    if (!pane)
        return;
    // The toggle goes by activity, not visibility: a visible pane that is not active gets
    // activated instead of hidden.
    if (pane->isActivePane()) {
        HidePaneMovingFocus(*this, pane);
        return;
    }
    ShowPane(pane);
    // After showing, the focus moves into the pane's shown form.
    pane->FocusShownForm();
}

void TAddInModule::ToggleDocMetaDataPane()
{
    adx::WordTaskPane* pane = GetDocMetaDataPane();
    if (!pane)
        return;
    if (pane->isActivePane())
        HidePaneMovingFocus(*this, pane);
    else
        ShowPane(pane);
}

void TAddInModule::ToggleAllTaskPanes()
{
    TPanPrjMgr* left = GetPrjMgrPane();
    adx::WordTaskPane* right = GetDocMetaDataPane();
    adx::WordTaskPane* top = GetTabsPane();
    const auto hidden = [](adx::WordTaskPane* pane) { return pane && pane->regionState() == adx::RegionState::Hidden; };
    // All three are shown when the left pane is hidden and, with an active project, right and top
    // are hidden too; without an active project the left pane alone decides. A missing pane counts
    // as not hidden. Example: left hidden, right shown, a project active: everything is hidden.
    if (hidden(left) && (!ZuApp()->ActiveProject() || (hidden(right) && hidden(top)))) {
        ShowPane(left);
        ShowDocMetaDataPane();
        ShowTabsPane();
        return;
    }
    for (adx::WordTaskPane* pane : {static_cast<adx::WordTaskPane*>(left), right, top})
        HidePaneMovingFocus(*this, pane);
}

void TAddInModule::SetEditorCovered(bool Cover)
{
    if (TPanPrjMgr* pane = GetPrjMgrPane())
        pane->GetEditorCover()->SetCovering(Cover);
}

// --- the frame --------------------------------------------------------------------------------------

QWidget* TAddInModule::GetWordFrameHandle()
{
    // The frame comes from the project manager pane, else from the top-level window of the
    // application's active window, else nullptr.
    if (TPanPrjMgr* pane = GetPrjMgrPane())
        if (QWidget* frame = pane->GetWordFrameHandle())
            return frame;
    QWidget* active = QApplication::activeWindow();
    return active ? active->window() : nullptr;
}

bool TAddInModule::GetWordFrameRect(QRect& Rect)
{
    QWidget* frame = GetWordFrameHandle();
    if (!frame)
        return false;
    // frameGeometry includes the window's frame, not only its client area.
    Rect = frame->frameGeometry();
    return true;
}

// --- open projects ----------------------------------------------------------------------------------

void TAddInModule::ForEachPrjMgrForm(const std::function<bool(IPrjMgrForm& Form)>& Visit)
{
    adx::TaskPaneItem* item = PanesMgr->item(PrjMgrItem);
    // Nothing is visited when the item is missing or disabled; panes that are not TPanPrjMgr or
    // have no form are skipped.
    if (!item || !item->isEnabled())
        return;
    // An exception ends the walk, leaving whatever the visitor had gathered up to that point.
    try {
        for (adx::WordTaskPane* pane : item->instances())
            if (auto* prjMgr = dynamic_cast<TPanPrjMgr*>(pane))
                if (IPrjMgrForm* form = prjMgr->GetPrjMgrForm(); form && Visit(*form))
                    return;
    } catch (...) {
        // A failing visit ends with what was found so far.
    }
}

IPrjMgrForm* TAddInModule::FindPrjMgrByWorkingDoc(const QString& FileName)
{
    IPrjMgrForm* found = nullptr;
    ForEachPrjMgrForm([&](IPrjMgrForm& form) {
        TZuProject* project = form.GetProject();
        // Matching is by the project's working document, not by its project file.
        if (project && SameFile(project->GetWorkingDocFileName(), FileName))
            found = &form;
        return found != nullptr;
    });
    return found;
}

TZuProject* TAddInModule::FindProjectByWorkingDoc(const QString& FileName)
{
    IPrjMgrForm* form = FindPrjMgrByWorkingDoc(FileName);
    return form ? form->GetProject() : nullptr;
}

TZuProject* TAddInModule::FindOpenProject(const QString& FileName)
{
    TZuProject* found = nullptr;
    ForEachPrjMgrForm([&](IPrjMgrForm& form) {
        TZuProject* project = form.GetProject();
        // Matching is by the project's own file name, unlike FindPrjMgrByWorkingDoc.
        if (project && SameFile(project->FileName, FileName))
            found = project;
        return found != nullptr;
    });
    return found;
}

QString TAddInModule::GetWorkingDocOfOpenProject(const QString& FileName)
{
    TZuProject* project = FindOpenProject(FileName);
    return project ? project->GetWorkingDocFileName() : QString();
}

bool TAddInModule::GetOpenProjects(TZuProjectList& List)
{
    // The visitor always returns false, so every form is visited; List is appended to, not
    // cleared.
    ForEachPrjMgrForm([&](IPrjMgrForm& form) {
        if (TZuProject* project = form.GetProject())
            List.Add(project);
        return false;
    });
    // True whenever List ends non-empty, which includes projects it held before the call.
    return !List.IsEmpty();
}

bool TAddInModule::ActivateProjectWindow(const QString& FileName)
{
    const QString workingDoc = GetWorkingDocOfOpenProject(FileName);
    // An empty name means no open project has this file.
    if (workingDoc.isEmpty())
        return false;
    word::Documents docs = wordApp()->documents();
    // The documents collection counts from 1.
    for (int i = 1; i <= docs.count(); ++i) {
        word::DocumentPtr doc = docs.item(i);
        if (!SameFile(doc->fullName(), workingDoc))
            continue;
        // Activation happens only when another document is active; true is returned once the
        // document is found, even if nothing was activated.
        if (HasActiveDocument() && wordApp()->activeDocument() != doc)
            doc->activate();
        return true;
    }
    return false;
}

// Screen updating off and the close handler detached for the guard's life, both restored in every case.
class TAddInModule::TQuietClose {
public:
    // Screen updating goes off before the handler is detached, and the destructor restores them in
    // reverse order, even when the close throws.
    explicit TQuietClose(TAddInModule& Module) : module_(Module)
    {
        module_.wordApp()->setScreenUpdating(false);
        module_.AttachBeforeClose(false);
    }
    ~TQuietClose()
    {
        module_.AttachBeforeClose(true);
        module_.wordApp()->setScreenUpdating(true);
    }
    TQuietClose(const TQuietClose&) = delete;
    TQuietClose& operator=(const TQuietClose&) = delete;

private:
    TAddInModule& module_;
};

void TAddInModule::CloseWordDocument(const QString& FullName)
{
    // With the handler detached, closing a document that is still a project's working document
    // does not get cancelled and posted back to its form.
    TQuietClose quiet(*this);
    word::Documents docs = wordApp()->documents();
    // The walk runs from the last document to the first, and only the first match found that way
    // is closed.
    for (int i = docs.count(); i >= 1; --i) {
        word::DocumentPtr doc = docs.item(i);
        if (SameFile(doc->fullName(), FullName)) {
            // The project has just stored its text: the working copy has nothing left to save.
            doc->close(word::DoNotSaveChanges);
            return;
        }
    }
}

// --- the word processor's state ---------------------------------------------------------------------

QString TAddInModule::WordVersion() { return wordApp() ? wordApp()->version() : QString(); }

// False as well when there is no application object.
bool TAddInModule::HasActiveDocument() { return wordApp() && TWordHelper::IsActiveDocAccessible(*wordApp()); }

bool TAddInModule::ActiveDocumentIsOnDisk()
{
    try {
        // A document name that cannot be read, or that is not an existing file, gives false.
        return HasActiveDocument() && QFileInfo(wordApp()->activeDocument()->fullName()).isFile();
    } catch (const word::OleError&) {
        return false;
    }
}

void TAddInModule::GetWordVersionName(QString& Name) { TWordHelper::GetWordVersionName(*wordApp(), Name); }

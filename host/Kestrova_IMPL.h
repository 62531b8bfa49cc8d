#pragma once
// The add-in module: the one object through which the word processor reaches Tamblor and Tamblor
// reaches the word processor. It starts and stops SQLite and the shared data modules, keeps whether
// the add-in is enabled, owns the three panes of every window, the word processor's events, seven
// keyboard shortcuts, a command bar, a ribbon tab and its items of the Help menu, turns the closing
// of a working document into closing its project, refuses Save As on a working document, and tells
// every part which pane, form or project belongs to a window or a file.
#include "host/MSWordEventObserverIntf.h"
#include "host/SaveAsGuardIntf.h"
#include "host/ZuAddInHostIntf.h"
#include "host/ZuNullObserverU.h"
#include "platform/addin/AddinModule.h"

#include <QList>
#include <QRect>

#include <functional>
#include <memory>

class QWidget;
class TdmGlobal;
class TDeadProcessTempSweep;
class TPanPrjMgr;
class IPrjMgrForm;

namespace word {
class Document;
namespace ui {
class WordWindow;
}
using DocumentPtr = std::shared_ptr<Document>;
}  // namespace word

namespace adx {
class CommandControl;
class Shortcut;
class TaskPanesManager;
class WordAppEvents;
class WordTaskPane;
struct TaskPaneInstanceCreateArgs;
}  // namespace adx

class TAddInModule : public adx::AddinModule,
                     public IZuAddInHost,
                     public IZuSaveAsGuard,
                     public TZuNullProjectObserver {
public:
    // Pane items, addressed by index throughout.
    enum { PrjMgrItem = 0, DocMetaDataItem = 1, TabsItem = 2 };

    TAddInModule();
    ~TAddInModule() override;

    adx::TaskPanesManager* PanesMgr;
    adx::WordAppEvents* adxWordAppEvents;
    adx::Shortcut* adxShortcutTogglePrjMgr;
    adx::Shortcut* adxShortcutNextDoc;
    adx::Shortcut* adxShortcutPrevDoc;
    adx::Shortcut* adxShortcutToggleMetaDataPane;
    adx::Shortcut* adxShortcutToggleAllTaskPanes;
    adx::Shortcut* adxShortcutNewTab;
    adx::Shortcut* adxShortcutSavePrj;
    bool Enabled = true;

    // --- panes of the active window ---
    TPanPrjMgr* GetPrjMgrPane();
    IPrjMgrPane* GetPrjMgrPaneIntf() override;
    IZuProjectObserver* GetPrjMgrObserver() override;
    adx::WordTaskPane* GetDocMetaDataPane();
    adx::WordTaskPane* GetTabsPane();
    void ShowPrjMgrPane() override;
    void ShowDocMetaDataPane() override;
    void ShowTabsPane() override;
    void ShowPane(adx::WordTaskPane* Pane);
    void ShowProjectPanes() override;
    void HideProjectPanes();
    void HideProjectPanes(TZuProject* Project);
    void ShowAllTaskPanes() override;
    void SetAllPanesShown(bool Show);
    void TogglePrjMgrPane();
    void ToggleDocMetaDataPane() override;
    void SetEditorCovered(bool Cover) override;
    void ToggleAllTaskPanes();
    IZuTabStrip* ActiveTabsForm() override;
    IDocMetaDataForm* ActiveDocMetaDataForm() override;

    // --- the word processor's frame ---
    QWidget* GetWordFrameHandle() override;
    bool GetWordFrameRect(QRect& Rect);

    // --- open projects ---
    IPrjMgrForm* FindPrjMgrByWorkingDoc(const QString& FileName);
    TZuProject* FindProjectByWorkingDoc(const QString& FileName);
    TZuProject* FindOpenProject(const QString& FileName) override;
    QString GetWorkingDocOfOpenProject(const QString& FileName);
    bool ActivateProjectWindow(const QString& FileName) override;
    bool GetOpenProjects(TZuProjectList& List) override;
    void CloseWordDocument(const QString& FullName) override;

    // --- the word processor's state ---
    word::Application* WordApp() override { return wordApp(); }
    QString WordVersion() override;
    bool HasActiveDocument() override;
    bool ActiveDocumentIsOnDisk() override;
    void GetWordVersionName(QString& Name);

    // --- add-in state ---
    void SetEnabled(bool Value) { Enabled = Value; }
    void EnableAddIn();
    void DisableAddIn();
    void UpdateAddinControls();

    // --- word-processor event observers ---
    void AddWordEventObserver(IMSWordEventObserver* Observer) override;
    void RemoveWordEventObserver(IMSWordEventObserver* Observer) override;

    void SetSaveAsGuard(bool On) override;

    // --- project observer ---
    void AfterProjectLoaded(TZuProject* Project) override;
    void AfterProjectCreated(TZuProject* Project) override;
    void AfterProjectClosed(TZuProject* Project, bool Reopening) override;
    QString GetObserverName() override { return QStringLiteral("TAddInModule"); }

    // Called by the system's power events (and by tests): every open project saved and its database
    // closed before a suspend, opened again after the resume.
    void SystemSuspending();
    void SystemResumed();

protected:
    void onCreate() override;
    void onAddInInitialize() override;
    void onAddInFinalize() override;
    void onDestroy() override;
    void onError(adx::ErrorEventArgs& args) override;

private:
    void BuildPanes();
    void BuildEvents();
    void BuildShortcuts();
    void BuildCommands();
    void PanesMgrADXBeforeTaskPaneInstanceCreate(adx::TaskPaneInstanceCreateArgs& Args);
    void CheckWordSettings();
    bool EnsureShowWindowsInTaskbar();
    adx::WordTaskPane* ActivePane(int Item);
    QWidget* ActivePaneForm(int Item);
    // Visits the project manager forms of every window until Visit returns true.
    void ForEachPrjMgrForm(const std::function<bool(IPrjMgrForm& Form)>& Visit);
    const word::ui::WordWindow* WindowOfProject(TZuProject* Project) const;
    void PostToActivePrjMgrForm(unsigned Msg);

    // Word events.
    void adxWordAppEventsDocumentBeforeClose(const word::DocumentPtr& Doc, bool& Cancel);
    void NotifyDocumentBeforeClose(const word::DocumentPtr& Doc, bool& Cancel);
    void adxWordAppEventsDocumentBeforeSave(const word::DocumentPtr& Doc, bool& SaveAsUI, bool& Cancel);
    void adxWordAppEventsDocumentOpen(const word::DocumentPtr& Doc);
    void adxWordAppEventsQuit();
    void adxWordAppEventsWindowActivate(const word::DocumentPtr& Doc, word::Window* Wn);
    void adxWordAppEventsWindowSelectionChange(word::Window* Wn);
    void AttachBeforeClose(bool On);
    class TQuietClose;

    // Shortcuts that go to the active window's forms.
    void NextDocShortcut();
    void PrevDocShortcut();
    void NewTabShortcut();
    void SavePrjShortcut();

    // The Help menu's commands.
    void OpenUserManual();
    void ShowAbout();

    QList<adx::CommandControl*> menuItems_;        // toggle left, toggle properties, enable, disable
    QList<adx::CommandControl*> ribbonButtons_;    // enable, disable, toggle left, toggle right
    QList<adx::CommandControl*> helpItems_;        // the Help menu's: user manual, about
    adx::CommandControl* viewAllPanes_ = nullptr;  // the View menu's: hide or show all three panes
    QList<IMSWordEventObserver*> WordEventObservers;
    TdmGlobal* dmGlobal_ = nullptr;                     // owned through the Qt parent
    std::unique_ptr<TDeadProcessTempSweep> tempSweep_;  // from the start until the module is destroyed
};

// The module between its initialisation and finalisation, else nullptr.
extern TAddInModule* AddInModule;

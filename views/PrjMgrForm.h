#pragma once
// The project manager form of one Word window: it owns the window's open project, the project's
// tree view and a database connection of its own, kept for the form's whole life and opened and
// closed per project. It opens, creates and closes projects, writes the automatic revision when a
// modified project closes, reminds of automatic backups, takes over project files Word was asked to
// open as documents, and follows suspend and resume. Above the tree it has the search box that
// filters the tree, below it the project notes, and behind its "Menu" button the project menu.
#include "host/MSWordEventObserverIntf.h"
#include "host/PrjMgrFormIntf.h"
#include "model/ZuProjectU.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QTimer;

#include <cstdint>
#include <memory>
#include <optional>

namespace vcl {
struct TMessage;
enum class AlertKind;
}  // namespace vcl

class IDocsDb;
class IZuPrjMgrTree;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QSplitter;
class QToolButton;
class TDocsDb;
class TZuFlipPanel;
class TZuPopupMenu;
class TfraContact;

namespace word {
class Document;
}

class TfrmPrjMgr : public QWidget, public IPrjMgrForm, public IZuProjectObserver, public IMSWordEventObserver {
    Q_OBJECT
public:
    // The system's power notices (wParam of its power broadcast).
    static constexpr int PBT_APMSUSPEND = 4;
    static constexpr int PBT_APMRESUMESUSPEND = 7;
    static constexpr int PBT_APMRESUMEAUTOMATIC = 18;

    explicit TfrmPrjMgr(QWidget* Owner = nullptr);
    ~TfrmPrjMgr() override;

    // --- components ---
    QWidget* pnlFilter = nullptr;
    QToolButton* btnMenu = nullptr;
    QLineEdit* edtSearch = nullptr;
    QAction* edtSearchGlyph = nullptr;   // the magnifier
    QAction* edtSearchButton = nullptr;  // the clear button
    QSplitter* sptBtm = nullptr;
    TZuFlipPanel* pnlPrjNotes = nullptr;
    QLabel* lblPrjNotesCount = nullptr;
    QPlainTextEdit* edtPrjNotes = nullptr;
    TfraContact* fraContact = nullptr;
    TZuPopupMenu* pmProject = nullptr;
    TZuPopupMenu* pmSearchBox = nullptr;
    QMenu* mnuVersioning = nullptr;
    QMenu* mnuTools = nullptr;
    QMenu* miSearchByStatus = nullptr;
    QMenu* miSearchByLabel = nullptr;
    QMenu* miSearchByTags = nullptr;
    QAction* miSearchByTagsItem = nullptr;  // in the submenu's place while the project has no tag
    QAction* actAddNewTab = nullptr;
    QAction* actImportDocs = nullptr;
    QAction* actCompileDrafts = nullptr;
    QAction* actExport = nullptr;
    QAction* actDocMetaDataPane = nullptr;
    QAction* actSaveARev = nullptr;
    QAction* actViewRevList = nullptr;
    QAction* actBackupSettings = nullptr;
    QAction* actCompressPrjFile = nullptr;
    QAction* actShowPrjFileLoc = nullptr;
    QAction* actSaveProj = nullptr;
    QAction* actSavePrjCopy = nullptr;
    QAction* actHelp = nullptr;
    QList<QAction*> MainActionList() const;
    void UpdateActions();

    // --- projects ---
    bool OpenProject(const QString& FileName, bool Reloading) override;
    bool NewProject(const QString& FileName) override;
    // True when no project was open or the open one closed.
    bool CloseProject();
    IZuProjectObserver* GetObserver() override { return this; }
    TZuProject* GetProject() override { return FProject.get(); }
    TDocsDb* DocsDb() const;
    IZuPrjMgrTree* TreeView() const { return FTreeView.get(); }
    bool Opening() const { return FOpening; }
    bool BackupRunning() const { return FBackupRunning; }

    // --- search box ---
    void FocusSearchBox() override;
    void SetSearchText(const QString& Text, bool Replace, bool SelectAll) override;
    void SearchAgain() override;
    QString GetSearchText() override;
    bool Filtering() const { return FFiltering; }
    bool SearchFailed() const { return FSearchFailed; }
    bool FtsHintShown() const { return FFtsHintShown; }
    virtual void UpdateSearchButton();
    virtual void InitUI();

    // --- pane steps ---
    void ShowWindow();
    // The keyboard focus came into the pane, or left it.
    void PaneEntered();
    void PaneExited();
    // Runs actSaveProj (its keyboard shortcut is the module's).
    void SaveProject();

    // --- commands ---
    using IPrjMgrForm::SetSearchText;
    void FocusTree();
    void AddDocument(bool AsSibling);
    void SelectNextDoc();
    void SelectPrevDoc();
    void SaveRevision(bool Interactive, const QString& Remarks);
    void RemindAutoBackup();
    // A power notice of the system (PBT_*).
    void PowerBroadcast(int Event);

    // --- project notices ---
    void AfterProjectLoaded(TZuProject* Project) override;
    void AfterDocTrashed(TZuDoc*) override {}
    void AfterProjectSelectionChanged(TZuProject*) override {}
    void AfterDocMoved(TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*) override {}
    void AfterNewDocInserted(TZuDoc*) override {}
    void AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source) override;
    void AfterDocPropsChanged(TZuDoc*, TZuDocChanges) override {}
    void AfterDocAddedToInbox(TZuProject*) override {}
    void AfterProjectClosed(TZuProject* Project, bool Reopening) override;
    void AfterProjectCreated(TZuProject* Project) override;
    void ShowSearchResult(TZuDoc*, const TZuSearchReplaceInfo&) override {}
    void BeforeProjectClose(bool& Cancel) override;
    void BeforeDocRemove(TZuDoc*, bool& Cancel) override;
    void BeforeSavingToDb(bool Closing) override;
    bool GetActive() override { return true; }
    void AfterSearchTextChanged(TZuProject* Project, const QString& SearchText) override;
    QString GetObserverName() override { return QStringLiteral("TfrmPrjMgr"); }
    void AfterAttached(TZuProject*) override {}
    void AfterDetached(TZuProject*) override {}
    void SetActive(bool) override {}

    // --- Word events ---
    void DocumentBeforeClose(word::Document*, bool, bool&) override {}
    void DocumentOpen(word::Document* Doc) override;
    void Quit() override {}
    void WindowActivate(word::Document*, word::Window*) override {}

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void WndProc(vcl::TMessage& Message);

private:
    // Keeps FOpening set and the busy cursor on for its life.
    class OpeningGuard;
    // Keeps FBackupRunning set for its life.
    class BackupGuard;

    bool OpenDatabase(const QString& FileName, bool Reloading);
    void CheckIntegrityLater();
    void IntegrityCheckTimer();
    void StartProject(const QString& FileName);
    void CreateTreeView();
    TZuDoc* FirstDocToShow() const;
    // Every observer is told the project closed (no saving, no question), which frees it here.
    void AbandonProject();
    void FreeProject();
    // The window goes with its project open: the editors and the tree are written to the file.
    void SaveBeforeWindowGoes();
    void ShowWelcome();
    // --- the automatic revision at close ---
    // A project from elsewhere may name a target not chosen here: before the close writes a revision
    // there, the writer says where it goes (there, confirming it; beside the project; or nowhere this
    // time: an empty text). Asked while the close saves, once the editors have stored their text;
    // nothing when no revision will be written.
    bool AutoRevisionTargetUnconfirmed();
    std::optional<QString> AskAutoRevisionTarget();
    bool AutoRevisionDue();
    void WriteAutoRevision();
    // An alert (information or error), unless this window is the program's last: the program ends as
    // it goes and would take the alert along, so the notice waits for the writer's OK.
    void ShowCloseNotice(vcl::AlertKind Kind, const QString& Text, const QString& Title = QString());
    bool ClosingLastWindow() const;
    // --- building (PrjMgrFormBuild.cpp) ---
    void CreateComponents();
    void CreateSearchBox();
    void CreateNotesPanel();
    void LoadPanelStates();
    void SavePanelStates();
    // --- search (PrjMgrFormSearch.cpp) ---
    bool IsHintText(const QString& Text) const;
    void SetBoxTextQuietly(const QString& Text);
    void UpdateSearchColor();
    void ResetSearchBox();
    void edtSearchChange();
    void edtSearchEnter();
    void edtSearchExit();
    bool edtSearchKeyDown(int Key, Qt::KeyboardModifiers Shift);
    void ShowFtsHint();
    void RunFilter();
    void PopupSearchMenu();
    void BuildSearchMenu();
    void pmSearchBoxPopup();
    QAction* AddSearchItem(QMenu* Menu, const QString& Name, const QString& Text, bool SelectAll, int Image = -1);
    // --- notes and menu (PrjMgrFormMenu.cpp) ---
    void CommitNotes();
    void UpdateNotesCount();
    void LoadNotes();
    void CreateActions();
    void BuildProjectMenu();
    QAction* NewAction(const QString& Name, int ImageIndex, void (TfrmPrjMgr::*Execute)());
    void actAddNewTabExecute();
    void actImportDocsExecute();
    void actCompileDraftsExecute();
    void actExportExecute();
    void actDocMetaDataPaneExecute();
    void actSaveARevExecute();
    void actViewRevListExecute();
    void actBackupSettingsExecute();
    void actCompressPrjFileExecute();
    void actShowPrjFileLocExecute();
    void actSaveProjExecute();
    void actSavePrjCopyExecute();
    void actHelpExecute();

    void RefreshCaption();
    void CreateEmptyDocTemplate();
    void TakeOverProjectDocument(int64_t Ticket);

    std::unique_ptr<TDocsDb> FDocsDb;
    std::unique_ptr<TZuProject> FProject;
    bool FBackupRunning = false;
    std::optional<QString> FAutoRevisionTarget;  // the writer's answer while the project closes
    bool FAskingAutoRevision = false;            // the question is on screen
    bool FOpening = false;
    std::unique_ptr<IZuPrjMgrTree> FTreeView;
    bool FStopFiltering = false;  // a running search filter is asked to stop
    QString FSearchText;
    bool FFiltering = false;
    bool FFtsHintShown = false;
    bool FSearchFailed = false;
    bool FQuietBox = false;     // the box's text is set without running the change handler
    bool FDocsRemoved = false;  // a document went while the filter loop pumped events
    QWidget* treeHolder_ = nullptr;
    QTimer* integrityTimer_ = nullptr;  // watches the check of a file opened, see CheckIntegrityLater

    // Word documents waiting for the posted take-over, by ticket (they may close meanwhile).
    QHash<int64_t, std::weak_ptr<word::Document>> pendingDocs_;
    int64_t nextTicket_ = 1;
};

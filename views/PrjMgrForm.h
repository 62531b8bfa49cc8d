#pragma once
// The project manager form of one Word window: it owns the window's open project, the project's
// tree view and a database connection of its own, kept for the form's whole life and opened and
// closed per project. It opens, creates and closes projects, writes the automatic revision when a
// modified project closes, reminds of automatic backups, takes over project files Word was asked to
// open as documents, and follows suspend and resume.
#include "host/MSWordEventObserverIntf.h"
#include "host/PrjMgrFormIntf.h"
#include "model/ZuProjectU.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

namespace vcl {
struct TMessage;
}

class IDocsDb;
class IZuPrjMgrTree;
class TDocsDb;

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

    // --- commands ---
    void ShowWindow();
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
    void BeforeDocRemove(TZuDoc*, bool&) override {}
    void BeforeSavingToDb(bool) override {}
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
    void WndProc(vcl::TMessage& Message);

private:
    // Keeps FOpening set and the busy cursor on for its life.
    class OpeningGuard;
    // Keeps FBackupRunning set for its life.
    class BackupGuard;

    bool OpenDatabase(const QString& FileName, bool Reloading);
    void StartProject(const QString& FileName);
    void CreateTreeView();
    TZuDoc* FirstDocToShow() const;
    // Every observer is told the project closed (no saving, no question), which frees it here.
    void AbandonProject();
    void FreeProject();
    void ShowWelcome();
    bool AutoRevisionDue();
    void WriteAutoRevision();
    void RefreshCaption();
    void CreateEmptyDocTemplate();
    void TakeOverProjectDocument(int64_t Ticket);

    std::unique_ptr<TDocsDb> FDocsDb;
    std::unique_ptr<TZuProject> FProject;
    bool FBackupRunning = false;
    bool FOpening = false;
    std::unique_ptr<IZuPrjMgrTree> FTreeView;
    bool FStopFiltering = false;   // a running search filter is asked to stop

    // Word documents waiting for the posted take-over, by ticket (they may close meanwhile).
    QHash<int64_t, std::weak_ptr<word::Document>> pendingDocs_;
    int64_t nextTicket_ = 1;
};

/*
 * Hosts one project at a time in its pane. It opens or creates the project database, builds the
 * tree view over it, and takes both down again at close. FDocsDb lives as long as the form, while
 * FProject and FTreeView are replaced for each project, and the tree is freed before the project.
 * A close runs through CloseProject, BeforeSavingToDb and AfterProjectClosed, which may ask for a
 * backup target and then write an automatic revision. Work that must wait until the current event
 * is over is posted as a message and dispatched in WndProc.
 */
#include "views/PrjMgrForm.h"

#include "host/FocusChainU.h"
#include "host/GlobalModule.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "host/word/WordHelperU.h"
#include "model/DocsDbU.h"
#include "model/ZuBakTargetTrustU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectRepairU.h"
#include "model/ZuZipBakMgrU.h"
#include "model/util/ZuSameFileU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Ui.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Window.h"
#include "platform/word/WordConstants.h"
#include "views/BackupOptionsForm.h"
#include "views/PrjMgrTreeU.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "host/ContactFrame.h"
#include "host/ZuFlipPanel.h"

namespace {

// Private messages that this form posts to itself and handles in WndProc.
constexpr unsigned WM_CREATE_TEMPLATE = vcl::WM_USER + 1;
constexpr unsigned WM_NEXT_DOC = vcl::WM_USER + 2;
constexpr unsigned WM_PREV_DOC = vcl::WM_USER + 3;
constexpr unsigned WM_REMIND_BACKUP = vcl::WM_USER + 4;
constexpr unsigned WM_WORKING_DOC_CLOSING = vcl::WM_USER + 5;
constexpr unsigned WM_TAKE_OVER_DOC = vcl::WM_USER + 6;
constexpr unsigned WM_POWERBROADCAST = 0x0218;

// Option read to decide whether a revision is written automatically at close.
const QString kBakAuto = QStringLiteral("bak.auto");
const QString kBakTarget = QStringLiteral("bak.target");

IZuAddInHost* Host() { return ZuApp()->AddInHost(); }

QString WithReason(const QString& Message, const QString& Reason)
{
    // A non-empty reason goes on its own line under the message; an empty one leaves the message
    // as it is.
    return Reason.isEmpty() ? Message : Message + QStringLiteral("\r\n") + Reason;
}

}  // namespace

// Keeps FOpening set while a project is opened or created; the destructor clears it on every way
// out, exceptions included.
class TfrmPrjMgr::OpeningGuard {
public:
    explicit OpeningGuard(TfrmPrjMgr& Form) : form_(Form) { form_.FOpening = true; }
    ~OpeningGuard() { form_.FOpening = false; }
    OpeningGuard(const OpeningGuard&) = delete;
    OpeningGuard& operator=(const OpeningGuard&) = delete;

private:
    TfrmPrjMgr& form_;
};

// Keeps FBackupRunning set for its life.
class TfrmPrjMgr::BackupGuard {
public:
    explicit BackupGuard(TfrmPrjMgr& Form) : form_(Form) { form_.FBackupRunning = true; }
    ~BackupGuard() { form_.FBackupRunning = false; }
    BackupGuard(const BackupGuard&) = delete;
    BackupGuard& operator=(const BackupGuard&) = delete;

private:
    TfrmPrjMgr& form_;
};

// --- creation ----------------------------------------------------------------------------------------

TfrmPrjMgr::TfrmPrjMgr(QWidget* Owner) : QWidget(Owner), FDocsDb(std::make_unique<TDocsDb>())
{
    setObjectName(QStringLiteral("frmPrjMgr"));
    // Opening does not run the full integrity check; CheckIntegrityLater starts it once the tree
    // is shown.
    FDocsDb->DeferIntegrityCheck();
    integrityTimer_ = new QTimer(this);
    // Polls every 50 ms for the end of the background check.
    integrityTimer_->setInterval(50);
    connect(integrityTimer_, &QTimer::timeout, this, &TfrmPrjMgr::IntegrityCheckTimer);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (IZuAddInHost* host = Host())
        host->AddWordEventObserver(this);
    CreateComponents();
    InitUI();
}

TfrmPrjMgr::~TfrmPrjMgr()
{
    SavePanelStates();
    if (IZuAddInHost* host = Host())
        host->RemoveWordEventObserver(this);
    // A project still open when its window goes: what the writer did is kept, and nobody may keep
    // showing it after it is freed.
    if (FProject) {
        SaveBeforeWindowGoes();
        ZuApp()->ProjectOperator()->NotifyProjectClosed(this, nullptr, nullptr, FProject.get(), false);
    }
    // Runs even when no project is open; the database is closed afterwards, since the form owns
    // it.
    FreeProject();
    FDocsDb->Close();
}

void TfrmPrjMgr::SaveBeforeWindowGoes()
{
    // Suspended: saved when the file was closed, unless it was gone at resume and the writer kept the
    // project unsaved; then the rescue is offered once more before the text goes.
    if (!FDocsDb->Connected() && !FDocsDb->FileMoved())
        return;
    // Unstored notes are taken into the project before SaveAll; otherwise they would be lost with
    // the window.
    CommitNotes();
    try {
        ZuApp()->ProjectOperator()->SaveAll(this, FProject.get(), true);
    } catch (const std::exception& e) {
        // A failed save is shown rather than thrown, because this runs from the destructor.
        KzHelper.ShowError(WithReason(GetLangStr(QStringLiteral("sErrSavingPrjDb")), QString::fromUtf8(e.what())));
    }
}

TDocsDb* TfrmPrjMgr::DocsDb() const { return FDocsDb.get(); }

// --- opening -----------------------------------------------------------------------------------------

bool TfrmPrjMgr::OpenProject(const QString& FileName, bool Reloading)
{
    // A reload keeps the project object and closes only the connection. A normal open first closes
    // the current project, and nothing opens while a backup runs or when the writer keeps the
    // current project.
    if (Reloading)
        FDocsDb->Close();
    else if (FBackupRunning || !CloseProject())
        return false;
    // On failure OpenDatabase has already closed the database and, for a reload, abandoned the
    // project.
    if (!OpenDatabase(FileName, Reloading))
        return false;
    TZuBusyCursor busy;
    // FOpening stays set until this function returns or throws.
    OpeningGuard opening(*this);
    if (Reloading)
        FreeProject();
    StartProject(FileName);
    TZuProjectOperator* op = ZuApp()->ProjectOperator();
    QString reason;
    bool loaded = false;
    try {
        loaded = op->LoadProject(this, FProject.get());
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    }
    // A load that returns false or throws abandons the project and shows the welcome page before
    // the error goes to the caller. The exception's text, if any, is added on a second line.
    if (!loaded) {
        AbandonProject();
        ShowWelcome();
        throw vcl::Exception(WithReason(GetLangStrFmt(QStringLiteral("sErrLoadingPrj"), {FileName}), reason));
    }
    if (FTreeView)
        FTreeView->Rebuild();
    repaint();
    // The check starts after the tree was rebuilt and repainted, so the project is shown first.
    CheckIntegrityLater();
    op->NotifyProjectLoaded(this, FProject.get());
    // Nothing is selected when the project has no document to show.
    if (TZuDoc* doc = FirstDocToShow())
        op->SetCurrentDoc(nullptr, FProject.get(), doc, ssPrjMgrTree, true, false);
    AfterProjectLoaded(FProject.get());
    return true;
}

// The full integrity check of a large file takes a while: it runs once the tree is shown, on a
// connection of its own; a file it finds damaged turns read-only and the writer is offered a rescued
// copy, as when the damage shows at opening.
void TfrmPrjMgr::CheckIntegrityLater()
{
    FDocsDb->StartIntegrityCheck();
    integrityTimer_->start();
}

void TfrmPrjMgr::IntegrityCheckTimer()
{
    // The timer keeps firing until the background check ends, and only then is stopped.
    if (FDocsDb->IntegrityCheckRunning())
        return;
    integrityTimer_->stop();
    // A true result leads to the offer of a rescued copy.
    if (FDocsDb->FinishIntegrityCheck())
        OfferRescuedCopy(*FDocsDb);
}

bool TfrmPrjMgr::OpenDatabase(const QString& FileName, bool Reloading)
{
    bool opened = false;
    try {
        opened = FDocsDb->Open(FileName, false);
    } catch (const std::exception& e) {
        FDocsDb->Close();
        // A reload that fails leaves no project over a closed database: every edit would be lost.
        if (Reloading)
            AbandonProject();
        ShowWelcome();
        throw vcl::Exception(GetLangStrFmt(QStringLiteral("sErrOpenPrjFile"), {FileName, QString::fromUtf8(e.what())}));
    }
    // A false result also closes the database but throws nothing; the caller only returns false.
    if (!opened) {
        FDocsDb->Close();
        if (Reloading)
            AbandonProject();
    }
    return opened;
}

void TfrmPrjMgr::StartProject(const QString& FileName)
{
    // The project reads through the form's database, which outlives it.
    FProject = std::make_unique<TZuProject>(FileName, FDocsDb.get());
    CreateTreeView();
    // The application's observers come first and the tree's observer after them.
    ZuApp()->RegisterProjectObservers(FProject.get());
    if (FTreeView)
        FProject->AddObserver(FTreeView->Observer());
}

void TfrmPrjMgr::CreateTreeView()
{
    FTreeView = CreatePrjMgrTree(this, FProject.get());
    // CreatePrjMgrTree may return none; every use of FTreeView checks for it.
    if (!FTreeView)
        return;
    treeHolder_->layout()->addWidget(FTreeView->Widget());
    FTreeView->Widget()->show();
    // Made after the form, the view would come last in the Tab order: it comes after the search box.
    PlaceInFocusChainAfter(edtSearch, FTreeView->Widget());
}

TZuDoc* TfrmPrjMgr::FirstDocToShow() const
{
    // The last current document while it is still visible, otherwise the root's first visible
    // child; either may be null.
    TZuDoc* current = FProject->CurrentDoc;
    return current && current->IsVisible() ? current : FProject->Root->GetFirstVisibleChild();
}

void TfrmPrjMgr::AfterProjectLoaded(TZuProject* Project)
{
    // A notice for any project other than this form's is ignored.
    if (Project != FProject.get())
        return;
    LoadNotes();
    RefreshCaption();
    ResetSearchBox();
    IZuAddInHost* host = Host();
    word::Application* app = host ? host->WordApp() : nullptr;
    // When IsWord2003 holds, the template is made at once; otherwise it is made from a posted
    // message, after this call is over.
    if (app && TWordHelper::IsWord2003(*app))
        CreateEmptyDocTemplate();
    else
        vcl::PostMessage(this, WM_CREATE_TEMPLATE);
    // The user manual gets no backup reminder; the paths are compared as absolute paths, ignoring
    // case.
    if (QFileInfo(FProject->FileName)
            .absoluteFilePath()
            .compare(QFileInfo(ZuApp()->GetUserManualFile()).absoluteFilePath(), Qt::CaseInsensitive) != 0)
        vcl::PostMessage(this, WM_REMIND_BACKUP);
}

// --- creating ----------------------------------------------------------------------------------------

bool TfrmPrjMgr::NewProject(const QString& FileName)
{
    // An existing file is deleted first. If it cannot be deleted, creation stops before the
    // current project is closed.
    if (QFileInfo::exists(FileName) && !KzHelper.DeleteFile(FileName, true)) {
        KzHelper.ShowInfo(GetLangStr(QStringLiteral("sCantOverwriteFile")));
        return false;
    }
    if (!CloseProject())
        return false;
    // If the new file cannot be opened, the database is closed and the form is left without a
    // project, since the old one is already closed.
    if (!FDocsDb->Open(FileName, true)) {
        FDocsDb->Close();
        return false;
    }
    OpeningGuard opening(*this);
    FProject = std::make_unique<TZuProject>(FileName, FDocsDb.get());
    if (IZuAddInHost* host = Host())
        host->ShowAllTaskPanes();
    CreateTreeView();
    // The default folders are made before the tree is rebuilt, so the tree shows them.
    FProject->CreateDefaultFolders();
    if (FTreeView)
        FTreeView->Rebuild();
    // The observers are registered only after the default folders exist.
    ZuApp()->RegisterProjectObservers(FProject.get());
    if (FTreeView)
        FProject->AddObserver(FTreeView->Observer());
    TZuProjectOperator* op = ZuApp()->ProjectOperator();
    QString reason;
    bool saved = false;
    try {
        saved = op->SaveNewProject(this, FProject.get(), FDocsDb.get());
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    }
    if (!saved) {
        // Notifies the close, frees the tree and the project and closes the database, which
        // releases the file.
        AbandonProject();
        // Only now is the half-made file closed, so that it can go.
        KzHelper.DeleteFile(FileName, true);
        KzHelper.ShowError(WithReason(GetLangStr(QStringLiteral("sErrSavingPrjDb")), reason));
        return false;
    }
    if (TZuDoc* doc = FProject->Root->GetFirstVisibleChild())
        op->SetCurrentDoc(nullptr, FProject.get(), doc, ssPrjMgrTree, true, false);
    AfterProjectCreated(FProject.get());
    return true;
}

void TfrmPrjMgr::AfterProjectCreated(TZuProject* Project)
{
    if (Project != FProject.get())
        return;
    LoadNotes();
    RefreshCaption();
    ResetSearchBox();
    // The template is always made from a posted message here.
    vcl::PostMessage(this, WM_CREATE_TEMPLATE);
}

// --- closing -----------------------------------------------------------------------------------------

bool TfrmPrjMgr::CloseProject()
{
    // Without a project there is nothing to close, and the caller may go on.
    if (!FProject)
        return true;
    if (FAskingAutoRevision)
        return false;  // this close is under way, waiting for the writer
    // The form closes as the sender, which the save notice skips: its notes are taken here, and the
    // editors are told before the question, as the save tells them.
    CommitNotes();
    // The answer is kept in FAutoRevisionTarget for WriteAutoRevision, which AfterProjectClosed
    // calls during this close.
    if (AutoRevisionTargetUnconfirmed()) {
        ZuApp()->ProjectOperator()->NotifySaveEditors(this, FProject.get(), true);
        FAutoRevisionTarget = AskAutoRevisionTarget();
    }
    const bool closed = ZuApp()->ProjectOperator()->CloseProject(this, this, ZuApp()->ActiveTabsObserver(),
                                                                 FProject.get(), true, false);
    // Cleared whether or not the close went through, so the next close asks again.
    FAutoRevisionTarget.reset();
    return closed;
}

void TfrmPrjMgr::AbandonProject()
{
    // Unlike CloseProject, nothing is saved or asked; the observers are only told that the project
    // is gone.
    if (FProject)
        ZuApp()->ProjectOperator()->NotifyProjectClosed(this, this, ZuApp()->ActiveTabsObserver(), FProject.get(),
                                                        false);
    FreeProject();
    FDocsDb->Close();
}

void TfrmPrjMgr::FreeProject()
{
    // The tree shows the project: it goes first.
    FTreeView.reset();
    FProject.reset();
}

// A close stops any filtering under way; this notice never cancels the close.
void TfrmPrjMgr::BeforeProjectClose(bool& /*Cancel*/) { FStopFiltering = true; }

void TfrmPrjMgr::AfterProjectClosed(TZuProject* Project, bool Reopening)
{
    // A reopen keeps the project, and a notice for another project, or one after the form freed
    // its own, is ignored.
    if (Reopening || !FProject || Project != FProject.get())
        return;
    // Written, and told, while the window is still there: the program ends with its last window.
    if (AutoRevisionDue())
        WriteAutoRevision();
    FAutoRevisionTarget.reset();
    IZuAddInHost* host = Host();
    // The working document and the working folder belong to the open project and go with it.
    if (host && !FProject->WorkingDocFileName.isEmpty())
        host->CloseWordDocument(FProject->WorkingDocFileName);
    if (!FProject->WorkingFolder.isEmpty())
        KzHelper.DeleteFolder(FProject->WorkingFolder, true);
    FreeProject();
    FDocsDb->Close();
    // With no project left, RefreshCaption sets only the window title to the product title.
    LoadNotes();
    RefreshCaption();
}

// --- the automatic revision at close -----------------------------------------------------------------

void TfrmPrjMgr::BeforeSavingToDb(bool Closing)
{
    CommitNotes();
    // A close by another sender: the editors, told before this form, hold nothing unstored any more.
    if (Closing && AutoRevisionTargetUnconfirmed())
        FAutoRevisionTarget = AskAutoRevisionTarget();
}

bool TfrmPrjMgr::AutoRevisionTargetUnconfirmed()
{
    try {
        // Nothing is asked while a backup runs, without a connection, or with automatic revisions
        // off.
        if (FBackupRunning || !FDocsDb->Connected() || !FDocsDb->GetOptionBool(kBakAuto, false))
            return false;
        const QString target = ProjectBakTarget(*FDocsDb);
        // Only a target that is set but not trusted by this user for this project file needs the
        // question. An empty target is reported later by WriteAutoRevision.
        return !target.isEmpty() && !IsBakTargetTrusted(FProject->FileName, target);
    } catch (const std::exception&) {
        return false;  // options that cannot be read ask nothing: the save and the close go on
    }
}

std::optional<QString> TfrmPrjMgr::AskAutoRevisionTarget()
{
    if (!ZuApp()->ProjectOperator()->HasEditsToSave(FProject.get()))
        return std::nullopt;  // no revision is written: nothing to ask
    const QString target = ProjectBakTarget(*FDocsDb);
    const QString beside = ProposedBackupTarget(FProject->FileName);
    // While the question is up, a CloseProject that arrives returns false instead of starting a
    // second close.
    FAskingAutoRevision = true;
    const vcl::ModalResult answer = vcl::GetUi().askYesNoCancel(
        GetLangStrFmt(QStringLiteral("sAutoBakAskTarget"), {target, beside}));
    FAskingAutoRevision = false;
    // Yes trusts the project's own target and backs up there; No uses the target proposed beside
    // the project file. Cancel or any other answer gives an empty string, which WriteAutoRevision
    // reads as no revision this time.
    switch (answer) {
    case vcl::mrYes:
        try {
            TrustBakTarget(FProject->FileName, target);
        } catch (const std::exception&) {
            // Unrecorded, the question comes back at the next close; this one backs up as answered.
        }
        return target;
    case vcl::mrNo:
        return beside;
    default:
        return QString();
    }
}

bool TfrmPrjMgr::AutoRevisionDue()
{
    // Due only when the project changed, automatic revisions are on and no backup is already
    // running.
    return FProject->ModifiedFlag && FDocsDb->GetOptionBool(kBakAuto, false) && !FBackupRunning;
}

void TfrmPrjMgr::WriteAutoRevision()
{
    // A target chosen at the question wins; without a question, the project's own target is read.
    const QString target = FAutoRevisionTarget.value_or(ProjectBakTarget(*FDocsDb));
    if (FAutoRevisionTarget && target.isEmpty())
        return;  // the writer chose no revision this time
    // An empty target read from the options means none is set, and the writer is told that no
    // revision was made.
    if (target.isEmpty()) {
        ShowCloseNotice(vcl::AlertKind::Error, GetLangStr(QStringLiteral("sAutoBakNotPerformed")));
        return;
    }
    // The project may come from someone else: its target is written to only once this user chose it.
    if (!FAutoRevisionTarget && !IsBakTargetTrusted(FProject->FileName, target)) {
        ShowCloseNotice(vcl::AlertKind::Error, GetLangStrFmt(QStringLiteral("sAutoBakTargetNotConfirmed"), {target}));
        return;
    }
    // Stays -1 when Backup fails or throws, which selects the error message below.
    int revision = -1;
    QString reason;
    try {
        // FBackupRunning is set only while the manager backs up, and is cleared again if it
        // throws.
        BackupGuard running(*this);
        const std::unique_ptr<TZuBakMgrBase> manager = ZuApp()->NewBackupManager(target);
        const TZuBackupParams params{FProject->FileName, FDocsDb.get(), manager->GetDefaultRevName(),
                                     GetLangStr(QStringLiteral("sAutoBak"))};
        revision = manager->Backup(params);
        // LastError is read on every run but shown only when the revision is -1.
        reason = manager->LastError();
    } catch (const std::exception& e) {
        reason = QString::fromUtf8(e.what());
    }
    if (revision == -1)
        KzHelper.ShowError(WithReason(GetLangStrFmt(QStringLiteral("sBakFailed"), {target}), reason));
    else
        ShowCloseNotice(vcl::AlertKind::Information, GetLangStrFmt(QStringLiteral("sBakSucceed"), {revision, target}),
                        GetLangStr(QStringLiteral("sBakSucceedTitle")));
}

void TfrmPrjMgr::ShowCloseNotice(vcl::AlertKind Kind, const QString& Text, const QString& Title)
{
    const bool error = Kind == vcl::AlertKind::Error;
    // While the last window closes, a modal message box is shown instead of the application's
    // alerts; an empty title falls back to the application title.
    if (ClosingLastWindow())
        vcl::GetUi().messageBox(Text, Title.isEmpty() ? vcl::ApplicationTitle() : Title,
                                error ? vcl::MsgIcon::Error : vcl::MsgIcon::Information, vcl::MsgButtons::Ok);
    else if (error)
        ZuApp()->ShowErrorAlert(Text, Title);
    else
        ZuApp()->ShowInfoAlert(Text, Title);
}

bool TfrmPrjMgr::ClosingLastWindow() const
{
    IZuAddInHost* host = Host();
    word::Application* app = host ? host->WordApp() : nullptr;
    if (!app)
        return false;
    // Any visible window showing a document other than the working document means the program goes
    // on; with no application this is never the last window.
    for (word::Window* window : app->windows()) {
        const word::DocumentPtr doc = window->document();
        if (window->visible() && doc && !SameFile(doc->fullName(), FProject->WorkingDocFileName))
            return false;
    }
    return true;
}

// --- commands ----------------------------------------------------------------------------------------

void TfrmPrjMgr::ShowWindow()
{
    show();
    UpdateSearchButton();
}

void TfrmPrjMgr::FocusTree()
{
    if (FTreeView)
        FTreeView->Focus();
}

void TfrmPrjMgr::AddDocument(bool AsSibling)
{
    if (FTreeView)
        FTreeView->AddDocument(AsSibling);
}

void TfrmPrjMgr::SelectNextDoc()
{
    if (FTreeView)
        FTreeView->SelectNextDoc();
}

void TfrmPrjMgr::SelectPrevDoc()
{
    if (FTreeView)
        FTreeView->SelectPrevDoc();
}

void TfrmPrjMgr::SaveRevision(bool Interactive, const QString& Remarks)
{
    if (!FProject)
        return;
    // A second backup while one runs is refused with an error.
    if (FBackupRunning) {
        KzHelper.ShowError(GetLangStr(QStringLiteral("sBakAlreadyStarted")));
        return;
    }
    bool saved = false;
    {
        BackupGuard running(*this);
        saved = ZuApp()->BackupProject(FProject.get(), Interactive, Remarks);
    }
    // The project is marked unmodified only after a successful backup.
    if (saved)
        FProject->SetModified(false);
}

void TfrmPrjMgr::RemindAutoBackup()
{
    // Reminds only for an open, connected, non-empty project whose automatic backups are off.
    if (!FProject || !FDocsDb->Connected() || FProject->IsEmpty() || FDocsDb->GetOptionBool(kBakAuto, false))
        return;
    ZuApp()->ShowWarningAlert(GetLangStr(QStringLiteral("sShouldSetAutoBak")),
                              GetLangStr(QStringLiteral("sAutoBakIsNotSet")));
}

void TfrmPrjMgr::PowerBroadcast(int Event)
{
    // On suspend every database is saved and closed, and on resume they are opened again; other
    // events are ignored.
    if (Event == PBT_APMSUSPEND)
        ZuApp()->ProjectOperator()->SaveAndCloseAllDbs();
    else if (Event == PBT_APMRESUMEAUTOMATIC)
        ZuApp()->ProjectOperator()->ReopenAllDbs();
}

void TfrmPrjMgr::CreateEmptyDocTemplate()
{
    IZuAddInHost* host = Host();
    word::Application* app = host ? host->WordApp() : nullptr;
    if (!FProject || !app)
        return;
    const QString path = FProject->GetEmptyDocTemplate();
    // The blank template file is made only when it is missing.
    if (!QFileInfo::exists(path))
        TWordHelper::CreateBlankDocFile(*app, path);
}

// --- project notices ---------------------------------------------------------------------------------

void TfrmPrjMgr::AfterDocSelected(TZuDoc* Doc, TZuSelectSource /*Source*/)
{
    if (FTreeView)
        FTreeView->FocusDoc(Doc);
}

void TfrmPrjMgr::AfterSearchTextChanged(TZuProject* /*Project*/, const QString& /*SearchText*/)
{
    // A new search text expands every node of the tree.
    if (FTreeView)
        FTreeView->ExpandAll();
}

void TfrmPrjMgr::RefreshCaption()
{
    // The caption is this form's pane's: the active window may be another one by now (a project closed
    // from a posted message), and without a project the pane shows the welcome page with its caption.
    auto* pane = dynamic_cast<IPrjMgrPane*>(parentWidget());
    if (!pane)
        pane = ZuApp()->GetActivePrjMgrPane();
    if (!pane)
        return;
    const QString caption = FProject ? FProject->GetTitle() + QStringLiteral(" | ") +
                                           GetLangStr(QStringLiteral("ProjectManager"))
                                     : ZuApp()->ProductTitle;
    setWindowTitle(caption);
    if (!FProject)
        return;  // the welcome page puts its own caption into the pane
    try {
        pane->SetCaption(caption);
    } catch (const std::exception&) {
        // The caption is cosmetic; the next refresh sets it again.
    }
}

// --- the pane's focus ----------------------------------------------------------------------------------

void TfrmPrjMgr::PaneEntered()
{
    // The search box's entry handling also runs when the pane is entered with the focus already in
    // the box.
    if (edtSearch->hasFocus())
        edtSearchEnter();
}

void TfrmPrjMgr::PaneExited()
{
    CommitNotes();
    if (FTreeView)
        FTreeView->PaneExited();
    // An empty or all-blank search box gets the hint text back.
    if (edtSearch->text().trimmed().isEmpty())
        SetBoxTextQuietly(GetLangStr(QStringLiteral("sSearchHint")));
    UpdateSearchColor();
}

bool TfrmPrjMgr::eventFilter(QObject* Watched, QEvent* Event)
{
    // Set only for events this filter consumes; all others go on to QWidget.
    bool handled = false;
    ZuRunGuarded(this, QStringLiteral("TfrmPrjMgr.OnInput"), [&] {
        const QEvent::Type type = Event->type();
        if (Watched == edtSearch && type == QEvent::FocusIn)
            edtSearchEnter();
        else if (Watched == edtSearch && type == QEvent::FocusOut)
            edtSearchExit();
        else if (Watched == edtSearch && type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(Event);
            handled = edtSearchKeyDown(key->key(), key->modifiers());
        } else if (Watched == edtPrjNotes && type == QEvent::FocusOut)
            CommitNotes();
        else if (Watched == lblPrjNotesCount && type == QEvent::MouseButtonRelease) {
            // A click on the notes count folds or unfolds the notes panel, and the count is
            // updated to match.
            pnlPrjNotes->SetExpanded(!pnlPrjNotes->Expanded());
            UpdateNotesCount();
            handled = true;
        } else if (Watched == fraContact->hdrContact && type == QEvent::MouseButtonPress &&
                   (static_cast<QMouseEvent*>(Event)->modifiers() & Qt::ControlModifier)) {
            // Ctrl and a press on the contact header hide the contact frame.
            fraContact->hide();
            handled = true;
        }
    });
    return handled || QWidget::eventFilter(Watched, Event);
}

void TfrmPrjMgr::ShowWelcome()
{
    if (IPrjMgrPane* pane = ZuApp()->GetActivePrjMgrPane())
        pane->ShowWelcome(false, true);
}

// --- Word documents that are project files -----------------------------------------------------------

void TfrmPrjMgr::DocumentOpen(word::Document* Doc)
{
    // Only documents that are project files are taken over; all others stay with Word.
    if (!Doc || !ZuApp()->IsProjectFile(Doc->fullName()))
        return;
    // Word has not finished opening it: it is closed and taken over once this event is over.
    const int64_t ticket = nextTicket_++;
    // Kept as a weak reference under a fresh ticket, and only the ticket travels in the message,
    // so a document closed before the message arrives is skipped.
    pendingDocs_.insert(ticket, Doc->weak_from_this());
    vcl::PostMessage(this, WM_TAKE_OVER_DOC, ticket);
}

void TfrmPrjMgr::TakeOverProjectDocument(int64_t Ticket)
{
    // take removes the entry, so each ticket is handled at most once.
    const std::shared_ptr<word::Document> doc = pendingDocs_.take(Ticket).lock();
    if (!doc)
        return;  // closed meanwhile
    QString fileName;
    try {
        fileName = doc->fullName();
        // The name is checked again when the message is handled, before the document is closed.
        if (!ZuApp()->IsProjectFile(fileName))
            return;
        doc->close(word::DoNotSaveChanges);
    } catch (const std::exception&) {
        // Word refused to give the document up: it stays open as Word opened it.
        return;
    }
    try {
        // The project file opens through dmGlobal when it exists, otherwise through the
        // application.
        if (dmGlobal)
            dmGlobal->OpenProjectFile(fileName);
        else
            ZuApp()->OpenProject(fileName);
    } catch (const std::exception& e) {
        KzHelper.ShowError(QString::fromUtf8(e.what()));
    }
}

// --- messages ----------------------------------------------------------------------------------------

bool TfrmPrjMgr::event(QEvent* Event)
{
    // Events that carry a message go to WndProc; all others go to QWidget.
    vcl::TMessage* m = vcl::AsMessage(Event);
    if (!m)
        return QWidget::event(Event);
    ZuRunGuarded(this, QStringLiteral("TfrmPrjMgr.WndProc"), [this, m] { WndProc(*m); });
    return true;
}

void TfrmPrjMgr::WndProc(vcl::TMessage& Message)
{
    switch (Message.Msg) {
    case WM_CREATE_TEMPLATE:
        CreateEmptyDocTemplate();
        break;
    case WM_NEXT_DOC:
        SelectNextDoc();
        break;
    case WM_PREV_DOC:
        SelectPrevDoc();
        break;
    case WM_REMIND_BACKUP:
        RemindAutoBackup();
        break;
    case WM_WORKING_DOC_CLOSING:
        // The working document is closing, so the project closes with it.
        CloseProject();
        break;
    case WM_TAKE_OVER_DOC:
        TakeOverProjectDocument(Message.WParam);
        break;
    case WM_POWERBROADCAST:
        // The power event arrives in WParam.
        PowerBroadcast(int(Message.WParam));
        break;
    default:
        break;
    }
}

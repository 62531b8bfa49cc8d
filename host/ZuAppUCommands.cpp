// The controller's project commands: new Word windows, opening projects and the manual, backup,
// revert and the revision list, importing Word's current document, and the contact mail.
#include "host/ZuAppU.h"
#include "host/word/WordHelperU.h"
#include "model/DocsDbU.h"
#include "model/ZuBakTargetTrustU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/ZuZipBakMgrU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Exception.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"

#include <QFileInfo>

namespace {

// The message of a failure, with the reason on lines of its own when there is one.
QString WithReason(const QString& message, const QString& reason)
{
    return reason.isEmpty() ? message : message + QStringLiteral("\r\n\r\n") + reason;
}

QString ReasonOf(const std::exception& e)
{
    if (const auto* own = dynamic_cast<const vcl::Exception*>(&e))
        return own->message();
    return QString::fromStdString(e.what());
}

}  // namespace

// --- Word windows and opening ---------------------------------------------------------------------

bool TZuApp::NewWordWindow()
{
    if (!host_ || !host_->WordApp())
        throw vcl::Exception(QStringLiteral("No word processor is connected to Tamblor."));
    // A visible blank document opens in a window of its own, for which the panes are made.
    host_->WordApp()->documents().add();
    IPrjMgrPane* pane = GetActivePrjMgrPane();
    if (!pane) {
        // The add-in gives no panes to new windows while it is switched off.
        KzHelper.ShowError(GetLangStr(QStringLiteral("sNoPrjMgrPane")));
        return false;
    }
    pane->ShowPrjMgr();
    return true;
}

bool TZuApp::RunInNewWordWindow(const std::function<bool(IPrjMgrForm& Form)>& Open)
{
    if (!NewWordWindow())
        return false;
    IPrjMgrPane* pane = GetActivePrjMgrPane();
    IPrjMgrForm* form = pane ? pane->GetPrjMgrForm() : nullptr;
    if (form && Open(*form))
        return true;
    if (pane)
        pane->ShowWelcome(false, true);
    return false;
}

void TZuApp::OpenProject(const QString& FileName)
{
    if (ActivateProjectWindow(FileName))
        return;
    RunInNewWordWindow([&FileName](IPrjMgrForm& form) { return form.OpenProject(FileName, false); });
}

void TZuApp::OpenUserManual()
{
    const QString manual = GetUserManualFile();
    if (!QFileInfo(manual).isFile())
        throw vcl::Exception(QStringLiteral("Missing User Manual \"%1\"").arg(manual));
    OpenProject(manual);
}

// --- backup ---------------------------------------------------------------------------------------

bool TZuApp::BackupProject(TZuProject* Project, bool Interactive, const QString& Remarks)
{
    // A revision of a file that is gone would hold none of what was written since.
    if (!ProjectOperator()->SaveAll(nullptr, Project, false))
        return false;
    QString target = ProjectBakTarget(*Project->Db);
    // A target the project proposes is shown to the user before anything is written there.
    const bool trusted = IsBakTargetTrusted(Project->FileName, target);
    if (target.isEmpty() || !KzHelper.IsValidFilePath(target) || !trusted) {
        if (!Interactive && !target.isEmpty() && !trusted)
            KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sAutoBakTargetNotConfirmed"), {target}));
        if (!Interactive || !Hooks.ShowBackupOptions(Project, target))
            return false;
        target = ResolveBakTarget(Project->FileName, target);
    }
    const std::unique_ptr<TZuBakMgrBase> manager = NewBackupManager(target);
    TZuBackupParams params{Project->FileName, Project->Db, manager->GetDefaultRevName(), Remarks};
    if (Interactive && !Hooks.EditBackupRemarks(params.RevName, params.Remarks))
        return false;
    int revision = -1;
    QString reason;
    try {
        TZuBusyCursor busy;
        revision = manager->Backup(params);
        reason = manager->LastError();
    } catch (const std::exception& e) {
        reason = ReasonOf(e);  // the archive keeps its former content
    }
    if (revision == -1) {
        KzHelper.ShowError(WithReason(GetLangStrFmt(QStringLiteral("sBakFailed"), {target}), reason));
        return false;
    }
    ShowInfoAlert(GetLangStrFmt(QStringLiteral("sBakSucceed"), {revision, target}),
                  GetLangStr(QStringLiteral("sBakSucceedTitle")));
    return true;
}

// --- revert ---------------------------------------------------------------------------------------

bool TZuApp::RevertProject(TZuProject* Project, int RevisionNo, bool BackupFirst)
{
    bool reverted = false;
    QString reason;
    {
        TZuBusyCursor busy;
        const QString remarks = GetLangStrFmt(QStringLiteral("sBakRmkBe4Revert"), {RevisionNo});
        if (BackupFirst && !BackupProject(Project, false, remarks))
            return false;  // the backup has said why, where it had a reason to
        reverted = RestoreRevision(Project, RevisionNo, reason);
    }
    if (reverted)
        ShowInfoAlert(GetLangStrFmt(QStringLiteral("sRevertSuccess"), {RevisionNo}),
                      GetLangStr(QStringLiteral("sRevertSucceededTitle")));
    else
        KzHelper.ShowError(WithReason(GetLangStr(QStringLiteral("sRevertFailed")), reason));
    return reverted;
}

bool TZuApp::RestoreRevision(TZuProject* Project, int RevisionNo, QString& Reason)
{
    // The project is reopened by the form that holds it: the active window's.
    IPrjMgrForm* form = ActivePrjMgrForm();
    if (!form || form->GetProject() != Project) {
        Reason = GetLangStr(QStringLiteral("sRevertNotActivePrj"));
        return false;
    }
    const QString target = ProjectBakTarget(*Project->Db);
    const QString file = Project->FileName;
    if (!ProjectOperator()->CloseProject(nullptr, form->GetObserver(), ActiveTabsObserver(), Project, false, true))
        return false;
    Project->Db->Close();
    bool restored = false;
    try {
        const std::unique_ptr<TZuBakMgrBase> manager = NewBackupManager(target);
        restored = manager->Restore(RevisionNo, file);
        Reason = manager->LastError();
    } catch (const std::exception& e) {
        Reason = ReasonOf(e);
    }
    // After a failed restore the file is as it was before: the project opens again as it was.
    const bool reopened = ReopenProject(*form, file, Reason);
    return restored && reopened;
}

bool TZuApp::ReopenProject(IPrjMgrForm& Form, const QString& FileName, QString& Reason)
{
    try {
        if (Form.OpenProject(FileName, true))
            return true;
    } catch (const std::exception& e) {
        Reason = WithReason(Reason, ReasonOf(e));
    }
    // A project left on its closed database would drop every later edit: close it instead, unless
    // the form has already done so.
    if (TZuProject* stale = Form.GetProject())
        ProjectOperator()->CloseProject(nullptr, Form.GetObserver(), ActiveTabsObserver(), stale, false, false);
    Reason = WithReason(Reason, GetLangStrFmt(QStringLiteral("sRevertPrjClosed"), {FileName}));
    return false;
}

bool TZuApp::ShowRevisions(TZuProject* Project)
{
    const QString target = ProjectBakTarget(*Project->Db);
    if (!QFileInfo(target).isFile())
        return false;
    const std::unique_ptr<TZuRevList> revisions = NewBackupManager(target)->GetRevList();
    if (!revisions)
        return false;
    Hooks.ShowRevisionList(Project, *revisions);
    return true;
}

// --- import of Word's current document ------------------------------------------------------------

void TZuApp::ImportCurrentDocument()
{
    QString targetFile;
    TZuProject* target = nullptr;
    if (!SelectImportTarget(targetFile, target))
        return;
    const word::DocumentPtr doc = host_->WordApp()->activeDocument();
    const QString source = doc->fullName();
    bool imported = false;
    QString reason;
    try {
        TZuBusyCursor busy;
        imported = target ? ImportInto(target, source) : ImportIntoClosedProject(targetFile, source);
    } catch (const std::exception& e) {
        reason = ReasonOf(e);  // reported below with the failed import
    }
    ReportImportResult(imported, doc->name(), targetFile, reason);
}

bool TZuApp::SelectImportTarget(QString& TargetFile, TZuProject*& Target)
{
    if (!host_ || ActiveProject() || !host_->HasActiveDocument())
        return false;
    const word::DocumentPtr doc = host_->WordApp()->activeDocument();
    if (!TWordHelper::IsDocSavedOnDisk(doc))
        return false;  // never saved: nothing on disk to import
    if (!doc->saved()) {
        KzHelper.ShowInfo(GetLangStr(QStringLiteral("sSaveBe4Imp")));
        return false;
    }
    TargetFile = Hooks.SelectProject(GetLangStr(QStringLiteral("sSelTargetPrj")));
    if (TargetFile.isEmpty() || !QFileInfo(TargetFile).isFile())
        return false;
    Target = FindOpenProject(TargetFile);
    return true;
}

bool TZuApp::ImportInto(TZuProject* Project, const QString& SourceFile)
{
    auto doc = std::make_unique<TZuDoc>(Project->Root);
    // A document the importer could not fill would reach the Inbox empty: that is no import.
    if (!Hooks.ImportWordFile(doc.get(), SourceFile, true))
        return false;
    return ProjectOperator()->AddDocToInbox(Project, doc.release());  // the tree owns it now
}

bool TZuApp::ImportIntoClosedProject(const QString& TargetFile, const QString& SourceFile)
{
    TDocsDb db;
    if (!db.Open(TargetFile, false))
        return false;
    bool imported = false;
    {
        TZuProject project(TargetFile, &db);
        if (ProjectOperator()->LoadProject(nullptr, &project)) {
            imported = ImportInto(&project, SourceFile);
            db.SaveProject(&project);
        }
    }
    db.Close();
    return imported;
}

void TZuApp::ReportImportResult(bool Imported, const QString& DocName, const QString& TargetFile, const QString& Reason)
{
    const QVariantList args{DocName, QFileInfo(TargetFile).completeBaseName()};
    if (Imported)
        ShowInfoAlert(GetLangStrFmt(QStringLiteral("sImportSuccessDesc"), args),
                      GetLangStr(QStringLiteral("sImportSuccess")));
    else
        KzHelper.ShowError(WithReason(GetLangStrFmt(QStringLiteral("sErrImpCurrWordDoc"), args), Reason));
}

// --- mail -----------------------------------------------------------------------------------------

void TZuApp::SendContactMail()
{
    TZuBusyCursor busy;
    KzHelper.MailTo(GetSupportEmail(), GetLangStr(QStringLiteral("sContactEmailSubj")),
                    GetLangStr(QStringLiteral("sContactEmailBody")));
}

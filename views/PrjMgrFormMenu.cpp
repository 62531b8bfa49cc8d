// The project manager form: the project notes and the project menu behind the "Menu" button.
#include "views/PrjMgrForm.h"

#include "host/GlobalModule.h"
#include "host/ImagesModule.h"
#include "host/TabWindowClassesU.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/DiSqliteUtils.h"
#include "model/util/OstrelUtils.h"
#include "model/util/ZuSameFileU.h"
#include "platform/addin/ErrorEvents.h"
#include "views/PrjMgrTreeU.h"
#include "views/PrjTreeViewHooksU.h"
#include "views/TabsForm.h"
#include "views/ZuPopupMenu.h"

#include <QAction>
#include <QDateTime>
#include <QFileInfo>
#include <QPlainTextEdit>

namespace {

// The project file extension, used for the proposed copy name and the save dialog's filter.
const QString kPrjExt = QStringLiteral(".zuprj");

// Null when no tabs form is active or it is not a TfrmTabs, so every caller checks the result
// before using it.
TfrmTabs* ActiveTabStrip() { return dynamic_cast<TfrmTabs*>(ZuApp()->ActiveTabsForm()); }

}  // namespace

// --- notes ---------------------------------------------------------------------------------------

void TfrmPrjMgr::LoadNotes()
{
    // The stored notes use CR LF, while the editor works with bare LF. Without a project the
    // editor is emptied.
    edtPrjNotes->setPlainText(
        FProject ? QString(FProject->ProjectNotes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString());
    UpdateNotesCount();
}

// The notes keep the line breaks the stored file uses.
void TfrmPrjMgr::CommitNotes()
{
    // Skipped while a project is opening, so text put into the editor by loading is not taken for
    // an edit.
    if (!FProject || FOpening)
        return;
    // Converts back to the stored line breaks before comparing, so unchanged notes, e.g. "a\nb"
    // against a stored "a\r\nb", do not mark the project modified.
    const QString text = edtPrjNotes->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (text == FProject->ProjectNotes)
        return;
    FProject->ProjectNotes = text;
    FProject->SetModified(true);
}

// --- actions ---------------------------------------------------------------------------------------

QAction* TfrmPrjMgr::NewAction(const QString& Name, int ImageIndex, void (TfrmPrjMgr::*Execute)())
{
    // The caption comes from the language string of the action's name, which also becomes its
    // object name.
    auto* action = new QAction(GetLangStr(Name), this);
    action->setObjectName(Name);
    // For example, "actSaveProj" looks up "actSaveProjHint"; the status tip is set only when that
    // string exists.
    const QString hint = Name + QStringLiteral("Hint");
    if (HasLangStr(hint))
        action->setStatusTip(GetLangStr(hint));
    if (ImageIndex >= 0)
        action->setIcon(dmImages()->lstCommon.Icon(ImageIndex));
    // Each trigger, including one from a shortcut, first re-evaluates UpdateActions and runs the
    // command only if its action is still enabled. ZuRunGuarded runs the work under the label
    // "MainActionList".
    connect(action, &QAction::triggered, this, [this, action, Execute] {
        ZuRunGuarded(this, QStringLiteral("MainActionList"), [&] {
            UpdateActions();
            if (action->isEnabled())
                (this->*Execute)();
        });
    });
    return action;
}

void TfrmPrjMgr::CreateActions()
{
    using F = TfrmPrjMgr;
    actAddNewTab = NewAction(QStringLiteral("actAddNewTab"), 54, &F::actAddNewTabExecute);
    actAddNewTab->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));  // the module's own key
    actAddNewTab->setShortcutContext(Qt::WidgetShortcut);
    actImportDocs = NewAction(QStringLiteral("actImportDocs"), 15, &F::actImportDocsExecute);
    actCompileDrafts = NewAction(QStringLiteral("actCompileDrafts"), 58, &F::actCompileDraftsExecute);
    actExport = NewAction(QStringLiteral("actExport"), 16, &F::actExportExecute);
    actDocMetaDataPane = NewAction(QStringLiteral("actDocMetaDataPane"), -1, &F::actDocMetaDataPaneExecute);
    actDocMetaDataPane->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F11));
    actDocMetaDataPane->setShortcutContext(Qt::WidgetShortcut);
    actSaveARev = NewAction(QStringLiteral("actSaveARev"), 45, &F::actSaveARevExecute);
    actViewRevList = NewAction(QStringLiteral("actViewRevList"), -1, &F::actViewRevListExecute);
    actBackupSettings = NewAction(QStringLiteral("actBackupSettings"), -1, &F::actBackupSettingsExecute);
    actCompressPrjFile = NewAction(QStringLiteral("actCompressPrjFile"), 45, &F::actCompressPrjFileExecute);
    actShowPrjFileLoc = NewAction(QStringLiteral("actShowPrjFileLoc"), 44, &F::actShowPrjFileLocExecute);
    actSaveProj = NewAction(QStringLiteral("actSaveProj"), 18, &F::actSaveProjExecute);
    actSaveProj->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_S));  // the module's own key
    actSaveProj->setShortcutContext(Qt::WidgetShortcut);
    actSavePrjCopy = NewAction(QStringLiteral("actSavePrjCopy"), -1, &F::actSavePrjCopyExecute);
    actHelp = NewAction(QStringLiteral("actHelp"), 2, &F::actHelpExecute);
}

// Holds each of the 13 actions made in CreateActions, in the same order.
QList<QAction*> TfrmPrjMgr::MainActionList() const
{
    return {
        actAddNewTab,   actImportDocs,     actCompileDrafts,   actExport,         actDocMetaDataPane, actSaveARev,
        actViewRevList, actBackupSettings, actCompressPrjFile, actShowPrjFileLoc, actSaveProj,        actSavePrjCopy,
        actHelp};
}

// Global project commands come from dmGlobal and are added only when that module exists. Without
// it, the menu lacks New, Open, Close and About, but keeps its separators.
void TfrmPrjMgr::BuildProjectMenu()
{
    pmProject->addActions({actAddNewTab, actImportDocs, actCompileDrafts, actExport});
    pmProject->addSeparator();
    pmProject->addAction(actDocMetaDataPane);
    mnuVersioning = pmProject->addMenu(GetLangStr(QStringLiteral("mnuVersioning")));
    mnuVersioning->setObjectName(QStringLiteral("mnuVersioning"));
    mnuVersioning->addActions({actSaveARev, actViewRevList, actBackupSettings});
    mnuTools = pmProject->addMenu(GetLangStr(QStringLiteral("mnuTools")));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    mnuTools->addActions({actCompressPrjFile, actShowPrjFileLoc});
    pmProject->addSeparator();
    if (dmGlobal)
        pmProject->addActions({dmGlobal->actNewProject, dmGlobal->actOpenProject});
    pmProject->addActions({actSaveProj, actSavePrjCopy});
    pmProject->addSeparator();
    if (dmGlobal)
        pmProject->addAction(dmGlobal->actCloseProject);
    pmProject->addSeparator();
    pmProject->addAction(actHelp);
    if (dmGlobal)
        pmProject->addAction(dmGlobal->actAbout);
    // Refreshing on aboutToShow keeps the enabled states current however the menu is opened, not
    // only from btnMenu.
    connect(pmProject, &QMenu::aboutToShow, this, &TfrmPrjMgr::UpdateActions);
}

// A command whose work another unit does is offered only while that unit is there.
void TfrmPrjMgr::UpdateActions()
{
    // Every rule but actHelp's starts with open. Because && short-circuits, FProject->IsEmpty() is
    // never reached while no project is open.
    const bool open = FProject != nullptr;
    const std::pair<QAction*, bool> rules[] = {
        {actAddNewTab, open && ActiveTabStrip() != nullptr},
        {actImportDocs, open && ActiveTabStrip() != nullptr &&
                            TZuTabWindowClasses::Instance().IsRegistered(TabWindowClass::FileExplorer)},
        {actCompileDrafts, open && FTreeView != nullptr},
        {actExport, open && TreeViewHooks().ExportBranch.Registered()},
        {actDocMetaDataPane, open && !FProject->IsEmpty()},
        {actSaveARev, open},
        {actViewRevList, open},
        {actBackupSettings, open && ZuApp()->Hooks.ShowBackupOptions.Registered()},
        {actCompressPrjFile, open},
        {actShowPrjFileLoc, open},
        {actSaveProj, open},
        {actSavePrjCopy, open},
        {actHelp, true},
    };
    // Applies each rule in turn; every one of the 13 actions is listed, so each gets a fresh
    // state.
    for (const auto& [action, enabled] : rules)
        action->setEnabled(enabled);
}

// --- commands --------------------------------------------------------------------------------------

void TfrmPrjMgr::actAddNewTabExecute()
{
    if (TfrmTabs* tabs = ActiveTabStrip())
        tabs->AddNewTab();
}

void TfrmPrjMgr::actImportDocsExecute()
{
    if (TfrmTabs* tabs = ActiveTabStrip(); tabs && FProject)
        tabs->OpenFileExplorerTab(true);
}

void TfrmPrjMgr::actCompileDraftsExecute()
{
    if (FProject && FTreeView)
        FTreeView->CompileDrafts();
}

void TfrmPrjMgr::actExportExecute()
{
    if (FProject)
        TreeViewHooks().ExportBranch(FProject.get(), FProject->Root, true);
}

void TfrmPrjMgr::actDocMetaDataPaneExecute()
{
    if (IZuAddInHost* host = ZuApp()->AddInHost())
        host->ToggleDocMetaDataPane();
}

void TfrmPrjMgr::actSaveARevExecute() { SaveRevision(true, QString()); }

void TfrmPrjMgr::actViewRevListExecute()
{
    // When ShowRevisions returns false, the sNoPrjBak warning is shown instead.
    if (FProject && !ZuApp()->ShowRevisions(FProject.get()))
        ZuApp()->ShowWarningAlert(GetLangStr(QStringLiteral("sNoPrjBak")));
}

void TfrmPrjMgr::actBackupSettingsExecute()
{
    QString target;
    if (FProject)
        ZuApp()->Hooks.ShowBackupOptions(FProject.get(), target);
}

void TfrmPrjMgr::actCompressPrjFileExecute()
{
    // Needs an open project whose database is connected; FDocsDb is dereferenced here without a
    // null check.
    if (!FProject || !FDocsDb->Connected())
        return;
    // The busy cursor stays on for this scope, covering the size reads and the vacuum.
    TZuBusyCursor busy;
    const qint64 before = KzHelper.GetFileSize(FProject->FileName);
    FDocsDb->VacuumIfIdle();
    const qint64 after = KzHelper.GetFileSize(FProject->FileName);
    // An empty or unreadable file has shrunk by nothing, and so has one that grew.
    const int percent = before > 0 && after >= 0 && after < before ? int((before - after) * 100 / before) : 0;
    // For example, shrinking from 10,000,000 to 7,500,000 bytes gives 2,500,000 × 100 / 10,000,000
    // = 25. The integer division truncates, and the product is formed in 64 bits.
    ZuApp()->ShowInfoAlert(GetLangStrFmt(QStringLiteral("sCompressRate"), {percent}));
}

void TfrmPrjMgr::actShowPrjFileLocExecute()
{
    if (FProject)
        KzHelper.ShowInExplorer(FProject->FileName, ZuApp()->GetParentWindowHandle());
}

// Going through trigger sends the save through the same UpdateActions check and guard as the menu
// and the shortcut.
void TfrmPrjMgr::SaveProject() { actSaveProj->trigger(); }

// The alert tells of a save that happened: it follows the save.
void TfrmPrjMgr::actSaveProjExecute()
{
    if (!FProject)
        return;
    // The alert appears only when SaveAll reports success.
    if (ZuApp()->ProjectOperator()->SaveAll(nullptr, FProject.get(), false))
        ZuApp()->ShowInfoAlert(GetLangStr(QStringLiteral("sPrjSaved")));
}

void TfrmPrjMgr::actSavePrjCopyExecute()
{
    if (!FProject)
        return;
    // The stamp has the form year-month-day_hour-minute, so copies made in different minutes get
    // different proposed names.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm"));
    // Every case-sensitive occurrence of the extension gets the stamp inserted before it. For
    // example, "Novel.zuprj" becomes "Novel (stamp).zuprj", while a name without ".zuprj" is
    // proposed unchanged.
    const QString proposed =
        QString(FProject->FileName).replace(kPrjExt, QStringLiteral(" (") + stamp + QStringLiteral(")") + kPrjExt);
    QString target;
    // Builds "*.zuprj|*.zuprj", the description and the pattern joined by a bar.
    const QString filter = QStringLiteral("*%1|*%1").arg(kPrjExt);
    // A cancelled dialog or an empty chosen name ends the command silently.
    if (!KzHelper.SaveFileDialog(filter, proposed, target, TSaveDialogOptions(), false) || target.isEmpty())
        return;
    // SameFile is used rather than a text comparison of the two paths.
    if (SameFile(target, FProject->FileName)) {
        KzHelper.ShowInfo(GetLangStr(QStringLiteral("sCantBak2Self")));
        return;
    }
    if (QFileInfo::exists(target)) {
        // A project open here or elsewhere keeps its file locked: the copy could never finish.
        if (ZuApp()->FindOpenProject(target) || KzHelper.IsFileInUse(target)) {
            KzHelper.ShowInfo(GetLangStr(QStringLiteral("sCpyPrjInUse")));
            return;
        }
        if (!KzHelper.Confirm(GetLangStrFmt(QStringLiteral("sOverwritePrjFile"), {target})))
            return;
    }
    // A copy that fails (the target locked for too long, not a database, no room) says so as such.
    try {
        CopyDatabaseFile(FProject->FileName, target, true);
    } catch (...) {
        ZuApp()->ShowErrorAlert(GetLangStr(QStringLiteral("sCpyPrjFailed")) + QStringLiteral("\r\n") +
                                adx::DescribeException(std::current_exception()));
        return;
    }
    ZuApp()->ShowInfoAlert(GetLangStrFmt(QStringLiteral("sCpyPrjOK"), {target}));
}

// Help opens the user manual file through ZuApp()->OpenProject, the same call that opens a
// project.
void TfrmPrjMgr::actHelpExecute() { ZuApp()->OpenProject(ZuApp()->GetUserManualFile()); }

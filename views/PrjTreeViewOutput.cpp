// The project tree view: compiling a branch, exporting a branch or one document, printing the tree.
#include "views/PrjTreeViewForm.h"

#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/Ui.h"
#include "platform/word/FileNotices.h"
#include "views/PrjTreeViewHooksU.h"
#include "views/ZuTreePrinterU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

#include <filesystem>
#include <system_error>

namespace {

TZuProjectOperator& Operator() { return *ZuApp()->ProjectOperator(); }

// A file beside Target, with Target's extension, that no one else uses.
QString SiblingTempName(const QString& Target)
{
    const QFileInfo info(Target);
    return info.dir().filePath(
        QStringLiteral(".%1.%2.%3").arg(info.completeBaseName(), KzHelper.NewGuidStr(), info.suffix()));
}

// Puts Source in Target's place in one step; an existing Target stays untouched until then.
bool ReplaceFile(const QString& Source, const QString& Target)
{
    std::error_code error;
    std::filesystem::rename(Source.toStdString(), Target.toStdString(), error);
    return !error;
}

}  // namespace

// --- compile -------------------------------------------------------------------------------------

void TfrmPrjTreeView::CompileDrafts()
{
    if (!FProject)
        return;
    SetContextNode(FController->FindNodeOfDoc(treePrj, FProject->GetDraftsFolder()));
    if (GetTargetNode().isValid())
        CompileBranch(GetTargetDoc(true));
}

void TfrmPrjTreeView::actCompileBranchExecute() { CompileBranch(nullptr); }

void TfrmPrjTreeView::CompileBranch(TZuDoc* Root)
{
    if (!FProject)
        return;
    if (!Root)
        Root = GetTargetDoc(true);
    if (!Root)
        return;
    TZuCompileOptions options;
    Operator().LoadCompileOptions(FProject->Db, options);
    options.RootDoc = Root;
    if (!TreeViewHooks().EditCompileOptions(FProject, options))
        return;
    TZuDoc* output = FProject->GetExportFolder();
    if (!output->Visible) {
        output->Visible = true;
        ShowTreeChanges();
    }
    Operator().CompileToExportFolder(FProject, output, true, options, Root);
    Operator().SaveCompileOptions(FProject->Db, options);
    const QModelIndex row = FController->FindNodeOfDoc(treePrj, output);
    if (row.isValid())
        treePrj->scrollTo(row);
    PlaceCellButton(btnExportCompiledOutput, output, false, false);
    ZuApp()->ShowBalloon(btnExportCompiledOutput->toolTip(), btnExportCompiledOutput, QString());
}

void TfrmPrjTreeView::actExportBranchExecute()
{
    if (TZuDoc* doc = GetTargetDoc(true))
        TreeViewHooks().ExportBranch(FProject, doc, true);
}

// The Export button at the compiled-output row exports that document.
void TfrmPrjTreeView::ExportCompiledOutputClick()
{
    TZuDoc* output = FProject ? FProject->Root->FindChildByType(dtPrjExport, false) : nullptr;
    if (!output || !output->IsVisible())
        return;
    SetContextNode(FController->FindNodeOfDoc(treePrj, output));
    ExportSingleDoc();
}

// --- export one document -------------------------------------------------------------------------

void TfrmPrjTreeView::ExportSingleDoc()
{
    TZuDoc* doc = FProject ? GetTargetDoc(true) : nullptr;
    if (!doc || doc->IsFolder())
        return;
    Operator().NotifySaveEditors(this, FProject, false);
    Operator().ExtractContents(FProject, doc, false);
    if (!doc->IsTempContentFileExisting()) {
        vcl::GetUi().showError(GetLangStr(QStringLiteral("sDocEmpty")));
        FocusTree(false);
        return;
    }
    QString target;
    TSaveDialogOptions dialog;
    dialog.OverwritePrompt = true;
    if (!KzHelper.SaveFileDialog(TreeViewHooks().GetSaveFilter(), doc->Title + doc->GetContentExt(), target, dialog,
                                 false))
        return;
    if (KzHelper.IsFileInUse(target)) {
        vcl::GetUi().showInfo(GetLangStrFmt(QStringLiteral("sFileLocked"), {target}));
        FocusTree(false);
        return;
    }
    if (WriteExportFile(doc, target)) {
        TreeViewHooks().ShowFinishExportDlg(target);
    } else {
        vcl::GetUi().showError(GetLangStr(QStringLiteral("sFaildExp")));
        FocusTree(false);
    }
}

// The new file is written beside the target and then renamed over it, so a failed export never
// costs the user the file that was there.
bool TfrmPrjTreeView::WriteExportFile(TZuDoc* Doc, const QString& Target)
{
    const QString source = Doc->GetContentFileName();
    const QString temp = SiblingTempName(Target);
    const bool sameFormat = QFileInfo(Target).suffix().compare(Doc->GetContentExt().mid(1), Qt::CaseInsensitive) == 0;
    word::FileNotice notice;  // what the new file could not carry, told naming the chosen file, not the one beside it
    if (sameFormat) {
        if (!KzHelper.CopyFile(source, temp, false)) {
            QFile::remove(temp);
            throw vcl::Exception(QStringLiteral("Error copying file \"%1\" (Actual title is \"%2\") to \"%3\"")
                                     .arg(source, Doc->Title, Target));
        }
    } else {
        const word::FileNoticeHold hold;
        const bool converted = TreeViewHooks().ConvertFile(source, temp);
        notice = hold.held();
        if (!converted) {
            QFile::remove(temp);
            return false;
        }
    }
    if (ReplaceFile(temp, Target)) {
        word::FileNoticeHold::Tell(notice, Target);
        return true;
    }
    QFile::remove(temp);
    return false;
}

// --- printing ------------------------------------------------------------------------------------

void TfrmPrjTreeView::Print(bool PrintHeader)
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (vcl::GetUi().execModal(dialog) != vcl::mrOk || model_->rowCount() == 0)
        return;
    if (PrintTo(printer, PrintHeader) == 0)
        KzHelper.ShowError(GetLangStr(QStringLiteral("sPrintFailed")));
}

// Every row of the model, expanded or not, in the shown columns' order, scaled to the page's width
// and cut into pages; the header repeats at the top of each page.
int TfrmPrjTreeView::PrintTo(QPrinter& Printer, bool PrintHeader)
{
    return TZuTreePrinter(*treePrj, Printer, PrintHeader).Run();
}

/*
 * Writes a branch of the outline into a folder tree and, when asked, an index document beside it.
 * ExportNow validates the target and clears each document's last exported file. ExportBranch then
 * walks the tree: ExportDoc copies each document from its working copy, and each document with
 * children gets a subfolder, both named by ExportItemName with a running number. GenerateIndex has
 * the report exporter write a temporary file and moves it into the target as the index. The target
 * and the index choice are kept as options in the project's database.
 */
#include "host/word/ExportToFolderFrame.h"

#include "ui_ExportToFolderFrame.h"

#include "host/ZuAppU.h"
#include "host/word/PrjOutlineRptExporterMSWordU.h"
#include "model/DocsDbU.h"
#include "model/ZuContentExtU.h"
#include "model/ZuDocU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/Ui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kTargetOption = QStringLiteral("TfraExportToFolder.Target");
const QString kGenIndexOption = QStringLiteral("TfraExportToFolder.GenIndex");
constexpr qsizetype kMaxNameChars = 260;
constexpr qsizetype kMaxNameBytes = 255;  // NAME_MAX of the file systems we run on

// Both limits apply to the whole name with its extension; a title with characters of two or more
// UTF-8 bytes reaches the byte limit first.
bool NameFits(const QString& Name) { return Name.size() <= kMaxNameChars && Name.toUtf8().size() <= kMaxNameBytes; }

}  // namespace

// A label holding a title or a path takes the width the dialog has, not the width of its text: a
// long one would widen the dialog past the screen and its buttons with it.
void KeepLabelWidth(QLabel& Label)
{
    QSizePolicy policy = Label.sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    Label.setSizePolicy(policy);
    Label.setMinimumWidth(1);
}

QString ExportItemName(int Number, int Width, const QString& Title, const QString& Ext)
{
    // Width 2 turns Number 3 into "03"; Number 0, used for the branch's own document, gives "00".
    const QString number = QStringLiteral("%1").arg(Number, Width, 10, QLatin1Char('0'));
    QString stem;
    KzHelper.SanitizeFileName(number + QStringLiteral(" - ") + Title, QStringLiteral(" "), stem, true, true);
    QString ext;
    KzHelper.SanitizeFileName(Ext, QStringLiteral(" "), ext, true, true);
    // Cuts the title from its end one character at a time, never into the number; when a cut
    // leaves the high half of a surrogate pair last, that half goes too, so no broken character
    // remains.
    while (stem.size() > number.size() && !NameFits(stem + ext)) {
        stem.chop(1);
        if (stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return stem.trimmed() + ext;
}

TfraExportToFolder::TfraExportToFolder(QWidget* Parent)
    : QWidget(Parent),
      ui_(std::make_unique<Ui::TfraExportToFolder>())
{
    ui_->setupUi(this);
    KeepLabelWidth(*ui_->lblProgress);
    connect(ui_->btnBrowseTarget, &QToolButton::clicked, this, [this] { BrowseTarget(); });
}

TfraExportToFolder::~TfraExportToFolder() = default;

QLineEdit* TfraExportToFolder::edtTarget() const { return ui_->edtTarget; }
QCheckBox* TfraExportToFolder::chkGenIndex() const { return ui_->chkGenIndex; }
QLabel* TfraExportToFolder::lblSuccess() const { return ui_->lblSuccess; }
QLabel* TfraExportToFolder::lblFailed() const { return ui_->lblFailed; }

void TfraExportToFolder::LoadSettings(IDocsDb& Db)
{
    ui_->edtTarget->setText(Db.GetOptionStr(kTargetOption));
    // Without a stored value, the index is generated by default.
    ui_->chkGenIndex->setChecked(Db.OptionExists(kGenIndexOption) ? Db.GetOptionBool(kGenIndexOption, true) : true);
}

void TfraExportToFolder::SaveSettings(IDocsDb& Db)
{
    Db.SetOptionStr(kTargetOption, ui_->edtTarget->text());
    Db.SetOptionBool(kGenIndexOption, ui_->chkGenIndex->isChecked());
}

void TfraExportToFolder::BrowseTarget()
{
    QString folder = ui_->edtTarget->text();
    if (vcl::GetUi().selectFolder(ui_->lblTarget->text(), folder))
        ui_->edtTarget->setText(QDir::toNativeSeparators(folder));
}

bool TfraExportToFolder::ExportNow(TZuExportOptions& Options)
{
    ui_->lblProgress->hide();
    ui_->lblSuccess->hide();
    ui_->lblFailed->hide();
    if (!ValidateTarget())
        return false;
    // Set before the export, so the index writer and the dialog's success link find the folder.
    Options.TargetFolder = ui_->edtTarget->text();
    // The index links only what this export wrote, not files of an earlier one.
    TZuDocList branch;
    Options.RootDoc->GetDescendants(branch, true, TZuDocTypes(0));
    branch.Add(Options.RootDoc);
    for (TZuDoc* doc : branch)
        doc->LastExportedFile.clear();
    bool result = ExportBranch(Options.RootDoc, Options.TargetFolder, true, Options);
    // After a failure too: the writer finds what was written before it.
    if (ui_->chkGenIndex->isChecked())
        result = GenerateIndex(Options) && result;
    ui_->lblProgress->hide();
    ui_->lblSuccess->setVisible(result);
    ui_->lblFailed->setVisible(!result);
    return result;
}

bool TfraExportToFolder::ValidateTarget()
{
    const QString target = ui_->edtTarget->text();
    bool valid = false;
    if (!KzHelper.IsValidFilePath(target)) {
        // mkpath creates the folder with any missing parents and succeeds for an existing one;
        // isDir rules out a file of that name.
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sInvalidFilePath"), {QLatin1String(kInvalidFilePathChars)}));
    } else if (!QDir().mkpath(target) || !QFileInfo(target).isDir()) {
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sErrCreateFolder"), {target}));
    } else {
        // A folder that already holds files is used only after the writer confirms.
        valid = KzHelper.IsFolderEmpty(target) ||
                KzHelper.Confirm(GetLangStrFmt(QStringLiteral("sExp2NoneEmptyFolder"), {target}));
    }
    if (!valid)
        ui_->edtTarget->setFocus();
    return valid;
}

bool TfraExportToFolder::ExportBranch(TZuDoc* Doc, const QString& Folder, bool IsRoot, TZuExportOptions& Options)
{
    if (!QDir().mkpath(Folder)) {
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sErrCreateFolder"), {Folder}));
        return false;
    }
    const bool visibleOnly = Options.VisibleOnly;
    // Width is the digit count of the number of children taken: 12 children give 2, so names run
    // from "01" to "12" and sort in outline order.
    const int width = int(QString::number(Doc->GetChildCount(visibleOnly)).size());
    // Only the branch root is exported here, as number 0, beside its children; deeper documents
    // are exported by their parent's loop.
    if (IsRoot && Doc->DocType == dtDocument && !ExportDoc(Doc, Folder, 0, width, Options))
        return false;
    int number = 1;
    for (TZuDoc* child = Doc->GetFirstChild(visibleOnly); child; child = child->GetNextSibling(visibleOnly)) {
        // A child that is neither a document nor has children takes no number, so the numbers have
        // no gaps. A document with children gives its number to both its file and its folder, e.g.
        // "03 - Title.ext" and "03 - Title".
        bool numbered = false;
        if (child->DocType == dtDocument) {
            if (!ExportDoc(child, Folder, number, width, Options))
                return false;
            numbered = true;
        }
        if (child->HasChildren(visibleOnly)) {
            const QString sub = QDir(Folder).filePath(ExportItemName(number, width, child->Title, QString()));
            if (!ExportBranch(child, sub, false, Options))
                return false;
            numbered = true;
        }
        if (numbered)
            ++number;
    }
    return true;
}

bool TfraExportToFolder::ExportDoc(TZuDoc* Doc, const QString& Folder, int Number, int Width, TZuExportOptions& Options)
{
    if (!Options.Project->Db->HasContent(Doc))
        return true;  // nothing to write; the number stays taken
    // The working copy is extracted from the database only when it is missing. The second check,
    // not the extraction's result, decides whether the copy can go on.
    if (!Doc->IsTempContentFileExisting())
        ZuApp()->ProjectOperator()->ExtractContents(Options.Project, Doc, false);
    if (!Doc->IsTempContentFileExisting()) {
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sFailedReadDocFromDb"), {Doc->GetTitleWithExt()}));
        return false;
    }
    const QString target = QDir(Folder).filePath(ExportItemName(Number, Width, Doc->Title, Doc->GetContentExt()));
    ShowProgress(target);
    const QString source = Doc->GetContentFileName();
    QString reason;
    if (!KzHelper.CopyFile(source, target, true, &reason)) {
        // The writer knows the document by its title, not by the working copy's name.
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sErrCpyTmpFile"), {Doc->GetTitleWithExt(), target}) +
                           QStringLiteral("\r\n\r\n") + reason);
        return false;
    }
    // Recorded for the index, which links only the files this export wrote.
    Doc->LastExportedFile = target;
    return true;
}

bool TfraExportToFolder::GenerateIndex(TZuExportOptions& Options)
{
    ShowProgress(GetLangStr(QStringLiteral("sGeneratingIdxFile")));
    Options.OutputFile.clear();
    try {
        TPrjOutlineRptExporterMSWord exporter;
        // The report exporter names its temporary file in Options.OutputFile; a false result, or
        // no file at that name, fails the index.
        if (!exporter.Export(Options) || !QFileInfo::exists(Options.OutputFile))
            return false;
        const QString index =
            QDir(Options.TargetFolder).filePath(QStringLiteral("_Index") + ContentFileExt(Options.OutputFile));
        // An index left by an earlier export is deleted first; when that fails, the temporary file
        // is deleted and the index fails.
        if (QFileInfo::exists(index) && !KzHelper.DeleteFile(index, true)) {
            KzHelper.ShowError(GetLangStr(QStringLiteral("sErrOverwriteIdxFile")));
            KzHelper.DeleteFile(Options.OutputFile, true);
            return false;
        }
        if (!KzHelper.MoveFile(Options.OutputFile, index))
            throw vcl::Exception(
                QStringLiteral("Error moving to \"%1\" from temporary file \"%2\"").arg(index, Options.OutputFile));
        return true;
    } catch (const std::exception& e) {
        // The report's own failures (no template, a damaged one) end the export as failed, said why.
        KzHelper.ShowError(QString::fromUtf8(e.what()));
        if (!Options.OutputFile.isEmpty())
            KzHelper.DeleteFile(Options.OutputFile, true);
        return false;
    }
}

void TfraExportToFolder::ShowProgress(const QString& Text)
{
    ui_->lblProgress->setText(Text);
    ui_->lblProgress->setToolTip(Text);
    ui_->lblProgress->show();
    // Keeps the dialog painted; clicks wait, so a second export cannot start inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

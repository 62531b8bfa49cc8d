/*
 * Dialog that loads a project's backup options from its database into the frame and proposes a
 * target beside the project file when none is stored. On OK it validates the target and writes the
 * options back before accepting. ShowBackupOptions runs it modally and hands the chosen target to
 * the caller only when OK was pressed.
 */
#include "views/BackupOptionsForm.h"

#include "ui_BackupOptionsForm.h"

#include "model/DocsDbU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"

#include <QLineEdit>

TfrmBackupOptions::TfrmBackupOptions(TZuProject* Project, QWidget* Parent)
    : QDialog(Parent),
      ui_(std::make_unique<Ui::TfrmBackupOptions>()),
      FProject(Project)
{
    ui_->setupUi(this);
    connect(ui_->btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui_->fraBackupOptions->LoadFromDb(*FProject->Db);
    // An empty stored target is replaced by the proposal, so "C:/p/novel.zuprj" becomes
    // "C:/p/novel - backup.zip".
    if (ui_->fraBackupOptions->Target().isEmpty())
        ui_->fraBackupOptions->SetTarget(ProposedBackupTarget(FProject->FileName));
    ui_->fraBackupOptions->edtTarget()->setFocus();
}

TfrmBackupOptions::~TfrmBackupOptions() = default;

TfraBackupOptions* TfrmBackupOptions::fraBackupOptions() const { return ui_->fraBackupOptions; }

void TfrmBackupOptions::btnOKClick()
{
    // A failed check keeps the dialog open and stores nothing.
    if (!ui_->fraBackupOptions->ValidateTarget())
        return;
    ui_->fraBackupOptions->SaveToDb(*FProject->Db);
    accept();
}

QString ProposedBackupTarget(const QString& ProjectFile)
{
    // Only the file's own extension: a ".zip" elsewhere in the path names another folder.
    return KzHelper.ChangeFileExt(ProjectFile, QStringLiteral(" - backup.zip"));
}

bool ShowBackupOptions(TZuProject* Project, QString& Target)
{
    TfrmBackupOptions form(Project);
    if (vcl::GetUi().execModal(form) != vcl::mrOk)
        return false;
    Target = form.fraBackupOptions()->Target();
    return true;
}

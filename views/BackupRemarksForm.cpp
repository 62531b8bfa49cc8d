#include "views/BackupRemarksForm.h"

#include "ui_BackupRemarksForm.h"

#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"

namespace {

// What a revision name may not hold: it becomes part of a folder name in the archive.
const QString kInvalidNameChars = QStringLiteral("\\/*?<>:|\"");

}  // namespace

TfrmBackupRemarks::TfrmBackupRemarks(QWidget* Parent) : QDialog(Parent), ui_(std::make_unique<Ui::TfrmBackupRemarks>())
{
    ui_->setupUi(this);
    connect(ui_->btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui_->edtName->setFocus();
}

TfrmBackupRemarks::~TfrmBackupRemarks() = default;

QString TfrmBackupRemarks::RevName() const { return ui_->edtName->text(); }

QString TfrmBackupRemarks::Remarks() const { return ui_->memRemarks->toPlainText(); }

void TfrmBackupRemarks::SetTexts(const QString& RevName, const QString& Remarks)
{
    ui_->edtName->setText(RevName);
    ui_->memRemarks->setPlainText(Remarks);
}

void TfrmBackupRemarks::btnOKClick()
{
    const QString name = ui_->edtName->text().trimmed();
    ui_->edtName->setText(name);
    // An empty name is named after the project file's time by the backup itself.
    if (!name.isEmpty() && !KzHelper.IsValidFileName(name)) {
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sInvalidRevName"), {kInvalidNameChars}));
        ui_->edtName->setFocus();
        return;
    }
    accept();
}

bool EditBackupRemarks(QString& RevName, QString& Remarks)
{
    TfrmBackupRemarks form;
    form.SetTexts(RevName, Remarks);
    if (vcl::GetUi().execModal(form) != vcl::mrOk)
        return false;
    RevName = form.RevName();
    Remarks = form.Remarks();
    return true;
}

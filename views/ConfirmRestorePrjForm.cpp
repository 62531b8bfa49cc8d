/*
 * Shows the revert confirmation for one revision and returns both the verdict and the
 * make-a-backup-first choice. The red warning link is built in code and put first in the warning
 * layout. The check box is set to checked again on every show. OK closes the dialog at once when a
 * backup will be made first, and otherwise only after a second confirmation.
 */
#include "views/ConfirmRestorePrjForm.h"

#include "ui_ConfirmRestorePrjForm.h"

#include "host/HoverLinkU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"

namespace {

constexpr int kWarningImage = 47;

}  // namespace

TfrmConfirmRestorePrj::TfrmConfirmRestorePrj(int RevNo, QWidget* Parent)
    : QDialog(Parent),
      ui_(std::make_unique<Ui::TfrmConfirmRestorePrj>())
{
    ui_->setupUi(this);
    lblWarning = new TZuHoverLink(QStringLiteral("You are going to revert current project to revision %1").arg(RevNo),
                                  kWarningImage, Qt::red, ui_->pnlWarning);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    ui_->layWarning->insertWidget(0, lblWarning);
    connect(ui_->btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(ui_->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmConfirmRestorePrj::~TfrmConfirmRestorePrj() = default;

bool TfrmConfirmRestorePrj::MakeBackupFirst() const { return ui_->chkMakeABakFirst->isChecked(); }

void TfrmConfirmRestorePrj::showEvent(QShowEvent* Event)
{
    ui_->chkMakeABakFirst->setChecked(true);
    QDialog::showEvent(Event);
}

void TfrmConfirmRestorePrj::btnOKClick()
{
    // Without a backup first, the revert is confirmed once more; declining leaves the dialog open
    // on the same choice.
    if (ui_->chkMakeABakFirst->isChecked() || KzHelper.Confirm(GetLangStr(QStringLiteral("sRevertPrj"))))
        accept();
}

bool ConfirmRestoreProject(int RevNo, bool& MakeBackupFirst)
{
    TfrmConfirmRestorePrj form(RevNo);
    const bool confirmed = vcl::GetUi().execModal(form) == vcl::mrOk;
    MakeBackupFirst = form.MakeBackupFirst();
    return confirmed;
}

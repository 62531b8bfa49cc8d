/*
 * Builds the modal project chooser around an open-project frame and runs it. The frame's choose
 * callback stores the chosen file name and accepts the dialog, and Execute hands that name back.
 * The layout is made and the list loaded in the constructor, so Execute runs on a ready dialog; a
 * prompt given to Execute replaces the hint text.
 */
#include "host/SelectPrjForm.h"

#include "host/BaseForm.h"
#include "host/OpenPrjFrame.h"
#include "model/ZuProjectInfoU.h"
#include "platform/vcl/Ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelectPrj::TfrmSelectPrj(QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmSelectPrj"));
    ApplyBaseFormLook(*this);
    setWindowTitle(QStringLiteral("Select A Project"));
    resize(380, 460);
    auto* column = new QVBoxLayout(this);
    lblHint = new QLabel(QStringLiteral("Please select a project from the list below:"), this);
    column->addWidget(lblHint);
    auto* border = new QFrame(this);
    border->setFrameShape(QFrame::Box);
    border->setAutoFillBackground(true);
    border->setBackgroundRole(QPalette::Base);
    auto* inner = new QVBoxLayout(border);
    inner->setContentsMargins(1, 1, 1, 1);
    fraOpenPrj = new TfraOpenPrj(border);
    fraOpenPrj->lblOldFiles->setText(QStringLiteral("Filter"));
    inner->addWidget(fraOpenPrj);
    column->addWidget(border, 1);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    column->addWidget(btnCancel, 0, Qt::AlignRight);

    // Choosing a project ends the dialog as accepted; chosen_ keeps its file name for Execute to
    // read.
    fraOpenPrj->Init([this](TZuProjectInfo* Info) {
        chosen_ = Info->FileName;
        accept();
    });
    fraOpenPrj->ReloadList();
    fraOpenPrj->edtFilter->setFocus();
}

bool TfrmSelectPrj::Execute(const QString& Prompt, QString& FileName)
{
    // Cleared first, so a cancelled dialog leaves FileName empty.
    FileName.clear();
    if (!Prompt.isEmpty())
        lblHint->setText(Prompt);
    if (vcl::GetUi().execModal(*this) != QDialog::Accepted)
        return false;
    FileName = chosen_;
    // An accepted dialog still counts as no choice when the chosen project's file name is empty.
    return !FileName.isEmpty();
}

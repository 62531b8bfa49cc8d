/*
 * Runs the replace dialog: InputReplaceStr fills in the find text and the last stored replacement,
 * shows the form modally and, on acceptance, stores the new text as a project option. The revision
 * link is driven by an event filter rather than a signal. It asks the active project manager to
 * save a revision while the dialog stays open.
 */
#include "views/InputReplaceStrForm.h"

#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "model/DocsDbU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"
#include "views/PrjMgrForm.h"

#include "ui_InputReplaceStrForm.h"

#include <QMouseEvent>

namespace {

const QString kLastReplaceStr = QStringLiteral("LastReplaceStr");

}  // namespace

TfrmInputReplaceStr::TfrmInputReplaceStr(QWidget* Parent)
    : QDialog(Parent),
      ui(std::make_unique<Ui::InputReplaceStrForm>())
{
    ui->setupUi(this);
    setWindowTitle(GetLangStr(QStringLiteral("frmInputReplaceStr")));
    // Each label's object name is its language-string key.
    for (QLabel* label : {ui->lblFindWhat, ui->lblReplaceWith, ui->lblReplaceNote, ui->lnkSavePrjRev})
        label->setText(GetLangStr(label->objectName()));
    ui->btnReplace->setText(GetLangStr(QStringLiteral("btnReplace")));
    ui->bntCancel->setText(GetLangStr(QStringLiteral("bntCancel")));
    // The find box is given the dialog's window colour as its base, unlike the editable
    // replacement box.
    QPalette parentColour = ui->edtFindWhat->palette();
    parentColour.setColor(QPalette::Base, palette().color(QPalette::Window));
    ui->edtFindWhat->setPalette(parentColour);
    ui->lnkSavePrjRev->setAttribute(Qt::WA_Hover);
    ui->lnkSavePrjRev->installEventFilter(this);
    connect(ui->btnReplace, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->bntCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui->edtReplaceWith->setFocus();
}

TfrmInputReplaceStr::~TfrmInputReplaceStr() = default;

bool TfrmInputReplaceStr::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == ui->lnkSavePrjRev && Event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
        // A left-button release on the link runs the click under ZuRunGuarded and is consumed;
        // every other event goes on to QDialog.
        ZuRunGuarded(this, QStringLiteral("lnkSavePrjRev.OnClick"), [this] { lnkSavePrjRevClick(); });
        return true;
    }
    return QDialog::eventFilter(Watched, Event);
}

// A revision of the whole project, so that the replacement can be undone; the dialog stays.
void TfrmInputReplaceStr::lnkSavePrjRevClick()
{
    // Nothing is saved when there is no active project manager or it is not a TfrmPrjMgr.
    auto* form = dynamic_cast<TfrmPrjMgr*>(ZuApp()->ActivePrjMgrForm());
    if (!form)
        return;
    form->SaveRevision(true, GetLangStrFmt(QStringLiteral("sReplaceBakRemarks"),
                                           {ui->edtFindWhat->text(), ui->edtReplaceWith->text()}));
}

bool InputReplaceStr(IDocsDb* DocsDb, const QString& FindWhat, QString& ReplaceWith)
{
    // Cleared first, so a cancelled dialog leaves ReplaceWith empty.
    ReplaceWith.clear();
    TfrmInputReplaceStr form;
    form.ui->edtFindWhat->setText(FindWhat);
    // Without a DocsDb the box starts empty and nothing is stored afterwards.
    form.ui->edtReplaceWith->setText(DocsDb ? DocsDb->GetOptionStr(kLastReplaceStr) : QString());
    // Selected so that typing replaces the offered text.
    form.ui->edtReplaceWith->selectAll();
    if (vcl::GetUi().execModal(form) != QDialog::Accepted)
        return false;
    ReplaceWith = form.ui->edtReplaceWith->text();
    if (DocsDb)
        DocsDb->SetOptionStr(kLastReplaceStr, ReplaceWith);
    return true;
}

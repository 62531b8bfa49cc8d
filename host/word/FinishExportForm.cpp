/*
 * Shows the name of a file just written, with buttons to open it, show it in its folder or mail
 * it, and carries out the choice after the dialog closes. Each action button records its action
 * and accepts; Close rejects and leaves the action None. ShowFinishExportDlg runs the dialog
 * modally, then hands the chosen action to CarryOut, which runs it under a busy cursor.
 */
#include "host/word/FinishExportForm.h"

#include "host/ZuAppU.h"
#include "host/word/WordHelperU.h"
#include "model/ZuModelServicesIntf.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"

#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// On version 9 of the word processor the dialog offers no Open File.
bool IsWord2000Host()
{
    IZuAddInHost* host = ZuApp()->AddInHost();
    // Without an add-in host the check is false, so Open File is shown.
    return host && TWordHelper::VersionToFloat(host->WordVersion()) == 9;
}

bool CarryOut(TfrmFinishExportDlg::TAction Action, const QString& FileName)
{
    using TAction = TfrmFinishExportDlg::TAction;
    TZuBusyCursor busy;
    switch (Action) {
    case TAction::OpenFile:
        KzHelper.ShellOpen(FileName);
        break;
    case TAction::OpenFolder:
        KzHelper.ShowInExplorer(FileName);
        break;
    case TAction::EmailFile:
        KzHelper.SendFileByMail(nullptr, FileName, true);
        break;
    // None means the dialog closed without an action: nothing is done and false is returned.
    case TAction::None:
        return false;
    }
    return true;
}

}  // namespace

TfrmFinishExportDlg::TfrmFinishExportDlg(const QString& FileName, QWidget* Parent) : QDialog(Parent)
{
    setObjectName(QStringLiteral("frmFinishExportDlg"));
    setWindowTitle(QStringLiteral("Export/Save Finished"));
    auto* caption = new QLabel(QStringLiteral("File Name:"), this);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    lblFileName = new QLabel(FileName, this);
    lblFileName->setObjectName(QStringLiteral("lblFileName"));
    // The name can be selected and copied but not edited.
    lblFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnOpenFile = AddActionButton(QStringLiteral("btnOpenFile"), QStringLiteral("&Open File"), TAction::OpenFile);
    btnOpenFile->setVisible(!IsWord2000Host());
    btnOpenFolder = AddActionButton(QStringLiteral("btnOpenFolder"), QStringLiteral("Open &Folder"),
                                    TAction::OpenFolder);
    btnEmailFile = AddActionButton(QStringLiteral("btnEmailFile"), QStringLiteral("&Email File"), TAction::EmailFile);
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Close is the default button and the action buttons have autoDefault off, so Enter closes the
    // dialog instead of running an action.
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOpenFile);
    buttons->addWidget(btnOpenFolder);
    buttons->addWidget(btnEmailFile);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(lblFileName);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    resize(460, sizeHint().height());
}

QPushButton* TfrmFinishExportDlg::AddActionButton(const QString& Name, const QString& Caption, TAction Action)
{
    auto* button = new QPushButton(Caption, this);
    button->setObjectName(Name);
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, Action] {
        // Stored before accept, so Action() holds the choice once execModal returns.
        action_ = Action;
        accept();
    });
    return button;
}

bool ShowFinishExportDlg(const QString& FileName)
{
    TfrmFinishExportDlg form(FileName);
    vcl::GetUi().execModal(form);
    // The file may have gone while the dialog was open: nothing is handed on then.
    return QFileInfo::exists(FileName) && CarryOut(form.Action(), FileName);
}

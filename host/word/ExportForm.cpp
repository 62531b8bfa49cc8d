/*
 * Shows what is about to be exported and runs the export-to-folder page on a copy of the caller's
 * options. Execute copies the options and loads the page's settings from the project's database.
 * Export brings the editor's text into the project, exports through the page and stores the page's
 * settings back. The success label's link then opens the exported folder and closes the dialog as
 * accepted.
 */
#include "host/word/ExportForm.h"

#include "ui_ExportForm.h"

#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "host/word/ExportToFolderFrame.h"
#include "model/ZuDocU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"

#include <QLabel>

TfrmExport::TfrmExport(QWidget* Parent) : QDialog(Parent), ui_(std::make_unique<Ui::TfrmExport>())
{
    ui_->setupUi(this);
    KeepLabelWidth(*ui_->lblExportWhat);
    connect(ui_->btnExport, &QPushButton::clicked, this,
            [this] { ZuRunGuarded(ui_->btnExport, ui_->btnExport->text(), [this] { btnExportClick(); }); });
    connect(ui_->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The export reads options_, so the box's state reaches it at once.
    connect(ui_->chkVisibleOnly, &QCheckBox::toggled, this, [this](bool On) { options_.VisibleOnly = On; });
    // TargetFolder here is the folder ExportNow wrote into options_, not the caller's value.
    connect(ui_->fraExportToFolder->lblSuccess(), &QLabel::linkActivated, this, [this] {
        KzHelper.ShellOpen(options_.TargetFolder);
        accept();
    });
}

TfrmExport::~TfrmExport() = default;

TfraExportToFolder* TfrmExport::fraExportToFolder() const { return ui_->fraExportToFolder; }

int TfrmExport::Execute(const TZuExportOptions& Options)
{
    if (!Options.RootDoc || !Options.Project || !Options.Project->Db)
        return vcl::mrCancel;
    options_ = Options;
    TZuDoc* root = options_.RootDoc;
    ui_->lblExportWhat->setText(root->IsRoot() ? GetLangStr(QStringLiteral("sEntirePrj")) : root->Title);
    ui_->lblExportWhat->setToolTip(ui_->lblExportWhat->text());
    // When the branch holds hidden exportable documents the visible-only box is offered; otherwise
    // the hint takes its place.
    const bool filtered = root->HasHiddenOfKinds(ExportableKinds);
    ui_->chkVisibleOnly->setChecked(options_.VisibleOnly);
    ui_->chkVisibleOnly->setVisible(filtered);
    ui_->lblHint->setVisible(!filtered);
    ui_->fraExportToFolder->LoadSettings(*options_.Project->Db);
    return vcl::GetUi().execModal(*this);
}

void TfrmExport::btnExportClick()
{
    TZuBusyCursor busy;
    // The document in the editor is exported as it stands now, not as it was last stored.
    ZuApp()->ProjectOperator()->NotifySaveEditors(nullptr, options_.Project, false);
    ui_->fraExportToFolder->ExportNow(options_);
    ui_->fraExportToFolder->SaveSettings(*options_.Project->Db);
}

/*
 * Frame editing a project's backup target and automatic-backup flag, kept as the "bak.target" and
 * "bak.auto" options of the project's database. LoadFromDb has to run first, because it records
 * the project file that the target is resolved against. The target gets a .zip extension when the
 * edit loses focus or a file is browsed. A target the backup manager refuses may be swapped for a
 * free numbered name beside it, and SaveToDb marks the kept target as trusted.
 */
#include "views/BackupOptionsFrame.h"

#include "ui_BackupOptionsFrame.h"

#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuZipBakMgrU.h"
#include "model/ZuBakTargetTrustU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"

#include <QFileInfo>
#include <QFocusEvent>

namespace {

const QString kBakTarget = QStringLiteral("bak.target");
const QString kBakAuto = QStringLiteral("bak.auto");
const QString kZipExt = QStringLiteral(".zip");

// "name (2).zip", "name (3).zip", ...: the first that nothing (not even a dangling link) holds.
QString FreeNameBeside(const QString& target)
{
    const QFileInfo info(target);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // For "C:/b/x.zip" the suffix is ".zip" and the base "C:/b/x", so the first candidate is
    // "C:/b/x (2).zip". A name without a suffix gets " (2)" appended.
    const QString base = target.left(target.size() - suffix.size());
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        if (!QFileInfo(candidate).exists() && !QFileInfo(candidate).isSymLink())
            return candidate;
    }
}

}  // namespace

TfraBackupOptions::TfraBackupOptions(QWidget* Parent) : QWidget(Parent), ui_(std::make_unique<Ui::TfraBackupOptions>())
{
    ui_->setupUi(this);
    // The hint's visibility follows the checkbox from here on.
    connect(ui_->chkAutoBackup, &QCheckBox::toggled, ui_->lblAutoBakHint, &QWidget::setVisible);
    connect(ui_->btnBrowseTarget, &QToolButton::clicked, this, [this] { BrowseTarget(); });
    // Lets eventFilter see the edit's focus-out.
    ui_->edtTarget->installEventFilter(this);
}

TfraBackupOptions::~TfraBackupOptions() = default;

QString TfraBackupOptions::Target() const { return ui_->edtTarget->text(); }

void TfraBackupOptions::SetTarget(const QString& FileName) { ui_->edtTarget->setText(FileName); }

QLineEdit* TfraBackupOptions::edtTarget() const { return ui_->edtTarget; }

QCheckBox* TfraBackupOptions::chkAutoBackup() const { return ui_->chkAutoBackup; }

void TfraBackupOptions::LoadFromDb(IDocsDb& Db)
{
    projectFile_ = Db.GetFileName();
    ui_->edtTarget->setText(Db.GetOptionStr(kBakTarget));
    // A project that never chose proposes the automatic revision.
    ui_->chkAutoBackup->setChecked(Db.OptionExists(kBakAuto) ? Db.GetOptionBool(kBakAuto, false) : true);
    // Set explicitly, because toggled fires only when the state changes, and loading may leave it
    // unchanged.
    ui_->lblAutoBakHint->setVisible(ui_->chkAutoBackup->isChecked());
}

void TfraBackupOptions::SaveToDb(IDocsDb& Db)
{
    Db.SetOptionStr(kBakTarget, Target());
    Db.SetOptionBool(kBakAuto, ui_->chkAutoBackup->isChecked());
    // The user has seen and kept it: backups may go there unasked.
    TrustBakTarget(Db.GetFileName(), Target());
}

bool TfraBackupOptions::ValidateTarget()
{
    // Both a malformed path and one that cannot be resolved against the project file show the same
    // invalid-path error.
    if (!KzHelper.IsValidFilePath(Target()) || ResolveBakTarget(projectFile_, Target()).isEmpty()) {
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sInvalidFilePath"), {QLatin1String(kInvalidFilePathChars)}));
        ui_->edtTarget->setFocus();
        return false;
    }
    if (OfferUsableTarget())
        return true;
    ui_->edtTarget->setFocus();
    return false;
}

bool TfraBackupOptions::OfferUsableTarget()
{
    const QString target = ResolveBakTarget(projectFile_, Target());
    if (target.isEmpty())
        return true;  // no usable path at all: said when the dialog is confirmed
    // An empty refusal means the backup manager accepts the target.
    const QString refusal = ZuApp()->NewBackupManager(target)->TargetRefusal();
    if (refusal.isEmpty())
        return true;
    const QString other = FreeNameBeside(target);
    // Declining keeps the typed target and makes ValidateTarget fail. Accepting replaces it with
    // the free name.
    if (!vcl::GetUi().askYesNo(GetLangStrFmt(QStringLiteral("sBakTargetUnusable"), {target, refusal, other})))
        return false;
    SetTarget(other);
    return true;
}

bool TfraBackupOptions::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == ui_->edtTarget && Event->type() == QEvent::FocusOut)
        ForceZipExt();
    return QWidget::eventFilter(Watched, Event);
}

void TfraBackupOptions::BrowseTarget()
{
    vcl::FileDialog dialog;
    dialog.title = QStringLiteral("Specify backup target file");
    dialog.filter = QStringLiteral("Zip archives (*.zip)|*.zip|All files (*.*)|*.*");
    dialog.fileName = Target();
    dialog.initialDir = QFileInfo(Target()).path();
    dialog.overwritePrompt = true;
    if (!vcl::GetUi().saveFileDialog(dialog))
        return;
    SetTarget(dialog.fileName);
    ForceZipExt();
    // The result is ignored here: declining just leaves the browsed file in the edit.
    OfferUsableTarget();
}

void TfraBackupOptions::ForceZipExt()
{
    const QString name = Target();
    // The extension is compared case-insensitively, so "x.ZIP" is kept, "x.txt" becomes "x.zip",
    // and an empty target stays empty.
    if (!name.isEmpty() && QFileInfo(name).suffix().toLower() != kZipExt.mid(1))
        SetTarget(KzHelper.ChangeFileExt(name, kZipExt));
}

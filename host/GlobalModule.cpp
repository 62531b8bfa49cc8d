/*
 * The global module makes the project actions and the About action, sets up the project file
 * dialogs and registers itself as dmGlobal. Each action's triggered signal runs its Execute method
 * through ZuRunGuarded. The enabled state of actCloseProject is refreshed each time the event loop
 * is about to block. A new project passes through the save dialog, a check that an existing file
 * may be replaced, and then a new word window. An opened project is handed to the application
 * object.
 */
#include "host/GlobalModule.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Exception.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QDialog>
#include <QFileInfo>

TdmGlobal* dmGlobal = nullptr;

namespace {

// The filter is a list of description|pattern pairs, and the all-files pair lets names without the
// project extension be picked.
const QString kPrjFilter = QStringLiteral("Tamblor Project (*.zuprj)|*.zuprj|All Files (*.*)|*.*");
const QString kPrjExt = QStringLiteral("zuprj");

}  // namespace

TdmGlobal::TdmGlobal(QObject* Owner) : QObject(Owner), hints_(this)
{
    actNewProject = NewAction(QStringLiteral("Create A &Blank Project..."), 0, &TdmGlobal::actNewProjectExecute);
    actOpenProject = NewAction(QStringLiteral("&Open Project..."), 1, &TdmGlobal::actOpenProjectExecute);
    actCloseProject = NewAction(QStringLiteral("&Close Project"), 21, &TdmGlobal::actCloseProjectExecute);
    actAbout = NewAction(QStringLiteral("&About Tamblor for Word..."), 8, &TdmGlobal::actAboutExecute);

    dlgOpenPrj.defaultExt = kPrjExt;
    dlgOpenPrj.filter = kPrjFilter;
    dlgSavePrj.defaultExt = kPrjExt;
    dlgSavePrj.filter = kPrjFilter;
    dlgSavePrj.title = QStringLiteral("Input the file name for the new project");
    // The save dialog asks about overwriting only the name it returns itself.
    dlgSavePrj.overwritePrompt = true;

    // The handler captures this, so the destructor clears it before the module goes.
    vcl::GetUi().setAlertClickHandler([this](vcl::AlertKind kind) { AlertMessageClick(kind); });
    ResetBalloonHint();
    ZuApp()->SaveHintFontName();
    // Actions are brought up to date whenever the application has nothing else to do.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TdmGlobal::UpdateActions);
    // dmGlobal is set last, so other code sees the module only once its actions exist.
    dmGlobal = this;
}

TdmGlobal::~TdmGlobal()
{
    vcl::GetUi().setAlertClickHandler(nullptr);
    // It is cleared only while it still names this instance, so a newer module's registration
    // stays.
    if (dmGlobal == this)
        dmGlobal = nullptr;
}

QList<QAction*> TdmGlobal::lstProject() const { return {actNewProject, actOpenProject, actCloseProject, actAbout}; }

QAction* TdmGlobal::NewAction(const QString& Caption, int ImageIndex, void (TdmGlobal::*Execute)())
{
    auto* action = new QAction(dmImages()->lstCommon.Icon(ImageIndex), Caption, this);
    connect(action, &QAction::triggered, this,
            [this, action, Execute] { ZuRunGuarded(this, action->text(), [this, Execute] { (this->*Execute)(); }); });
    return action;
}

// This runs every time the event loop is about to block, so it is called very often.
void TdmGlobal::UpdateActions() { actCloseProjectUpdate(); }

// --- project actions ------------------------------------------------------------------------------

void TdmGlobal::actNewProjectExecute()
{
    // The dialog is a copy of dlgSavePrj, so a chosen file name never stays in the template.
    vcl::FileDialog dialog = dlgSavePrj;
    if (!vcl::GetUi().saveFileDialog(dialog))
        return;
    // EnsureProjectExt may add the extension, making file differ from dialog.fileName, the name
    // the dialog asked about.
    const QString file = ZuApp()->EnsureProjectExt(dialog.fileName);
    if (!MakeRoomForNewProject(file, dialog.fileName))
        return;
    ZuApp()->RunInNewWordWindow([&file](IPrjMgrForm& form) { return form.NewProject(file); });
}

bool TdmGlobal::MakeRoomForNewProject(const QString& FileName, const QString& AskedAbout)
{
    // A file that does not exist needs no room made.
    if (!QFileInfo::exists(FileName))
        return true;
    // A project already open under this file name is never replaced.
    if (ZuApp()->FindOpenProject(FileName)) {
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjFileOpenElsewhere"), {FileName}));
        return false;
    }
    // The save dialog asked about the name it returned; a name that got the project extension
    // added is another file, which nobody was asked about yet.
    if (FileName != AskedAbout && !KzHelper.Confirm(GetLangStrFmt(QStringLiteral("sReplacePrjFile"), {FileName})))
        return false;
    try {
        // The old file is deleted before the new project is made. A failure is shown with its
        // message and stops the command.
        KzHelper.DeleteFile(FileName, false);
    } catch (const vcl::Exception& e) {
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjFileNotReplaced"), {FileName, e.message()}));
        return false;
    }
    return true;
}

void TdmGlobal::actOpenProjectExecute()
{
    vcl::FileDialog dialog = dlgOpenPrj;
    // A cancelled dialog opens nothing.
    if (vcl::GetUi().openFileDialog(dialog))
        OpenProjectFile(dialog.fileName);
}

void TdmGlobal::OpenProjectFile(const QString& FileName) { ZuApp()->OpenProject(FileName); }

void TdmGlobal::actCloseProjectExecute()
{
    // With no active project nothing happens, which matches the action being disabled.
    TZuProject* project = ZuApp()->ActiveProject();
    if (!project)
        return;
    IPrjMgrForm* form = ZuApp()->ActivePrjMgrForm();
    // The project manager form's observer and the active tabs observer are passed along, so both
    // views learn of the close.
    ZuApp()->ProjectOperator()->CloseProject(nullptr, form->GetObserver(), ZuApp()->ActiveTabsObserver(), project, true,
                                             false);
}

// The action is enabled exactly while there is an active project.
void TdmGlobal::actCloseProjectUpdate() { actCloseProject->setEnabled(ZuApp()->ActiveProject() != nullptr); }

void TdmGlobal::actAboutExecute()
{
    // The registered hook makes the about box, and the unique_ptr frees it once the modal run
    // returns.
    const std::unique_ptr<QDialog> about = ZuApp()->Hooks.CreateAboutBox();
    vcl::GetUi().execModal(*about);
}

// --- alerts and hints -----------------------------------------------------------------------------

void TdmGlobal::ResetBalloonHint() { hints_.Reset(); }

// Clicking an alert closes the alert of that kind.
void TdmGlobal::AlertMessageClick(vcl::AlertKind Kind) { vcl::GetUi().closeAlert(Kind); }

/*
 * Registers the add-in's dialogs on the application's form hooks, so callers reach the project
 * chooser, backup and revision dialogs, list editors, tag manager and about box through the hooks
 * alone. The list editors and the about box are created under the application's parent window.
 * They are handed to the caller as a unique_ptr.
 */
#include "views/KestrovaFormHooksU.h"

#include "host/KestrovaPartsU.h"
#include "host/AboutForm.h"
#include "host/SelectPrjForm.h"
#include "host/ZuAppU.h"
#include "platform/vcl/Ui.h"
#include "views/BackupOptionsForm.h"
#include "views/BackupRemarksForm.h"
#include "views/EditListForms.h"
#include "views/EditTagsForm.h"
#include "views/RevListForm.h"

void RegisterKestrovaFormHooks()
{
    TZuFormHooks& hooks = ZuApp()->Hooks;
    hooks.SelectProject.Register([](const QString& Prompt) {
        TfrmSelectPrj chooser(ZuApp()->GetParentWindowHandle());
        QString file;
        // file stays empty when the chooser sets nothing, and that empty string is what the hook
        // returns.
        chooser.Execute(Prompt, file);
        return file;
    });
    hooks.ShowBackupOptions.Register(&ShowBackupOptions);
    hooks.EditBackupRemarks.Register(&EditBackupRemarks);
    hooks.ShowRevisionList.Register(
        [](TZuProject* Project, const TZuRevList& List) { return GetRevListForm()->ShowRevisions(Project, List); });
    hooks.CreateStatusListEditor.Register([](TZuProject* Project) -> std::unique_ptr<QDialog> {
        return std::make_unique<TfrmEditStatusList>(Project, ZuApp()->GetParentWindowHandle());
    });
    hooks.CreateLabelListEditor.Register([](TZuProject* Project) -> std::unique_ptr<QDialog> {
        return std::make_unique<TfrmEditLabelList>(Project, ZuApp()->GetParentWindowHandle());
    });
    hooks.ManageTags.Register([](TZuProject* Project) {
        // The tags dialog's true or false becomes vcl::mrOk or vcl::mrCancel as an int.
        return TfrmEditTags::GetInstance()->Execute(Project) ? int(vcl::mrOk) : int(vcl::mrCancel);
    });
    hooks.CreateAboutBox.Register(
        []() -> std::unique_ptr<QDialog> { return std::make_unique<TfrmAbout>(ZuApp()->GetParentWindowHandle()); });
}

namespace {
const TZuPartRegistrar registrar(&RegisterKestrovaFormHooks);
}  // namespace

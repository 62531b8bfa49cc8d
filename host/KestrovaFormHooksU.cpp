/*
 * Registers two hooks on the application: a project chooser that returns the file picked with the
 * given prompt, and a factory that makes the about box. Both forms are parented to the host
 * window.
 */
#include "host/KestrovaFormHooksU.h"

#include "host/AboutForm.h"
#include "host/SelectPrjForm.h"
#include "host/ZuAppU.h"

void RegisterKestrovaFormHooks()
{
    TZuFormHooks& hooks = ZuApp()->Hooks;
    hooks.SelectProject.Register([](const QString& Prompt) {
        TfrmSelectPrj chooser(ZuApp()->GetParentWindowHandle());
        QString file;
        chooser.Execute(Prompt, file);
        return file;
    });
    hooks.CreateAboutBox.Register([]() -> std::unique_ptr<QDialog> {
        return std::make_unique<TfrmAbout>(ZuApp()->GetParentWindowHandle());
    });
}

/*
 * Each convenience box is a single messageBox call captioned with the application's display name.
 * GetUi returns the Ui installed by SetUi, or else a QtUi made on first use.
 */
#include "platform/vcl/Ui.h"

#include "platform/vcl/QtUi.h"

#include <QGuiApplication>

namespace vcl {

namespace {
Ui* g_installed = nullptr;
}

void Ui::showInfo(const QString& text) { messageBox(text, ApplicationTitle(), MsgIcon::Information, MsgButtons::Ok); }

void Ui::showWarning(const QString& text) { messageBox(text, ApplicationTitle(), MsgIcon::Warning, MsgButtons::Ok); }

void Ui::showError(const QString& text) { messageBox(text, ApplicationTitle(), MsgIcon::Error, MsgButtons::Ok); }

bool Ui::confirm(const QString& text)
{
    // Only mrOk counts as confirmed; closing the box any other way gives false.
    return messageBox(text, ApplicationTitle(), MsgIcon::Warning, MsgButtons::OkCancel) == mrOk;
}

bool Ui::askYesNo(const QString& text)
{
    // Only mrYes gives true, so any other result reads as No.
    return messageBox(text, ApplicationTitle(), MsgIcon::Question, MsgButtons::YesNo) == mrYes;
}

ModalResult Ui::askYesNoCancel(const QString& text)
{
    return messageBox(text, ApplicationTitle(), MsgIcon::Question, MsgButtons::YesNoCancel);
}

QString ApplicationTitle() { return QGuiApplication::applicationDisplayName(); }

Ui& GetUi()
{
    if (g_installed != nullptr)
        return *g_installed;
    static QtUi qtUi;
    return qtUi;
}

void SetUi(Ui* ui) { g_installed = ui; }

}  // namespace vcl

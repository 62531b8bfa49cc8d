/*
 * Implements the mouse-idle hook and its receiver. The hook procedure only hit-tests each move and
 * posts WM_MOUSEIDLEMESSAGE to the hidden TApiWindow, whose event() hands it to HandleMessage,
 * which runs DoMouseIdle. DoMouseIdle compares the enabled opted-in control under the cursor with
 * the one kept in LastControl and sends the leave and enter notices, holding them back while some
 * widget grabs the mouse.
 */
#include "host/AppIdle.h"

#include "platform/vcl/WindowClass.h"

#include <QApplication>
#include <QCursor>

namespace {

QPointer<QWidget>& LastControl()
{
    // A function-local static made on first call, and a QPointer, so a deleted control reads as
    // null here.
    static QPointer<QWidget> last;
    return last;
}

bool WantsNotices(const QWidget* w) { return w->property(kMouseIdleControlProperty).toBool(); }

void Notify(QWidget* Control, unsigned Message)
{
    try {
        vcl::SendMessage(Control, Message);
    } catch (...) {
        // A control failing its own enter or leave handling must not stop the notices of the others.
    }
}

}  // namespace

unsigned WM_MOUSEIDLEMESSAGE()
{
    // The number is registered once, on first call. The constructor calls this before installing
    // the hook, so the number exists before anything is posted.
    static const unsigned number = vcl::RegisterWindowMessage(QStringLiteral("WM_MOUSEIDLEMESSAGE"));
    return number;
}

TApiWindow::TApiWindow() { setObjectName(QStringLiteral("MessageHookReceiver")); }

bool TApiWindow::event(QEvent* Event)
{
    vcl::TMessage* message = vcl::AsMessage(Event);
    if (!message)
        return QObject::event(Event);
    bool handled = false;
    if (OnMessage)
        OnMessage(*message, handled);
    // The message counts as handled only if OnMessage set Handled. Otherwise QObject's default
    // handling runs.
    return handled || QObject::event(Event);
}

TMouseIdleHook::TMouseIdleHook() : FWindow(std::make_unique<TApiWindow>())
{
    WM_MOUSEIDLEMESSAGE();
    FWindow->OnMessage = [this](vcl::TMessage& Message, bool& Handled) { HandleMessage(Message, Handled); };
    FHook = vcl::SetMouseHook(
        [this](int Code, unsigned Message, const QPoint& Pos) { return HookProc(Code, Message, Pos); });
}

TMouseIdleHook::~TMouseIdleHook() { vcl::UnhookMouseHook(FHook); }

// Only a hit test and a post: the notices are sent after the hook has returned.
std::intptr_t TMouseIdleHook::HookProc(int Code, unsigned Message, const QPoint& Pos)
{
    // The hook passes EnabledOnly false, so a move over a disabled control still posts.
    // DoMouseIdle then looks again for enabled controls only and does nothing.
    if (Code == vcl::HC_ACTION && Message == vcl::WM_MOUSEMOVE && FindMouseIdleControl(Pos, false))
        vcl::PostMessage(FWindow.get(), WM_MOUSEIDLEMESSAGE());
    // Every call goes on to the next hook, whether or not anything was posted.
    return vcl::CallNextMouseHook(FHook, Code, Message, Pos);
}

void TMouseIdleHook::HandleMessage(vcl::TMessage& Message, bool& Handled)
{
    if (Message.Msg != WM_MOUSEIDLEMESSAGE())
        return;
    try {
        DoMouseIdle();
        Handled = true;
    } catch (...) {
        // Left to the default handling, as an unhandled message.
    }
}

QWidget* FindMouseIdleControl(const QPoint& GlobalPos, bool EnabledOnly)
{
    // The search walks from the widget under the point up through its parents. The first opted-in
    // ancestor decides, so if it is disabled and EnabledOnly is set the result is nullptr and no
    // higher ancestor is tried.
    for (QWidget* w = QApplication::widgetAt(GlobalPos); w; w = w->parentWidget())
        if (WantsNotices(w))
            return !EnabledOnly || w->isEnabled() ? w : nullptr;
    return nullptr;
}

// The class a control stands for: the window-class property where a control sets one, else its own.
QString ClassNameOf(const QWidget* Control)
{
    const QString declared = Control->property(vcl::kWindowClassProperty).toString();
    return declared.isEmpty() ? QString::fromLatin1(Control->metaObject()->className()) : declared;
}

bool IsCaptureKeeper(const QWidget* Control)
{
    if (!Control)
        return false;
    const QString name = ClassNameOf(Control);
    // The names are compared with ClassNameOf, so a widget that declares one of these through the
    // window-class property counts too.
    return name == u"TPTShellTree" || name == u"TPTShellList" || name == u"TCorkBoardAligned";
}

void DoMouseIdle()
{
    QWidget* control = FindMouseIdleControl(QCursor::pos(), true);
    QPointer<QWidget>& last = LastControl();
    // No notice is sent when the cursor is over no enabled control or still over the same one.
    // last is kept, so its leave notice comes when another control is entered.
    if (!control || control == last)
        return;
    QWidget* capture = QWidget::mouseGrabber();
    // The leave notice goes out when nothing grabs the mouse, or when last itself holds the grab
    // and is not a capture keeper. If another widget grabs, or a capture keeper holds it, no leave
    // is sent.
    if ((last && !capture) || (last && capture == last && !IsCaptureKeeper(last)))
        Notify(last, CM_MOUSELEAVE);
    // last moves on even when both notices were held back.
    last = control;
    if (!capture || (capture == control && !IsCaptureKeeper(control)))
        Notify(control, CM_MOUSEENTER);
}

QWidget* MouseIdleLastControl() { return LastControl(); }

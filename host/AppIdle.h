#pragma once
// The mouse-idle hook: tells the add-in's controls when the mouse enters and leaves them. A mouse hook
// sees every move; over one of the add-in's controls it posts WM_MOUSEIDLEMESSAGE to a hidden receiver,
// whose handling sends the leave notice to the control the mouse was over and the enter notice to the
// one it is over now. Controls take part by setting kMouseIdleControlProperty (TZuMouseNotifying does).
#include "platform/vcl/Messages.h"
#include "platform/vcl/MouseHook.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

constexpr unsigned CM_MOUSEENTER = 0xB013;
constexpr unsigned CM_MOUSELEAVE = 0xB014;
constexpr char kMouseIdleControlProperty[] = "mouseIdleControl";

// The number registered for "WM_MOUSEIDLEMESSAGE".
unsigned WM_MOUSEIDLEMESSAGE();

// A hidden receiver of messages ("MessageHookReceiver"); never shown.
class TApiWindow : public QObject {
public:
    using THandler = std::function<void(vcl::TMessage& Message, bool& Handled)>;
    TApiWindow();
    THandler OnMessage;

protected:
    bool event(QEvent* Event) override;
};

class TMouseIdleHook {
public:
    TMouseIdleHook();
    ~TMouseIdleHook();
    TMouseIdleHook(const TMouseIdleHook&) = delete;
    TMouseIdleHook& operator=(const TMouseIdleHook&) = delete;

    std::intptr_t HookProc(int Code, unsigned Message, const QPoint& Pos);
    void HandleMessage(vcl::TMessage& Message, bool& Handled);
    TApiWindow* Window() const { return FWindow.get(); }

private:
    vcl::HookHandle FHook = 0;
    std::unique_ptr<TApiWindow> FWindow;
};

// The add-in control under the cursor (enabled ones only with EnabledOnly), or nullptr.
QWidget* FindMouseIdleControl(const QPoint& GlobalPos, bool EnabledOnly);
QString ClassNameOf(const QWidget* Control);
bool IsCaptureKeeper(const QWidget* Control);
// Sends the leave and enter notices for a move to the control under the cursor.
void DoMouseIdle();
// The control the mouse was last over; held by a guarded pointer, so a freed control is forgotten.
QWidget* MouseIdleLastControl();

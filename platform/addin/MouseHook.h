#pragma once
// Application-wide mouse tracking for add-ins whose controls live in the word processor's windows:
// registered message numbers, and a mouse hook that sees every mouse message of the application's
// widgets before they are delivered (the message is posted on by the hook's owner, e.g. to a hidden
// receiver, so the hook itself returns at once).
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace adx {

constexpr int HC_ACTION = 0;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_MBUTTONDOWN = 0x0207;
constexpr unsigned WM_MBUTTONUP = 0x0208;
constexpr unsigned WM_MOUSEWHEEL = 0x020A;

// The number registered for a message name: the same name (without regard to case) gives the same
// number for the life of the process, from 0xC000 up; 0 for an empty name.
unsigned RegisterWindowMessage(const QString& name);

using HookHandle = int;
// code is HC_ACTION, message one of the WM_ mouse numbers, pos the cursor in screen coordinates.
// A hook passes the call on with CallNextMouseHook and returns its result; a non-zero result keeps the
// message from the widget.
using MouseHookProc = std::function<std::intptr_t(int code, unsigned message, const QPoint& pos)>;

// Installs a hook before those already installed; returns its handle (never 0).
HookHandle SetMouseHook(MouseHookProc proc);
// False when the handle names no installed hook.
bool UnhookMouseHook(HookHandle hook);
std::intptr_t CallNextMouseHook(HookHandle hook, int code, unsigned message, const QPoint& pos);

// The add-in widget under a point: a widget inside a task pane, an add-in's widget laid over a
// document area, or one in a window that is not a word-processor window; nullptr over the word
// processor's own widgets. Without allowDisabled a disabled widget gives its nearest enabled ancestor.
QWidget* AddinWidgetAt(const QPoint& globalPos, bool allowDisabled);
bool IsAddinWidget(const QWidget* widget);

}  // namespace adx

#pragma once
// Application-wide mouse hooks: a hook sees every mouse message of the application's widgets before
// it is delivered, moves over widgets without mouse tracking included. A hook does little and returns
// at once; what takes longer it posts on (to a hidden receiver, say) and does after the hook returned.
#include <QPoint>

#include <cstdint>
#include <functional>

namespace vcl {

constexpr int HC_ACTION = 0;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_MBUTTONDOWN = 0x0207;
constexpr unsigned WM_MBUTTONUP = 0x0208;
constexpr unsigned WM_MOUSEWHEEL = 0x020A;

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

}  // namespace vcl

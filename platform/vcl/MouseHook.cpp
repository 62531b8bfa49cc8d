/*
 * Runs a chain of application-wide mouse hooks from one event filter installed on the application
 * object. SetMouseHook puts each new hook at the front of a shared vector. The filter turns a
 * widget's mouse event into a WM_ number and calls only the front hook; each hook reaches the next
 * one by passing its own handle to CallNextMouseHook. A non-zero result from the chain makes the
 * filter swallow the event.
 */
#include "platform/vcl/MouseHook.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <vector>

namespace vcl {

namespace {

struct Hook {
    HookHandle handle;
    MouseHookProc proc;
};

// Runs the hook chain for mouse messages of widgets.
class MouseHookFilter : public QObject {
public:
    std::vector<Hook> chain;  // the first runs first
    // Starts at 1 and only grows, so handles are unique and never 0, even after hooks are removed.
    HookHandle next = 1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter also sees events for non-widget objects. Restricting the chain to
        // widgets keeps those events out of it.
        if (chain.empty() || !watched->isWidgetType())
            return false;
        const unsigned message = MessageOf(event);
        if (message == 0)
            return false;
        // Every event type that MessageOf maps (move, wheel, press, release) is a
        // QSinglePointEvent. The position is rounded to whole screen pixels.
        const QPoint pos = static_cast<QSinglePointEvent*>(event)->globalPosition().toPoint();
        // Later hooks run only if the front hook calls CallNextMouseHook.
        return chain.front().proc(HC_ACTION, message, pos) != 0;
    }

private:
    static unsigned MessageOf(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            return WM_MOUSEMOVE;
        case QEvent::Wheel:
            return WM_MOUSEWHEEL;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const bool down = event->type() == QEvent::MouseButtonPress;
            switch (static_cast<QMouseEvent*>(event)->button()) {
            case Qt::LeftButton:
                return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            case Qt::RightButton:
                return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
            case Qt::MiddleButton:
                return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
            default:
                // Other buttons, such as back and forward, give 0, so the filter lets their events
                // through without calling any hook.
                return 0;
            }
        }
        default:
            return 0;
        }
    }
};

// The filter is installed on the application the first time a hook is set; without an application
// object (a command-line run) hooks are kept but never called.
MouseHookFilter& Filter()
{
    // Built on the first call only. If no application exists at that moment, the filter is never
    // installed, even if an application is created later.
    static auto* filter = [] {
        auto* f = new MouseHookFilter;
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->installEventFilter(f);
        return f;
    }();
    return *filter;
}

}  // namespace

HookHandle SetMouseHook(MouseHookProc proc)
{
    auto& filter = Filter();
    const HookHandle handle = filter.next++;
    filter.chain.insert(filter.chain.begin(), Hook{handle, std::move(proc)});
    return handle;
}

bool UnhookMouseHook(HookHandle hook)
{
    auto& chain = Filter().chain;
    for (auto it = chain.begin(); it != chain.end(); ++it)
        if (it->handle == hook) {
            chain.erase(it);
            return true;
        }
    return false;
}

std::intptr_t CallNextMouseHook(HookHandle hook, int code, unsigned message, const QPoint& pos)
{
    const auto& chain = Filter().chain;
    for (std::size_t i = 0; i < chain.size(); ++i)
        if (chain[i].handle == hook)
            return i + 1 < chain.size() ? chain[i + 1].proc(code, message, pos) : 0;
    return 0;
}

}  // namespace vcl

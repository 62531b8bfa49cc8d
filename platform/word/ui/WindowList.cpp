/*
 * Keeps the process-wide list of open word windows and the active one, emitting signals as windows
 * open, close and become active.
 */
#include "platform/word/ui/WindowList.h"

namespace word::ui {

WindowList& WindowList::instance()
{
    static WindowList list;
    return list;
}

void WindowList::add(WordWindow* window, bool makeActive)
{
    // A window already listed is not added or announced twice.
    if (windows_.contains(window))
        return;
    windows_.append(window);
    if (makeActive)
        active_ = window;
    emit windowOpened(window);
    // Activation is announced only if no windowOpened listener made another window active.
    if (makeActive && active_ == window)
        emit windowActivated(window);
}

void WindowList::remove(WordWindow* window)
{
    if (!windows_.contains(window))
        return;
    // Announced before removal, so listeners still find the window in windows().
    emit windowClosing(window);
    windows_.removeAll(window);
    if (active_ == window)
        active_ = nullptr;
}

void WindowList::setActive(WordWindow* window)
{
    if (active_ == window)
        return;
    active_ = window;
    // Clearing the active window to nullptr emits nothing.
    if (window != nullptr)
        emit windowActivated(window);
}

}  // namespace word::ui

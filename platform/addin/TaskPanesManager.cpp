/*
 * Keeps the module's task-pane items in the order they were added. Windows are entered item by
 * item in that order, while leaving, closing and final cleanup walk the items in reverse, so later
 * items go first. Errors raised by any of its panes' handlers pass through this manager's onError
 * before the module's own handling.
 */
#include "platform/addin/TaskPanesManager.h"

#include "platform/addin/AddinModule.h"
#include "platform/addin/TaskPaneItem.h"

namespace adx {

TaskPanesManager::TaskPanesManager(AddinModule* module) : WindowComponent(module) {}

TaskPaneItem* TaskPanesManager::addItem(const TaskPaneItemSettings& settings)
{
    auto* item = new TaskPaneItem(this, settings);
    items_.append(item);
    return item;
}

bool TaskPanesManager::guarded(const QString& source, const std::function<void()>& handler)
{
    // Passing onError lets this manager's handler see the error before the module does.
    return module()->guarded(source, handler, onError);
}

void TaskPanesManager::enterWindow(word::ui::WordWindow* window)
{
    for (auto* item : items_)
        item->createIn(window);
}

void TaskPanesManager::leaveWindow(word::ui::WordWindow* window)
{
    // Reverse order undoes the creation order: the last item's pane leaves the window first.
    for (auto it = items_.crbegin(); it != items_.crend(); ++it)
        (*it)->destroyIn(window);
}

void TaskPanesManager::windowClosing(word::ui::WordWindow* window)
{
    // Closing defers each pane's teardown past the current event instead of destroying it at once.
    for (auto it = items_.crbegin(); it != items_.crend(); ++it)
        (*it)->releaseIn(window);
}

// The add-in's code may go with its module: no pane of it is left for later.
void TaskPanesManager::detached()
{
    for (auto it = items_.crbegin(); it != items_.crend(); ++it)
        (*it)->destroyReleased();
}

}  // namespace adx

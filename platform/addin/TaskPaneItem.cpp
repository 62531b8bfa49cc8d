/*
 * The item keeps guarded pointers to its live panes, each found through its host window, plus the
 * panes of closing windows that still wait to be torn down. Creation passes the manager's
 * cancellable before-create handler and its error funnel, then wraps the pane in a frame added to
 * the window. Destruction runs the pane's teardown handlers and then deletes its frame.
 */
#include "platform/addin/TaskPaneItem.h"

#include "platform/addin/AddinModule.h"
#include "platform/addin/PaneFocusTracker.h"
#include "platform/addin/PaneFrame.h"
#include "platform/addin/TaskPaneClasses.h"
#include "platform/addin/TaskPanesManager.h"
#include "platform/addin/WordTaskPane.h"
#include "platform/word/ui/WindowList.h"
#include "platform/word/ui/WordWindow.h"

#include <stdexcept>
#include <utility>

namespace adx {

TaskPaneItem::TaskPaneItem(TaskPanesManager* manager, const TaskPaneItemSettings& settings)
    : QObject(manager),
      manager_(manager),
      settings_(settings)
{}

TaskPaneItem::~TaskPaneItem() { destroyAll(); }

void TaskPaneItem::setEnabled(bool on)
{
    // Setting the current value again does nothing, so no panes are created or destroyed twice.
    if (on == enabled_)
        return;
    enabled_ = on;
    if (!on) {
        destroyAll();
        return;
    }
    // createIn still refuses while the manager is inactive, so enabling the item while the module
    // is disconnected creates nothing.
    for (auto* window : word::ui::WindowList::instance().windows())
        createIn(window);
}

QList<WordTaskPane*> TaskPaneItem::instances() const
{
    QList<WordTaskPane*> result;
    for (auto* window : word::ui::WindowList::instance().windows())
        if (auto* pane = instanceIn(window))
            result.append(pane);
    return result;
}

WordTaskPane* TaskPaneItem::instanceIn(const word::ui::WordWindow* window) const
{
    // A linear search; a pane only matches once its frame sits inside a window, since hostWindow
    // is found from the widget's ancestry.
    for (const auto& pane : panes_)
        if (pane && pane->hostWindow() == window)
            return pane;
    return nullptr;
}

WordTaskPane* TaskPaneItem::currentInstance() const
{
    return enabled_ ? instanceIn(word::ui::WindowList::instance().active()) : nullptr;
}

void TaskPaneItem::showTaskPane()
{
    auto* window = word::ui::WindowList::instance().active();
    if (window == nullptr)
        return;
    if (auto* pane = instanceIn(window))
        pane->showPane();
    else
        createIn(window);
}

WordTaskPane* TaskPaneItem::createIn(word::ui::WordWindow* window)
{
    if (!enabled_ || !manager_->isActive() || window == nullptr)
        return nullptr;
    // Entering a window that already has this item's pane returns that pane instead of making a
    // second one.
    if (auto* existing = instanceIn(window))
        return existing;
    TaskPaneInstanceCreateArgs args{this, window, false};
    if (manager_->onBeforeTaskPaneInstanceCreate)
        manager_->guarded(QStringLiteral("before task pane instance create"),
                          [&] { manager_->onBeforeTaskPaneInstanceCreate(args); });
    // args is captured by reference, so a cancel set by the handler stands even when the handler
    // throws afterwards.
    if (args.cancel)
        return nullptr;
    // A pane that cannot be made (unknown class, a constructor that throws) is an error of the add-in,
    // funnelled like its handlers' errors; the window goes on without it.
    WordTaskPane* pane = nullptr;
    manager_->guarded(QStringLiteral("task pane instance create"), [&] {
        pane = CreateTaskPane(settings_.taskPaneClassName);
        if (pane == nullptr)
            throw std::runtime_error("Task pane class \"" + settings_.taskPaneClassName.toStdString() +
                                     "\" is not registered");
    });
    // nullptr here means the factory threw or the class was unknown; either way the error has
    // already gone through the funnel.
    if (pane == nullptr)
        return nullptr;
    PaneFocusTracker::ensureInstalled();
    auto* frame = new PaneFrame(pane, settings_);
    // The frame goes into the window before createdIn runs, so the pane's create handler already
    // sees its host window and frame.
    window->addPaneFrame(settings_.position, frame);
    panes_.append(pane);
    pane->createdIn(this, frame);
    manager_->module()->notifyTaskPaneCreated(pane);
    // Runs the pane's before-show handler, which may keep the new pane hidden.
    pane->showPane();
    return pane;
}

void TaskPaneItem::destroyIn(const word::ui::WordWindow* window)
{
    WordTaskPane* pane = instanceIn(window);
    if (pane == nullptr)
        return;
    // Removed from the instance list before teardown, so handlers running during teardown no
    // longer find it as this window's pane.
    panes_.removeAll(pane);
    destroy(pane);
}

void TaskPaneItem::releaseIn(const word::ui::WordWindow* window)
{
    WordTaskPane* pane = instanceIn(window);
    if (pane == nullptr)
        return;
    panes_.removeAll(pane);
    released_.append(pane);
    // Out of the window, which may be deleted before the pane is torn down.
    pane->frame_->hide();
    pane->frame_->setParent(nullptr);
    // The queued call holds a QPointer and checks that the pane is still listed, so a pane deleted
    // meanwhile, or already torn down by destroyReleased, is skipped.
    QMetaObject::invokeMethod(
        this,
        [this, pane = QPointer<WordTaskPane>(pane)] {
            if (pane && released_.removeAll(pane) > 0)
                destroy(pane);
        },
        Qt::QueuedConnection);
}

void TaskPaneItem::destroyReleased()
{
    // The list is emptied before iterating, so panes released by handlers during this loop go to a
    // fresh list instead of the one being walked.
    const QList<QPointer<WordTaskPane>> released = std::exchange(released_, {});
    for (const auto& pane : released)
        if (pane)
            destroy(pane);
}

void TaskPaneItem::destroyAll()
{
    // The instance list is emptied first for the same reason; the released panes are handled after
    // the live ones.
    for (const auto& pane : std::exchange(panes_, {}))
        if (pane)
            destroy(pane);
    destroyReleased();
}

void TaskPaneItem::destroy(WordTaskPane* pane)
{
    // tearDown fires its handlers only once per pane, so reaching a pane from both lists cannot
    // run them twice.
    pane->tearDown();
    delete pane->frame_;
}

}  // namespace adx

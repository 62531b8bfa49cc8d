#pragma once
// The panes manager of an add-in module: ordered items, each giving every word-processor window one
// pane of its class, created when the window opens (after a cancellable before-create event) and
// destroyed when it closes.
#include "platform/addin/ErrorEvents.h"
#include "platform/addin/TaskPaneTypes.h"
#include "platform/addin/WindowComponent.h"

#include <QList>
#include <QObject>

#include <functional>

namespace word::ui {
class WordWindow;
}

namespace adx {

class AddinModule;
class TaskPaneItem;

struct TaskPaneInstanceCreateArgs {
    TaskPaneItem* item = nullptr;
    word::ui::WordWindow* window = nullptr;
    bool cancel = false;
};

class TaskPanesManager : public WindowComponent {
    Q_OBJECT
public:
    explicit TaskPanesManager(AddinModule* module);

    TaskPaneItem* addItem(const TaskPaneItemSettings& settings);
    const QList<TaskPaneItem*>& items() const { return items_; }
    TaskPaneItem* item(int index) const { return items_.value(index); }

    // Before any pane is created for a window; setting cancel stops that creation.
    std::function<void(TaskPaneInstanceCreateArgs&)> onBeforeTaskPaneInstanceCreate;
    // Errors of this manager's panes come here first, then to the module.
    std::function<void(ErrorEventArgs&)> onError;

    // Runs one of this manager's handlers through the error funnel.
    bool guarded(const QString& source, const std::function<void()>& handler);

protected:
    void enterWindow(word::ui::WordWindow* window) override;
    void leaveWindow(word::ui::WordWindow* window) override;
    void windowClosing(word::ui::WordWindow* window) override;
    void detached() override;

private:
    QList<TaskPaneItem*> items_;
};

}  // namespace adx

#pragma once
// One item of a panes manager: a pane class with its settings, and its instances, one per window.
#include "platform/addin/TaskPaneTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>

namespace word::ui {
class WordWindow;
}

namespace adx {

class TaskPanesManager;
class WordTaskPane;

class TaskPaneItem : public QObject {
    Q_OBJECT
public:
    TaskPaneItem(TaskPanesManager* manager, const TaskPaneItemSettings& settings);
    ~TaskPaneItem() override;

    TaskPanesManager* manager() const { return manager_; }
    const TaskPaneItemSettings& settings() const { return settings_; }

    // A disabled item has no instances; enabling it creates them in every open window.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);

    // The item's panes, in the order of their windows.
    QList<WordTaskPane*> instances() const;
    WordTaskPane* instanceIn(const word::ui::WordWindow* window) const;
    // The pane in the application's active window, or nullptr (also while the item is disabled).
    WordTaskPane* currentInstance() const;
    // Shows the pane of the active window, creating it first when it has none.
    void showTaskPane();

private:
    friend class TaskPanesManager;
    // Creates the window's pane unless the before-create handler cancels; returns it or nullptr.
    WordTaskPane* createIn(word::ui::WordWindow* window);
    // Tears the window's pane down at once.
    void destroyIn(const word::ui::WordWindow* window);
    // The window is closing: its pane stops being an instance at once and is torn down after the
    // current event, since the close may come from inside the pane's own code.
    void releaseIn(const word::ui::WordWindow* window);
    void destroyReleased();
    void destroyAll();
    void destroy(WordTaskPane* pane);

    TaskPanesManager* manager_;
    TaskPaneItemSettings settings_;
    bool enabled_ = true;
    QList<QPointer<WordTaskPane>> panes_;
    QList<QPointer<WordTaskPane>> released_;  // of closed windows, waiting to be torn down
};

}  // namespace adx

#pragma once
// Task-pane classes registered by name, so that items can name the class of their panes.
#include <QString>

#include <functional>

namespace adx {

class WordTaskPane;

using TaskPaneFactory = std::function<WordTaskPane*()>;

void RegisterTaskPaneClass(const QString& className, TaskPaneFactory factory);
void UnregisterTaskPaneClass(const QString& className);
bool IsTaskPaneClassRegistered(const QString& className);
// A new pane of the class, or nullptr when no class of that name is registered.
WordTaskPane* CreateTaskPane(const QString& className);

// Keeps a class registered while it lives. A plug-in holds one per pane class at namespace scope, so
// that unloading the library takes its classes out of the registry.
template <class Pane>
class TaskPaneClassRegistration {
public:
    explicit TaskPaneClassRegistration(const QString& className) : name_(className)
    {
        RegisterTaskPaneClass(name_, [] { return new Pane; });
    }
    ~TaskPaneClassRegistration() { UnregisterTaskPaneClass(name_); }
    TaskPaneClassRegistration(const TaskPaneClassRegistration&) = delete;
    TaskPaneClassRegistration& operator=(const TaskPaneClassRegistration&) = delete;

private:
    QString name_;
};

}  // namespace adx

/*
 * One process-wide table maps class names to factories, and registering a name again replaces its
 * factory. The table is built on first use inside a function, so registrations made by static
 * objects in other libraries find it already constructed.
 */
#include "platform/addin/TaskPaneClasses.h"

#include <QHash>

namespace adx {

namespace {
QHash<QString, TaskPaneFactory>& Classes()
{
    static QHash<QString, TaskPaneFactory> classes;
    return classes;
}
}  // namespace

void RegisterTaskPaneClass(const QString& className, TaskPaneFactory factory)
{
    Classes().insert(className, std::move(factory));
}

void UnregisterTaskPaneClass(const QString& className) { Classes().remove(className); }

bool IsTaskPaneClassRegistered(const QString& className) { return Classes().contains(className); }

WordTaskPane* CreateTaskPane(const QString& className)
{
    const auto it = Classes().constFind(className);
    // An unknown name calls no factory and yields nullptr.
    return it == Classes().constEnd() ? nullptr : (*it)();
}

}  // namespace adx

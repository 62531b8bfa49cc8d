/*
 * Adds an add-in's items to one built-in menu of each word-processor window it enters, remembers
 * per window what it added, and deletes those actions when the window is left.
 */
#include "platform/addin/BuiltInMenuItems.h"

#include "platform/addin/CommandControl.h"
#include "platform/word/ui/WordWindow.h"

#include <QAction>
#include <QMenu>

namespace adx {

BuiltInMenuItems::BuiltInMenuItems(AddinModule* module, int controlId)
    : WindowComponent(module),
      controlId_(controlId),
      items_(new CommandGroup(this, module, QString()))
{}

void BuiltInMenuItems::enterWindow(word::ui::WordWindow* window)
{
    QMenu* menu = window->builtInMenu(controlId_);
    // A second entry adds nothing more, and a window without that menu gets no record, so leaving
    // it deletes nothing.
    if (menu == nullptr || added_.contains(window))
        return;
    QList<QPointer<QAction>> added;
    for (QAction* action : items_->addTo(menu))
        added.append(action);
    added_.insert(window, added);
}

void BuiltInMenuItems::leaveWindow(word::ui::WordWindow* window)
{
    // Separators are among the deleted actions; entries already destroyed are null, and deleting
    // null does nothing.
    for (const auto& action : added_.take(window))
        delete action.data();
}

}  // namespace adx

/*
 * Inserts an add-in's popups as menus into the menu bar of each ribbon-less word-processor window
 * and deletes them when the window is left. A built-in-menu entry adds nothing and only moves the
 * insertion point after that menu. Each popup goes right after the previous insertion, so popups
 * keep their given order.
 */
#include "platform/addin/CommandBar.h"

#include "platform/addin/CommandControl.h"
#include "platform/word/ui/WordWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace adx {

CommandBar::CommandBar(AddinModule* module, const QString& name) : WindowComponent(module), name_(name) {}

void CommandBar::addBuiltInMenu(int controlId) { entries_.append(Entry{controlId, nullptr}); }

CommandBarPopup* CommandBar::addPopup(const QString& caption)
{
    auto* popup = new CommandGroup(this, module(), caption);
    entries_.append(Entry{0, popup});
    return popup;
}

QMenu* CommandBar::buildMenu(const CommandBarPopup* popup, QWidget* parent) const
{
    auto* menu = new QMenu(popup->caption(), parent);
    popup->addTo(menu);
    return menu;
}

void CommandBar::enterWindow(word::ui::WordWindow* window)
{
    if (window->usesRibbon() || menus_.contains(window))
        return;
    QMenuBar* bar = window->menuBar();
    QAction* after = nullptr;
    QList<QPointer<QMenu>> made;
    for (const Entry& entry : entries_) {
        if (entry.popup == nullptr) {
            // A built-in menu missing from this window leaves the insertion point where it was.
            if (QMenu* builtIn = window->builtInMenu(entry.builtInId))
                after = builtIn->menuAction();
            continue;
        }
        QMenu* menu = buildMenu(entry.popup, bar);
        const QList<QAction*> actions = bar->actions();
        // Without an anchor the menu is appended. With bar actions [File, Edit, View] and after =
        // Edit, at is 2, so the menu goes before View. Past the end, value() gives nullptr, and
        // inserting before nullptr appends.
        const qsizetype at = after ? actions.indexOf(after) + 1 : actions.size();
        bar->insertMenu(actions.value(at), menu);
        after = menu->menuAction();
        made.append(menu);
    }
    menus_.insert(window, made);
}

void CommandBar::leaveWindow(word::ui::WordWindow* window)
{
    for (const auto& menu : menus_.take(window))
        delete menu.data();
}

}  // namespace adx

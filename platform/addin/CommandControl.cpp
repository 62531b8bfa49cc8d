/*
 * A control pushes every change of caption, shortcut text, icon, visibility or enabled state to
 * all the actions made from it, one per window. A click on any of those actions runs the handler
 * through the module's error funnel. A group owns its buttons and turns them, in order, into menu
 * actions.
 */
#include "platform/addin/CommandControl.h"

#include "platform/addin/AddinModule.h"
#include "platform/word/ui/ThemeIcon.h"

#include <QAction>
#include <QMenu>

namespace adx {

CommandControl::CommandControl(QObject* parent, AddinModule* module, const QString& caption)
    : QObject(parent),
      module_(module),
      caption_(caption)
{}

void CommandControl::setCaption(const QString& caption)
{
    caption_ = caption;
    sync();
}

void CommandControl::setShortcutText(const QString& text)
{
    shortcutText_ = text;
    sync();
}

void CommandControl::setIconName(const QString& name)
{
    iconName_ = name;
    sync();
}

void CommandControl::setVisible(bool on)
{
    visible_ = on;
    sync();
}

void CommandControl::setEnabled(bool on)
{
    enabled_ = on;
    sync();
}

QAction* CommandControl::makeAction(QObject* owner)
{
    auto* action = new QAction(owner);
    connect(action, &QAction::triggered, this, &CommandControl::click);
    actions_.append(action);
    sync();
    return action;
}

void CommandControl::click()
{
    // Also covers direct calls to click(), which do not pass through a disabled action.
    if (!onClick || !enabled_)
        return;
    module_->guarded(QStringLiteral("command \"%1\"").arg(caption_), onClick);
}

void CommandControl::sync()
{
    // Actions deleted along with their owner leave null pointers here; these are dropped before
    // the loop uses them.
    actions_.removeAll(nullptr);
    // A tab before the shortcut text puts it in the menu's shortcut column without binding the keys.
    const QString text = shortcutText_.isEmpty() ? caption_ : caption_ + '\t' + shortcutText_;
    const QIcon icon = iconName_.isEmpty() ? QIcon() : word::ui::ThemeIcon(iconName_);
    for (const auto& action : actions_) {
        action->setText(text);
        action->setIcon(icon);
        action->setVisible(visible_);
        action->setEnabled(enabled_);
    }
}

CommandGroup::CommandGroup(QObject* parent, AddinModule* module, const QString& caption)
    : QObject(parent),
      module_(module),
      caption_(caption)
{}

CommandControl* CommandGroup::addButton(const QString& caption, const QString& shortcutText, bool beginGroup)
{
    auto* button = new CommandControl(this, module_, caption);
    button->setShortcutText(shortcutText);
    button->setBeginGroup(beginGroup);
    buttons_.append(button);
    return button;
}

QList<QAction*> CommandGroup::addTo(QMenu* menu) const
{
    QList<QAction*> added;
    for (CommandControl* control : buttons_) {
        // A group start at the top of an empty menu gets no separator. Items already in the menu
        // count, so the first button appended to a built-in menu still gets one.
        if (control->beginGroup() && !menu->isEmpty())
            added.append(menu->addSeparator());
        QAction* action = control->makeAction(menu);
        menu->addAction(action);
        added.append(action);
    }
    return added;
}

}  // namespace adx

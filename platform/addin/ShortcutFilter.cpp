/*
 * A single static filter holds every live shortcut in the order they registered and installs
 * itself on the application the first time a shortcut is added while an application object exists.
 * For key events addressed to widgets inside a word-processor window, the first matching shortcut
 * claims the event.
 */
#include "platform/addin/ShortcutFilter.h"

#include "platform/addin/Shortcut.h"
#include "platform/word/ui/WordWindow.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace adx {

ShortcutFilter& ShortcutFilter::instance()
{
    static ShortcutFilter filter;
    return filter;
}

void ShortcutFilter::add(Shortcut* shortcut)
{
    shortcuts_.append(shortcut);
    // If no application object exists yet, the filter stays uninstalled until a later add finds
    // one.
    if (!installed_ && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->installEventFilter(this);
        installed_ = true;
    }
}

void ShortcutFilter::remove(Shortcut* shortcut) { shortcuts_.removeAll(shortcut); }

Shortcut* ShortcutFilter::match(QObject* watched, QEvent* event) const
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return nullptr;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || word::ui::WordWindow::of(widget) == nullptr)
        return nullptr;
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is dropped, so a digit typed on the keypad matches the same shortcut as the
    // main-row digit.
    const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
    for (Shortcut* shortcut : shortcuts_)
        if (shortcut->matches(pressed))
            return shortcut;
    return nullptr;
}

bool ShortcutFilter::eventFilter(QObject* watched, QEvent* event)
{
    Shortcut* shortcut = match(watched, event);
    if (shortcut == nullptr)
        return false;
    event->accept();
    // A ShortcutOverride is only accepted and swallowed, which stops Qt's own shortcut handling;
    // the handler runs once, on the KeyPress that follows.
    if (event->type() == QEvent::KeyPress)
        shortcut->trigger();
    return true;
}

}  // namespace adx

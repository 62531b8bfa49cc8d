#pragma once
// The menu key (or Shift+F10), as a key or as the platform's keyboard context-menu request.
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>

inline bool IsMenuKey(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu)
        return static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard;
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
           (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

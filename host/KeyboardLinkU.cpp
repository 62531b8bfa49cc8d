/*
 * Helpers that let a clickable widget be driven by keys alone. One gives it Tab focus, two sort
 * key and context-menu events into activation and menu requests, and two draw a two-pixel
 * highlight frame just inside its edge while it has the focus.
 */
#include "host/KeyboardLinkU.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

void MakeKeyboardLink(QWidget& Control) { Control.setFocusPolicy(Qt::TabFocus); }

bool IsActivationKey(const QKeyEvent& Event)
{
    // Ctrl, Alt or Meta rule the key out, but Shift does not, so Shift+Space still activates.
    if (Event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int key = Event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

bool IsMenuKey(QEvent* Event)
{
    if (Event->type() == QEvent::ContextMenu)
        return static_cast<QContextMenuEvent*>(Event)->reason() == QContextMenuEvent::Keyboard;
    if (Event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(Event);
    // The modifiers must match exactly, so Shift+Menu or Ctrl+Shift+F10 are not menu keys.
    return (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
           (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

void PaintFocusFrame(QWidget& Control)
{
    if (!Control.hasFocus())
        return;
    QPainter painter(&Control);
    PaintFocusFrame(painter, Control.rect(), Control.palette());
}

void PaintFocusFrame(QPainter& Painter, const QRect& Rect, const QPalette& Palette)
{
    Painter.save();
    QPen pen(Palette.color(QPalette::Highlight));
    pen.setWidth(2);
    Painter.setPen(pen);
    Painter.setBrush(Qt::NoBrush);
    // A two-pixel pen is centred on its line, so insetting the rectangle by one pixel keeps the
    // whole stroke inside the widget's rectangle.
    Painter.drawRect(Rect.adjusted(1, 1, -1, -1));
    Painter.restore();
}

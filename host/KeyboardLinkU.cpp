#include "host/KeyboardLinkU.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QWidget>

void MakeKeyboardLink(QWidget& Control) { Control.setFocusPolicy(Qt::TabFocus); }

bool IsActivationKey(const QKeyEvent& Event)
{
    if (Event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int key = Event.key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

void PaintFocusFrame(QWidget& Control)
{
    if (!Control.hasFocus())
        return;
    QPainter painter(&Control);
    QPen pen(Control.palette().color(QPalette::Highlight));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.drawRect(Control.rect().adjusted(1, 1, -1, -1));
}

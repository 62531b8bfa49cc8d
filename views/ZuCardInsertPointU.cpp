/*
 * Sets and paints the red insertion bar, 5 pixels wide and 8 pixels shorter than a card, drawn
 * only while Visible.
 */
#include "views/ZuCardInsertPointU.h"

#include "views/CorkboardGraphicModule.h"

#include <QPainter>

void TZuCardInsertPoint::SetPosition(const QPoint& P)
{
    rect_ = QRect(P, QSize(Width, TdmCorkboardGraphic::CardHeight - 8));
}

void TZuCardInsertPoint::Paint(QPainter& Painter) const
{
    if (!Visible)
        return;
    // Save and restore keep the red pen, red brush and antialiasing out of the board's later
    // drawing.
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(QColor(255, 0, 0));
    Painter.setBrush(QColor(255, 0, 0));
    Painter.drawRect(QRectF(rect_));
    Painter.restore();
}

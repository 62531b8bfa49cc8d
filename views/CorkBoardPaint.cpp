// The corkboard's drawing: one function for the screen and for images.
#include "views/CorkBoard.h"

#include "host/KeyboardLinkU.h"

#include "views/CorkboardGraphicModule.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The glow reaches this far past a card's bounds.
QRect PaintedRect(const TZuCard* Card) { return Card->BoundsRect().adjusted(0, -4, 3, 0); }

}  // namespace

void TCorkBoard::paintEvent(QPaintEvent* Event)
{
    QPainter painter(viewport());
    // The offset is the board point shown at the viewport's origin. Example: scrolled 100 down, a
    // screen area at (0,0) becomes board area (0,100).
    const QPoint offset = ScreenToBoard(QPoint());
    painter.translate(-offset);
    PaintBoard(painter, Event->rect().translated(offset));
    // The board itself shows that it has the focus, with or without a chosen card.
    if (hasFocus()) {
        // The focus frame is drawn in viewport coordinates, so it stays at the visible edges.
        painter.resetTransform();
        PaintFocusFrame(painter, viewport()->rect(), palette());
    }
}

void TCorkBoard::focusInEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    // A repaint shows or removes the focus frame.
    viewport()->update();
}

void TCorkBoard::focusOutEvent(QFocusEvent* Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    viewport()->update();
}

void TCorkBoard::PaintBoard(QPainter& Painter, const QRect& Exposed)
{
    PaintBackground(Painter, Exposed);
    std::vector<const TZuCard*> visible;
    for (const TZuCard* card : cards_)
        if (PaintedRect(card).intersects(Exposed))
            visible.push_back(card);
    // Higher ZOrder is drawn later, so on top; the stable sort keeps list order among cards with
    // equal ZOrder.
    std::stable_sort(visible.begin(), visible.end(),
                     [](const TZuCard* a, const TZuCard* b) { return a->ZOrder < b->ZOrder; });
    for (const TZuCard* card : visible)
        card->Paint(Painter);
    // Designers are drawn after all cards, so they appear above overlapping cards.
    for (const auto& designer : designers_)
        if (PaintedRect(designer->Child()).intersects(Exposed))
            designer->Paint(Painter);
}

void TCorkBoard::PaintBackground(QPainter& Painter, const QRect& Exposed) const
{
    const QRect board(QPoint(0, 0), bitmapSize_);
    // Everything outside the board's bitmap area keeps the plain Mid colour.
    Painter.fillRect(Exposed, palette().color(QPalette::Mid));
    const QImage* texture = CorkboardGraphic().GetBoardBackground(0);
    if (!texture || texture->isNull())
        return;
    const QRect area = Exposed & board;
    if (area.isEmpty())
        return;
    const int tw = texture->width();
    const int th = texture->height();
    Painter.save();
    Painter.setClipRect(area, Qt::IntersectClip);
    // Only tiles touching the area are drawn. Example: with 256-pixel tiles and an area from x 300
    // to 600, columns 1 and 2 are drawn, at x 256 and 512.
    for (int row = area.top() / th; row <= area.bottom() / th; ++row)
        for (int col = area.left() / tw; col <= area.right() / tw; ++col)
            Painter.drawImage(QPoint(col * tw, row * th), *texture);
    Painter.restore();
}

QImage TCorkBoard::Render(const QRect& Area)
{
    QImage image(Area.size(), QImage::Format_ARGB32_Premultiplied);
    // The image starts transparent, so any part left unpainted stays clear.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The translation maps Area's top-left to the image origin, so board coordinates can be passed
    // unchanged.
    painter.translate(-Area.topLeft());
    PaintBoard(painter, Area);
    return image;
}

void TCorkBoard::Repaint() { viewport()->update(); }

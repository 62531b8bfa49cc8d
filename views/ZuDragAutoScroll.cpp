/*
 * Scrolls a scroll area while a drag pointer lingers near an edge of its viewport. Track stores
 * the pointer position in viewport coordinates and starts or stops a repeating timer. Each tick
 * moves the scroll bars toward the near edges and calls OnScrolled; it stops once neither bar can
 * move. The area is the QObject parent.
 */
#include "views/ZuDragAutoScroll.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

TZuDragAutoScroll::TZuDragAutoScroll(QAbstractScrollArea* Area) : QObject(Area), area_(Area)
{
    timer_.setInterval(Interval);
    connect(&timer_, &QTimer::timeout, this, &TZuDragAutoScroll::Step);
}

void TZuDragAutoScroll::Track(const QPoint& Pos)
{
    pos_ = Pos;
    // A pointer away from the edges, or outside the viewport, stops scrolling. A running timer is
    // not restarted, so its pace stays even.
    if (Direction().isNull())
        Stop();
    else if (!timer_.isActive())
        timer_.start();
}

void TZuDragAutoScroll::Stop() { timer_.stop(); }

// -1, 0 or 1 on each axis: towards the edge the pointer is near.
QPoint TZuDragAutoScroll::Direction() const
{
    const QSize size = area_->viewport()->size();
    const auto axis = [](int at, int length) {
        if (at < 0 || at >= length)
            return 0;  // outside: the drag has left, or is over another part of the control
        // Within Margin of the low edge the result is -1, and within Margin of the high edge it is
        // 1. In a viewport narrower than twice Margin, the low edge wins.
        return at < Margin ? -1 : at >= length - Margin ? 1 : 0;
    };
    return {axis(pos_.x(), size.width()), axis(pos_.y(), size.height())};
}

void TZuDragAutoScroll::Step()
{
    const QPoint direction = Direction();
    bool moved = false;
    for (auto [bar, sign] : {std::pair{area_->horizontalScrollBar(), direction.x()},
                             std::pair{area_->verticalScrollBar(), direction.y()}}) {
        if (sign == 0)
            continue;
        const int before = bar->value();
        // A single step of 0 would never move the bar, so it moves at least one unit.
        bar->setValue(before + sign * std::max(1, bar->singleStep()));
        // setValue clamps to the bar's range, so at the end the value stays the same and nothing
        // counts as moved.
        moved = moved || bar->value() != before;
    }
    if (!moved) {
        Stop();  // at the end already
        return;
    }
    if (OnScrolled)
        OnScrolled();
}

/*
 * Draws and handles the strips at a docked pane's inner edge. The collapsed bar sizes itself from
 * the pane's side and state and emits clicked on a left release inside it. The splitter handle
 * turns drags into growth deltas signed by the docked side, and a press and release without such a
 * delta counts as a click.
 */
#include "platform/addin/PaneBars.h"

#include <QMouseEvent>
#include <QPainter>

namespace adx {

namespace {
constexpr int kHiddenBar = 6;
constexpr int kMinimizedBar = 24;
constexpr int kSplitter = 5;
}  // namespace

CollapsedBar::CollapsedBar(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground, true);
}

void CollapsedBar::setLook(PanePosition side, RegionState state, const QString& caption)
{
    side_ = side;
    state_ = state;
    caption_ = caption;
    const int thickness = state == RegionState::Minimized ? kMinimizedBar : kHiddenBar;
    // Only the thickness across the docking side is fixed. The other dimension's limits are reset,
    // which undoes a fixed size left over from a side on the other axis.
    if (word::ui::IsVerticalSide(side)) {
        setFixedWidth(thickness);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setFixedHeight(thickness);
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    setToolTip(caption);
    update();
}

QSize CollapsedBar::sizeHint() const
{
    const int t = state_ == RegionState::Minimized ? kMinimizedBar : kHiddenBar;
    return word::ui::IsVerticalSide(side_) ? QSize(t, 100) : QSize(100, t);
}

void CollapsedBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Mid));
    if (state_ != RegionState::Minimized)
        return;
    p.setPen(palette().color(QPalette::ButtonText));
    if (word::ui::IsVerticalSide(side_)) {
        // A quarter turn anticlockwise about the bottom-left corner makes the text run bottom to
        // top. The text rectangle then uses the bar's height as its length, inset 8 pixels at each
        // end.
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(8, 0, height() - 16, width()), Qt::AlignLeft | Qt::AlignVCenter, caption_);
    } else {
        p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, caption_);
    }
}

void CollapsedBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

SplitterHandle::SplitterHandle(QWidget* parent) : QWidget(parent) { setSide(PanePosition::Left); }

void SplitterHandle::setSide(PanePosition side)
{
    side_ = side;
    const bool vertical = word::ui::IsVerticalSide(side);
    setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
    if (vertical) {
        setFixedWidth(kSplitter);
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        setFixedHeight(kSplitter);
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

QSize SplitterHandle::sizeHint() const
{
    return word::ui::IsVerticalSide(side_) ? QSize(kSplitter, 100) : QSize(100, kSplitter);
}

void SplitterHandle::mousePressEvent(QMouseEvent* event)
{
    last_ = event->globalPosition().toPoint();
    moved_ = false;
}

void SplitterHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint now = event->globalPosition().toPoint();
    const QPoint d = now - last_;
    int delta = 0;
    switch (side_) {
    case PanePosition::Left:
        // Positive always means the pane grows. For a right-docked pane, a move from x 500 to 490
        // gives -d.x() = 10.
        delta = d.x();
        break;
    case PanePosition::Right:
        delta = -d.x();
        break;
    case PanePosition::Top:
        delta = d.y();
        break;
    case PanePosition::Bottom:
        delta = -d.y();
        break;
    }
    if (delta == 0)
        return;
    // last_ moves only when a delta is emitted, so motion along the other axis is neither reported
    // nor counted as a drag.
    last_ = now;
    moved_ = true;
    emit dragged(delta);
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !moved_)
        emit clicked();
}

}  // namespace adx

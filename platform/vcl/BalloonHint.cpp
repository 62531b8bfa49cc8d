/*
 * Shows a frameless tool-tip window for one Balloon. present sizes it from its header, icon and
 * text, places it beside its target on the target's screen, can reveal it through a growing
 * centred mask, and starts the timer that closes it. A close, by the timer or by a click, deletes
 * the widget because of WA_DeleteOnClose, so each balloon lives for one showing. Presenting again
 * on the same widget replaces its content and restarts the growth and the timer.
 */
#include "platform/vcl/BalloonHint.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolTip>

namespace vcl {

namespace {

constexpr int kPad = 8;
constexpr int kIconSize = 16;
// Text wraps at this width; contentSize and paintEvent both lay it out inside kPad margins.
constexpr int kMaxTextWidth = 360;

QFont HeaderFont()
{
    QFont font = QToolTip::font();
    font.setBold(true);
    return font;
}

}  // namespace

BalloonHint::BalloonHint() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::close);
}

void BalloonHint::present(const Balloon& balloon)
{
    balloon_ = balloon;
    // An anchor widget that still exists overrides screenRect: the target becomes the anchor's
    // rectangle in global coordinates.
    QRect target = balloon.screenRect;
    if (!balloon.anchor.isNull())
        target = QRect(balloon.anchor->mapToGlobal(QPoint(0, 0)), balloon.anchor->size());
    // Sizing comes before placing because placeAt reads width() and height(), and before growing
    // because showPart masks a part of the current size.
    resize(contentSize());
    placeAt(target, balloon.position);
    growFromCentre(balloon.animationMs);
    show();
    update();
    // Starting the timer again restarts the countdown, so a balloon presented twice closes
    // durationMs after the last call.
    timer_.start(balloon.durationMs);
}

// Only the middle part of the balloon is shown at first, widening to all of it; a balloon shown again
// while it grows starts over.
void BalloonHint::growFromCentre(int durationMs)
{
    if (growth_)
        growth_->stop();  // deletes it
    // With no animation, any mask left by an earlier growth is removed so the whole balloon shows
    // at once.
    if (durationMs <= 0) {
        clearMask();
        return;
    }
    growth_ = new QVariantAnimation(this);
    growth_->setDuration(durationMs);
    growth_->setStartValue(0.0);
    growth_->setEndValue(1.0);
    connect(growth_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& part) { showPart(part.toDouble()); });
    // When the growth ends the mask is dropped, so the finished balloon is unmasked.
    connect(growth_, &QVariantAnimation::finished, this, &QWidget::clearMask);
    showPart(0);
    growth_->start(QAbstractAnimation::DeleteWhenStopped);
}

void BalloonHint::showPart(double part)
{
    // Example: a 200x100 balloon at part 0.5 shows a 100x50 rectangle centred on it. expandedTo
    // keeps at least one pixel at part 0, because an empty mask would remove masking and show the
    // whole balloon.
    QRect shown(QPoint(), (QSizeF(size()) * part).toSize().expandedTo(QSize(1, 1)));
    shown.moveCenter(rect().center());
    setMask(shown);
}

// The text uses the screen hint font (QToolTip's), so that a caller can switch it for a hint.
QSize BalloonHint::contentSize() const
{
    const QFontMetrics body(QToolTip::font());
    const QFontMetrics head(HeaderFont());
    const QRect text = body.boundingRect(QRect(0, 0, kMaxTextWidth, 10000), Qt::TextWordWrap, balloon_.text);
    // Example: a 200-pixel-wide text and a 100-pixel header with an icon give a header width of 24
    // + 100 = 124, so the width is max(200, 124) + 16 + 1 = 217.
    const int iconWidth = balloon_.icon.isNull() ? 0 : kIconSize + kPad;
    const int headerWidth = balloon_.header.isEmpty() ? 0 : iconWidth + head.horizontalAdvance(balloon_.header);
    const int headerHeight = balloon_.header.isEmpty() ? 0 : std::max(head.height(), kIconSize) + kPad / 2;
    return {std::max(text.width(), headerWidth) + 2 * kPad + 1, headerHeight + text.height() + 2 * kPad + 1};
}

void BalloonHint::placeAt(const QRect& target, BalloonPosition position)
{
    const QScreen* screen = QGuiApplication::screenAt(target.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 4096, 4096);
    bool up = position == BalloonPosition::LeftUp || position == BalloonPosition::RightUp;
    bool left = position == BalloonPosition::LeftUp || position == BalloonPosition::LeftDown;
    // Auto opens upward when opening downward would pass the area's bottom, and leftward when
    // opening from the target's centre would pass its right edge. Example: a target bottom of
    // 1000, a height of 100 and an area bottom of 1039 give up.
    if (position == BalloonPosition::Auto) {
        up = target.bottom() + height() > area.bottom();
        left = target.center().x() + width() > area.right();
    }
    const int x = left ? target.center().x() - width() : target.center().x();
    const int y = up ? target.top() - height() : target.bottom();
    // The upper bound is raised to at least the lower one because std::clamp needs lo <= hi; a
    // balloon wider or taller than the area is pinned to the area's left or top edge.
    move(std::clamp(x, area.left(), std::max(area.left(), area.right() - width())),
         std::clamp(y, area.top(), std::max(area.top(), area.bottom() - height())));
}

void BalloonHint::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // The half-pixel inset centres the one-pixel outline on whole pixels inside the widget, so
    // antialiasing does not cut it off at the edges.
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.fillPath(frame, palette().toolTipBase());
    p.setPen(palette().toolTipText().color());
    p.drawPath(frame);

    int top = kPad;
    if (!balloon_.header.isEmpty()) {
        int left = kPad;
        if (!balloon_.icon.isNull()) {
            balloon_.icon.paint(&p, QRect(left, top, kIconSize, kIconSize));
            left += kIconSize + kPad;
        }
        p.setFont(HeaderFont());
        // This is the same row height contentSize reserves, so the body text starts where the size
        // left room for it.
        const int h = std::max(QFontMetrics(HeaderFont()).height(), kIconSize);
        p.drawText(QRect(left, top, width() - left - kPad, h), Qt::AlignLeft | Qt::AlignVCenter, balloon_.header);
        top += h + kPad / 2;
    }
    p.setFont(QToolTip::font());
    p.drawText(QRect(kPad, top, width() - 2 * kPad, height() - top - kPad), Qt::TextWordWrap, balloon_.text);
}

void BalloonHint::mousePressEvent(QMouseEvent*) { close(); }

}  // namespace vcl

/*
 * Shows a tag as a clickable chip: the name on a filled background with a close link at its right
 * edge. A left click on the chip, an activation key or the menu key fires OnTagClick with the
 * tag's id and name, while a left release on the close link, caught by an event filter, fires
 * OnCloseButtonClick. Hover state switches each part's fill between the normal and the hover
 * colour, and at most one of the two parts shows the hover fill.
 */
#include "views/ZuTag.h"

#include "host/ImagesModule.h"
#include "host/KeyboardLinkU.h"
#include "platform/vcl/Colors.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// FitToName adds this width to the text's width, and paintEvent keeps the text out of this strip.
constexpr int kCloseLinkWidth = 15;
const QColor kNormalFill = vcl::ToQColor(15180387);
const QColor kHoverFill = vcl::ToQColor(9334078);

}  // namespace

TZuTagControl::TZuTagControl(QWidget* AOwner, TZuTagEvent OnTagClick, TZuTagEvent OnCloseButtonClick,
                             int CloseImageIndex, const TPngImageList* Images, const QString& TagName, int TagId)
    : QWidget(AOwner),
      OnTagClick(std::move(OnTagClick)),
      OnCloseButtonClick(std::move(OnCloseButtonClick)),
      tagId_(TagId),
      closeLink_(new QLabel(this))
{
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    MakeKeyboardLink(*this);
    closeLink_->setObjectName(QStringLiteral("lnkClose"));
    closeLink_->setToolTip(QStringLiteral("Click to remove tag"));
    closeLink_->setCursor(Qt::PointingHandCursor);
    closeLink_->setAlignment(Qt::AlignCenter);
    closeLink_->setAutoFillBackground(true);
    closeLink_->setMouseTracking(true);
    // Without an image at a valid index the link stays blank, yet it is still clickable.
    if (Images && CloseImageIndex >= 0 && CloseImageIndex < Images->Count())
        closeLink_->setPixmap(
            Images->Pixmap(CloseImageIndex).scaled(11, 11, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Routes the link's enter, press and release events through eventFilter below.
    closeLink_->installEventFilter(this);
    UpdateCloseLinkColor();
    // FitToName measures tagName_, so the name must be set before the chip is sized.
    tagName_ = TagName;
    FitToName();
}

void TZuTagControl::SetTagName(const QString& Value)
{
    // An unchanged name skips the resize and the repaint.
    if (Value == tagName_)
        return;
    tagName_ = Value;
    FitToName();
}

void TZuTagControl::FitToName()
{
    const QSize text = fontMetrics().size(Qt::TextSingleLine, tagName_);
    // For a text measuring 60 by 16 the chip is 79 by 20, and the link fills x 64 to 78 over the
    // full height.
    resize(text.width() + kCloseLinkWidth + 4, text.height() + 4);
    closeLink_->setGeometry(width() - kCloseLinkWidth, 0, kCloseLinkWidth, height());
    update();
}

QColor TZuTagControl::FillColor() const { return hovering_ ? kHoverFill : kNormalFill; }

void TZuTagControl::SetIsHovering(bool Value)
{
    if (hovering_ == Value)
        return;
    hovering_ = Value;
    update();
}

void TZuTagControl::SetIsHoveringCloseButton(bool Value)
{
    if (hoveringClose_ == Value)
        return;
    hoveringClose_ = Value;
    UpdateCloseLinkColor();
}

void TZuTagControl::UpdateCloseLinkColor()
{
    QPalette palette = closeLink_->palette();
    // The link fills its own background from the Window role (autoFillBackground), so its hover
    // colour is independent of the chip's.
    palette.setColor(QPalette::Window, hoveringClose_ ? kHoverFill : kNormalFill);
    closeLink_->setPalette(palette);
}

void TZuTagControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), FillColor());
    painter.setPen(Qt::white);
    // The text sits 4 px in from the left and stops at the link. The -2 raises the top edge, so
    // the centred text moves up by 1 px.
    const QRect text = rect().adjusted(4, -2, -kCloseLinkWidth, 0);
    // Plain text: an "&" in a tag name is shown as it is.
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(tagName_, Qt::ElideRight, text.width()));
    painter.end();
    PaintFocusFrame(*this);
}

bool TZuTagControl::event(QEvent* event)
{
    // The key is consumed here, so the base class never handles it.
    const bool activation = event->type() == QEvent::KeyPress && IsActivationKey(*static_cast<QKeyEvent*>(event));
    if (activation || IsMenuKey(event)) {
        Fire(OnTagClick);
        return true;
    }
    return QWidget::event(event);
}

void TZuTagControl::Fire(const TZuTagEvent& handler)
{
    if (handler)
        handler(this, tagId_, tagName_);
}

void TZuTagControl::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the chip fires nothing, so dragging off the chip cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Fire(OnTagClick);
}

void TZuTagControl::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    SetIsHovering(true);
    SetIsHoveringCloseButton(false);
}

void TZuTagControl::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    SetIsHovering(true);
}

void TZuTagControl::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    SetIsHovering(false);
    SetIsHoveringCloseButton(false);
}

bool TZuTagControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != closeLink_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        SetIsHoveringCloseButton(true);
        // The chip drops its hover fill while the pointer is over the link.
        SetIsHovering(false);
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // The release is consumed, so a close click never reaches the chip as a tag click.
            Fire(OnCloseButtonClick);
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        return true;  // the press belongs to the close link, not to the chip
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

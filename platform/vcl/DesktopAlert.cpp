#include "platform/vcl/DesktopAlert.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace vcl {

namespace {

constexpr int kWidth = 330;
constexpr int kHeight = 120;
constexpr int kCaptionHeight = 28;
constexpr int kMargin = 12;

QStyle::StandardPixmap IconOf(AlertKind kind)
{
    switch (kind) {
    case AlertKind::Warning:
        return QStyle::SP_MessageBoxWarning;
    case AlertKind::Error:
        return QStyle::SP_MessageBoxCritical;
    case AlertKind::Information:
        break;
    }
    return QStyle::SP_MessageBoxInformation;
}

QFont PixelFont(int px, bool bold)
{
    QFont font;
    font.setPixelSize(px);
    font.setBold(bold);
    return font;
}

}  // namespace

DesktopAlert::DesktopAlert(AlertKind kind, std::function<void(AlertKind)> onMessageClick)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      kind_(kind),
      onMessageClick_(std::move(onMessageClick)),
      header_(new QLabel(this)),
      message_(new QLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(IconOf(kind)).pixmap(32, 32));
    header_->setObjectName(QStringLiteral("lblAlertHeader"));
    message_->setObjectName(QStringLiteral("lblAlertMessage"));
    header_->setFont(PixelFont(17, true));
    message_->setFont(PixelFont(15, false));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setCursor(Qt::PointingHandCursor);
    message_->installEventFilter(this);
    auto* close = new QToolButton(this);
    close->setText(QStringLiteral("\u00D7"));
    close->setAutoRaise(true);
    close->setObjectName(QStringLiteral("btnCloseAlert"));
    connect(close, &QToolButton::clicked, this, &QWidget::close);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kMargin, 4, 4, kMargin);
    grid->addWidget(header_, 0, 0, 1, 2);
    grid->addWidget(close, 0, 2, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(icon, 1, 0, Qt::AlignTop);
    grid->addWidget(message_, 1, 1, 1, 2);
    grid->setRowMinimumHeight(0, kCaptionHeight - 4);
    grid->setColumnStretch(1, 1);

    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &QWidget::close);
}

void DesktopAlert::present(const QString& header, const QString& message, int durationMs)
{
    header_->setText(header);
    message_->setText(message);
    placeAtCorner();
    show();
    raise();
    timer_.start(durationMs);
}

void DesktopAlert::placeAtCorner()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // The three kinds stack upwards so that they never cover each other.
    const int slot = static_cast<int>(kind_);
    move(area.right() - kWidth - kMargin, area.bottom() - (slot + 1) * (kHeight + kMargin));
}

void DesktopAlert::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient body(0, 0, 0, height());
    body.setColorAt(0, QColor(222, 237, 253));
    body.setColorAt(1, QColor(182, 207, 240));
    p.fillRect(rect(), body);
    QLinearGradient caption(0, 0, 0, kCaptionHeight);
    caption.setColorAt(0, QColor(233, 242, 255));
    caption.setColorAt(1, QColor(194, 221, 255));
    p.fillRect(QRect(0, 0, width(), kCaptionHeight), caption);
    p.setPen(QColor(95, 131, 179));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool DesktopAlert::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == message_ && event->type() == QEvent::MouseButtonRelease && onMessageClick_) {
        onMessageClick_(kind_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vcl

/*
 * Shows a frameless, always-on-top popup near the lower right corner of the primary screen, with a
 * header, an icon for its kind and a message that wraps. present sets the texts, sizes the window
 * to the message with fitMessage, places it with placeAtCorner, and starts or stops the close
 * timer. The close button and the timer both close the alert, and WA_DeleteOnClose then deletes
 * it. A click on the message reaches the owner's callback through eventFilter, together with the
 * alert's kind.
 */
#include "platform/vcl/DesktopAlert.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QToolButton>

#include <cmath>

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

// A message that wraps inside a word too long for a line (a path) instead of cutting it off.
class AlertMessage : public QLabel {
public:
    explicit AlertMessage(QWidget* parent) : QLabel(parent) { setWordWrap(true); }
    // Any width does: no word holds the message wider.
    QSize minimumSizeHint() const override { return {fontMetrics().averageCharWidth() * 4, fontMetrics().height()}; }
    // Half the alert width is only a starting point; the layout asks heightForWidth for the real
    // width.
    QSize sizeHint() const override { return {kWidth / 2, heightForWidth(kWidth / 2)}; }
    int heightForWidth(int width) const override
    {
        // Lays out a throwaway QTextLayout just to measure. paintEvent lays out again at the
        // contents width with the same rules, so the measured and the drawn text match.
        QTextLayout layout;
        return int(std::ceil(LaidOut(layout, width)));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QTextLayout layout;
        LaidOut(layout, contentsRect().width());
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        layout.draw(&painter, contentsRect().topLeft());
    }

private:
    // Lays the text out in lines of Width; the height it takes.
    qreal LaidOut(QTextLayout& layout, int width) const
    {
        QString lines = text();
        // Line breaks become Unicode line separators, which QTextLayout breaks on within one
        // paragraph. "\r\n" is replaced first so that it gives one break, not two.
        lines.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator)).replace(u'\n', QChar::LineSeparator);
        layout.setText(lines);
        layout.setFont(font());
        QTextOption option;
        // Breaks at blanks where it can, and inside a word only when that word alone is wider than
        // the line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return height;
    }
};

}  // namespace

DesktopAlert::DesktopAlert(AlertKind kind, std::function<void(AlertKind)> onMessageClick)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      kind_(kind),
      onMessageClick_(std::move(onMessageClick)),
      header_(new QLabel(this)),
      message_(new AlertMessage(this))
{
    // Closing deletes the alert, so callers must not use the pointer after the timer or the close
    // button fires. WA_ShowWithoutActivating keeps the focus in the user's current window.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedWidth(kWidth);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(IconOf(kind)).pixmap(32, 32));
    header_->setObjectName(QStringLiteral("lblAlertHeader"));
    message_->setObjectName(QStringLiteral("lblAlertMessage"));
    header_->setFont(PixelFont(17, true));
    message_->setFont(PixelFont(15, false));
    message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    message_->setCursor(Qt::PointingHandCursor);
    // Sends mouse events on the message to eventFilter below.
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
    fitMessage();
    placeAtCorner();
    show();
    raise();
    // A duration of 0 or less keeps the alert open until the user closes it; stop also cancels a
    // timer started by an earlier present.
    if (durationMs > 0)
        timer_.start(durationMs);
    else
        timer_.stop();
}

// As tall as the whole message needs, within the screen.
void DesktopAlert::fitMessage()
{
    // Never shorter than kHeight (120), taller when the layout needs more at the fixed width of
    // 330, and never taller than the screen's available height minus both margins.
    int height = qMax(kHeight, layout()->totalHeightForWidth(kWidth));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        height = qMin(height, screen->availableGeometry().height() - 2 * kMargin);
    setFixedHeight(height);
}

void DesktopAlert::placeAtCorner()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // The three kinds stack upwards so that they never cover each other (unless a long message makes one
    // taller).
    const int slot = static_cast<int>(kind_);
    // The enum value of the kind is its slot: slot 1 sits kHeight + kMargin = 132 pixels above
    // slot 0, measured from the alert's bottom edge.
    move(area.right() - kWidth - kMargin, area.bottom() - slot * (kHeight + kMargin) - kMargin - height());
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
    // Only a button release counts as a click, and only when a callback was given; returning true
    // consumes the event.
    if (watched == message_ && event->type() == QEvent::MouseButtonRelease && onMessageClick_) {
        onMessageClick_(kind_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vcl

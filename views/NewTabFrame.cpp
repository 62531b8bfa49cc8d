/*
 * Builds a fixed-size start-page tile: a body panel holds a picture, a title and a wrapped
 * description, and a hot state recolours the body. The frame filters the body and its three
 * labels, so the body's border painting, mouse entry and exit, and a release over any child all
 * pass through eventFilter. Keys reach keyPressEvent, and focus changes pass through focusInEvent
 * and focusOutEvent, which also set the hot state. paintEvent adds the focus frame in the layout's
 * two-pixel margin.
 */
#include "views/NewTabFrame.h"

#include "host/KeyboardLinkU.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

TfraNewTab::TfraNewTab(const QString& TitleText, const QString& DescriptionText, const QPixmap& Picture,
                       QWidget* Parent)
    : QFrame(Parent)
{
    setObjectName(QStringLiteral("fraNewTab"));
    setFixedSize(349, 85);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    QPalette outer = palette();
    outer.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));
    setPalette(outer);

    Body = new TZuPanel(this);
    Body->setObjectName(QStringLiteral("pnlBody"));
    Body->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    // The focus frame is drawn in the margin around the body.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Body);
    MakeKeyboardLink(*this);

    Image = new TZuLinkLabel(Body);
    Image->setObjectName(QStringLiteral("lblImage"));
    Image->setPixmap(Picture);
    Image->setGeometry(16, 12, 64, 64);
    Title = new TZuLinkLabel(Body);
    Title->setObjectName(QStringLiteral("lblTitle"));
    Title->setText(TitleText);
    QFont big(QStringLiteral("Tahoma"));
    big.setPixelSize(16);
    Title->setFont(big);
    Title->setStyleSheet(QStringLiteral("color: #1a5fb4;"));
    Title->setGeometry(93, 12, 250, 24);
    Description = new QLabel(DescriptionText, Body);
    Description->setObjectName(QStringLiteral("lblDescription"));
    Description->setWordWrap(true);
    Description->setStyleSheet(QStringLiteral("color: #707070;"));
    Description->setGeometry(93, 40, 250, 40);
    Description->setCursor(Qt::PointingHandCursor);

    // The labels are filtered too, so a release over any of them counts as a click on the tile.
    for (QWidget* part : std::initializer_list<QWidget*>{Body, Image, Title, Description})
        part->installEventFilter(this);
    // Starts the body in its plain colour; SetHot changes only the body's palette.
    SetHot(false);
}

void TfraNewTab::SetHot(bool Hot)
{
    hot_ = Hot;
    QPalette body = Body->palette();
    // The body's own palette changes, not the frame's, so the outer margin keeps the colour the
    // constructor gave it.
    body.setColor(QPalette::Window, QColor::fromRgb(Hot ? HotBodyColor : BodyColor));
    Body->setPalette(body);
}

// Entering any part lights the tile; only leaving the body darkens it again.
bool TfraNewTab::eventFilter(QObject* Watched, QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::Paint:
        if (Watched == Body) {  // the body draws nothing of its own over its filled background
            QPainter painter(Body);
            painter.setPen(QColor::fromRgb(BorderColor));
            // Shrunk by one pixel because a one-pixel pen drawRect covers one pixel past the right
            // and bottom edges; this keeps the border inside the body.
            painter.drawRect(Body->rect().adjusted(0, 0, -1, -1));
        }
        break;
    case QEvent::Enter:
        SetHot(true);
        break;
    case QEvent::Leave:
        // Moving from the body onto one of its labels sends Leave to the body while the cursor is
        // still inside it, so the tile stays lit; a label's own Leave never darkens it.
        if (Watched == Body && !Body->rect().contains(Body->mapFromGlobal(QCursor::pos())))
            SetHot(false);
        break;
    case QEvent::MouseButtonRelease:
        // A press let go outside the tile is a click taken back.
        if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton && isEnabled() && OnClick &&
            rect().contains(mapFromGlobal(static_cast<QMouseEvent*>(Event)->globalPosition().toPoint()))) {
            OnClick();
            // Returning true ends the event here, so the child under the cursor does not also
            // handle the release.
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(Watched, Event);
}

void TfraNewTab::changeEvent(QEvent* Event)
{
    QFrame::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange)
        setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TfraNewTab::keyPressEvent(QKeyEvent* Event)
{
    // IsActivationKey decides which keys activate the tile. Other keys, a disabled tile or one
    // with no handler go to QFrame as usual.
    if (!IsActivationKey(*Event) || !isEnabled() || !OnClick)
        return QFrame::keyPressEvent(Event);
    OnClick();
}

void TfraNewTab::paintEvent(QPaintEvent* Event)
{
    QFrame::paintEvent(Event);
    PaintFocusFrame(*this);
}

void TfraNewTab::focusInEvent(QFocusEvent* Event)
{
    SetHot(true);
    // Repaints the frame so the focus frame in the margin appears.
    update();
    QFrame::focusInEvent(Event);
}

void TfraNewTab::focusOutEvent(QFocusEvent* Event)
{
    // Losing the focus keeps the tile lit while the mouse still rests on the body.
    SetHot(Body->underMouse());
    update();
    QFrame::focusOutEvent(Event);
}

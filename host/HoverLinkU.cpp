/*
 * Builds the link as a row of an optional image and a stretching caption, and routes mouse,
 * keyboard and focus events into it. Entering and leaving the widget colour and underline the
 * caption through SetHot, then run OnEnter or OnLeave. A left-button release inside the widget, or
 * an activation key, goes through click, which runs OnClick. Each handler runs through
 * ZuRunGuarded, labelled with the caption text. Focus changes only repaint, so that paintEvent can
 * draw the focus frame over the normal painting.
 */
#include "host/HoverLinkU.h"

#include "host/ImagesModule.h"
#include "host/KeyboardLinkU.h"
#include "host/ZuGuardU.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

TZuHoverLink::TZuHoverLink(const QString& Caption, int ImageIndex, QColor Hover, QWidget* Parent)
    : QWidget(Parent),
      HoverColor(Hover),
      caption_(new QLabel(Caption, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(6);
    // A negative ImageIndex leaves the row without an image, so the caption starts at the left
    // margin.
    if (ImageIndex >= 0) {
        auto* image = new QLabel(this);
        image->setPixmap(dmImages()->lstCommon.Pixmap(ImageIndex));
        row->addWidget(image);
    }
    // Stretch factor 1 gives the caption all the spare width, so the image keeps its pixmap's
    // width.
    row->addWidget(caption_, 1);
    setCursor(Qt::PointingHandCursor);
    setObjectName(Caption);
    MakeKeyboardLink(*this);
}

QString TZuHoverLink::text() const { return caption_->text(); }

void TZuHoverLink::setText(const QString& Caption) { caption_->setText(Caption); }

void TZuHoverLink::click()
{
    if (OnClick)
        ZuRunGuarded(this, text(), OnClick);
}

void TZuHoverLink::SetHot(bool Hot)
{
    QPalette p = caption_->palette();
    // When not hot, the caption takes the widget's own window-text colour back, undoing the hover
    // colour.
    p.setColor(QPalette::WindowText, Hot ? HoverColor : palette().color(QPalette::WindowText));
    caption_->setPalette(p);
    QFont f = caption_->font();
    f.setUnderline(Hot);
    caption_->setFont(f);
}

void TZuHoverLink::enterEvent(QEnterEvent* e)
{
    SetHot(true);
    if (OnEnter)
        ZuRunGuarded(this, text(), OnEnter);
    QWidget::enterEvent(e);
}

void TZuHoverLink::leaveEvent(QEvent* e)
{
    SetHot(false);
    if (OnLeave)
        ZuRunGuarded(this, text(), OnLeave);
    QWidget::leaveEvent(e);
}

void TZuHoverLink::mouseReleaseEvent(QMouseEvent* e)
{
    // Qt delivers the release to the widget that got the press, so a release after dragging off
    // the widget fails the rect test and is no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        click();
    QWidget::mouseReleaseEvent(e);
}

void TZuHoverLink::keyPressEvent(QKeyEvent* e)
{
    // Keys other than activation keys go to the base class; an activation key is consumed and not
    // passed on.
    if (!IsActivationKey(*e))
        return QWidget::keyPressEvent(e);
    click();
}

void TZuHoverLink::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    PaintFocusFrame(*this);
}

void TZuHoverLink::focusInEvent(QFocusEvent* e)
{
    update();
    QWidget::focusInEvent(e);
}

void TZuHoverLink::focusOutEvent(QFocusEvent* e)
{
    update();
    QWidget::focusOutEvent(e);
}

/*
 * A clickable caption row: an optional image from the common image list beside a stretching label.
 * While the pointer is over it, the caption turns to the hover colour and is underlined. Its
 * OnClick, OnEnter and OnLeave handlers run through ZuRunGuarded with the caption as their label.
 */
#include "host/LinkLabelU.h"

#include "host/ImagesModule.h"
#include "host/ZuGuardU.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

TZuLinkLabel::TZuLinkLabel(const QString& Caption, int ImageIndex, QColor Hover, QWidget* Parent)
    : QWidget(Parent), HoverColor(Hover), caption_(new QLabel(Caption, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(6);
    // A negative index means no image, and the caption then starts at the left margin.
    if (ImageIndex >= 0) {
        auto* image = new QLabel(this);
        image->setPixmap(dmImages()->lstCommon.Pixmap(ImageIndex));
        row->addWidget(image);
    }
    row->addWidget(caption_, 1);
    setCursor(Qt::PointingHandCursor);
    setObjectName(Caption);
}

QString TZuLinkLabel::text() const { return caption_->text(); }

void TZuLinkLabel::setText(const QString& Caption) { caption_->setText(Caption); }

void TZuLinkLabel::click()
{
    if (OnClick)
        ZuRunGuarded(this, text(), OnClick);
}

void TZuLinkLabel::SetHot(bool Hot)
{
    QPalette p = caption_->palette();
    // Leaving the hot state takes the colour from the widget's own palette, so the caption goes
    // back to the text colour it inherits.
    p.setColor(QPalette::WindowText, Hot ? HoverColor : palette().color(QPalette::WindowText));
    caption_->setPalette(p);
    QFont f = caption_->font();
    f.setUnderline(Hot);
    caption_->setFont(f);
}

void TZuLinkLabel::enterEvent(QEnterEvent* e)
{
    SetHot(true);
    if (OnEnter)
        ZuRunGuarded(this, text(), OnEnter);
    QWidget::enterEvent(e);
}

void TZuLinkLabel::leaveEvent(QEvent* e)
{
    SetHot(false);
    if (OnLeave)
        ZuRunGuarded(this, text(), OnLeave);
    QWidget::leaveEvent(e);
}

void TZuLinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // Only a left-button release inside the widget clicks, so releasing after dragging off it does
    // nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        click();
    QWidget::mouseReleaseEvent(e);
}

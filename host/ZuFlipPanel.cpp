/*
 * Builds a section that folds up to its header. The header is a filled, clickable row holding a
 * glyph, a bold caption cut to its width and a right-hand tool layout; below it is a body widget
 * whose layout takes the content. The panel filters events of its own header and caption. A
 * caption resize cuts the text again, and a left-button release or an activation key on a
 * collapsible header flips the expanded state. SetExpanded, SetCollapsible and SetGlyphs store
 * their value and call UpdateLook, which hides the body, swaps the glyph and caps the panel's
 * height.
 */
#include "host/ZuFlipPanel.h"

#include "host/KeyboardLinkU.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

TZuFlipPanel::TZuFlipPanel(const QString& Name, const QString& Caption, QWidget* Parent)
    : QWidget(Parent),
      header_(new QWidget(this)),
      glyph_(new QLabel(header_)),
      caption_(new QLabel(Caption, header_)),
      tools_(new QHBoxLayout),
      body_(new QWidget(this)),
      content_(new QVBoxLayout(body_))
{
    setObjectName(Name);
    header_->setObjectName(Name + QStringLiteral("Header"));
    caption_->setObjectName(Name + QStringLiteral("Caption"));
    header_->setAutoFillBackground(true);
    QPalette headerPalette = header_->palette();
    headerPalette.setColor(QPalette::Window, QColor(232, 236, 241));
    header_->setPalette(headerPalette);
    header_->setCursor(Qt::PointingHandCursor);
    header_->installEventFilter(this);
    QFont bold = caption_->font();
    bold.setBold(true);
    caption_->setFont(bold);
    caption_->setTextFormat(Qt::PlainText);
    // A long caption (a document's title) is elided: it must not widen the pane.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    caption_->setMinimumHeight(caption_->fontMetrics().height());
    caption_->installEventFilter(this);
    // The label starts with the whole caption; the first resize event replaces it with the cut
    // version through ElideCaption.
    captionText_ = Caption;
    glyph_->setFixedSize(12, 12);

    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(4, 3, 4, 3);
    headerRow->setSpacing(4);
    headerRow->addWidget(glyph_);
    headerRow->addWidget(caption_, 1);
    headerRow->addLayout(tools_);
    tools_->setSpacing(4);

    content_->setContentsMargins(4, 4, 4, 4);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_);
    column->addWidget(body_, 1);
    UpdateLook();
}

QString TZuFlipPanel::Caption() const { return captionText_; }

void TZuFlipPanel::SetCaption(const QString& Value)
{
    captionText_ = Value;
    ElideCaption();
}

void TZuFlipPanel::ElideCaption()
{
    const QString shown = caption_->fontMetrics().elidedText(captionText_, Qt::ElideRight, caption_->width());
    caption_->setText(shown);
    // The tooltip carries the whole caption only while the label shows a cut one, and is cleared
    // once it fits again.
    caption_->setToolTip(shown == captionText_ ? QString() : captionText_);
}

// The folded height is the header's size hint, never less than its minimum size.
int TZuFlipPanel::HeaderHeight() const { return header_->sizeHint().expandedTo(header_->minimumSize()).height(); }

void TZuFlipPanel::SetExpanded(bool Value)
{
    // Returning on an unchanged value means OnExpandedChanged fires only on a real change.
    if (expanded_ == Value)
        return;
    expanded_ = Value;
    UpdateLook();
    if (OnExpandedChanged)
        OnExpandedChanged();
}

void TZuFlipPanel::SetCollapsible(bool Value)
{
    // Turning collapsing off does not unfold a folded panel: it stays folded, and its header no
    // longer answers clicks or keys.
    collapsible_ = Value;
    header_->setCursor(Value ? Qt::PointingHandCursor : Qt::ArrowCursor);
    UpdateLook();
}

void TZuFlipPanel::SetGlyphs(const QPixmap& Expand, const QPixmap& Collapse)
{
    expandGlyph_ = Expand;
    collapseGlyph_ = Collapse;
    UpdateLook();
}

void TZuFlipPanel::UpdateLook()
{
    body_->setVisible(expanded_);
    glyph_->setVisible(collapsible_);
    // A header that folds is a control of its own: Tab reaches it, Enter or Space folds it.
    header_->setFocusPolicy(collapsible_ ? Qt::TabFocus : Qt::NoFocus);
    glyph_->setPixmap(expanded_ ? collapseGlyph_ : expandGlyph_);
    // When folded, the panel cannot grow past its header, so the layout gives the hidden body no
    // space.
    setMaximumHeight(expanded_ ? QWIDGETSIZE_MAX : HeaderHeight());
}

bool TZuFlipPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A caption resize is not consumed, so the label still handles the event itself.
    if (watched == caption_ && event->type() == QEvent::Resize)
        ElideCaption();
    // Folding happens on the left button's release, and the event is consumed.
    if (watched == header_ && event->type() == QEvent::MouseButtonRelease && collapsible_ &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        SetExpanded(!expanded_);
        return true;
    }
    // Events of the caption, other than the resize handled above, go to the base filter.
    if (watched != header_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!collapsible_ || !IsActivationKey(*static_cast<QKeyEvent*>(event)))
            break;
        SetExpanded(!expanded_);
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Repaints so that the focus frame appears or disappears with the focus.
        header_->update();
        break;
    case QEvent::Paint:
        // The header paints nothing itself; its background is filled before this.
        PaintFocusFrame(*header_);
        // Returning true keeps the header from running its own paint after the frame.
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

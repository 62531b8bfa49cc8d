// The tree's delegate: painting of cells and hosting of the in-place editor.
#include "views/ZuHtmlTextU.h"
#include "views/ZuPrjTreeModelU.h"
#include "views/ZuStringTreeEditors.h"
#include "views/ZuStringTreeU.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

namespace {

// Icon side in pixels, used by IconRect and paint; ContentWidth in ZuStringTreeFit.cpp counts an
// icon as 16 plus two margins, so changing this alone makes fitted columns differ from what is
// painted.
constexpr int kIconSize = 16;
constexpr int kIconTop = 3;  // the icon stays level with the first line of a tall row

}  // namespace

TZuStringTreeDelegate::TZuStringTreeDelegate(TZuStringTree* Tree) : QStyledItemDelegate(Tree), tree_(Tree) {}

// Returns an empty, invalid rect when the cell has no decoration, and TextRect and paint test
// isValid() to mean "no icon".
QRect TZuStringTreeDelegate::IconRect(const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    if (!Index.data(Qt::DecorationRole).isValid())
        return {};
    // Worked example with cell x 100..299 and TextMargin 4: a right-side icon starts at 299+1-4-16
    // = 280 and covers 280..295, while a left icon starts at 104.
    const int left = tree_->HasColumnOption(Index.column(), TZuStringTree::coImageRight)
                         ? Option.rect.right() + 1 - tree_->TextMargin - kIconSize
                         : Option.rect.left() + tree_->TextMargin;
    return QRect(left, Option.rect.top() + kIconTop, kIconSize, kIconSize);
}

QRect TZuStringTreeDelegate::TextRect(const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    const QRect icon = IconRect(Option, Index);
    // Spans the cell's full height and its width less TextMargin on each side; with no icon this
    // is the final text area.
    QRect text(QPoint(Option.rect.left() + tree_->TextMargin, Option.rect.top()),
               Option.rect.bottomRight() - QPoint(tree_->TextMargin, 0));
    if (!icon.isValid())
        return text;
    // Two margins separate text from icon. With a left icon at 104..119 and margin 4, the text
    // starts at 119+1+8 = 128.
    if (tree_->HasColumnOption(Index.column(), TZuStringTree::coImageRight))
        text.setRight(icon.left() - 1 - 2 * tree_->TextMargin);
    else
        text.setLeft(icon.right() + 1 + 2 * tree_->TextMargin);
    return text;
}

void TZuStringTreeDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    // The style is left to draw only the background: text, icon, focus and selection are stripped
    // so the delegate can place them itself.
    QStyleOptionViewItem opt = Option;
    initStyleOption(&opt, Index);
    opt.text.clear();
    opt.icon = QIcon();
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    opt.state &= ~QStyle::State_HasFocus;
    opt.state &= ~QStyle::State_Selected;  // the tree paints the selection over the whole row
    const QWidget* widget = Option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // With selection cleared and the palette's Highlight made transparent by the tree, this paints
    // no selection fill over the tree's own rounded one.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, Painter, widget);

    if (const QRect iconRect = IconRect(Option, Index); iconRect.isValid()) {
        const QIcon icon = qvariant_cast<QIcon>(Index.data(Qt::DecorationRole));
        // A true GhostedRole paints the icon in the Disabled mode.
        const QIcon::Mode mode = Index.data(GhostedRole).toBool() ? QIcon::Disabled : QIcon::Normal;
        icon.paint(Painter, iconRect, Qt::AlignCenter, mode);
    }
    // Selection was removed only for the background; PaintText needs it back to choose the
    // highlighted text colour.
    opt.state |= Option.state & QStyle::State_Selected;
    PaintText(*Painter, opt, Index, TextRect(Option, Index));
    // A FrameRole colour outlines the cell with no fill.
    if (const QVariant frame = Index.data(FrameRole); frame.isValid()) {
        Painter->save();
        Painter->setPen(frame.value<QColor>());
        Painter->setBrush(Qt::NoBrush);
        Painter->drawRect(Option.rect.adjusted(0, 0, -2, -1));  // the right edge one pixel in
        Painter->restore();
    }
    // The focused-cell frame is skipped while editing so it does not stack on the editor's box
    // frame. FocusOwner() is asked, not the tree, so an overlay can show its owner's focus.
    if (tree_->ShowFocusedCell && Index == tree_->currentIndex() && tree_->FocusOwner()->hasFocus() &&
        !tree_->FocusOwner()->IsEditing())
        PaintFocusedCell(*Painter, Option.rect);
}

void TZuStringTreeDelegate::PaintFocusedCell(QPainter& Painter, const QRect& Cell) const
{
    Painter.save();
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QPen(tree_->Colors().FocusedCellColor, 2));
    // A 2-pixel pen is centred on the path, so the half-pixel insets keep the whole stroke inside
    // the cell.
    Painter.drawRect(QRectF(Cell).adjusted(1.5, 1.5, -2.5, -1.5));
    Painter.restore();
}

void TZuStringTreeDelegate::PaintText(QPainter& Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index,
                                      const QRect& Rect) const
{
    const QString text = Index.data(Qt::DisplayRole).toString();
    const QString staticText = Index.data(StaticTextRole).toString();
    // Nothing is drawn when there is no display text, no static text and no markup role.
    if (text.isEmpty() && staticText.isEmpty() && !Index.data(MarkupTextRole).isValid())
        return;
    Painter.save();
    // A colour of its own (grey for a filtered row) shows on the selection too; plain text takes the
    // selection's text colour.
    const bool selected = Option.state & QStyle::State_Selected;
    const QVariant foreground = Index.data(Qt::ForegroundRole);
    const QColor plain = Option.palette.color(QPalette::Text);
    const QColor own = foreground.isValid() ? foreground.value<QColor>() : plain;
    // A foreground equal to the palette's Text counts as plain and turns into HighlightedText on a
    // selected row. Any other colour is kept.
    const QColor color = selected && own == plain ? Option.palette.color(QPalette::HighlightedText) : own;
    Painter.setFont(Option.font);
    Painter.setPen(color);

    bool htmlTagAware = false;
    // The hook receives the column-0 sibling and may switch this cell to markup drawing. The same
    // call is made in helpEvent and ContentWidth so all three agree.
    if (tree_->OnBeforeDrawText)
        tree_->OnBeforeDrawText(tree_, Index.siblingAtColumn(0), Index.column(), htmlTagAware);
    int endX = Rect.left();
    if (htmlTagAware) {
        const QVariant markup = Index.data(MarkupTextRole);
        // The markup role is preferred over the display text; DrawHtmlText returns where the drawn
        // text ends, which places any static text.
        endX = DrawHtmlText(Rect, Painter, markup.isValid() ? markup.toString() : text);
    } else if (tree_->ColumnTag(Index.column()) == 1 || !tree_->IsMultiLine(Index)) {
        const QString shown = Option.fontMetrics.elidedText(text, Qt::ElideRight, Rect.width());
        // A column of numbers may ask for right alignment; text after the cell's own is drawn left.
        const bool right = (Qt::Alignment(Index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignRight) &&
                           staticText.isEmpty();
        Painter.drawText(Rect, (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        endX = Rect.left() + Option.fontMetrics.horizontalAdvance(shown);
    } else {
        // Wrapped text starts 2 pixels lower. TextFits subtracts the same 2 when measuring, so a
        // tooltip appears exactly when wrapping clips the text.
        const QRect textRect = Rect.adjusted(0, 2, 0, 0);
        QRect used;
        Painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &used);
        endX = used.right() + 1;
    }
    if (!staticText.isEmpty()) {
        const QVariant staticColor = Index.data(StaticColorRole);
        Painter.setPen(staticColor.isValid() ? staticColor.value<QColor>()
                                             : Option.palette.color(QPalette::Disabled, QPalette::Text));
        Painter.setFont(Option.font);
        // Static text starts one space width past where the cell's own text ended and is as tall
        // as one line plus 4.
        const QRect after(endX + Option.fontMetrics.horizontalAdvance(u' '), Rect.top(), Rect.width(),
                          Option.fontMetrics.height() + 4);
        Painter.drawText(after, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, staticText);
    }
    Painter.restore();
}

// Mirrors PaintText's choice between one line and wrapped text, so helpEvent offers a tooltip only
// for text that was cut off.
bool TZuStringTreeDelegate::TextFits(const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    const QString text = Index.data(Qt::DisplayRole).toString();
    const QRect rect = TextRect(Option, Index);
    const QFontMetrics fm(Option.font);
    if (tree_->ColumnTag(Index.column()) == 1 || !tree_->IsMultiLine(Index))
        return fm.horizontalAdvance(text) <= rect.width();
    // A 100000-pixel-tall bound lets the text wrap to its full height before it is compared with
    // the cell.
    const QRect needed = fm.boundingRect(QRect(0, 0, rect.width(), 100000), Qt::TextWordWrap, text);
    return needed.height() <= rect.height() - 2;
}

bool TZuStringTreeDelegate::helpEvent(QHelpEvent* Event, QAbstractItemView* View, const QStyleOptionViewItem& Option,
                                      const QModelIndex& Index)
{
    // Only tooltips on valid cells are handled here; other help events keep the base behaviour.
    if (Event->type() != QEvent::ToolTip || !Index.isValid())
        return QStyledItemDelegate::helpEvent(Event, View, Option, Index);
    QStyleOptionViewItem opt = Option;
    initStyleOption(&opt, Index);
    const QString text = Index.data(Qt::DisplayRole).toString();
    bool markup = false;
    if (tree_->OnBeforeDrawText)
        tree_->OnBeforeDrawText(tree_, Index.siblingAtColumn(0), Index.column(), markup);
    // The tooltip is hidden for markup cells, blank text and text that fits; it shows only for
    // clipped plain text.
    if (markup || text.trimmed().isEmpty() || TextFits(opt, Index))
        QToolTip::hideText();
    else
        // A stored text is shown as written: as markup, a title could load pictures or devices.
        QToolTip::showText(Event->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), View->viewport(),
                           Option.rect);
    // Returning true marks the event handled in both branches, so the base tooltip never appears.
    return true;
}

QSize TZuStringTreeDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    // Height is asked for the column-0 sibling, so every cell in a row reports the same height.
    const int height = tree_->OnMeasureItem ? tree_->OnMeasureItem(Index.siblingAtColumn(0)) : tree_->DefaultNodeHeight;
    return QSize(Option.rect.width(), height);
}

QWidget* TZuStringTreeDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex& Index) const
{
    // The OnCreateEditor hook may supply its own link; a default link with a plain edit is made
    // otherwise.
    TZuStringTreeEditLink* link = tree_->OnCreateEditor ? tree_->OnCreateEditor(tree_, Index) : nullptr;
    if (!link)
        link = new TZuStringTreeEditLink();
    // The link is a child of its edit, so deleting the edit also frees the link.
    if (!link->PrepareEdit(tree_, Index, Index.column())) {
        delete link->Edit.data();
        return nullptr;
    }
    // The tree's EditLink() reads this to know an edit is running.
    activeLink_ = link;
    // The filter lets eventFilter below see the edit's focus loss.
    link->Edit->installEventFilter(const_cast<TZuStringTreeDelegate*>(this));
    return link->Edit;
}

// The text was set when the edit was prepared; a repaint of the row must not overwrite typing.
void TZuStringTreeDelegate::setEditorData(QWidget*, const QModelIndex&) const {}

// Only a TZuStringTreeEdit whose document was changed writes back. An untouched edit leaves the
// model as it was.
void TZuStringTreeDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const
{
    auto* edit = qobject_cast<TZuStringTreeEdit*>(Editor);
    if (edit && edit->Modified())
        Model->setData(Index, edit->Text(), Qt::EditRole);
}

void TZuStringTreeDelegate::updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                                                 const QModelIndex& Index) const
{
    auto* edit = qobject_cast<TZuStringTreeEdit*>(Editor);
    if (!edit || !edit->Link)
        return;
    QStyleOptionViewItem opt = Option;
    initStyleOption(&opt, Index);
    const QRect text = TextRect(opt, Index);
    // The editor widens the text rect by one margin on each side and takes the full row height.
    // SetBounds then clamps it to the viewport and insets it.
    QRect bounds(text.left() - tree_->TextMargin, opt.rect.top(), text.width() + 2 * tree_->TextMargin,
                 opt.rect.height());
    edit->Link->TextBounds = text;
    edit->Link->SetBounds(bounds);
}

// Called by the link's EndEdit and CancelEdit. commitData comes first so setModelData writes the
// text before the view closes and frees the editor.
void TZuStringTreeDelegate::FinishEdit(QWidget* Editor, bool Accept)
{
    if (Accept)
        emit commitData(Editor);
    emit closeEditor(Editor, QAbstractItemDelegate::NoHint);
}

// Keys belong to the edit's own table; losing the focus accepts or cancels as the tree says.
bool TZuStringTreeDelegate::eventFilter(QObject* Object, QEvent* Event)
{
    auto* edit = qobject_cast<TZuStringTreeEdit*>(Object);
    if (!edit)
        return QStyledItemDelegate::eventFilter(Object, Event);
    // Returning false passes keys on to the edit's own event(), which takes every key. The base
    // filter would otherwise act on Tab, Enter and Escape itself.
    if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::ShortcutOverride)
        return false;
    if (Event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(Event)->reason();
        // A popup or a switch of window keeps the edit open.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        // Stopping is already set while EndEdit or CancelEdit runs. Their ReturnFocus moves the
        // focus and triggers this FocusOut, so the check prevents ending the edit twice.
        if (edit->Link && !edit->Link->Stopping) {
            if (tree_->AutoAcceptEditChange)
                edit->Link->EndEdit();
            else
                edit->Link->CancelEdit();
        }
        // Returning false lets the edit still receive its focus-out.
        return false;
    }
    return QStyledItemDelegate::eventFilter(Object, Event);
}

#include "views/ZuStringTreeU.h"

#include "views/ZuDragAutoScroll.h"
#include "views/ZuHtmlTextU.h"
#include "views/ZuPrjTreeModelU.h"
#include "views/ZuStringTreeEditors.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <algorithm>

TZuStringTree::TZuStringTree(QWidget* Parent)
    : QTreeView(Parent),
      delegate_(new TZuStringTreeDelegate(this)),
      dragScroll_(new TZuDragAutoScroll(this))
{
    setItemDelegate(delegate_);
    connect(delegate_, &QAbstractItemDelegate::closeEditor, this, [this] { UpdatePairedView(); });
    pendingEditTimer_.setSingleShot(true);
    connect(&pendingEditTimer_, &QTimer::timeout, this, &TZuStringTree::PendingEditTimeout);
    setMouseTracking(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked);
    setAllColumnsShowFocus(true);
    setIndentation(16);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    header()->setStretchLastSection(false);
    header()->setSectionsClickable(true);  // the trees answer header clicks (the header menu)
    // Wrapped rows are as tall as their text in the column's width.
    connect(header(), &QHeaderView::sectionResized, this, [this](int Column, int, int Size) {
        // A hidden section reports 0; it keeps its width for when it is shown.
        if (Size > 0 && Column < columnMinWidths_.size() && Size < columnMinWidths_[Column])
            header()->resizeSection(Column, columnMinWidths_[Column]);
        InvalidateRowHeights();
    });
    ApplyPalette();
}

TZuStringTree::~TZuStringTree() = default;

int TZuStringTree::DrawHtmlText(const QRect& Rect, QPainter& Canvas, const QString& Text)
{
    return ::DrawHtmlText(Rect, Canvas, Text);
}

void TZuStringTree::SetColors(const TZuTreeColors& Colors)
{
    colors_ = Colors;
    ApplyPalette();
    viewport()->update();
}

// The tree paints selections itself (PaintSelection): the style's own fills are made transparent.
// Selected text stays dark on the light selection colours whatever the application's palette is.
void TZuStringTree::ApplyPalette()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Highlight, Qt::transparent);
    pal.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
    const auto textOn = [](const QColor& fill) {
        return fill.lightness() > 140 ? QColor(Qt::black) : QColor(Qt::white);
    };
    pal.setColor(QPalette::Active, QPalette::HighlightedText, textOn(colors_.FocusedSelectionColor));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, textOn(colors_.UnfocusedSelectionColor));
    setPalette(pal);
}

void TZuStringTree::SetColumnTag(int Column, int Tag)
{
    if (columnTags_.size() <= Column)
        columnTags_.resize(Column + 1);
    columnTags_[Column] = Tag;
}

int TZuStringTree::ColumnTag(int Column) const
{
    return Column >= 0 && Column < columnTags_.size() ? columnTags_.at(Column) : 0;
}

void TZuStringTree::SetColumnFixed(int Column, bool Fixed)
{
    if (columnFixed_.size() <= Column)
        columnFixed_.resize(Column + 1);
    if (columnFixed_[Column] == Fixed)
        return;
    columnFixed_[Column] = Fixed;
    emit fixedColumnsChanged();
}

void TZuStringTree::SetFrozenOverlay(TZuStringTree* Overlay, TZuStringTree* Owner)
{
    overlay_ = Overlay;
    Overlay->overlayOwner_ = Owner;
}

int TZuStringTree::FrozenWidth() const { return overlay_ && overlay_->isVisible() ? overlay_->width() : 0; }

// A fixed column's cell is edited in the overlay: here its editor would lie under it.
bool TZuStringTree::edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event)
{
    // The release that ends a double-click is no click on the selected row.
    if (Trigger == SelectedClicked && suppressClickEdit_) {
        suppressClickEdit_ = false;
        return false;
    }
    if (overlay_ && overlay_->isVisible() && Index.isValid() && IsColumnFixed(Index.column()))
        return overlay_->edit(Index, Trigger, Event);
    // A click on the selected row edits once the double-click time is over; the view's own timer
    // for it cannot be stopped from outside, and a double-click handled by the owner must stop it.
    if (Trigger == SelectedClicked) {
        if (!(editTriggers() & SelectedClicked) || !Index.isValid())
            return false;
        pendingEdit_ = Index;
        pendingEditTimer_.start(QApplication::doubleClickInterval());
        return true;
    }
    const bool started = QTreeView::edit(Index, Trigger, Event);
    if (started)
        UpdatePairedView();
    return started;
}

void TZuStringTree::CancelPendingEdit()
{
    TZuStringTree* owner = overlayOwner_ ? overlayOwner_.data() : this;
    owner->suppressClickEdit_ = true;
    for (TZuStringTree* view : {this, overlay_.data(), overlayOwner_.data()})
        if (view)
            view->pendingEditTimer_.stop();
}

void TZuStringTree::PendingEditTimeout()
{
    const QModelIndex index = pendingEdit_;
    if (index.isValid() && index.siblingAtColumn(0) == currentIndex().siblingAtColumn(0))
        edit(index, AllEditTriggers, nullptr);
}

// Cells framed while nothing is edited, or while they are, are drawn by both views of a fixed column.
void TZuStringTree::UpdatePairedView()
{
    for (TZuStringTree* view : {overlay_.data(), overlayOwner_.data()})
        if (view)
            view->viewport()->update();
}

void TZuStringTree::scrollTo(const QModelIndex& Index, ScrollHint Hint)
{
    const int sideways = horizontalScrollBar()->value();
    QTreeView::scrollTo(Index, Hint);
    const int covered = FrozenWidth();
    if (covered == 0 || !Index.isValid())
        return;
    // A fixed cell shows in the overlay however far the tree is scrolled sideways.
    if (IsColumnFixed(Index.column())) {
        horizontalScrollBar()->setValue(sideways);
        return;
    }
    // The cell comes out from under the overlay.
    const QRect cell = visualRect(Index);
    if (cell.left() < covered)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (covered - cell.left()));
}

// With rows of their own heights, Qt finds a row's rectangle by adding up the heights of every row
// between the viewport and it, measuring each; a change to a row far below (a total, one document of
// thousands) would measure them all only to learn that nothing on the screen needs repainting. The
// changed row's own height is still measured again by QTreeView::dataChanged.
void TZuStringTree::dataChanged(const QModelIndex& TopLeft, const QModelIndex& BottomRight, const QList<int>& Roles)
{
    const bool outer = !changing_;
    changing_ = true;
    QTreeView::dataChanged(TopLeft, BottomRight, Roles);
    if (outer)
        changing_ = false;
}

QRect TZuStringTree::visualRect(const QModelIndex& Index) const
{
    if (changing_ && !uniformRowHeights() && IsRowOffscreen(Index))
        return {};
    return QTreeView::visualRect(Index);
}

namespace {

QList<int> RowPath(QModelIndex Index)
{
    QList<int> path;
    for (; Index.isValid(); Index = Index.parent())
        path.prepend(Index.row());
    return path;
}

// In the order the rows are shown: a parent before its children, siblings by row.
bool ShownBefore(const QModelIndex& A, const QModelIndex& B)
{
    const QList<int> a = RowPath(A), b = RowPath(B);
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace

bool TZuStringTree::IsRowOffscreen(const QModelIndex& Index) const
{
    const QModelIndex top = indexAt(QPoint(0, 0));
    if (!Index.isValid() || !top.isValid())
        return false;
    if (ShownBefore(Index, top))
        return true;
    const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
    return bottom.isValid() && ShownBefore(bottom, Index);
}

void TZuStringTree::SetColumnOption(int Column, TColumnOption Option, bool On)
{
    if (columnOptions_.size() <= Column)
        columnOptions_.resize(Column + 1);
    columnOptions_[Column] = On ? columnOptions_[Column] | Option : columnOptions_[Column] & ~Option;
}

bool TZuStringTree::HasColumnOption(int Column, TColumnOption Option) const
{
    return Column >= 0 && Column < columnOptions_.size() && (columnOptions_.at(Column) & Option);
}

bool TZuStringTree::IsColumnFixed(int Column) const
{
    return Column >= 0 && Column < columnFixed_.size() && columnFixed_.at(Column);
}

QModelIndex TZuStringTree::FocusedNode() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.siblingAtColumn(0) : QModelIndex();
}

int TZuStringTree::FocusedColumn() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() : -1;
}

QRect TZuStringTree::CellRect(const QModelIndex& Node, int Column) const
{
    if (!Node.isValid())
        return {};
    return visualRect(Node.siblingAtColumn(Column));
}

QRect TZuStringTree::ContentRect(const QModelIndex& Node, int Column) const
{
    const QRect cell = CellRect(Node, Column);
    if (cell.isEmpty())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = cell;
    return delegate_->TextRect(option, Node.siblingAtColumn(Column));
}

int TZuStringTree::LastVisibleColumn() const
{
    for (int visual = header()->count() - 1; visual >= 0; --visual) {
        const int logical = header()->logicalIndex(visual);
        if (!header()->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

int TZuStringTree::VisibleColumnAfter(int Column) const
{
    for (int visual = header()->visualIndex(Column) + 1; visual < header()->count(); ++visual) {
        const int logical = header()->logicalIndex(visual);
        if (!header()->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

void TZuStringTree::SetColumnMinWidth(int Column, int Width)
{
    if (Column < 0)
        return;
    while (columnMinWidths_.size() <= Column)
        columnMinWidths_.append(0);
    columnMinWidths_[Column] = Width;
    if (!header()->isSectionHidden(Column) && header()->sectionSize(Column) < Width)
        header()->resizeSection(Column, Width);
}

int TZuStringTree::ColumnWidth(int Column) const
{
    QHeaderView* h = header();
    if (!h->isSectionHidden(Column))
        return h->sectionSize(Column);
    // Qt keeps a hidden section's width but shows it only while the section is shown; shown for a
    // moment without signals, nothing is laid out or drawn.
    const QSignalBlocker quiet(h);
    h->setSectionHidden(Column, false);
    const int width = h->sectionSize(Column);
    h->setSectionHidden(Column, true);
    return width;
}

int TZuStringTree::VisibleColumnBefore(int Column) const
{
    for (int visual = header()->visualIndex(Column) - 1; visual >= 0; --visual) {
        const int logical = header()->logicalIndex(visual);
        if (!header()->isSectionHidden(logical))
            return logical;
    }
    return -1;
}

void TZuStringTree::RepaintNode(const QModelIndex& Node)
{
    if (!Node.isValid())
        return;
    const QRect cell = visualRect(Node.siblingAtColumn(0));
    viewport()->update(QRect(0, cell.top(), viewport()->width(), cell.height()));
}

void TZuStringTree::BeginUpdate()
{
    if (updateCount_++ == 0)
        viewport()->setUpdatesEnabled(false);
}

void TZuStringTree::EndUpdate()
{
    if (updateCount_ > 0 && --updateCount_ == 0) {
        viewport()->setUpdatesEnabled(true);
        viewport()->update();
    }
}

void TZuStringTree::SetDropMark(const QModelIndex& Target, TZuDropMode Mode)
{
    dropTarget_ = Target.isValid() ? Target.siblingAtColumn(0) : QModelIndex();
    dropMode_ = Mode;
    // The mark shows over the fixed columns too.
    if (overlay_) {
        overlay_->SetDropMark(Target, Mode);
        overlay_->viewport()->update();
    }
}

void TZuStringTree::DragAutoScroll(const QPoint& Pos)
{
    if (hasAutoScroll())
        dragScroll_->Track(Pos);
}

void TZuStringTree::StopDragAutoScroll() { dragScroll_->Stop(); }

bool TZuStringTree::EditNode(const QModelIndex& Node)
{
    if (!Node.isValid() || !(Node.flags() & Qt::ItemIsEditable))
        return false;
    if (currentIndex() != Node)
        selectionModel()->setCurrentIndex(Node, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    edit(Node, QAbstractItemView::AllEditTriggers, nullptr);
    return IsEditing();
}

bool TZuStringTree::IsEditing() const { return EditLink() != nullptr; }

TZuStringTreeEditLink* TZuStringTree::EditLink() const
{
    TZuStringTreeEditLink* link = delegate_->ActiveLink();
    if (link && !link->Stopping)
        return link;
    return overlay_ ? overlay_->EditLink() : nullptr;
}

void TZuStringTree::EndEditNode()
{
    if (TZuStringTreeEditLink* link = EditLink())
        link->EndEdit();
}

void TZuStringTree::CancelEditNode()
{
    if (TZuStringTreeEditLink* link = EditLink())
        link->CancelEdit();
}

bool TZuStringTree::IsMultiLine(const QModelIndex& Node) const
{
    return Node.isValid() && Node.siblingAtColumn(0).data(MultiLineRole).toBool();
}

void TZuStringTree::drawRow(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    const QRect row(0, Option.rect.top(), viewport()->width(), Option.rect.height());
    if (OnAfterItemErase)
        OnAfterItemErase(*this, *Painter, Index, row);
    if (selectionModel() && selectionModel()->isSelected(Index.siblingAtColumn(0)))
        PaintSelection(*Painter, row);
    QTreeView::drawRow(Painter, Option, Index);
    if (ShowHorzGridLines) {
        Painter->save();
        // The light line colour would glare on a dark background: there the palette's own line colour.
        const bool darkBase = palette().color(QPalette::Base).lightness() < 128;
        Painter->setPen(darkBase ? palette().color(QPalette::Mid) : colors_.TreeLineColor);
        Painter->drawLine(row.bottomLeft(), row.bottomRight());
        Painter->restore();
    }
    if (OnAfterItemPaint)
        OnAfterItemPaint(*this, *Painter, Index, row);
}

// A triangle button level with the first line of the row, instead of the style's centred one.
void TZuStringTree::drawBranches(QPainter* Painter, const QRect& Rect, const QModelIndex& Index) const
{
    if (!model()->hasChildren(Index))
        return;
    const int size = 8;
    const QRect button(Rect.right() - indentation() + (indentation() - size) / 2 + 1, Rect.top() + 6, size, size);
    QPolygonF triangle;
    if (isExpanded(Index))
        triangle << button.topLeft() << button.topRight() << QPointF(button.center().x() + 0.5, button.bottom());
    else
        triangle << button.topLeft() << button.bottomLeft() << QPointF(button.right(), button.center().y() + 0.5);
    Painter->save();
    Painter->setRenderHint(QPainter::Antialiasing);
    Painter->setPen(Qt::NoPen);
    Painter->setBrush(palette().color(QPalette::Text));
    Painter->drawPolygon(triangle);
    Painter->restore();
}

// The selection is one rounded shape over the whole row; cells then draw on it without a fill.
void TZuStringTree::PaintSelection(QPainter& Painter, const QRect& Row) const
{
    const bool focused = FocusOwner()->hasFocus();
    const QColor fill = focused ? colors_.FocusedSelectionColor : colors_.UnfocusedSelectionColor;
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(fill);
    Painter.drawRoundedRect(QRectF(Row).adjusted(1, 0.5, -1, -0.5), SelectionCurveRadius, SelectionCurveRadius);
    Painter.restore();
}

void TZuStringTree::paintEvent(QPaintEvent* Event)
{
    QTreeView::paintEvent(Event);
    QPainter painter(viewport());
    // Without a current row (its rows built again, or none chosen yet) no framed cell shows that the
    // tree has the keys: the tree itself is framed in the focused cell's colour.
    if (hasFocus() && !currentIndex().isValid()) {
        painter.save();
        painter.setPen(QPen(colors_.FocusedCellColor, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
        painter.restore();
    }
    if (dropMode_ == dmNowhere || !dropTarget_.isValid())
        return;
    PaintDropMark(painter);
}

void TZuStringTree::PaintDropMark(QPainter& Painter) const
{
    const QRect cell = visualRect(dropTarget_);
    const QRect row(cell.left(), cell.top(), viewport()->width() - cell.left(), cell.height());
    Painter.save();
    if (dropMode_ == dmOnNode) {
        QColor fill = colors_.DropTargetColor;
        fill.setAlpha(60);
        Painter.setPen(colors_.DropTargetBorderColor);
        Painter.setBrush(fill);
        Painter.drawRoundedRect(row.adjusted(0, 0, -1, -1), SelectionCurveRadius, SelectionCurveRadius);
    } else {
        const int y = dropMode_ == dmAbove ? row.top() : row.bottom();
        Painter.setPen(QPen(colors_.DropMarkColor, 2));
        Painter.drawLine(row.left(), y, row.right(), y);
    }
    Painter.restore();
}

void TZuStringTree::currentChanged(const QModelIndex& Current, const QModelIndex& Previous)
{
    QTreeView::currentChanged(Current, Previous);
    if (focusChangeEnabled_ && Current.siblingAtColumn(0) != Previous.siblingAtColumn(0))
        emit focusChanged(Current, Previous);
}

void TZuStringTree::enterEvent(QEnterEvent* Event)
{
    QTreeView::enterEvent(Event);
    emit mouseEntered();
}

void TZuStringTree::leaveEvent(QEvent* Event)
{
    QTreeView::leaveEvent(Event);
    emit mouseLeft();
}

void TZuStringTree::mouseDoubleClickEvent(QMouseEvent* Event)
{
    pendingEditTimer_.stop();
    QTreeView::mouseDoubleClickEvent(Event);
}

void TZuStringTree::mousePressEvent(QMouseEvent* Event)
{
    suppressClickEdit_ = false;
    QTreeView::mousePressEvent(Event);
}

void TZuStringTree::focusInEvent(QFocusEvent* Event)
{
    // Qt makes the first row current when a view without one gets the focus: that is no choice of
    // the writer's, so it selects no document.
    const bool enabled = focusChangeEnabled_;
    focusChangeEnabled_ = false;
    QTreeView::focusInEvent(Event);
    focusChangeEnabled_ = enabled;
    emit enteredTreeView();
}

/*
 * Keeps the tree's fixed columns in view while it scrolls sideways by laying a second tree,
 * showing only those columns, over the tree's left edge. The overlay shares the tree's model and
 * selection, follows its scroll position, expansion, column sizes and order, and paints with its
 * callbacks; Update sizes it to the fixed columns' total width. Mouse, wheel and drag input on the
 * overlay's viewport is caught by the event filter and handed to the tree at the place the same
 * cell has there. The syncing_ flag marks changes made here, so the signals they raise are not
 * mirrored back.
 */
#include "views/ZuFrozenColumnU.h"

#include "views/ZuStringTreeU.h"

#include <QApplication>
#include <QDropEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWheelEvent>

#include <memory>

TZuFrozenColumn::TZuFrozenColumn(TZuStringTree* Tree) : QObject(Tree), tree_(Tree)
{
    // As a child of the tree the overlay is drawn over it; the shared selection model makes a row
    // selected in either look selected in both.
    overlay_ = new TZuStringTree(Tree);
    overlay_->setObjectName(Tree->objectName() + QStringLiteral("Frozen"));
    overlay_->setModel(Tree->model());
    overlay_->setSelectionModel(Tree->selectionModel());
    // No focus keeps keys with the tree; the overlay has no scroll bars or movable sections
    // because the tree's drive its position and column order.
    overlay_->setFocusPolicy(Qt::NoFocus);
    overlay_->setFrameShape(QFrame::NoFrame);
    overlay_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    overlay_->header()->setSectionsMovable(false);
    // Qt's own minimum would widen a narrow fixed column and shift the overlay's cells off the tree's.
    overlay_->header()->setMinimumSectionSize(Tree->header()->minimumSectionSize());
    Tree->SetFrozenOverlay(overlay_, Tree);
    CopyOwnerEvents();

    // One scroll position for both.
    connect(Tree->verticalScrollBar(), &QScrollBar::valueChanged, overlay_->verticalScrollBar(), &QScrollBar::setValue);
    // The two connections do not loop: a scroll bar emits valueChanged only when its value
    // changes, so the echo stops at the side already there.
    connect(overlay_->verticalScrollBar(), &QScrollBar::valueChanged, Tree->verticalScrollBar(), &QScrollBar::setValue);
    connect(Tree, &QTreeView::expanded, this, [this](const QModelIndex& I) { SyncExpanded(tree_, overlay_, I, true); });
    connect(Tree, &QTreeView::collapsed, this,
            [this](const QModelIndex& I) { SyncExpanded(tree_, overlay_, I, false); });
    connect(overlay_, &QTreeView::expanded, this,
            [this](const QModelIndex& I) { SyncExpanded(overlay_, tree_, I, true); });
    connect(overlay_, &QTreeView::collapsed, this,
            [this](const QModelIndex& I) { SyncExpanded(overlay_, tree_, I, false); });
    connect(Tree->header(), &QHeaderView::sectionResized, this, &TZuFrozenColumn::Update);
    connect(Tree->header(), &QHeaderView::sectionMoved, this, &TZuFrozenColumn::KeepFixedColumnsFirst);
    connect(Tree->header(), &QHeaderView::geometriesChanged, this, &TZuFrozenColumn::Update);
    // A column resized on the overlay's header resizes the tree's, except while SyncColumns is
    // copying sizes the other way.
    connect(overlay_->header(), &QHeaderView::sectionResized, this, [this](int Column, int, int Size) {
        if (!syncing_)
            tree_->header()->resizeSection(Column, Size);
    });
    // Clicks on the overlay's header reach whatever listens to the tree's header clicks.
    connect(overlay_->header(), &QHeaderView::sectionClicked, Tree->header(), &QHeaderView::sectionClicked);
    connect(Tree, &TZuStringTree::fixedColumnsChanged, this, &TZuFrozenColumn::Update);
    treeViewport_ = Tree->viewport();
    overlayViewport_ = overlay_->viewport();
    Tree->installEventFilter(this);
    treeViewport_->installEventFilter(this);
    overlayViewport_->installEventFilter(this);
    Update();
}

// Takes over the tree's callbacks, row metrics, colors, fonts, indentation and column tags, so the
// overlay's cells are drawn and measured exactly over the tree's; it ends by placing the overlay
// again.
void TZuFrozenColumn::CopyOwnerEvents()
{
    overlay_->OnBeforeDrawText = tree_->OnBeforeDrawText;
    overlay_->OnCreateEditor = tree_->OnCreateEditor;
    overlay_->OnAfterItemErase = tree_->OnAfterItemErase;
    overlay_->OnAfterItemPaint = tree_->OnAfterItemPaint;
    overlay_->OnMeasureItem = tree_->OnMeasureItem;
    overlay_->DefaultNodeHeight = tree_->DefaultNodeHeight;
    overlay_->TextMargin = tree_->TextMargin;
    overlay_->SelectionCurveRadius = tree_->SelectionCurveRadius;
    overlay_->AutoAcceptEditChange = tree_->AutoAcceptEditChange;
    overlay_->GridExtensions = tree_->GridExtensions;
    overlay_->ShowHorzGridLines = tree_->ShowHorzGridLines;
    overlay_->ShowFocusedCell = tree_->ShowFocusedCell;
    overlay_->setAllColumnsShowFocus(tree_->allColumnsShowFocus());
    overlay_->SetColors(tree_->Colors());
    overlay_->setFont(tree_->font());
    overlay_->header()->setFont(tree_->header()->font());
    // The header height must match, since Update places the overlay that far above the viewport to
    // cover the tree's header.
    overlay_->header()->setFixedHeight(tree_->header()->height());
    overlay_->setIndentation(tree_->indentation());
    overlay_->setTreePosition(tree_->treePosition());
    overlay_->setUniformRowHeights(tree_->uniformRowHeights());
    overlay_->setVerticalScrollMode(tree_->verticalScrollMode());
    overlay_->setRootIsDecorated(tree_->rootIsDecorated());
    overlay_->header()->setMinimumSectionSize(tree_->header()->minimumSectionSize());
    for (int column = 0; column < tree_->header()->count(); ++column)
        overlay_->SetColumnTag(column, tree_->ColumnTag(column));
    Update();
}

void TZuFrozenColumn::Update()
{
    if (!overlay_ || syncing_)
        return;
    SyncColumns();
    // Example: shown fixed columns of 120 and 40 pixels give an overlay 160 wide; hidden fixed
    // columns add nothing.
    int width = 0;
    QHeaderView* header = tree_->header();
    for (int column = 0; column < header->count(); ++column)
        if (tree_->IsColumnFixed(column) && !header->isSectionHidden(column))
            width += header->sectionSize(column);
    // Only a fixed title makes the overlay worth having: a fixed menu column alone scrolls with the rest.
    bool title = false;
    for (int column = 0; column < header->count(); ++column)
        title = title ||
                (tree_->IsColumnFixed(column) && column == tree_->treePosition() && !header->isSectionHidden(column));
    overlay_->setVisible(title && width > 0);
    if (!title)
        return;
    const QRect viewport = tree_->viewport()->geometry();
    // Starting one header height above the viewport puts the overlay's own header over the tree's;
    // its height covers header and viewport together.
    overlay_->setGeometry(viewport.left(), viewport.top() - header->height(), width,
                          viewport.height() + header->height());
    overlay_->verticalScrollBar()->setValue(tree_->verticalScrollBar()->value());
    // Raised so it stays above the tree's viewport, which is also a child of the tree.
    overlay_->raise();
}

void TZuFrozenColumn::SyncColumns()
{
    // syncing_ keeps the overlay header's resize handler from sending these sizes back and keeps
    // Update out; the scope guard clears it on every way out.
    syncing_ = true;
    const auto done = qScopeGuard([this] { syncing_ = false; });
    QHeaderView* from = tree_->header();
    QHeaderView* to = overlay_->header();
    // Only columns both headers have are matched; the shown fixed ones take the tree's width and
    // visual place, all others are hidden on the overlay.
    for (int column = 0; column < from->count() && column < to->count(); ++column) {
        const bool shown = tree_->IsColumnFixed(column) && !from->isSectionHidden(column);
        to->setSectionHidden(column, !shown);
        if (shown)
            to->resizeSection(column, from->sectionSize(column));
        if (to->visualIndex(column) != from->visualIndex(column))
            to->moveSection(to->visualIndex(column), from->visualIndex(column));
    }
}

// Moves every fixed column, in logical order, to the front of the visual order: fixed logical
// columns 0 and 3 end at visual places 0 and 1. Each moveSection raises sectionMoved, which calls
// back here and returns at once while syncing_ is set.
void TZuFrozenColumn::KeepFixedColumnsFirst()
{
    if (syncing_)
        return;
    syncing_ = true;
    const auto done = qScopeGuard([this] { syncing_ = false; });
    QHeaderView* header = tree_->header();
    int front = 0;
    for (int column = 0; column < header->count(); ++column)
        if (tree_->IsColumnFixed(column)) {
            if (header->visualIndex(column) != front)
                header->moveSection(header->visualIndex(column), front);
            ++front;
        }
    // Cleared before Update, which does nothing while syncing_ is set.
    syncing_ = false;
    Update();
}

// Expands on the overlay every row, at any depth, that is expanded on the tree, walking column 0
// of each level; only the outermost call sets and clears syncing_, so SyncExpanded does not mirror
// these back.
void TZuFrozenColumn::SyncExpansion(const QModelIndex& Parent)
{
    const QAbstractItemModel* model = tree_->model();
    if (!Parent.isValid()) {
        syncing_ = true;
    }
    const int rows = model->rowCount(Parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, Parent);
        if (!tree_->isExpanded(index))
            continue;
        overlay_->setExpanded(index, true);
        SyncExpansion(index);
    }
    if (!Parent.isValid())
        syncing_ = false;
}

void TZuFrozenColumn::SyncExpanded(TZuStringTree* From, TZuStringTree* To, const QModelIndex& Index, bool Expanded)
{
    Q_UNUSED(From);
    // Returning when To already matches, and setting syncing_, stop the echo: To's own expanded or
    // collapsed signal calls back here and returns.
    if (syncing_ || To->isExpanded(Index) == Expanded)
        return;
    syncing_ = true;
    const auto done = qScopeGuard([this] { syncing_ = false; });
    To->setExpanded(Index, Expanded);
}

bool TZuFrozenColumn::eventFilter(QObject* Watched, QEvent* Event)
{
    if (!overlay_)
        return false;
    // Compared with the viewports kept at the start: the filter still sees events while the tree
    // is being destroyed, when it is no longer a scroll area to ask.
    if ((Watched == tree_ || Watched == treeViewport_) && Event->type() == QEvent::Resize)
        Update();
    // A forwarded event returns true, so the overlay never handles it itself.
    if (Watched == overlayViewport_)
        return ForwardMouse(Event) || ForwardDrag(Event);
    return false;
}

// A place on the overlay in the tree's viewport: where the tree, scrolled sideways, draws the same cell.
QPoint TZuFrozenColumn::InTree(const QPointF& Pos) const
{
    // Example: x 30 on the overlay with the tree scrolled 100 pixels sideways is x -70 in the
    // tree's viewport, where the tree draws that cell.
    return Pos.toPoint() - QPoint(tree_->horizontalScrollBar()->value(), 0);
}

void TZuFrozenColumn::SetDragInput(std::function<bool(QEvent*)> Handler)
{
    dragInput_ = std::move(Handler);
    if (overlay_)
        overlay_->viewport()->setAcceptDrops(bool(dragInput_));
}

bool TZuFrozenColumn::ForwardDrag(QEvent* Event)
{
    if (!dragInput_)
        return false;
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(Event);
        // The copy carries the position in the tree's viewport, so the handler finds the row and
        // drop place as over the tree itself.
        const QPoint at = InTree(drop->position());
        std::unique_ptr<QDropEvent> copy;
        if (Event->type() == QEvent::Drop)
            copy = std::make_unique<QDropEvent>(QPointF(at), drop->possibleActions(), drop->mimeData(), drop->buttons(),
                                                drop->modifiers());
        else
            copy = std::make_unique<QDragMoveEvent>(at, drop->possibleActions(), drop->mimeData(), drop->buttons(),
                                                    drop->modifiers(), Event->type());
        const bool taken = dragInput_(copy.get());
        // The handler's answer goes back on the original event, which is what the drag source
        // sees.
        drop->setDropAction(copy->dropAction());
        drop->setAccepted(copy->isAccepted());
        return taken;
    }
    case QEvent::DragLeave:
        // A leave has no position and is passed on unchanged.
        return dragInput_(Event);
    default:
        return false;
    }
}

// Mouse input on the overlay is the tree's, at the place the same cell has while the tree is not
// scrolled sideways (the fixed columns come first, so they lie where the overlay shows them).
bool TZuFrozenColumn::ForwardMouse(QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::MouseMove: {
        // Not scrolled for the time of the event: a move may start a drag, whose loop runs inside it.
        auto* mouse = static_cast<QMouseEvent*>(Event);
        QMouseEvent copy(QEvent::MouseMove, QPointF(InTree(mouse->position())), mouse->scenePosition(),
                         mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers());
        QApplication::sendEvent(tree_->viewport(), &copy);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(Event);
        QScrollBar* sideways = tree_->horizontalScrollBar();
        // With the sideways scroll at zero, the fixed columns lie in the tree's viewport where the
        // overlay shows them, so the unchanged position hits the same cell; the offset is put back
        // once the event is handled.
        const int offset = sideways->value();
        sideways->setValue(0);
        QMouseEvent copy(mouse->type(), mouse->position(), mouse->scenePosition(), mouse->globalPosition(),
                         mouse->button(), mouse->buttons(), mouse->modifiers());
        QApplication::sendEvent(tree_->viewport(), &copy);
        sideways->setValue(offset);
        return true;
    }
    case QEvent::Wheel:
        // The wheel scrolls the tree; the overlay follows through the scroll bar connection.
        QApplication::sendEvent(tree_->viewport(), Event);
        return true;
    default:
        return false;
    }
}

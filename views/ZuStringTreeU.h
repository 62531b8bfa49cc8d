#pragma once
// The tree control of the project trees: a QTreeView over our own model, with a delegate that draws
// cell texts as plain text or through the markup renderer, icons and buttons level with the first line
// of tall rows, a hot row and shapes painted by the owner around each row, drop marks of our own, a
// focus-change signal that can be switched off for silent selection, and the in-place editor of
// ZuStringTreeEditors.
#include "views/ZuStringTreeEditors.h"
#include "views/ZuTreeNodeDataU.h"

#include <QColor>
#include <QModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include <functional>

class QPagedPaintDevice;
class TZuDragAutoScroll;
class TZuStringTreeDelegate;

// Where a dragged item would land, relative to the drop target row.
enum TZuDropMode { dmNowhere = 0, dmAbove = 1, dmOnNode = 2, dmBelow = 3 };

struct TZuTreeColors {
    QColor FocusedSelectionColor{Qt::darkBlue};
    QColor FocusedSelectionBorderColor{Qt::darkBlue};
    QColor SelectionRectangleBlendColor{Qt::darkBlue};
    QColor SelectionRectangleBorderColor{Qt::darkBlue};
    QColor DropMarkColor{Qt::red};
    QColor DropTargetColor{Qt::green};
    QColor DropTargetBorderColor{Qt::green};
    QColor UnfocusedSelectionColor{Qt::gray};
    QColor UnfocusedSelectionBorderColor{Qt::gray};
    QColor TreeLineColor{Qt::gray};
    QColor FocusedCellColor{255, 186, 0};
};

class TZuStringTree : public QTreeView {
    Q_OBJECT
public:
    explicit TZuStringTree(QWidget* Parent = nullptr);
    ~TZuStringTree() override;

    // --- events the owner sets ---
    // Before a cell's text is drawn; setting HtmlTagAware draws it through the markup renderer.
    std::function<void(TZuStringTree* Sender, const QModelIndex& Node, int Column, bool& HtmlTagAware)>
        OnBeforeDrawText;
    // An editor of the owner's; none makes the tree use its own.
    std::function<TZuStringTreeEditLink*(TZuStringTree* Sender, const QModelIndex& Node)> OnCreateEditor;
    // After a row's background was erased (before its cells) and after its cells were painted, in Tree's
    // viewport (the tree or the view over its fixed columns).
    using TRowPaintEvent =
        std::function<void(const TZuStringTree& Tree, QPainter& Canvas, const QModelIndex& Node, const QRect& RowRect)>;
    TRowPaintEvent OnAfterItemErase;
    TRowPaintEvent OnAfterItemPaint;
    // The height of a row; none gives DefaultNodeHeight.
    std::function<int(const QModelIndex& Node)> OnMeasureItem;

    // Draws marked-up text inside Rect; the x after the last character.
    static int DrawHtmlText(const QRect& Rect, QPainter& Canvas, const QString& Text);

    // --- settings ---
    int DefaultNodeHeight = 20;
    int TextMargin = 2;
    int SelectionCurveRadius = 6;
    bool AutoAcceptEditChange = true;  // losing the focus accepts an edit instead of cancelling it
    bool GridExtensions = false;       // the editor keeps its cell's size while typing
    bool HotTrack = false;
    bool ShowHorzGridLines = false;
    bool ShowFocusedCell = false;  // the current cell is framed while the tree has the focus (cell focus)
    const TZuTreeColors& Colors() const { return colors_; }
    void SetColors(const TZuTreeColors& Colors);
    // Columns whose tag is 1 draw their text on one line, vertically centred.
    void SetColumnTag(int Column, int Tag);
    int ColumnTag(int Column) const;
    // A column that resizes smartly fits the rows in view when its header divider is double-clicked
    // (other columns fit every expanded row); a column with its image on the right draws the cell's
    // picture at the cell's right edge, after the text.
    enum TColumnOption { coSmartResize = 1, coImageRight = 2 };
    void SetColumnOption(int Column, TColumnOption Option, bool On);
    bool HasColumnOption(int Column, TColumnOption Option) const;
    // The width Column needs for its rows, measured as the delegate draws them.
    int sizeHintForColumn(int Column) const override;
    // A fixed column keeps its place when the header is reordered.
    void SetColumnFixed(int Column, bool Fixed);
    bool IsColumnFixed(int Column) const;
    // The view laid over the fixed columns (TZuFrozenColumn): their cells are edited there, the
    // current cell is kept out from under it, and it paints the selection as this tree has the focus.
    void SetFrozenOverlay(TZuStringTree* Overlay, TZuStringTree* Owner);
    TZuStringTree* FrozenOverlay() const { return overlay_; }
    // The width the overlay covers at the viewport's left; 0 without one.
    int FrozenWidth() const;
    // The tree whose focus this view shows: the tree under an overlay, else this one.
    const TZuStringTree* FocusOwner() const { return overlayOwner_ ? overlayOwner_.data() : this; }
    TZuStringTree* FocusOwner() { return overlayOwner_ ? overlayOwner_.data() : this; }
    void scrollTo(const QModelIndex& Index, ScrollHint Hint = EnsureVisible) override;
    QRect visualRect(const QModelIndex& Index) const override;
    using QTreeView::edit;

    // --- rows ---
    QModelIndex FocusedNode() const;  // column 0 of the current row
    int FocusedColumn() const;
    QRect CellRect(const QModelIndex& Node, int Column) const;     // in viewport coordinates
    QRect ContentRect(const QModelIndex& Node, int Column) const;  // where the cell's text starts
    int LastVisibleColumn() const;                                 // by position; -1 without one
    int VisibleColumnBefore(int Column) const;                     // the visible column just before Column by position
    int VisibleColumnAfter(int Column) const;  // the visible column just after Column by position; -1 at the end
    // A column narrower than its minimum (the header's minimum when none was set) is widened to it.
    void SetColumnMinWidth(int Column, int Width);
    // The column's width, also while it is hidden (the width it gets back when shown).
    int ColumnWidth(int Column) const;
    void RepaintNode(const QModelIndex& Node);
    // Row heights are measured again on the next layout (a text that wraps may have changed).
    // The rows are measured again, in the view over the fixed columns as well, whose rows must match.
    void InvalidateRowHeights()
    {
        scheduleDelayedItemsLayout();
        if (overlay_)
            overlay_->scheduleDelayedItemsLayout();
    }
    // Lays the rows out now instead of before the next paint (scroll ranges then hold).
    void LayoutNow() { executeDelayedItemsLayout(); }
    // --- update bracket: painting is held back until the outermost end ---
    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const { return updateCount_ > 0; }

    // --- focus-change event ---
    // When off, changes of the current row are not signalled (silent selection).
    void SetFocusChangeEnabled(bool Enabled) { focusChangeEnabled_ = Enabled; }
    bool FocusChangeEnabled() const { return focusChangeEnabled_; }

    // --- drop mark ---
    TZuDropMode DropMode() const { return dropMode_; }
    QModelIndex DropTargetNode() const { return dropTarget_; }
    void SetDropMark(const QModelIndex& Target, TZuDropMode Mode);
    // Something dragged over the tree at Pos (viewport coordinates) and held near an edge scrolls it
    // until it moves away from the edge or the drag ends (StopDragAutoScroll).
    void DragAutoScroll(const QPoint& Pos);
    void StopDragAutoScroll();
    TZuDragAutoScroll* DragScroller() const { return dragScroll_; }

    // --- in-place editing ---
    bool EditNode(const QModelIndex& Node);
    bool IsEditing() const;
    void EndEditNode();  // accepts
    void CancelEditNode();
    // Forgets the edit a click on the selected row would start (a double-click took its place).
    void CancelPendingEdit();
    TZuStringTreeEditLink* EditLink() const;
    TZuStringTreeDelegate* Delegate() const { return delegate_; }
    // Whether a row's texts wrap (multi-line rows); the owner sets it through MultiLineRole.
    bool IsMultiLine(const QModelIndex& Node) const;

signals:
    void fixedColumnsChanged();
    void mouseEntered();
    void mouseLeft();
    void enteredTreeView();
    // The current row changed (not sent while the focus-change event is off).
    void focusChanged(const QModelIndex& Current, const QModelIndex& Previous);

protected:
    bool edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) override;
    void drawRow(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    void drawBranches(QPainter* Painter, const QRect& Rect, const QModelIndex& Index) const override;
    void paintEvent(QPaintEvent* Event) override;
    void currentChanged(const QModelIndex& Current, const QModelIndex& Previous) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void dataChanged(const QModelIndex& TopLeft, const QModelIndex& BottomRight, const QList<int>& Roles = {}) override;

private:
    void PaintDropMark(QPainter& Painter) const;
    void UpdatePairedView();
    void PendingEditTimeout();
    void PaintSelection(QPainter& Painter, const QRect& Row) const;
    void ApplyPalette();
    // Whether Index's row lies wholly above or below the rows the viewport shows.
    bool IsRowOffscreen(const QModelIndex& Index) const;
    // The rows a column is fitted to: those in view, or every row whose parents are expanded.
    QModelIndexList RowsToFit(int Column) const;
    void AddExpandedRows(const QModelIndex& Parent, QModelIndexList& Rows) const;

    TZuStringTreeDelegate* delegate_;
    TZuTreeColors colors_;
    QList<int> columnTags_;
    QList<bool> columnFixed_;
    QList<int> columnOptions_;
    QList<int> columnMinWidths_;
    QTimer pendingEditTimer_;  // a click on the selected row edits when it runs out
    QPersistentModelIndex pendingEdit_;
    bool suppressClickEdit_ = false;  // a double-click was handled: its last release edits nothing
    TZuDragAutoScroll* dragScroll_;   // a child
    int updateCount_ = 0;
    bool changing_ = false;  // inside dataChanged: rows off the screen need no rectangle
    bool focusChangeEnabled_ = true;
    TZuDropMode dropMode_ = dmNowhere;
    QPersistentModelIndex dropTarget_;
    QPointer<TZuStringTree> overlay_;       // the view over the fixed columns, when there is one
    QPointer<TZuStringTree> overlayOwner_;  // on the overlay: the tree it lies over
};

// Paints a cell: background and selection through the style, the icon at the top of the cell, the
// text plain or marked up, then the grey static text after it. Hosts the tree's in-place editor.
class TZuStringTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TZuStringTreeDelegate(TZuStringTree* Tree);

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
    void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;
    void updateEditorGeometry(QWidget* Editor, const QStyleOptionViewItem& Option,
                              const QModelIndex& Index) const override;
    // A cell whose text does not fit shows it whole as its hint.
    bool helpEvent(QHelpEvent* Event, QAbstractItemView* View, const QStyleOptionViewItem& Option,
                   const QModelIndex& Index) override;
    bool TextFits(const QStyleOptionViewItem& Option, const QModelIndex& Index) const;
    // The width the cell needs to show its picture and its text unwrapped and whole.
    int ContentWidth(const QStyleOptionViewItem& Option, const QModelIndex& Index) const;

    // The open editor's link, or nullptr.
    TZuStringTreeEditLink* ActiveLink() const { return activeLink_; }
    // Ends or cancels the open edit on the tree's behalf.
    void FinishEdit(QWidget* Editor, bool Accept);

    // Where the icon and the text of a cell go.
    QRect IconRect(const QStyleOptionViewItem& Option, const QModelIndex& Index) const;
    QRect TextRect(const QStyleOptionViewItem& Option, const QModelIndex& Index) const;

protected:
    bool eventFilter(QObject* Object, QEvent* Event) override;

private:
    void PaintFocusedCell(QPainter& Painter, const QRect& Cell) const;
    void PaintText(QPainter& Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index,
                   const QRect& Rect) const;

    TZuStringTree* tree_;
    mutable QPointer<TZuStringTreeEditLink> activeLink_;
};

// The multi-column outline's row heights: measured from the row's wrapped texts once, and kept until
// what they were measured from changes.
#include "views/MultiColPrjTreeViewForm.h"
#include "views/MultiColPrjTreeViewHeights.h"

#include "model/util/OstrelUtils.h"
#include "platform/vcl/DateTime.h"
#include "views/ZuHtmlTextU.h"

#include <algorithm>

// --- the stored heights --------------------------------------------------------------------------

int TOutlineRowHeights::Find(const TZuDoc* Doc, const TRowKey& Row, const TLayoutKey& Layout)
{
    if (!(Layout == layout_)) {
        rows_.clear();
        layout_ = Layout;
        return -1;
    }
    const auto found = rows_.constFind(Doc);
    return found != rows_.cend() && found->Key == Row ? found->Height : -1;
}

void TOutlineRowHeights::Store(const TZuDoc* Doc, const TRowKey& Row, int Height)
{
    rows_.insert(Doc, TEntry{Row, Height});
}

int TOutlineRowHeights::Forget(const TZuDoc* Doc)
{
    const auto found = rows_.find(Doc);
    if (found == rows_.end())
        return -1;
    const int height = found->Height;
    rows_.erase(found);
    return height;
}

// --- measuring -----------------------------------------------------------------------------------

namespace {

int Depth(const QModelIndex& Node)
{
    int depth = 1;
    for (QModelIndex up = Node.parent(); up.isValid(); up = up.parent())
        ++depth;
    return depth;
}

}  // namespace

int TfrmMultiColPrjTreeView::MeasureOutlineRow(const QModelIndex& Node)
{
    const TZuTreeNodeData data = Model()->NodeData(Node);
    if (data.IsHit())
        return MeasureHitRow(data, Depth(Node));
    if (!data.IsDoc())
        return PlainRowHeight;
    const TOutlineRowHeights::TRowKey key = RowHeightKey(Node, data.Doc);
    if (const int stored = heights_.Find(data.Doc, key, LayoutHeightKey()); stored >= 0)
        return stored;
    const int height = MeasureRowTexts(data.Doc, key.Depth);
    heights_.Store(data.Doc, key, height);
    return height;
}

int TfrmMultiColPrjTreeView::MeasureRowTexts(TZuDoc* Doc, int Depth)
{
    const QFont font = treePrj->font();
    const auto height = [&](int column, const QString& text) {
        if (treePrj->isColumnHidden(column) || text.isEmpty())
            return 0;
        return KzHelper.CalcTextHeight(text, font, TextWidthIn(column, Depth, true));
    };
    const int content = std::max({height(colTitle, TitleCellText(Doc, false)), height(colSynopsis, Doc->Synopsis),
                                  height(colNotes, Doc->Notes)});
    return qMin(content + RowPadding, DefaultRowHeight);
}

// A hit row is as tall as its snippet, wrapped in the title column as the markup renderer draws it.
int TfrmMultiColPrjTreeView::MeasureHitRow(const TZuTreeNodeData& Hit, int Depth)
{
    if (treePrj->isColumnHidden(colTitle) || !HitOf(Hit))
        return PlainRowHeight;
    const QString snippet = Hit.Doc->SearchHitContext(Hit.HitIndex);
    const int content = HtmlTextHeight(treePrj->font(), snippet, TextWidthIn(colTitle, Depth, false));
    return std::clamp(content + treePrj->TextMargin, int(PlainRowHeight), int(DefaultRowHeight));
}

int TfrmMultiColPrjTreeView::TextWidthIn(int Column, int Depth, bool Icon)
{
    int width = treePrj->columnWidth(Column) - 2 * treePrj->TextMargin;
    if (Column == treePrj->treePosition())
        width -= treePrj->indentation() * Depth;
    if (Column == colTitle && Icon)
        width -= 16 + 2 * treePrj->TextMargin;
    return qMax(width, 16);
}

TOutlineRowHeights::TRowKey TfrmMultiColPrjTreeView::RowHeightKey(const QModelIndex& Node, TZuDoc* Doc)
{
    return {Doc->Title,        Doc->Synopsis,    Doc->Notes,
            Doc->ModifiedTime, Doc->CreatedTime, ShowsChildCount(Doc) ? Doc->GetVisibleChildCount(false) : -1,
            Depth(Node)};
}

TOutlineRowHeights::TLayoutKey TfrmMultiColPrjTreeView::LayoutHeightKey() const
{
    TOutlineRowHeights::TLayoutKey key{treePrj->font().key(), {}, treePrj->indentation(), int(vcl::Date())};
    const int columns[] = {colTitle, colSynopsis, colNotes};
    for (size_t i = 0; i < key.Widths.size(); ++i)
        key.Widths[i] = treePrj->isColumnHidden(columns[i]) ? -1 : treePrj->columnWidth(columns[i]);
    return key;
}

// --- forgetting ----------------------------------------------------------------------------------

// A row added or moved changes the keys of the rows it touches (child count, depth); a row removed
// may leave its document's address to a new one, and a reset may have replaced every document. A
// column resized changes the layout's key: the tree lays its rows out again, with the view over its
// fixed columns.
void TfrmMultiColPrjTreeView::ConnectRowHeights()
{
    const auto clear = [this] { heights_.Clear(); };
    connect(Model(), &QAbstractItemModel::modelReset, this, clear);
    connect(Model(), &QAbstractItemModel::layoutChanged, this, clear);
    connect(Model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, clear);
    connect(
        Model(), &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& TopLeft, const QModelIndex& BottomRight) { RowsDataChanged(TopLeft, BottomRight); });
}

// Changed rows are measured again. The tree may have asked for their heights before this heard of the
// change: when a height differs from the one it was given, the tree lays its rows out again.
void TfrmMultiColPrjTreeView::RowsDataChanged(const QModelIndex& TopLeft, const QModelIndex& BottomRight)
{
    bool moved = false;
    for (int row = TopLeft.row(); row <= BottomRight.row(); ++row) {
        const QModelIndex node = TopLeft.siblingAtRow(row).siblingAtColumn(0);
        const TZuTreeNodeData data = Model()->NodeData(node);
        if (!data.IsDoc())
            continue;
        const int before = heights_.Forget(data.Doc);
        moved = moved || (before >= 0 && before != MeasureOutlineRow(node));
    }
    if (moved)
        treePrj->InvalidateRowHeights();
}

// Fitting a column to its cells (a double-click on the header divider): every expanded row, or only the
// rows in view for a column that resizes smartly, each measured as the delegate draws it.
#include "views/ZuHtmlTextU.h"
#include "views/ZuPrjTreeModelU.h"
#include "views/ZuStringTreeU.h"

#include <QHeaderView>

#include <algorithm>

namespace {

// Must equal the delegate's icon size for fitted widths to match the painting.
constexpr int kIconSize = 16;

// Counts ancestors, so a top-level row has depth 0 and a grandchild of one has depth 2.
int Depth(const QModelIndex& Row)
{
    int depth = 0;
    for (QModelIndex up = Row.parent(); up.isValid(); up = up.parent())
        ++depth;
    return depth;
}

}  // namespace

// Returns -1 without a model. Otherwise it returns the widest measured cell among the chosen rows,
// and 0 when there are none.
int TZuStringTree::sizeHintForColumn(int Column) const
{
    if (!model())
        return -1;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int width = 0;
    for (const QModelIndex& row : RowsToFit(Column)) {
        // The tree's column starts its cells after the branch indentation.
        const int indent = Column == treePosition() ? indentation() * (Depth(row) + (rootIsDecorated() ? 1 : 0)) : 0;
        width = std::max(width, indent + delegate_->ContentWidth(option, row.siblingAtColumn(Column)));
    }
    return width;
}

QModelIndexList TZuStringTree::RowsToFit(int Column) const
{
    QModelIndexList rows;
    // Without coSmartResize, every row reachable through expanded parents is measured; collapsed
    // children are left out.
    if (!HasColumnOption(Column, coSmartResize)) {
        AddExpandedRows(rootIndex(), rows);
        return rows;
    }
    // Walks down from the top visible row until a row starts below the viewport. An empty view
    // gives no rows.
    for (QModelIndex row = indexAt(QPoint(0, 0)).siblingAtColumn(0);
         row.isValid() && visualRect(row).top() < viewport()->height(); row = indexBelow(row))
        rows << row;
    return rows;
}

void TZuStringTree::AddExpandedRows(const QModelIndex& Parent, QModelIndexList& Rows) const
{
    // Depth-first, so a parent comes before its children; only column-0 indexes are added.
    for (int i = 0; i < model()->rowCount(Parent); ++i) {
        const QModelIndex row = model()->index(i, 0, Parent);
        Rows << row;
        if (isExpanded(row))
            AddExpandedRows(row, Rows);
    }
}

// Follows TextRect's layout: margin, icon with its two margins, text, margin. With margin 4, an
// icon and 100-pixel text: 4+24+100+4 = 132. For multi-line text the widest line counts.
int TZuStringTreeDelegate::ContentWidth(const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    QStyleOptionViewItem opt = Option;
    initStyleOption(&opt, Index);
    const QFontMetrics metrics(opt.font);
    const QString text = Index.data(Qt::DisplayRole).toString();
    bool markup = false;
    if (tree_->OnBeforeDrawText)
        tree_->OnBeforeDrawText(tree_, Index.siblingAtColumn(0), Index.column(), markup);
    int width = 0;
    if (markup) {
        const QVariant marked = Index.data(MarkupTextRole);
        width = HtmlTextWidth(opt.font, marked.isValid() ? marked.toString() : text);
    } else {
        for (const QString& line : text.split(u'\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
    }
    if (const QString after = Index.data(StaticTextRole).toString(); !after.isEmpty())
        width += metrics.horizontalAdvance(u' ') + metrics.horizontalAdvance(after);
    const int icon = Index.data(Qt::DecorationRole).isValid() ? kIconSize + 2 * tree_->TextMargin : 0;
    return tree_->TextMargin + icon + width + tree_->TextMargin;
}

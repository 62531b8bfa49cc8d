/*
 * Serves the project trees through their model. Node data, icons, row stepping and hit tests read
 * TZuPrjTreeModel or the tree's own index lookups, and give invalid indexes or empty data for
 * another model or for empty space. Selection, expansion and drop marks change through the tree,
 * and expansion is written back onto the documents. Hits are moved to column 0, so callers deal in
 * rows.
 */
#include "views/ZuPrjTreeControllerBaseU.h"

#include "host/ImagesModule.h"
#include "model/ZuDocU.h"
#include "platform/vcl/Colors.h"
#include "views/ZuPrjTreeModelU.h"

#include <QScopeGuard>

TZuTreeNodeData TZuPrjTreeControllerBase::NodeData(const QModelIndex& Node)
{
    // An index from any other model yields default node data.
    const auto* model = qobject_cast<const TZuPrjTreeModel*>(Node.model());
    return model ? model->NodeData(Node) : TZuTreeNodeData();
}

void TZuPrjTreeControllerBase::GetDocImage(const TZuDoc* Doc, TPngImageList*& ImageList, int& ImageIndex)
{
    // Reset first, so every early return reports no icon.
    ImageList = nullptr;
    ImageIndex = -1;
    if (!Doc)
        return;
    TdmImages* images = dmImages();
    const auto tree = [&](int index) {
        ImageList = &images->lstProjectTree;
        ImageIndex = index;
    };
    switch (Doc->DocType) {
    case dtDrafts:
        tree(0);
        return;
    case dtResearch:
        tree(1);
        return;
    case dtNotes:
        tree(2);
        return;
    case dtTrash:
        tree(3);
        return;
    case dtPrjExport:
        tree(5);
        return;
    case dtInbox:
        tree(6);
        return;
    case dtUserFolder:
        ImageList = &images->lstCommon;
        ImageIndex = 57;
        return;
    case dtDocument:
        // Extensions are compared lowercased. Another non-empty extension gets the project-tree
        // list but keeps index -1, and no extension gets no list.
        if (Doc->GetExtLower() == u".doc")
            tree(7);
        else if (Doc->GetExtLower() == u".docx")
            tree(8);
        else if (!Doc->Ext.isEmpty())
            ImageList = &images->lstProjectTree;  // a list, but no picture in it for this format
        return;
    default:
        return;
    }
}

void TZuPrjTreeControllerBase::GetDocImage(TZuStringTree*, const QModelIndex& Node, TPngImageList*& ImageList,
                                           int& ImageIndex)
{
    ImageList = nullptr;
    ImageIndex = -1;
    const TZuTreeNodeData data = NodeData(Node);
    if (data.IsDoc())
        GetDocImage(data.Doc, ImageList, ImageIndex);
}

QModelIndex TZuPrjTreeControllerBase::GetNextVisibleNode(TZuStringTree* Tree, const QModelIndex& Node)
{
    // An invalid node stands for the position before the first row, so stepping forward starts at
    // the top.
    if (!Node.isValid())
        return Tree->model()->index(0, 0);
    return Tree->indexBelow(Node.siblingAtColumn(0));
}

QModelIndex TZuPrjTreeControllerBase::GetPrevVisibleNode(TZuStringTree* Tree, const QModelIndex& Node)
{
    if (Node.isValid())
        return Tree->indexAbove(Node.siblingAtColumn(0));
    // Without a node, the last visible row is found by descending through each level's last child
    // while that child is expanded; an empty model gives an invalid index.
    QAbstractItemModel* model = Tree->model();
    QModelIndex last;
    for (QModelIndex parent;;) {
        const int rows = model->rowCount(parent);
        if (rows == 0)
            return last;
        last = model->index(rows - 1, 0, parent);
        if (!Tree->isExpanded(last))
            return last;
        parent = last;
    }
}

bool TZuPrjTreeControllerBase::GetVisibleCellRect(TZuStringTree* Tree, const QModelIndex& Node, QRect& Rect, int Column)
{
    Rect = Tree->CellRect(Node, Column);
    // True only when the cell has a rectangle and part of it lies in the viewport; Rect is set
    // either way.
    return Rect.isValid() && Rect.intersects(Tree->viewport()->rect());
}

QModelIndex TZuPrjTreeControllerBase::FindNodeOfDoc(TZuStringTree* Tree, const TZuDoc* Doc)
{
    auto* model = qobject_cast<TZuPrjTreeModel*>(Tree->model());
    return model ? model->IndexOfDoc(Doc) : QModelIndex();
}

QModelIndex TZuPrjTreeControllerBase::GetNodeAt(TZuStringTree* Tree, const QPoint& Point)
{
    const QModelIndex hit = Tree->indexAt(Point);
    // A hit in any column gives the row's column-0 index.
    return hit.isValid() ? hit.siblingAtColumn(0) : QModelIndex();
}

TZuTreeNodeData TZuPrjTreeControllerBase::GetNodeDataAt(TZuStringTree* Tree, const QPoint& Point)
{
    return NodeData(GetNodeAt(Tree, Point));
}

void TZuPrjTreeControllerBase::ApplyTreeColors(TZuStringTree* Tree)
{
    // The whole colour set is copied, changed and set back, so colours not named here keep their
    // values.
    TZuTreeColors colors = Tree->Colors();
    const QColor selection = vcl::ToQColor(10482637);
    colors.FocusedSelectionColor = selection;
    colors.FocusedSelectionBorderColor = selection;
    colors.SelectionRectangleBlendColor = selection;
    colors.SelectionRectangleBorderColor = selection;
    colors.DropMarkColor = vcl::ToQColor(255);
    colors.DropTargetColor = vcl::ToQColor(4368001);
    colors.DropTargetBorderColor = vcl::ToQColor(4368001);
    colors.UnfocusedSelectionColor = vcl::ToQColor(13499110);
    colors.UnfocusedSelectionBorderColor = vcl::ToQColor(13499110);
    Tree->SetColors(colors);
}

void TZuPrjTreeControllerBase::SelectNodeSilently(TZuStringTree* Tree, const QModelIndex& Node, bool SuppressEvent)
{
    // Updates are held and focus notices may be turned off. The guard restores the earlier enabled
    // state, rather than forcing it on, and ends the update even if a later step throws.
    Tree->BeginUpdate();
    const bool wasEnabled = Tree->FocusChangeEnabled();
    if (SuppressEvent)
        Tree->SetFocusChangeEnabled(false);
    const auto restore = qScopeGuard([&] {
        Tree->SetFocusChangeEnabled(wasEnabled);
        Tree->EndUpdate();
    });
    // Every ancestor is expanded so that the new current row can be shown.
    for (QModelIndex up = Node.parent(); up.isValid(); up = up.parent())
        Tree->expand(up);
    // The focused column stays: keys go on in the column the writer was in.
    const QModelIndex current = Tree->currentIndex();
    const QModelIndex cell = current.isValid() ? Node.siblingAtColumn(current.column()) : Node;
    // The whole row becomes the only selection.
    Tree->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TZuPrjTreeControllerBase::NodeExpanded(TZuStringTree*, const QModelIndex& Node)
{
    // Only document rows carry an Expanded flag; other rows leave the documents as they are.
    if (const TZuTreeNodeData data = NodeData(Node); data.IsDoc())
        data.Doc->Expanded = true;
}

void TZuPrjTreeControllerBase::NodeCollapsed(TZuStringTree*, const QModelIndex& Node)
{
    if (const TZuTreeNodeData data = NodeData(Node); data.IsDoc())
        data.Doc->Expanded = false;
}

void TZuPrjTreeControllerBase::UpdateDropTarget(TZuStringTree* Tree, const QPoint& Point, bool Invalidate)
{
    // Empty space gives an invalid index, which stays invalid, so the mode stays dmNowhere.
    const QModelIndex node = Tree->indexAt(Point).siblingAtColumn(0);
    TZuDropMode mode = dmNowhere;
    if (node.isValid()) {
        // On the title's text (the column the tree is drawn in) is a drop into the row.
        const int title = qMax(0, Tree->treePosition());
        const QRect cell = Tree->CellRect(node, title);
        const QRect content = Tree->ContentRect(node, title);
        const QFontMetrics fm(Tree->font());
        const int labelWidth = fm.horizontalAdvance(node.siblingAtColumn(title).data(Qt::DisplayRole).toString());
        // The label spans the title text's width from the content's left edge, capped at the
        // content width, over the cell's full height.
        const QRect label(content.left(), cell.top(), qMin(labelWidth, content.width()), cell.height());
        if (label.contains(Point))
            mode = dmOnNode;
        else
            mode = Point.y() < (cell.top() + cell.top() + cell.height()) / 2 ? dmAbove : dmBelow;
    }
    // An unchanged mark returns early, so repeated moves over one spot do not repaint.
    if (mode == Tree->DropMode() && node == Tree->DropTargetNode())
        return;
    Tree->SetDropMark(node, mode);
    if (Invalidate)
        Tree->viewport()->update();
}

void TZuPrjTreeControllerBase::ClearDropTarget(TZuStringTree* Tree, bool Invalidate)
{
    // Clearing a mark that is already clear does nothing and does not repaint.
    if (Tree->DropMode() == dmNowhere && !Tree->DropTargetNode().isValid())
        return;
    Tree->SetDropMark({}, dmNowhere);
    if (Invalidate)
        Tree->viewport()->update();
}

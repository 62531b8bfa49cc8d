#pragma once
// The helpers shared by the project trees: the icon of a document row, finding the row of a
// document, stepping through visible rows, the visible part of a cell, silent selection, expanded
// states written back into the documents, drop marks, and the colours every tree of the program uses.
#include "views/ZuStringTreeU.h"
#include "views/ZuTreeNodeDataU.h"

#include <QModelIndex>
#include <QPoint>
#include <QRect>

class TPngImageList;
class TZuDoc;

class TZuPrjTreeControllerBase {
public:
    // ImageList none and ImageIndex -1 for rows without an icon.
    void GetDocImage(TZuStringTree* Tree, const QModelIndex& Node, TPngImageList*& ImageList, int& ImageIndex);
    static void GetDocImage(const TZuDoc* Doc, TPngImageList*& ImageList, int& ImageIndex);
    QModelIndex GetNextVisibleNode(TZuStringTree* Tree, const QModelIndex& Node);
    QModelIndex GetPrevVisibleNode(TZuStringTree* Tree, const QModelIndex& Node);
    bool GetVisibleCellRect(TZuStringTree* Tree, const QModelIndex& Node, QRect& Rect, int Column);
    // The document row of Doc in Tree; invalid when Doc has none.
    QModelIndex FindNodeOfDoc(TZuStringTree* Tree, const TZuDoc* Doc);
    QModelIndex GetNodeAt(TZuStringTree* Tree, const QPoint& Point);
    TZuTreeNodeData GetNodeDataAt(TZuStringTree* Tree, const QPoint& Point);
    static TZuTreeNodeData NodeData(const QModelIndex& Node);

    static void ApplyTreeColors(TZuStringTree* Tree);
    static void SelectNodeSilently(TZuStringTree* Tree, const QModelIndex& Node, bool SuppressEvent);
    void NodeExpanded(TZuStringTree* Tree, const QModelIndex& Node);
    void NodeCollapsed(TZuStringTree* Tree, const QModelIndex& Node);
    static void UpdateDropTarget(TZuStringTree* Tree, const QPoint& Point, bool Invalidate);
    static void ClearDropTarget(TZuStringTree* Tree, bool Invalidate);
};

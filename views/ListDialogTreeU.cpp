/*
 * Prepares dialog list trees and supplies a model that hands in-place edits to a handler.
 */
#include "views/ListDialogTreeU.h"

#include "views/ZuPrjTreeControllerBaseU.h"
#include "views/ZuStringTreeU.h"

#include <QHeaderView>

void PrepareDialogList(TZuStringTree* Tree, bool ShowHeader, int RowHeight)
{
    TZuPrjTreeControllerBase::ApplyTreeColors(Tree);
    Tree->ShowHorzGridLines = true;
    Tree->DefaultNodeHeight = RowHeight;
    Tree->setRootIsDecorated(false);
    Tree->setIndentation(0);
    Tree->setUniformRowHeights(true);
    Tree->header()->setVisible(ShowHeader);
}

bool TZuListModel::setData(const QModelIndex& Index, const QVariant& Value, int Role)
{
    // Only EditRole edits with a handler set are diverted: the cell keeps its old value, the
    // handler receives the row, column and text, and true reports the edit as accepted.
    if (Role != Qt::EditRole || !OnEdited)
        return QStandardItemModel::setData(Index, Value, Role);
    OnEdited(Index.row(), Index.column(), Value.toString());
    return true;
}

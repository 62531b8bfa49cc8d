#pragma once
// What the dialogs that show a list in a tree share: the list set up as the project trees look
// (their colours, full-row selection, horizontal grid lines), and a model whose accepted in-place
// edits go to the dialog instead of into the cell.
#include <QStandardItemModel>

#include <functional>

class TZuStringTree;

void PrepareDialogList(TZuStringTree* Tree, bool ShowHeader, int RowHeight);

class TZuListModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    // An accepted edit of a cell; the handler shows the outcome in the rows itself.
    std::function<void(int Row, int Column, const QString& Text)> OnEdited;

    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;
};

/*
 * Runs one dialog class for two lists, statuses and labels, driven by a TKind whose callbacks
 * count, name and rename the items. The constructor fills a one-column model with each item's icon
 * and name. Editing starts only on a click or on Enter, and each finished edit passes through
 * ItemEdited to the Rename callback. The two subclasses bind those callbacks to the project's
 * status or label list and to the project operator.
 */
#include "views/EditListForms.h"

#include "ui_EditListForm.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "model/ZuListEditsU.h"
#include "model/ZuProjectU.h"
#include "platform/vcl/Ui.h"
#include "views/ListDialogTreeU.h"

#include <QHeaderView>
#include <QKeyEvent>

TfrmEditIdNameList::TfrmEditIdNameList(TKind Kind, QWidget* Parent)
    : QDialog(Parent),
      FKind(std::move(Kind)),
      ui_(std::make_unique<Ui::TfrmEditIdNameList>())
{
    ui_->setupUi(this);
    setObjectName(QString::fromLatin1(FKind.ObjectName));
    setWindowTitle(QString::fromLatin1(FKind.Caption));
    ui_->lblTitle->setText(QString::fromLatin1(FKind.Title));
    model_ = new TZuListModel(0, 1, this);
    model_->OnEdited = [this](int Row, int, const QString& Text) { ItemEdited(Row, Text); };
    ui_->treeList->setModel(model_);
    PrepareDialogList(ui_->treeList, false, 25);
    ui_->treeList->header()->setStretchLastSection(true);  // the one column takes the list's width
    // With no edit triggers, an edit starts only from the click handler below or from Enter in
    // eventFilter.
    ui_->treeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->treeList->installEventFilter(this);
    connect(ui_->treeList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& Index) { ui_->treeList->EditNode(Index.siblingAtColumn(0)); });
    connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    FillRows();
}

TfrmEditIdNameList::~TfrmEditIdNameList() = default;

bool TfrmEditIdNameList::Execute()
{
    vcl::GetUi().execModal(*this);
    return true;
}

void TfrmEditIdNameList::FillRows()
{
    // Old rows are removed first, so a second fill does not list the items twice.
    model_->removeRows(0, model_->rowCount());
    for (int i = 0; i < FKind.Count(); ++i)
        model_->appendRow(new QStandardItem(FKind.Images->Icon(i), FKind.Name(i)));
}

void TfrmEditIdNameList::ItemEdited(int Row, const QString& Text)
{
    // Whitespace-only text and an unchanged name are ignored, e.g. "   " never reaches Rename.
    if (Text.trimmed().isEmpty() || Text == FKind.Name(Row))
        return;
    // Blanks at the ends stay: the name is taken as typed.
    FKind.Rename(Row, Text);
    // The row re-reads the name from the list instead of showing Text, so when Rename did not
    // store it the old name comes back.
    model_->item(Row)->setText(FKind.Name(Row));
}

bool TfrmEditIdNameList::eventFilter(QObject* Watched, QEvent* Event)
{
    // Enter starts an edit only while none is open, so Enter inside the editor still commits it.
    if (Watched == ui_->treeList && Event->type() == QEvent::KeyPress && !ui_->treeList->IsEditing()) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui_->treeList->EditNode(ui_->treeList->FocusedNode());
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

TfrmEditStatusList::TfrmEditStatusList(TZuProject* Project, QWidget* Parent)
    : TfrmEditIdNameList({"frmEditStatusList", "Edit Status List", "Click on a status to edit the name",
                          &dmImages()->lstStatus, [Project] { return Project->StatusList.Count(); },
                          [Project](int i) { return Project->StatusList.GetItem(i)->Name; },
                          [Project](int i, const QString& Name) {
                              // The item's id is looked up by row index when the rename happens;
                              // Project is captured as a raw pointer and has to outlive the
                              // dialog.
                              return RenameStatus(*ZuApp()->ProjectOperator(), Project,
                                                  Project->StatusList.GetItem(i)->Id, Name);
                          }},
                         Parent)
{}

TfrmEditLabelList::TfrmEditLabelList(TZuProject* Project, QWidget* Parent)
    : TfrmEditIdNameList({"frmEditLabelList", "Edit Label List", "Click on a label to edit the name",
                          &dmImages()->lstLabels, [Project] { return Project->LabelList.Count(); },
                          [Project](int i) { return Project->LabelList.GetItem(i)->Name; },
                          [Project](int i, const QString& Name) {
                              // As for statuses: the label's id is read by row index at rename
                              // time, through the same captured project pointer.
                              return RenameLabel(*ZuApp()->ProjectOperator(), Project,
                                                 Project->LabelList.GetItem(i)->Id, Name);
                          }},
                         Parent)
{}

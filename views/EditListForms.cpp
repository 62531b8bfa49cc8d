#include "views/EditListForms.h"

#include "ui_EditListForm.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "model/ZuListEditsU.h"
#include "model/ZuProjectU.h"
#include "platform/vcl/Ui.h"
#include "views/ListDialogTreeU.h"

#include <QKeyEvent>

TfrmEditIdNameList::TfrmEditIdNameList(TZuProject* Project, QWidget* Parent)
    : QDialog(Parent), FProject(Project), ui_(std::make_unique<Ui::TfrmEditIdNameList>())
{
    ui_->setupUi(this);
    model_ = new TZuListModel(0, 1, this);
    model_->OnEdited = [this](int Row, int, const QString& Text) { ItemEdited(Row, Text); };
    ui_->treeList->setModel(model_);
    PrepareDialogList(ui_->treeList, false, 25);
    ui_->treeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->treeList->installEventFilter(this);
    connect(ui_->treeList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& Index) { ui_->treeList->EditNode(Index.siblingAtColumn(0)); });
    connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmEditIdNameList::~TfrmEditIdNameList() = default;

void TfrmEditIdNameList::Setup(const QString& Caption, const QString& Title)
{
    setWindowTitle(Caption);
    ui_->lblTitle->setText(Title);
    FillRows();
}

bool TfrmEditIdNameList::Execute()
{
    vcl::GetUi().execModal(*this);
    return true;
}

void TfrmEditIdNameList::FillRows()
{
    model_->removeRows(0, model_->rowCount());
    for (int i = 0; i < ItemCount(); ++i) {
        auto* item = new QStandardItem(ItemIcon(i), ItemName(i));
        model_->appendRow(item);
    }
}

void TfrmEditIdNameList::ItemEdited(int Row, const QString& Text)
{
    if (Text.trimmed().isEmpty() || Text == ItemName(Row))
        return;
    // Blanks at the ends stay: the name is taken as typed.
    RenameItem(Row, Text);
    model_->item(Row)->setText(ItemName(Row));
}

bool TfrmEditIdNameList::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == ui_->treeList && Event->type() == QEvent::KeyPress && !ui_->treeList->IsEditing()) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui_->treeList->EditNode(ui_->treeList->FocusedNode());
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}

// --- statuses ------------------------------------------------------------------------------------

TfrmEditStatusList::TfrmEditStatusList(TZuProject* Project, QWidget* Parent) : TfrmEditIdNameList(Project, Parent)
{
    setObjectName(QStringLiteral("frmEditStatusList"));
    Setup(QStringLiteral("Edit Status List"), QStringLiteral("Click on a status to edit the name"));
}

int TfrmEditStatusList::ItemCount() const { return FProject->StatusList.Count(); }
QString TfrmEditStatusList::ItemName(int Index) const { return FProject->StatusList.GetItem(Index)->Name; }
QIcon TfrmEditStatusList::ItemIcon(int Index) const { return dmImages()->lstStatus.Icon(Index); }

bool TfrmEditStatusList::RenameItem(int Index, const QString& Name)
{
    return RenameStatus(*ZuApp()->ProjectOperator(), FProject, FProject->StatusList.GetItem(Index)->Id, Name);
}

// --- labels --------------------------------------------------------------------------------------

TfrmEditLabelList::TfrmEditLabelList(TZuProject* Project, QWidget* Parent) : TfrmEditIdNameList(Project, Parent)
{
    setObjectName(QStringLiteral("frmEditLabelList"));
    Setup(QStringLiteral("Edit Label List"), QStringLiteral("Click on a label to edit the name"));
}

int TfrmEditLabelList::ItemCount() const { return FProject->LabelList.Count(); }
QString TfrmEditLabelList::ItemName(int Index) const { return FProject->LabelList.GetItem(Index)->Name; }
QIcon TfrmEditLabelList::ItemIcon(int Index) const { return dmImages()->lstLabels.Icon(Index); }

bool TfrmEditLabelList::RenameItem(int Index, const QString& Name)
{
    return RenameLabel(*ZuApp()->ProjectOperator(), FProject, FProject->LabelList.GetItem(Index)->Id, Name);
}

/*
 * Shows the project's tags in a two-column list, the name with its usage count and a Delete link,
 * above an edit for adding a new tag. Execute reloads the tags from the database and rebuilds the
 * rows; FRows copies the project's tags in row order, so model row i and FRows[i] describe the
 * same tag and each handler indexes FRows by row. Renames go through NameEdited, deletions through
 * DeleteFocused and additions through btnAddClick, each writing through the project operator. The
 * new-tag text decides whether Add is enabled and which row is drawn red.
 */
#include "views/EditTagsForm.h"

#include "ui_EditTagsForm.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuListEditsU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"
#include "views/ListDialogTreeU.h"
#include "views/ZuPrjTreeModelU.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr int kDeleteImage = 32;

}  // namespace

TfrmEditTags* TfrmEditTags::GetInstance()
{
    // Created on the first call only; every later call returns the same form.
    static TfrmEditTags* const form = new TfrmEditTags;  // kept for the life of the process
    return form;
}

TfrmEditTags::TfrmEditTags() : ui_(std::make_unique<Ui::TfrmEditTags>())
{
    ui_->setupUi(this);
    model_ = new TZuListModel(0, 2, this);
    model_->OnEdited = [this](int Row, int, const QString& Text) { NameEdited(Row, Text); };
    ui_->treeList->setModel(model_);
    PrepareDialogList(ui_->treeList, false, 20);
    ui_->treeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->treeList->header()->resizeSection(colName, 250);
    ui_->treeList->header()->resizeSection(colDelete, 100);
    ui_->treeList->installEventFilter(this);
    // Keys are watched on the tree itself and mouse moves on its viewport, where the cursor over
    // the Delete column is set.
    ui_->treeList->viewport()->installEventFilter(this);
    connect(ui_->treeList, &QAbstractItemView::clicked, this, [this](const QModelIndex& Index) {
        // DeleteFocused works on the tree's focused row; a click in any other column starts
        // editing that row's name.
        if (Index.column() == colDelete)
            DeleteFocused();
        else
            ui_->treeList->EditNode(Index.siblingAtColumn(colName));
    });
    ui_->edtNewTag->installEventFilter(this);
    connect(ui_->edtNewTag, &QLineEdit::textChanged, this, [this] { edtNewTagChange(); });
    connect(ui_->btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    ui_->edtNewTag->setFocus();
}

TfrmEditTags::~TfrmEditTags() = default;

bool TfrmEditTags::Execute(TZuProject* Project)
{
    FProject = Project;
    // The tags are reloaded from the database before the rows are built, so names and usage counts
    // are current.
    FProject->Db->LoadTagList(FProject->Tags);
    RebuildRows();
    // Text left in the new-tag edit from an earlier showing is checked again against this
    // project's tags.
    edtNewTagChange();
    ui_->edtNewTag->setFocus();
    return vcl::GetUi().execModal(*this) == vcl::mrOk;
}

void TfrmEditTags::RebuildRows()
{
    FRows = FProject->Tags;
    model_->removeRows(0, model_->rowCount());
    QFont bold = font();
    bold.setBold(true);
    for (const TZuTag& tag : FRows) {
        auto* name = new QStandardItem(tag.TagName);
        // The usage count is shown beside the name, e.g. a count of 3 as "(3)".
        name->setData(QStringLiteral("(%1)").arg(tag.UsageCount), StaticTextRole);
        name->setData(palette().color(QPalette::Disabled, QPalette::WindowText),
                      StaticColorRole);  // grey, also on a red name
        auto* remove = new QStandardItem(dmImages()->lstCommon.Icon(kDeleteImage),
                                         GetLangStr(QStringLiteral("Delete")));
        remove->setEditable(false);
        model_->appendRow({name, remove});
    }
    UpdateRowColors();
}

// The tag the new-tag edit would duplicate is drawn red.
void TfrmEditTags::UpdateRowColors()
{
    const QString typed = ui_->edtNewTag->text().trimmed();
    for (int row = 0; row < model_->rowCount(); ++row) {
        // The typed text is trimmed and compared without case, so " draft " marks a tag named
        // "Draft".
        const bool same = !typed.isEmpty() && FRows.at(row).TagName.compare(typed, Qt::CaseInsensitive) == 0;
        model_->item(row, colName)->setData(same ? QVariant(QColor(Qt::red)) : QVariant(), Qt::ForegroundRole);
    }
}

void TfrmEditTags::NameEdited(int Row, const QString& Text)
{
    const QString name = Text.trimmed();
    // The comparison with the old name is case-sensitive, so changing only the case is stored as a
    // rename.
    if (name.isEmpty() || name == FRows.at(Row).TagName)
        return;
    // Another tag of the same name is allowed: tags are told apart by their ids.
    if (RenameTag(*ZuApp()->ProjectOperator(), FProject, FRows.at(Row).TagId, name)) {
        // FRows and the cell change only when RenameTag reports success.
        FRows[Row].TagName = name;
        model_->item(Row, colName)->setText(name);
    }
    UpdateRowColors();
}

void TfrmEditTags::DeleteFocused()
{
    const QModelIndex focused = ui_->treeList->FocusedNode();
    if (!focused.isValid())
        return;
    const TZuTag tag = FRows.at(focused.row());
    if (!KzHelper.Confirm(GetLangStrFmt(QStringLiteral("sConfirmDelTag"), {tag.TagName, tag.UsageCount})))
        return;
    DeleteTag(*ZuApp()->ProjectOperator(), FProject, tag.TagId);
    // After a deletion every row is rebuilt from the project's tags instead of one row being
    // removed.
    RebuildRows();
}

void TfrmEditTags::edtNewTagChange()
{
    const QString typed = ui_->edtNewTag->text().trimmed();
    ui_->btnAdd->setEnabled(!typed.isEmpty() && FProject && !FProject->TagExists(typed));
    UpdateRowColors();
}

void TfrmEditTags::btnAddClick()
{
    const QString typed = ui_->edtNewTag->text().trimmed();
    // The checks of edtNewTagChange are repeated because Enter in the edit calls this directly,
    // even while Add is disabled.
    if (typed.isEmpty() || !FProject || FProject->TagExists(typed))
        return;
    ZuApp()->ProjectOperator()->AddTag(FProject, typed);
    RebuildRows();
    // Clearing fires textChanged, so Add is disabled again and the red row goes back to its normal
    // colour.
    ui_->edtNewTag->clear();
}

bool TfrmEditTags::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && Watched == ui_->edtNewTag) {
            btnAddClick();
            return true;
        }
        if (enter && Watched == ui_->treeList && !ui_->treeList->IsEditing()) {
            ui_->treeList->EditNode(ui_->treeList->FocusedNode());
            return true;
        }
    }
    // The pointing-hand cursor marks the Delete column; everywhere else on the viewport the arrow
    // is restored.
    if (Watched == ui_->treeList->viewport() && Event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent*>(Event)->position().toPoint();
        const bool overDelete = ui_->treeList->indexAt(pos).column() == colDelete;
        ui_->treeList->viewport()->setCursor(overDelete ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return QDialog::eventFilter(Watched, Event);
}

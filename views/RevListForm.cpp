/*
 * A modal dialog listing a project's revisions with number, name, time, remarks and a clickable
 * "Revert" cell in each row. One instance is kept for the whole process, so ShowRevisions clears
 * the search and refills the rows on each call. Typing in the search box posts a filter message to
 * the dialog itself; the filter hides rows whose name, time and remarks all lack the text.
 * Clicking a Revert cell confirms with the user, hands the project to the application's revert and
 * closes the dialog with reject.
 */
#include "views/RevListForm.h"

#include "ui_RevListForm.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "model/ZuZipBakMgrU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"
#include "views/ConfirmRestorePrjForm.h"
#include "views/ListDialogTreeU.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Posted rather than sent, so the filter runs from the event loop and not inside the textChanged
// signal.
constexpr unsigned WM_FILTER = vcl::WM_USER + 1;
constexpr int kRevertImage = 46;
constexpr int kClearImage = 27;
// The revision number is kept as an int under this role, so the revert does not parse the cell's
// text.
constexpr int kRevNoRole = Qt::UserRole + 10;

struct TColumnSpec {
    const char* Header;
    int Width;
};
constexpr TColumnSpec kColumns[] = {
    {"Rev.", 60}, {"Rev. Name", 150}, {"Rev. Time", 150}, {"Remarks", 380}, {"Revert", 100}};

QStandardItem* TextItem(const QString& Text)
{
    auto* item = new QStandardItem(Text);
    item->setEditable(false);
    return item;
}

}  // namespace

TfrmRevList::TfrmRevList(QWidget* Parent) : QDialog(Parent), ui_(std::make_unique<Ui::TfrmRevList>())
{
    ui_->setupUi(this);
    // One model column for each entry in the column table, in the order of the column enum.
    model_ = new TZuListModel(0, int(std::size(kColumns)), this);
    for (int c = 0; c < model_->columnCount(); ++c)
        model_->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(kColumns[c].Header));
    model_->setHeaderData(colRevNo, Qt::Horizontal, int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    ui_->treeList->setModel(model_);
    // Shared list setup; the 20 and true are that helper's own arguments.
    PrepareDialogList(ui_->treeList, true, 20);
    ui_->treeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < model_->columnCount(); ++c)
        ui_->treeList->header()->resizeSection(c, kColumns[c].Width);
    // Mouse moves over the list reach eventFilter, which sets a hand cursor over the Revert
    // column.
    ui_->treeList->viewport()->installEventFilter(this);
    // A click on a Revert cell reverts the focused row; clicks in other columns do nothing.
    connect(ui_->treeList, &QAbstractItemView::clicked, this, [this](const QModelIndex& Index) {
        if (Index.column() == colRevert)
            RevertFocused();
    });

    // Clear button inside the search box, shown only while the search holds non-blank text.
    btnClearSearch = ui_->edtSearch->addAction(QIcon(dmImages()->GetCommonBitmap(kClearImage, 0)),
                                               QLineEdit::TrailingPosition);
    btnClearSearch->setObjectName(QStringLiteral("btnClearSearch"));
    btnClearSearch->setVisible(false);
    connect(btnClearSearch, &QAction::triggered, ui_->edtSearch, &QLineEdit::clear);
    connect(ui_->edtSearch, &QLineEdit::textChanged, this, [this] { edtSearchChange(); });
    // Lets eventFilter take Escape while the box holds text.
    ui_->edtSearch->installEventFilter(this);
    connect(ui_->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    ui_->edtSearch->setFocus();
}

TfrmRevList::~TfrmRevList() = default;

bool TfrmRevList::ShowRevisions(TZuProject* Project, const TZuRevList& List)
{
    FProject = Project;
    ui_->edtSearch->clear();
    FillRows(List);
    ApplyFilter();
    ui_->edtSearch->setFocus();
    // True only when accepted through the Close button; a revert ends the dialog with reject, so
    // it returns false then.
    return vcl::GetUi().execModal(*this) == vcl::mrOk;
}

void TfrmRevList::FillRows(const TZuRevList& List)
{
    model_->removeRows(0, model_->rowCount());
    QFont bold = font();
    bold.setBold(true);
    // Walks the list from its last item to its first, so the last item heads the rows.
    for (int i = List.Count() - 1; i >= 0; --i) {
        const TZuRev& rev = List.GetItem(i);
        QStandardItem* number = TextItem(QString::number(rev.RevNo));
        number->setData(rev.RevNo, kRevNoRole);
        number->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QStandardItem* revert = TextItem(GetLangStr(QStringLiteral("Revert")));
        revert->setFont(bold);
        revert->setIcon(dmImages()->lstCommon.Icon(kRevertImage));
        model_->appendRow({number, TextItem(rev.RevName), TextItem(KzHelper.FriendlyDateTime(rev.BackupTime)),
                           TextItem(rev.Remarks), revert});
    }
}

void TfrmRevList::edtSearchChange()
{
    btnClearSearch->setVisible(!ui_->edtSearch->text().trimmed().isEmpty());
    vcl::PostMessage(this, WM_FILTER);
}

// Every vcl message is consumed here and only the filter message acts; other events go to QDialog.
bool TfrmRevList::event(QEvent* Event)
{
    if (vcl::TMessage* message = vcl::AsMessage(Event)) {
        if (message->Msg == WM_FILTER)
            ApplyFilter();
        return true;
    }
    return QDialog::event(Event);
}

// A row stays visible when the trimmed search is empty or found, case-insensitively, in its name,
// remarks or time text; "beta" matches the remark "Beta test". All rows are hidden or shown inside
// one update.
void TfrmRevList::ApplyFilter()
{
    const QString text = ui_->edtSearch->text().trimmed();
    ui_->treeList->BeginUpdate();
    for (int row = 0; row < model_->rowCount(); ++row) {
        bool match = text.isEmpty();
        for (int c : {colRevName, colRemarks, colRevTime})
            match = match || model_->item(row, c)->text().contains(text, Qt::CaseInsensitive);
        ui_->treeList->setRowHidden(row, QModelIndex(), !match);
    }
    ui_->treeList->EndUpdate();
}

void TfrmRevList::RevertFocused()
{
    const QModelIndex focused = ui_->treeList->FocusedNode();
    if (!focused.isValid() || !FProject)
        return;
    // The number is read from the focused row's number cell, whichever column holds the focus.
    const int revNo = focused.siblingAtColumn(colRevNo).data(kRevNoRole).toInt();
    // The confirmation dialog is given this flag starting as true, and the revert receives it
    // afterwards.
    bool makeBackupFirst = true;
    if (!ConfirmRestoreProject(revNo, makeBackupFirst))
        return;
    TZuProject* project = FProject;
    FProject = nullptr;  // the revert closes the project and opens it again
    ZuApp()->RevertProject(project, revNo, makeBackupFirst);
    reject();
}

// Escape in a search box with text clears the text and is consumed; an empty box lets Escape
// through.
bool TfrmRevList::eventFilter(QObject* Watched, QEvent* Event)
{
    // With the search box empty, Escape goes on to the dialog, which closes.
    if (Watched == ui_->edtSearch && Event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Event)->key() == Qt::Key_Escape && !ui_->edtSearch->text().isEmpty()) {
        ui_->edtSearch->clear();
        return true;
    }
    if (Watched == ui_->treeList->viewport() && Event->type() == QEvent::MouseMove)
        UpdateCursor(static_cast<QMouseEvent*>(Event)->position().toPoint());
    return QDialog::eventFilter(Watched, Event);
}

// Swallowing Escape here keeps the dialog open while a trimmed search remains.
void TfrmRevList::keyPressEvent(QKeyEvent* Event)
{
    // Escape closes only while no search is typed; with one, Escape in the search box clears it.
    if (Event->key() == Qt::Key_Escape && !ui_->edtSearch->text().trimmed().isEmpty()) {
        Event->accept();
        return;
    }
    QDialog::keyPressEvent(Event);
}

void TfrmRevList::UpdateCursor(const QPoint& Pos)
{
    const bool overLink = ui_->treeList->indexAt(Pos).column() == colRevert;
    ui_->treeList->viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Created on first call with no parent and never deleted, so every caller gets the same dialog.
TfrmRevList* GetRevListForm()
{
    static TfrmRevList* form = new TfrmRevList();  // kept for the life of the process
    return form;
}

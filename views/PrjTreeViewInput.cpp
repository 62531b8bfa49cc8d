// The project tree view: keys, mouse, type-to-edit, selecting a document and the deferred messages.
#include "views/PrjTreeViewForm.h"

#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Messages.h"
#include "views/ZuStringTreeEditors.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

// Each filtered event goes through TreeInput, run under Guarded with the name "treePrj.OnInput";
// events TreeInput does not take go on to the base filter.
bool TfrmPrjTreeView::eventFilter(QObject* Watched, QEvent* Event)
{
    bool handled = false;
    Guarded("treePrj.OnInput", [&] { handled = TreeInput(Watched, Event); });
    return handled || QWidget::eventFilter(Watched, Event);
}

// Takes events of the tree, its viewport and the header menu; true means the event is consumed.
bool TfrmPrjTreeView::TreeInput(QObject* Watched, QEvent* Event)
{
    if (Watched == treePrj && Event->type() == QEvent::KeyPress)
        return TreeKeyDown(static_cast<QKeyEvent*>(Event));
    // The tree's own keys go before the word processor's window keys of the same name (Ctrl+F is
    // the search box here, not the document's Find).
    if (Watched == treePrj && Event->type() == QEvent::ShortcutOverride &&
        IsTreeOwnKey(*static_cast<QKeyEvent*>(Event))) {
        // Accepting the override makes Qt deliver the key to the tree as a KeyPress, which
        // TreeKeyDown then handles.
        Event->accept();
        return true;
    }
    // The platform turns the menu key into a context-menu request of the focused widget.
    if (Watched == treePrj && Event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(Event)->reason() == QContextMenuEvent::Keyboard) {
        PopupMenuAtFocusedRow();
        return true;
    }
    if (Watched == pmHeader && Event->type() == QEvent::MouseButtonRelease)
        return HeaderMenuMouseUp(static_cast<QMouseEvent*>(Event));
    // An input method composing text starts an edit without a character and goes on in the editor.
    if (Watched == treePrj && Event->type() == QEvent::InputMethod && !treePrj->IsEditing()) {
        // An empty string opens the editor without typing into it; the composing event is then
        // forwarded to the open editor.
        StartTitleEdit(QString());
        if (TZuStringTreeEditLink* link = treePrj->EditLink(); link && link->Edit)
            QApplication::sendEvent(link->Edit, Event);
        return true;
    }
    // The event's type first: the tree is asked for its viewport only for mouse events, never for the
    // events its own teardown sends.
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
        if (Watched == treePrj->viewport()) {
            // The press is noted before it is handled, so a later move can begin dragging the
            // document out.
            NoteDragStart(static_cast<QMouseEvent*>(Event));
            return TreeMouseDown(static_cast<QMouseEvent*>(Event));
        }
        break;
    case QEvent::MouseButtonRelease:
        if (Watched == treePrj->viewport())
            return TreeMouseUp(static_cast<QMouseEvent*>(Event));
        break;
    case QEvent::MouseButtonDblClick:
        if (Watched == treePrj->viewport()) {
            // An edit still pending from the first click of the pair is cancelled before the
            // double click is handled.
            treePrj->CancelPendingEdit();
            return TreeDoubleClick(static_cast<QMouseEvent*>(Event));
        }
        break;
    case QEvent::MouseMove:
        if (Watched == treePrj->viewport()) {
            // A move that drags the document out is consumed and leaves the hot row alone.
            if (DragDocOut(static_cast<QMouseEvent*>(Event)))
                return true;
            TreeMouseMove(static_cast<QMouseEvent*>(Event)->position().toPoint());
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        if (Watched == treePrj->viewport())
            return TreeDragInput(Event);
        break;
    default:
        break;
    }
    if (Watched == treePrj && (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut))
        CancelDocHint();
    return false;
}

// --- keys ----------------------------------------------------------------------------------------

bool TfrmPrjTreeView::IsTreeOwnKey(const QKeyEvent& Event)
{
    const int key = Event.key();
    // The keypad flag is dropped so keys on the number pad match their main-keyboard twins.
    const Qt::KeyboardModifiers mods = Event.modifiers() & ~Qt::KeypadModifier;
    // The same four combinations TreeKeyDown handles itself, which must win over window shortcuts.
    return (key == Qt::Key_F && mods == Qt::ControlModifier) || (key == Qt::Key_F3 && mods == Qt::NoModifier) ||
           (key == Qt::Key_F2 && mods == Qt::NoModifier) || (key == Qt::Key_Escape && mods == Qt::NoModifier);
}

bool TfrmPrjTreeView::TreeKeyDown(QKeyEvent* Event)
{
    const int key = Event->key();
    const Qt::KeyboardModifiers mods = Event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Shift+Enter hands the focus to the editor's active tab.
    if (enter && mods == Qt::ShiftModifier) {
        if (IZuTabStrip* tabs = ZuApp()->ActiveTabsForm())
            tabs->FocusActiveTab();
        return true;
    }
    // Esc, Ctrl+F and F3 go to the project manager's search box; they are consumed even when no
    // such form is active.
    if ((key == Qt::Key_Escape && mods == Qt::NoModifier) || (key == Qt::Key_F && mods == Qt::ControlModifier) ||
        (key == Qt::Key_F3 && mods == Qt::NoModifier)) {
        if (IPrjMgrForm* form = ZuApp()->ActivePrjMgrForm())
            form->FocusSearchBox();
        return true;
    }
    // When MoveFocusedColumn declines, the key falls through and, not being a character, reaches
    // the tree's own folding and unfolding.
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && mods == Qt::NoModifier &&
        MoveFocusedColumn(key == Qt::Key_Right))
        return true;
    // Enter and Space edit the cell when both its column and the model allow it, else open the
    // cell's menu; a cell without a menu does nothing, since PopupMenuAtCell ignores null.
    if (enter || key == Qt::Key_Space) {
        const QModelIndex focused = treePrj->currentIndex();
        if (!focused.isValid())
            return true;
        if (IsColumnEditable(focused.column()) && (focused.flags() & Qt::ItemIsEditable))
            treePrj->EditNode(focused);
        else
            PopupMenuAtCell(focused.siblingAtColumn(0), focused.column(), GetCellPopupMenu(focused, focused.column()));
        return true;
    }
    // Both the menu key and Shift+F10 open the document menu of the focused row.
    if ((key == Qt::Key_Menu && mods == Qt::NoModifier) || (key == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        PopupMenuAtFocusedRow();
        return true;
    }
    // F2 opens the focused cell's menu rather than starting an edit.
    if (key == Qt::Key_F2 && mods == Qt::NoModifier) {
        const QModelIndex focused = treePrj->currentIndex();
        if (QMenu* menu = focused.isValid() ? GetCellPopupMenu(focused, focused.column()) : nullptr)
            PopupMenuAtCell(focused.siblingAtColumn(0), focused.column(), menu);
        return true;
    }
    // Any other key may start a title edit with the typed character.
    return HandleTypedChar(key, mods, Event->text());
}

// Left and Right walk the focused row's cells (label, status, menu) once the row has nothing to unfold
// or fold, so Enter, Space and F2 reach each cell's menu from the keyboard.
bool TfrmPrjTreeView::MoveFocusedColumn(bool Right)
{
    const QModelIndex focused = treePrj->currentIndex();
    if (!focused.isValid())
        return false;
    QHeaderView* header = treePrj->header();
    const int visual = header->visualIndex(focused.column());
    // Right in the first visual column of a collapsed row with children is left to the tree, which
    // unfolds it.
    if (Right && visual == 0 && treePrj->model()->hasChildren(focused.siblingAtColumn(0)) &&
        !treePrj->isExpanded(focused.siblingAtColumn(0)))
        return false;
    // Walks the header in visual order, skipping hidden sections; past either end it returns
    // false, e.g. Right in the last shown column.
    for (int v = visual + (Right ? 1 : -1); v >= 0 && v < header->count(); v += Right ? 1 : -1) {
        const int column = header->logicalIndex(v);
        if (header->isSectionHidden(column))
            continue;
        // NoUpdate moves only the current cell; the selection stays as it is.
        treePrj->selectionModel()->setCurrentIndex(focused.siblingAtColumn(column), QItemSelectionModel::NoUpdate);
        treePrj->scrollTo(treePrj->currentIndex());
        return true;
    }
    return false;
}

bool TfrmPrjTreeView::HandleTypedChar(int Key, Qt::KeyboardModifiers Shift, const QString& Text)
{
    // Ctrl and Alt combinations are left to shortcuts, and nothing starts while an edit is already
    // open.
    if ((Shift != Qt::NoModifier && Shift != Qt::ShiftModifier) || treePrj->IsEditing())
        return false;
    QString ch;
    if (Key >= Qt::Key_A && Key <= Qt::Key_Z) {
        // Upper case with Shift or Caps Lock (which the typed text shows), else lower case.
        const bool upper = Shift == Qt::ShiftModifier || (!Text.isEmpty() && Text.at(0).isUpper());
        // Qt's codes for A to Z equal the upper-case characters, so Key itself is the capital;
        // Key_C with no Shift gives 'c'.
        ch = QString(QChar(upper ? Key : Key - Qt::Key_A + 'a'));
    } else if (!Text.isEmpty() && Text.at(0).isPrint() && !Text.at(0).isSpace()) {
        ch = Text;  // digits, keypad keys and punctuation as the keyboard types them
    } else {
        // Keys with no printable text go back to the tree.
        return false;
    }
    StartTitleEdit(ch);
    return true;
}

void TfrmPrjTreeView::StartTitleEdit(const QString& Ch)
{
    const QModelIndex focused = treePrj->currentIndex();
    // Only document rows in an editable column start an edit.
    if (!model_->NodeData(focused).IsDoc() || !IsColumnEditable(focused.column()))
        return;
    if (!treePrj->EditNode(focused) || Ch.isEmpty())
        return;
    // The typed character replaces the selected old title.
    if (TZuStringTreeEditLink* link = treePrj->EditLink(); link && link->Edit) {
        // A key press with code 0 carrying only the text, so the editor inserts it as typed.
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, Ch);
        QApplication::sendEvent(link->Edit, &typed);
    }
}

// --- mouse ---------------------------------------------------------------------------------------

bool TfrmPrjTreeView::TreeMouseDown(QMouseEvent* Event)
{
    const QPoint pos = Event->position().toPoint();
    // Kept for TreeColumnClick, which acts only after a left press.
    FLastMouseButton = Event->button();
    SetContextNode(QModelIndex());
    // Any press first clears the context node and cancels the hint.
    CancelDocHint();
    const QModelIndex hit = treePrj->indexAt(pos);
    if (!hit.isValid())
        return false;
    const QModelIndex node = hit.siblingAtColumn(0);
    const bool focused = node == treePrj->FocusedNode();
    const TZuTreeNodeData data = model_->NodeData(node);
    if (Event->button() == Qt::RightButton) {
        // A right click on an unfocused row makes it the context node, so its menu acts on that
        // row without moving the focus; the focused row is left without one.
        if (!focused)
            SetContextNode(node);
        if (QMenu* menu = ChoosePopupMenuAt(pos.x(), pos.y()))
            menu->popup(treePrj->viewport()->mapToGlobal(pos));
        return true;
    }
    if (Event->button() != Qt::LeftButton)
        return false;
    // Only the press is taken here; the document opens in TreeMouseUp when the button is released
    // with Ctrl still held.
    if ((Event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        SetContextNode(node);
        ctrlClickNode_ = node;
        return true;  // Ctrl+click opens the document in a tab without selecting it
    }
    // A left click in a document's menu column opens the document menu below that cell.
    if (data.IsDoc() && hit.column() == FMenuColumn) {
        if (!focused)
            SetContextNode(node);
        PopupMenuAtCell(node, hit.column(), pmTree);
        return true;
    }
    // Other left clicks go on to the tree for its usual selection.
    return false;
}

bool TfrmPrjTreeView::TreeMouseUp(QMouseEvent* Event)
{
    // Only a Ctrl+press earlier leaves a node here, and it is cleared on the next release, so it
    // can open at most once.
    if (!ctrlClickNode_.isValid())
        return false;
    const QModelIndex node = ctrlClickNode_;
    ctrlClickNode_ = QModelIndex();
    // If Ctrl was let go before the button, nothing opens and the release goes on to the tree.
    if (Event->button() == Qt::LeftButton && (Event->modifiers() & Qt::ControlModifier)) {
        SetContextNode(node);
        actOpenInNewTab->trigger();
        return true;
    }
    return false;
}

bool TfrmPrjTreeView::TreeDoubleClick(QMouseEvent* Event)
{
    const QModelIndex node = treePrj->indexAt(Event->position().toPoint()).siblingAtColumn(0);
    // A double click on any row other than the focused one is left to the tree.
    if (!node.isValid() || node != treePrj->FocusedNode())
        return false;
    const TZuTreeNodeData data = model_->NodeData(node);
    // A folder folds or unfolds; any other row carrying a document, search hits included, opens it
    // in a new tab.
    if (data.IsDoc() && data.Doc->IsFolder())
        treePrj->setExpanded(node, !treePrj->isExpanded(node));
    else if (data.Doc)
        actOpenInNewTab->trigger();
    return true;
}

void TfrmPrjTreeView::TreeColumnClick(const QModelIndex& Index)
{
    // The button comes from the latest press seen by TreeMouseDown.
    if (FLastMouseButton != Qt::LeftButton)
        return;
    const QModelIndex focused = treePrj->FocusedNode();
    const TZuTreeNodeData data = model_->NodeData(focused);
    // A click on the row that has the focus already brings its document back when the editor was
    // given another meanwhile (no focus change follows such a click).
    if (data.IsDoc() && FProject && data.Doc != FProject->CurrentDoc &&
        Index.siblingAtColumn(0) == focused.siblingAtColumn(0))
        vcl::PostMessage(this, WM_SELECT_DOC, data.Doc->GetDocId());
    // In project manager mode a click on the title column shows the folder in the outline and
    // opens no menu.
    if (FMode == ssPrjMgrTree && Index.column() == FTitleColumn && data.Doc) {
        if (IZuTabStrip* tabs = ZuApp()->ActiveTabsForm())
            tabs->ShowFolderInOutline(data.Doc);
        return;
    }
    // Otherwise the clicked column's menu opens on the focused row, if that cell has one.
    if (focused.isValid())
        if (QMenu* menu = GetCellPopupMenu(focused, Index.column()))
            PopupMenuAtCell(focused, Index.column(), menu);
}

QMenu* TfrmPrjTreeView::ChoosePopupMenuAt(int X, int Y)
{
    // No menu on an empty tree or on a search hit; a non-folder document gets the status or labels
    // menu in those columns, and anything else, empty space included, gets the tree menu.
    if (model_->rowCount() == 0)
        return nullptr;
    const QModelIndex hit = treePrj->indexAt(QPoint(X, Y));
    const TZuTreeNodeData data = model_->NodeData(hit);
    if (data.Kind == nkSearchHit)
        return nullptr;
    if (data.IsDoc() && !data.Doc->IsFolderKind()) {
        if (hit.column() == FStatusColumn)
            return pmStatus;
        if (hit.column() == FLabelColumn)
            return pmLabels;
    }
    return pmTree;
}

QMenu* TfrmPrjTreeView::GetCellPopupMenu(const QModelIndex& Node, int Column)
{
    const TZuTreeNodeData data = model_->NodeData(Node);
    // Unlike ChoosePopupMenuAt, non-document rows get no menu, folders get only the menu column's,
    // and the title column gets none.
    if (!data.IsDoc())
        return nullptr;
    if (Column == FMenuColumn)
        return pmTree;
    if (data.Doc->IsFolderKind())
        return nullptr;
    if (Column == FStatusColumn)
        return pmStatus;
    if (Column == FLabelColumn)
        return pmLabels;
    return nullptr;
}

// The keyboard's way to the menu a right click opens: the document menu of the focused row.
void TfrmPrjTreeView::PopupMenuAtFocusedRow()
{
    const QModelIndex focused = treePrj->FocusedNode();
    // No second menu opens while one is already open.
    if (FPopupOpen || !model_->NodeData(focused).IsDoc())
        return;
    PopupMenuAtCell(focused, FTitleColumn, pmTree);
}

void TfrmPrjTreeView::PopupMenuAtCell(const QModelIndex& Node, int Column, QMenu* Menu)
{
    if (!Menu || !Node.isValid())
        return;
    const QRect cell = treePrj->CellRect(Node, Column);
    // In the last visible column the menu is anchored at the cell's right edge, else at its left,
    // in both cases 2 pixels below the cell.
    const int x = Column == treePrj->LastVisibleColumn() ? cell.right() : cell.left();
    Menu->popup(treePrj->viewport()->mapToGlobal(QPoint(x, cell.bottom() + 2)));
}

// --- selecting a document ------------------------------------------------------------------------

void TfrmPrjTreeView::TreeFocusChanged(const QModelIndex& Current)
{
    CancelDocHint();
    const TZuTreeNodeData data = model_->NodeData(Current);
    // Posted: the tree finishes its own focus change before documents are saved and loaded.
    if (data.IsDoc() && FProject && data.Doc != FProject->CurrentDoc)
        vcl::PostMessage(this, WM_SELECT_DOC, data.Doc->GetDocId());
    else if (data.IsHit() && FProject)
        vcl::PostMessage(this, WM_SHOW_HIT, data.Doc->GetDocId(), data.HitIndex);
}

void TfrmPrjTreeView::SelectDocMessage(int32_t DocId)
{
    // The document is looked up again by its id when the message arrives, so one deleted in
    // between is not found and is not selected.
    TZuDoc* doc = FProject && DocId >= 0 ? FProject->Root->FindById(DocId, true) : nullptr;
    // A document whose title with extension is empty is not made current.
    if (doc && !doc->GetTitleWithExt().isEmpty())
        ZuApp()->ProjectOperator()->SetCurrentDoc(this, FProject, doc, FMode, false, true);
    // The focus then goes back to the tree through another posted message, or to the editor's
    // active tab when FAlwaysFocusDoc is set.
    if (!FAlwaysFocusDoc)
        vcl::PostMessage(this, WM_REFOCUS);
    else if (IZuTabStrip* tabs = ZuApp()->ActiveTabsForm())
        tabs->FocusActiveTab();
}

void TfrmPrjTreeView::RefocusMessage()
{
    // The pane is shown first so the tree can be visible to take the focus.
    if (IZuAddInHost* host = ZuApp()->AddInHost())
        host->ShowPrjMgrPane();
    if (treePrj->isVisible())
        treePrj->setFocus();
    if (QWidget* form = window())
        form->raise();
}

void TfrmPrjTreeView::SelectNodeDoc(const QModelIndex& Node)
{
    const TZuTreeNodeData data = model_->NodeData(Node);
    // The focused row and non-document rows are skipped; the sender passed is null here, where
    // SelectDocMessage passes the view.
    if (Node.siblingAtColumn(0) != treePrj->FocusedNode() && data.IsDoc())
        ZuApp()->ProjectOperator()->SetCurrentDoc(nullptr, FProject, data.Doc, FMode, false, true);
}

void TfrmPrjTreeView::SelectNextVisible()
{
    // At the first or last row the neighbouring index comes back invalid, so SelectNodeDoc does
    // nothing.
    SelectNodeDoc(FController->GetNextVisibleNode(treePrj, treePrj->FocusedNode()));
}

void TfrmPrjTreeView::SelectPrevVisible()
{
    SelectNodeDoc(FController->GetPrevVisibleNode(treePrj, treePrj->FocusedNode()));
}

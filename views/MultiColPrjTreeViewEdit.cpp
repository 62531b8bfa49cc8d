// The multi-column outline: editing in place, the add row, output and break, keys and mouse.
#include "views/MultiColPrjTreeViewForm.h"

#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "platform/vcl/Messages.h"
#include "views/TabsForm.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace {

// The application's project operator, which carries out every change below.
TZuProjectOperator& Operator() { return *ZuApp()->ProjectOperator(); }

// A whole number, or nothing.
std::optional<int> WholeNumber(const QString& Text)
{
    // Surrounding blanks are ignored: " 12 " gives 12 and "-5" gives -5, while "" and "12a" give
    // nothing.
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool IsPartOf(TZuProject* Project, const TZuDoc* Doc)
{
    TZuDocList all;
    // Searches the descendants that GetDescendants lists for the root one by one, so the cost
    // grows with the project.
    Project->Root->GetDescendants(all, true, 0);
    return std::find(all.begin(), all.end(), Doc) != all.end();
}

}  // namespace

// --- editing -------------------------------------------------------------------------------------

bool TfrmMultiColPrjTreeView::IsCellEditable(const TZuTreeNodeData& Node, int Column)
{
    // Add-row cells are editable by column alone, since there is no document to ask.
    if (Node.Kind == nkAddNewRow)
        return IsColumnEditable(Column);
    return TfrmPrjTreeView::IsCellEditable(Node, Column);
}

bool TfrmMultiColPrjTreeView::CellTextEdited(const TZuTreeNodeData& Node, int Column, const QString& Text)
{
    if (!Project())
        return false;
    if (Node.Kind == nkAddNewRow)
        return NewTextOnAddRow(Column, Text);
    if (!Node.IsDoc())
        return false;
    // Titles keep the base class's handling; the other columns are changed here under Guarded.
    if (Column == colTitle)
        return TfrmPrjTreeView::CellTextEdited(Node, Column, Text);
    bool changed = false;
    Guarded("treePrj.OnNewText", [&] { changed = DocTextEdited(Node.Doc, Column, Text); });
    // Row heights are recomputed only after a change, since synopsis and notes can span several
    // lines.
    if (changed)
        treePrj->InvalidateRowHeights();
    return changed;
}

bool TfrmMultiColPrjTreeView::DocTextEdited(TZuDoc* Doc, int Column, const QString& Text)
{
    switch (Column) {
    case colSynopsis:
        // The operator's result decides whether a synopsis edit counts as a change; a notes edit
        // always counts.
        return Operator().SetDocSynopsis(this, Project(), Doc, Text);
    case colNotes:
        Operator().SetDocNotes(Project(), Doc, Text);
        return true;
    case colWordsTarget:
    case colCharsTarget: {
        const std::optional<int> value = WholeNumber(Text);
        const bool words = Column == colWordsTarget;
        // A non-number or the current value changes nothing: with a target of 1000, " 1000 "
        // returns false.
        if (!value || *value == (words ? Doc->GetTargetWordCount() : Doc->GetTargetCharCount()))
            return false;
        if (words)
            Operator().SetTargetWordCount(Project(), Doc, *value);
        else
            Operator().SetTargetCharCount(Project(), Doc, *value);
        return true;
    }
    default:
        return false;
    }
}

bool TfrmMultiColPrjTreeView::NewTextOnAddRow(int Column, const QString& Text)
{
    // Nothing is created when the root takes no children.
    if (!RootTakesChildren())
        return false;
    // Any earlier pending document is dropped before a new one is made.
    SetPendingNewDoc(nullptr);
    TZuDoc* root = RootDoc();
    // A new document goes after the root's last visible child.
    const auto newDoc = [&] { return Operator().NewDoc(Project(), root, root->GetLastVisibleChild(), false); };
    TZuDoc* doc = nullptr;
    if (Column == colTitle || Column == colSynopsis || Column == colNotes) {
        // Blanks name nothing: no document without a title, synopsis or notes of its own.
        if (Text.trimmed().isEmpty())
            return false;
        doc = newDoc();
        // The title is trimmed; synopsis and notes keep the text as typed.
        if (Column == colTitle)
            doc->Title = Text.trimmed();
        else if (Column == colSynopsis)
            doc->Synopsis = Text;
        else
            doc->Notes = Text;
    } else if (Column == colWordsTarget || Column == colCharsTarget) {
        const std::optional<int> value = WholeNumber(Text);
        // Negative targets are refused on the add row, so "-5" creates nothing.
        if (!value || *value < 0)
            return false;
        doc = newDoc();
        (Column == colWordsTarget ? doc->TargetWordCount : doc->TargetCharCount) = *value;
    }
    // Any other column creates no document.
    if (!doc)
        return false;
    SetPendingNewDoc(doc);
    // The save is posted rather than run here, so SaveNewDoc handles it after this edit has
    // returned.
    vcl::PostMessage(this, WM_SAVE_NEW_DOC);
    return true;
}

void TfrmMultiColPrjTreeView::SaveNewDoc()
{
    TZuDoc* doc = PendingNewDoc();
    // The pending document is taken and cleared together, so one posted message saves a document
    // at most once.
    SetPendingNewDoc(nullptr);
    // The document may have left the project before the message arrived; in that case nothing is
    // saved.
    if (!doc || !Project() || !IsPartOf(Project(), doc))
        return;
    Operator().SaveDoc(nullptr, Project(), doc, nullptr, true);
    SelectDocSilently(doc);
    // Selecting the document by id is posted once more.
    vcl::PostMessage(this, WM_SELECT_DOC, doc->GetDocId());
}

// --- output and break ----------------------------------------------------------------------------

void TfrmMultiColPrjTreeView::ToggleOutput()
{
    const QModelIndex focused = treePrj->currentIndex();
    const TZuTreeNodeData data = Model()->NodeData(focused);
    // Acts only on the focused cell of a document row, in the output column.
    if (!data.IsDoc() || focused.column() != colOutput || !Project())
        return;
    data.Doc->IncludedInOutput = !data.Doc->IncludedInOutput;
    Project()->SetModified(true);
    // Repaints from column 0 so the whole row is redrawn.
    treePrj->RepaintNode(focused.siblingAtColumn(0));
    Operator().NotifyDocChanged(nullptr, Project(), chIncludedInOutput, data.Doc);
}

void TfrmMultiColPrjTreeView::SetBreakBefore(int Value)
{
    const QModelIndex node = GetTargetNode();
    TZuDoc* doc = GetTargetDoc(true);
    // Values outside bbNoBreak..bbSecBrContinuous are ignored, as is a missing target document or
    // project.
    if (!doc || !Project() || Value < bbNoBreak || Value > bbSecBrContinuous)
        return;
    doc->BreakBefore = TZuBreakBefore(Value);
    Project()->SetModified(true);
    treePrj->RepaintNode(node);
    Operator().NotifyDocChanged(nullptr, Project(), chBreakBefore, doc);
}

void TfrmMultiColPrjTreeView::EditOrOpenDocText()
{
    // The node is read first because EditDocText clears the context node.
    const QModelIndex node = GetTargetNode();
    if (EditDocText())
        return;
    // The context is restored so the open-in-tab action targets this node. The actions are
    // refreshed before the trigger because a disabled action ignores it.
    SetContextNode(node);
    UpdateActions();
    actOpenInNewTab->trigger();
}

bool TfrmMultiColPrjTreeView::EditDocText()
{
    const QModelIndex node = GetTargetNode();
    const TZuTreeNodeData data = Model()->NodeData(node);
    // Cleared before any return, so later actions do not reuse this target.
    SetContextNode(QModelIndex());
    // Only documents proper are edited; folders and other nodes return false.
    if (!data.IsDoc() || !data.Doc->IsDocument())
        return false;
    SelectNodeDoc(node);
    TfrmTabs* tabs = ActiveTabs();
    // Returns false when no tabs form is active.
    return tabs && tabs->EditDocText();
}

// --- menus ---------------------------------------------------------------------------------------

QMenu* TfrmMultiColPrjTreeView::GetCellPopupMenu(const QModelIndex& Node, int Column)
{
    // A document row's break column gets the break-type menu instead of the base menu.
    if (Model()->NodeData(Node).IsDoc() && Column == colBreak)
        return pmBreakType;
    return TfrmPrjTreeView::GetCellPopupMenu(Node, Column);
}

QMenu* TfrmMultiColPrjTreeView::ChoosePopupMenuAt(int X, int Y)
{
    const QModelIndex hit = treePrj->indexAt(QPoint(X, Y));
    const TZuTreeNodeData data = Model()->NodeData(hit);
    // A right-click on the focused row's title belongs to the tags menu, which OutlineMouseDown
    // posts, so no menu is chosen here.
    if (hit.column() == colTitle && hit.siblingAtColumn(0) == treePrj->FocusedNode())
        return nullptr;  // the tags menu opens instead
    if (data.IsDoc() && hit.column() == colBreak)
        return pmBreakType;
    return TfrmPrjTreeView::ChoosePopupMenuAt(X, Y);
}

bool TfrmMultiColPrjTreeView::GetInsertTarget(int InsertMode, TZuDoc*& Parent, TZuDoc*& InsertAfter, bool ClearContext,
                                              bool)
{
    // When the base class finds no target, new documents go under the root with no sibling to
    // follow. The result is false only without a root, and the last argument is ignored.
    if (TfrmPrjTreeView::GetInsertTarget(InsertMode, Parent, InsertAfter, ClearContext, false))
        return true;
    Parent = RootDoc();
    InsertAfter = nullptr;
    return Parent != nullptr;
}

// --- keys and mouse ------------------------------------------------------------------------------

bool TfrmMultiColPrjTreeView::eventFilter(QObject* Watched, QEvent* Event)
{
    bool handled = false;
    // This key handler replaces the tree view's: a key it does not take goes to the tree itself.
    if (Watched == treePrj && Event->type() == QEvent::KeyPress) {
        // A key press is decided by OutlineKeyDown alone; the base filter never sees it.
        Guarded("treePrj.OnOutlineKeyDown", [&] { handled = OutlineKeyDown(static_cast<QKeyEvent*>(Event)); });
        return handled;
    }
    Guarded("treePrj.OnOutlineInput", [&] {
        if (Watched == treePrj->viewport() && Event->type() == QEvent::MouseButtonPress)
            handled = OutlineMouseDown(static_cast<QMouseEvent*>(Event));
        else if (Watched == treePrj->viewport() && Event->type() == QEvent::MouseButtonDblClick) {
            // A pending single-click edit is cancelled so the double-click can open the text
            // instead.
            treePrj->CancelPendingEdit();
            handled = EditDocText();
        }
    });
    // Events not handled here go on to the base filter.
    return handled || TfrmPrjTreeView::eventFilter(Watched, Event);
}

bool TfrmMultiColPrjTreeView::OutlineKeyDown(QKeyEvent* Event)
{
    const int key = Event->key();
    // The keypad flag is masked out, so keypad Enter with Ctrl counts as Ctrl+Enter.
    const Qt::KeyboardModifiers mods = Event->modifiers() & ~Qt::KeypadModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const QModelIndex focused = treePrj->currentIndex();
    // The rules first: a disabled action ignores its trigger, and they were last brought up to
    // date when the application fell idle, which need not have happened since the focus moved.
    const auto run = [this](QAction* action) {
        UpdateActions();
        action->trigger();
        return true;
    };
    if (key == Qt::Key_Insert && mods == Qt::NoModifier)
        return run(actAddChild);
    if (enter && mods == Qt::ControlModifier)
        return run(actAddSibling);
    if (enter && mods == Qt::ShiftModifier) {
        EditOrOpenDocText();
        return true;
    }
    if (key == Qt::Key_Delete && mods == Qt::NoModifier)
        return run(actTrashDoc);
    // Ctrl+F and F3 focus the project manager's search box and are consumed even when there is no
    // project manager.
    if ((key == Qt::Key_F && mods == Qt::ControlModifier) || (key == Qt::Key_F3 && mods == Qt::NoModifier)) {
        if (IPrjMgrForm* form = ZuApp()->ActivePrjMgrForm())
            form->FocusSearchBox();
        return true;
    }
    // Alt+arrows run the move actions and are tested before the plain arrows below, which move the
    // focused cell.
    if (mods == Qt::AltModifier) {
        switch (key) {
        case Qt::Key_Up:
            return run(actMoveUp);
        case Qt::Key_Down:
            return run(actMoveDown);
        case Qt::Key_Left:
            return run(actMoveLeft);
        case Qt::Key_Right:
            return run(actMoveRight);
        default:
            break;
        }
    }
    // The row's menu by keys, as the project tree opens it for a menu request from the keyboard.
    if ((key == Qt::Key_Menu && mods == Qt::NoModifier) || (key == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        const QPoint at = treePrj->visualRect(focused).center();
        // Builds a keyboard context-menu event at the centre of the focused cell and sends it to
        // the tree, so the usual menu path handles it.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, treePrj->viewport()->mapToGlobal(at));
        QApplication::sendEvent(treePrj, &request);
        return true;
    }
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && mods == Qt::NoModifier && focused.isValid())
        return MoveFocusedColumn(key == Qt::Key_Left ? -1 : 1);
    if (enter || key == Qt::Key_Space) {
        // With no focused cell the key is swallowed.
        if (!focused.isValid())
            return true;
        // An editable cell opens its editor, the output column toggles, and any other cell opens
        // its menu at its row.
        if (IsColumnEditable(focused.column()) && (focused.flags() & Qt::ItemIsEditable))
            treePrj->EditNode(focused);
        else if (focused.column() == colOutput)
            ToggleOutput();
        else
            PopupMenuAtCell(focused.siblingAtColumn(0), focused.column(), GetCellPopupMenu(focused, focused.column()));
        return true;
    }
    if (key == Qt::Key_F2 && focused.isValid()) {
        QMenu* menu = GetCellPopupMenu(focused, focused.column());
        if (menu)
            PopupMenuAtCell(focused.siblingAtColumn(0), focused.column(), menu);
        else if (mods != Qt::NoModifier && focused.column() == colTitle)
            OpenTagsMenu(focused.siblingAtColumn(0), colTitle);
        // Consumed when a menu was opened or a modifier was held; plain F2 with no menu goes on to
        // the tree.
        return menu || mods != Qt::NoModifier;
    }
    // Anything else may be typed text and is left to HandleTypedChar.
    return HandleTypedChar(key, mods, Event->text());
}

// The focused cell moves to the next shown column; at the first or last the tree collapses or expands.
bool TfrmMultiColPrjTreeView::MoveFocusedColumn(int Step)
{
    const QModelIndex focused = treePrj->currentIndex();
    const int column = Step < 0 ? treePrj->VisibleColumnBefore(focused.column())
                                : treePrj->VisibleColumnAfter(focused.column());
    // A negative column means there is no shown column that way; returning false lets the tree
    // collapse or expand instead.
    if (column < 0)
        return false;
    const QModelIndex cell = focused.siblingAtColumn(column);
    // The focus moves with the whole row selected.
    treePrj->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    treePrj->scrollTo(cell);
    // The add row's cells open as they are reached.
    if (Model()->NodeData(cell).Kind == nkAddNewRow)
        vcl::PostMessage(this, WM_EDIT_FOCUSED);
    return true;
}

bool TfrmMultiColPrjTreeView::OutlineMouseDown(QMouseEvent* Event)
{
    const QModelIndex hit = treePrj->indexAt(Event->position().toPoint());
    const QModelIndex node = hit.siblingAtColumn(0);
    // A right-click on the focused document's title opens the tags menu through a posted message,
    // and the press is consumed.
    if (Event->button() == Qt::RightButton && hit.column() == colTitle && node == treePrj->FocusedNode() &&
        Model()->NodeData(node).IsDoc()) {
        SetContextNode(node);
        vcl::PostMessage(this, WM_OPEN_TAGS_MENU);
        return true;
    }
    if (Event->button() == Qt::LeftButton && hit.column() == colOutput && Model()->NodeData(node).IsDoc()) {
        // The cell is made current first because ToggleOutput reads the current index.
        treePrj->setCurrentIndex(hit);
        ToggleOutput();
        return true;
    }
    return false;
}

void TfrmMultiColPrjTreeView::FocusedRowChanged(const QModelIndex& Current)
{
    // Reaching the add row opens its focused cell for editing through a posted message.
    if (Model()->NodeData(Current).Kind == nkAddNewRow)
        vcl::PostMessage(this, WM_EDIT_FOCUSED);
}

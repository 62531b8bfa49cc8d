// The project tree view: dragging documents out, the drop target on the tree, pasting, and the
// deferred drop. The view owns its drags (the tree never starts one), so no row is removed behind
// the project operator's back.
#include "views/PrjTreeViewForm.h"

#include "platform/vcl/Messages.h"
#include "views/ZuDragAutoScroll.h"
#include "views/ZuDragDropHelperU.h"

#include <QApplication>
#include <QDropEvent>
#include <QMouseEvent>

void TfrmPrjTreeView::EnableDragDrop()
{
    treePrj->setDragEnabled(false);
    treePrj->setAcceptDrops(true);
    treePrj->viewport()->setAcceptDrops(true);
    // The mark follows the rows that scroll under the resting pointer.
    treePrj->DragScroller()->OnScrolled = [this] {
        TZuPrjTreeControllerBase::UpdateDropTarget(treePrj, treePrj->DragScroller()->LastPos(), true);
    };
}

// --- dragging out --------------------------------------------------------------------------------

void TfrmPrjTreeView::NoteDragStart(QMouseEvent* Event)
{
    const bool plainLeft = Event->button() == Qt::LeftButton && !(Event->modifiers() & Qt::ControlModifier);
    const QModelIndex node = treePrj->indexAt(Event->position().toPoint()).siblingAtColumn(0);
    dragStartNode_ = plainLeft && model_->NodeData(node).IsDoc() ? node : QModelIndex();
    dragStartPos_ = Event->position().toPoint();
}

bool TfrmPrjTreeView::DragDocOut(QMouseEvent* Event)
{
    if (!dragStartNode_.isValid() || !(Event->buttons() & Qt::LeftButton)) {
        dragStartNode_ = QModelIndex();
        return false;
    }
    if ((Event->position().toPoint() - dragStartPos_).manhattanLength() < QApplication::startDragDistance())
        return false;
    TZuDoc* doc = model_->NodeData(dragStartNode_).Doc;
    dragStartNode_ = QModelIndex();
    treePrj->CancelEditNode();
    TZuDragDropHelper::GetInstance().StartDragOut(FProject, doc, TZuDragDropHelper::doDrag, treePrj);
    return true;
}

// --- the drop target -----------------------------------------------------------------------------

bool TfrmPrjTreeView::TreeDragInput(QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(Event);
        if (!FProject || !TZuDragDropHelper::HasDroppableData(drag->mimeData())) {
            drag->ignore();
            return true;
        }
        TZuPrjTreeControllerBase::UpdateDropTarget(treePrj, drag->position().toPoint(), true);
        treePrj->DragAutoScroll(drag->position().toPoint());
        drag->setDropAction(TZuDragDropHelper::DropActionFor(drag->mimeData(), drag->modifiers()));
        drag->accept();
        return true;
    }
    case QEvent::DragLeave:
        treePrj->StopDragAutoScroll();
        TZuPrjTreeControllerBase::ClearDropTarget(treePrj, true);
        return true;
    case QEvent::Drop: {
        treePrj->StopDragAutoScroll();
        auto* drop = static_cast<QDropEvent*>(Event);
        if (!FProject || !TZuDragDropHelper::HasDroppableData(drop->mimeData())) {
            drop->ignore();
            return true;
        }
        TZuPrjTreeControllerBase::UpdateDropTarget(treePrj, drop->position().toPoint(), false);
        drop->setDropAction(TZuDragDropHelper::DropActionFor(drop->mimeData(), drop->modifiers()));
        drop->accept();
        const TZuDropInfo& info = TZuDragDropHelper::FillDropInfo(treePrj, *drop, treePrj->DropMode());
        // Posted: the drag source's loop ends before the project changes.
        vcl::PostMessage(this, WM_TREE_DROP, info.Serial, -1);
        return true;
    }
    default:
        return false;
    }
}

void TfrmPrjTreeView::PasteFromClipboard(TZuDoc* Target)
{
    if (!Target)
        return;
    const TZuDropInfo& info = TZuDragDropHelper::FillPasteInfo(treePrj);
    vcl::PostMessage(this, WM_TREE_DROP, info.Serial, Target->GetDocId());
}

// WParam: the drop's serial (a later drop overwrote the record when it differs); LParam: for a
// paste, the id of the document it goes to.
void TfrmPrjTreeView::TreeDropMessage(int Serial, int32_t PasteTargetId)
{
    const TZuDropInfo info = TZuDragDropHelper::DropInfo();  // a copy: the import dialogs run the event loop
    if (info.Serial == Serial && FProject) {
        const TZuTreeNodeData row = model_->NodeData(treePrj->indexAt(info.Point));
        TZuDoc* target = info.IsPaste ? FProject->Root->FindById(PasteTargetId, true) : row.IsDoc() ? row.Doc : nullptr;
        if (target && !target->IsRoot())
            TZuDragDropHelper::GetInstance().DropOnDoc(this, FProject, info, target);
    }
    treePrj->BeginUpdate();
    ShowTreeChanges();
    TZuPrjTreeControllerBase::ClearDropTarget(treePrj, true);
    treePrj->EndUpdate();
}

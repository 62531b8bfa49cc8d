// The project tree view: the hot row, the document balloon hints and the compiled-output Export button.
#include "views/PrjTreeViewForm.h"

#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "platform/vcl/Ui.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

namespace {

// The one balloon slot the document hint uses: ShowDocHint shows in it and CancelDocHint hides it,
// so a hint shown by one can be taken down by the other.
constexpr int kDocHintSlot = 3;  // a balloon slot of the tree's own
// How long a document balloon stays up, in milliseconds (5000 is five seconds); ShowDocHint passes
// it as the balloon's duration.
constexpr int kDocHintShowMs = 5000;

}  // namespace

void TfrmPrjTreeView::TreeMouseMove(const QPoint& Pos)
{
    // While the tree updates, hot tracking is skipped entirely, including the cursor and the
    // Export button.
    if (treePrj->IsUpdating())
        return;
    const QModelIndex hit = treePrj->indexAt(Pos);
    // The hot node is always column 0 of the row, so moving across cells of one row keeps the same
    // node and only FHotColumn changes; over empty space both become invalid and -1.
    const QModelIndex node = hit.isValid() ? hit.siblingAtColumn(0) : QModelIndex();
    const int column = hit.isValid() ? hit.column() : -1;
    if (node != FHotNode || column != FHotColumn) {
        FHotColumn = column;
        if (node != FHotNode) {
            const QModelIndex old = FHotNode;
            FHotNode = node;
            // The old and the new row both repaint so the highlight moves; either index may be
            // invalid when the mouse comes from or goes to empty space.
            treePrj->RepaintNode(old);
            treePrj->RepaintNode(node);
        }
        if (WantsDocHint()) {
            // A running timer is not restarted, so moving from cell to cell of the same document
            // does not push the hint further back.
            if (!TimerDocHint->isActive())
                TimerDocHint->start();
        } else {
            TimerDocHint->stop();
        }
    }
    // The hand shows only over the menu column, where a left click opens the document menu in
    // TreeMouseDown; the column >= 0 test keeps empty space from matching.
    treePrj->viewport()->setCursor(column >= 0 && column == FMenuColumn ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The button is placed again on every move, whether or not the hot cell changed.
    UpdateExportButton();
}

void TfrmPrjTreeView::ClearHotNode()
{
    // Repainted before clearing, so the row loses its highlight.
    treePrj->RepaintNode(FHotNode);
    FHotNode = QModelIndex();
    FHotColumn = -1;
}

void TfrmPrjTreeView::TreeMouseLeave()
{
    ClearHotNode();
    CancelDocHint();
    // ShowDocHint switches the process-wide tooltip font to Courier, and it can only have done so
    // when hints are on.
    if (FShowDocHints)
        ZuApp()->RestoreHintFont();
}

void TfrmPrjTreeView::CancelDocHint()
{
    // Stops a pending hint and hides one already shown in the document slot.
    TimerDocHint->stop();
    if (vcl::GetUi().isBalloonShown(kDocHintSlot))
        vcl::GetUi().hideBalloon(kDocHintSlot);
}

bool TfrmPrjTreeView::WantsDocHint()
{
    // A hint is wanted for a document row hovered in its menu, label or status column, or in any
    // column when the document is of system or folder kind; in every other case a pending or shown
    // hint is cancelled as well.
    if (!FShowDocHints)
        return false;
    const TZuTreeNodeData hot = model_->NodeData(FHotNode);
    if (hot.IsDoc()) {
        const bool infoColumn = FHotColumn == FMenuColumn || FHotColumn == FLabelColumn || FHotColumn == FStatusColumn;
        if (infoColumn || hot.Doc->IsSystemKind() || hot.Doc->IsFolderKind())
            return true;
    }
    CancelDocHint();
    return false;
}

void TfrmPrjTreeView::TimerDocHintTimer()
{
    // The timer keeps running while the host is not in front, so the hint waits and is checked
    // again on the next tick.
    if (!IsHostForeground || !IsHostForeground())
        return;
    // Stopped before showing, so one hover gives one hint.
    TimerDocHint->stop();
    ShowDocHint();
}

void TfrmPrjTreeView::ShowDocHint()
{
    const TZuTreeNodeData hot = model_->NodeData(FHotNode);
    if (!hot.IsDoc() || !FProject)
        return;
    // The balloon is anchored at the row's last visible cell, moved 25 pixels right and 10 down,
    // then mapped to screen coordinates.
    QRect cell = treePrj->CellRect(FHotNode, treePrj->LastVisibleColumn());
    cell.translate(25, 10);
    cell.setTopLeft(cell.topLeft());
    const QRect screen(treePrj->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    // A monospaced font for the hint text; TreeMouseLeave restores the host's font.
    QFont hintFont = QToolTip::font();
    hintFont.setFamily(QStringLiteral("Courier"));
    QToolTip::setFont(hintFont);
    vcl::Balloon balloon;
    balloon.slot = kDocHintSlot;
    balloon.header = hot.Doc->Title;
    balloon.text = ZuApp()->ProjectOperator()->GetDocHint(FProject, hot.Doc);
    balloon.screenRect = screen;
    balloon.position = vcl::BalloonPosition::RightUp;
    balloon.durationMs = kDocHintShowMs;
    balloon.animationMs = TZuApp::BalloonGrowMs;
    vcl::GetUi().showBalloon(balloon);
}

// --- the Export button at the compiled-output row ---------------------------------------------------

void TfrmPrjTreeView::UpdateExportButton()
{
    // The button needs the compiled-output document to have a content file, but not children.
    if (FProject)
        PlaceCellButton(btnExportCompiledOutput, FProject->Root->FindChildByType(dtPrjExport, false), true, false);
}

void TfrmPrjTreeView::PlaceCellButton(QToolButton* Button, TZuDoc* Doc, bool NeedsContent, bool NeedsChildren)
{
    // Every way out that does not place the button hides it.
    const auto hide = [Button] { Button->hide(); };
    IPrjMgrForm* form = ZuApp()->ActivePrjMgrForm();
    // While the project manager's search box has text, the button stays hidden.
    const bool searching = form && !form->GetSearchText().isEmpty();
    if (!Doc || !Doc->IsVisible() || (NeedsChildren && !Doc->HasChildren(false)) ||
        (NeedsContent && !Doc->IsTempContentFileExisting()) || searching)
        return hide();
    const QModelIndex node = FController->FindNodeOfDoc(treePrj, Doc);
    // The button sits in the column just before the last visible one; -1 when there is none, and
    // then the button is hidden.
    const int column = treePrj->VisibleColumnBefore(treePrj->LastVisibleColumn());
    QRect cell;
    if (!node.isValid() || column < 0 || !FController->GetVisibleCellRect(treePrj, node, cell, column))
        return hide();
    // Level with the row's first line, its right edge on the cell's.
    const QPoint topRight = treePrj->viewport()->mapTo(this, cell.topRight() + QPoint(1, 1));
    Button->adjustSize();
    // Height is capped to fit within a row, e.g. a row height of 22 allows at most 20.
    Button->resize(Button->width(), qMin(Button->height(), DefaultRowHeight - 2));
    // Moving left by the width minus one puts the button's right edge on the cell's right edge.
    Button->move(topRight.x() + 1 - Button->width(), topRight.y());
    Button->show();
    // Raised so it is drawn above the tree's viewport.
    Button->raise();
}

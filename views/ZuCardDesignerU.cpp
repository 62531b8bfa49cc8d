/*
 * Drags one selected card across the board and paints its glow. MouseDown records the press point
 * and the card's starting corner. Each MouseMove places the card at that corner plus the pointer's
 * total offset, after the validation hook may adjust it. MouseUp ends the drag and restores full
 * opacity.
 */
#include "views/ZuCardDesignerU.h"

#include "views/ZuCardU.h"

namespace {

constexpr int kMovingAlpha = 150;

}  // namespace

TZuCardDesigner::TZuCardDesigner(TZuCard* Child, MoveValidation Validate)
    : child_(Child),
      validate_(std::move(Validate))
{}

void TZuCardDesigner::MouseDown(const QPointF& BoardPoint)
{
    moving_ = true;
    dragStart_ = BoardPoint;
    locationStart_ = child_->Bounds().topLeft();
}

bool TZuCardDesigner::MouseMove(const QPointF& BoardPoint)
{
    if (!moving_)
        return false;
    const QRectF old = child_->Bounds();
    // The position is rebuilt from the start corner and the total offset, not by adding per-move
    // deltas, so a clamp from the hook does not build up. Example: start (100,50), press (10,10),
    // pointer (25,5) gives (115,45).
    QRectF moved = old.translated(locationStart_ + (BoardPoint - dragStart_) - old.topLeft());
    if (validate_) {
        QRect newLoc = moved.toRect();
        validate_(child_, old.toRect(), newLoc, true);
        moved = QRectF(newLoc);
    }
    // The card is dimmed only once it really moves; a hook that holds it in place yields false.
    if (moved.topLeft() == old.topLeft())
        return false;
    child_->MoveTo(moved.topLeft());
    child_->MasterAlpha = kMovingAlpha;
    return true;
}

void TZuCardDesigner::MouseUp()
{
    moving_ = false;
    child_->MasterAlpha = 255;
}

void TZuCardDesigner::CancelMove()
{
    // Moving to the press point is a zero offset, so the card returns to locationStart_, still
    // passing through the hook.
    if (moving_)
        MouseMove(dragStart_);
    MouseUp();
}

void TZuCardDesigner::Paint(QPainter& Painter) const { child_->PaintGlow(Painter); }

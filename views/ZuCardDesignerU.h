#pragma once
// The selection layer of one selected card: it draws the card's glow and, while it holds the mouse,
// drags the card. The board asks its move-validation hook at every step of a drag.
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <functional>

class QPainter;
class TZuCard;

class TZuCardDesigner {
public:
    // Old and new location of the card (board coordinates); the hook may change the new one.
    using MoveValidation = std::function<void(TZuCard* Card, const QRect& OldLoc, QRect& NewLoc, bool Dragging)>;

    TZuCardDesigner(TZuCard* Child, MoveValidation Validate);

    TZuCard* Child() const { return child_; }
    bool Moving() const { return moving_; }

    // Board points, already divided by the board's scale.
    void MouseDown(const QPointF& BoardPoint);
    // True when the card moved.
    bool MouseMove(const QPointF& BoardPoint);
    void MouseUp();
    // Ends a drag with the card back where it started.
    void CancelMove();
    void Paint(QPainter& Painter) const;

private:
    TZuCard* child_;  // not owned
    MoveValidation validate_;
    bool moving_ = false;
    QPointF dragStart_;
    QPointF locationStart_;
};

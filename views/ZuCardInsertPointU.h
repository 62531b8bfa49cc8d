#pragma once
// The red insertion bar of the grid board: where a dragged card would land, and after which card.
#include <QPoint>
#include <QRect>

class QPainter;
class TZuCard;

class TZuCardInsertPoint {
public:
    static constexpr int Width = 5;

    // The bar spans (P.x, P.y) to (P.x + 5, P.y + card height - 8).
    void SetPosition(const QPoint& P);
    QRect Rect() const { return rect_; }
    int GetLeft() const { return rect_.left(); }
    int GetTop() const { return rect_.top(); }
    int GetBottom() const { return rect_.top() + rect_.height(); }

    bool Visible = false;
    TZuCard* InsertAfter = nullptr;  // nullptr: at the start of the list

    void Paint(QPainter& Painter) const;

private:
    QRect rect_;
};

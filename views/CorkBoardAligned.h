#pragma once
// The corkboard with a grid mode: while AlignToGrid is set the cards always stand in their layout
// slots, a dragged card shows a red insertion bar where it would land, dropping it reorders the cards
// and tells the host, and the arrow, Tab, Home and End keys move the selection through the grid
// (Ctrl with an arrow moves the current card itself).
// With AlignToGrid cleared it is the free-form board of its base.
#include "views/CorkBoard.h"
#include "views/ZuCardInsertPointU.h"

class TCorkBoardAligned : public TCorkBoard {
    Q_OBJECT
public:
    explicit TCorkBoardAligned(QWidget* Parent = nullptr);

    // Fired after a drop moved cards: the moved cards, in their new order, and the card they now
    // follow (nullptr: they lead the list).
    std::function<void(const TZuCardList& ChangedCards, TZuCard* InsertAfter)> AfterCardGridPosChanged;

    bool DeleteCard(TZuCard* Card, bool Repaint, bool Rearrange) override;
    bool DeleteSelectedCards(bool AskFirst) override;
    bool AddCard() override;

    // Where Ctrl with an arrow carries the current card: a place earlier or later, a row up or down.
    enum class TCardMove { Left, Right, Up, Down };
    // The list place the current card would move to; -1 where it cannot (no card, free-form mode, the
    // board's end in that direction).
    int MoveTarget(TCardMove Move) const;
    // Carries the current card there as a drop would, with the same notice to the host; false when it
    // cannot move.
    bool MoveCurrentCard(TCardMove Move);

    // Where a card dragged to the board point Q would be inserted; false (bar hidden) for nowhere.
    bool FindInsertPoint(const QPoint& Q);
    void ApplyInsertPoint();
    TZuCardInsertPoint& GetInsertPoint() { return insertPoint_; }

    void PaintBoard(QPainter& Painter, const QRect& Exposed) override;

protected:
    bool KeyDown(QKeyEvent* Event) override;
    void CardDragCancelled() override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    bool GridKeyDown(QKeyEvent* Event);
    bool MoveKeyDown(QKeyEvent* Event);
    bool FindRightOfRow(const QPoint& Q);
    bool FindBeforeCard(const QPoint& Q);
    bool FindAtEnd(const QPoint& Q);
    void ShowBar(const QPoint& P, TZuCard* InsertAfter);
    void HideBar();

    TZuCardInsertPoint insertPoint_;
};

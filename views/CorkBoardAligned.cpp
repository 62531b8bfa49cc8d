/*
 * Adds grid placement to the corkboard: with AlignToGrid set, adding or deleting cards and
 * resizing the widget re-lay out the cards. While the left button drags selected cards, each mouse
 * move runs FindInsertPoint, which tries the gap right of a row, the space before a card and then
 * the next free slot, and records in insertPoint_ the card the drop would follow. On release,
 * ApplyInsertPoint moves the selected cards in the list to follow that card, re-lays out and
 * notifies AfterCardGridPosChanged. A press, a cancelled drag or the deletion of that card clears
 * insertPoint_.InsertAfter. Key presses go to the base first, then to Ctrl+arrow moves, then to
 * selection keys.
 */
#include "views/CorkBoardAligned.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Rectangles hold a point when left <= x < right and top <= y < bottom.
bool Holds(const QRect& R, const QPoint& P)
{
    // Example: a 10×10 rectangle at (0,0) holds (9,9) but not (10,0) or (0,10).
    return P.x() >= R.left() && P.x() < R.left() + R.width() && P.y() >= R.top() && P.y() < R.top() + R.height();
}

}  // namespace

// New boards start in grid mode, so cards are placed in slots from the first layout onward.
TCorkBoardAligned::TCorkBoardAligned(QWidget* Parent) : TCorkBoard(Parent) { AlignToGrid = true; }

bool TCorkBoardAligned::DeleteCard(TZuCard* Card, bool Repaint, bool Rearrange)
{
    // The bar must not keep pointing at a card the base is about to delete, because a later drop
    // would look that card up in the list.
    if (insertPoint_.InsertAfter == Card)
        insertPoint_.InsertAfter = nullptr;
    return TCorkBoard::DeleteCard(Card, Repaint, Rearrange);
}

bool TCorkBoardAligned::DeleteSelectedCards(bool AskFirst)
{
    const bool any = TCorkBoard::DeleteSelectedCards(AskFirst);
    // Re-layout runs only when something was actually deleted, which closes the gaps the deleted
    // cards left.
    if (any && AlignToGrid)
        Arrange(false);
    return any;
}

bool TCorkBoardAligned::AddCard()
{
    const bool added = TCorkBoard::AddCard();
    // This runs even when the base adds nothing, so the grid is re-laid out on every call.
    if (AlignToGrid)
        Arrange(false);
    return added;
}

// --- the insertion bar -------------------------------------------------------------------------------

void TCorkBoardAligned::ShowBar(const QPoint& P, TZuCard* InsertAfter)
{
    // Only the bar's state is set here; callers such as mouseMoveEvent request the repaint.
    insertPoint_.SetPosition(P);
    insertPoint_.InsertAfter = InsertAfter;
    insertPoint_.Visible = true;
}

void TCorkBoardAligned::HideBar()
{
    // Repaint only schedules a viewport update, so by the time painting runs Visible is already
    // false and the old bar is erased.
    if (insertPoint_.Visible)
        Repaint();
    insertPoint_.Visible = false;
}

bool TCorkBoardAligned::FindInsertPoint(const QPoint& Q)
{
    HideBar();
    insertPoint_.InsertAfter = nullptr;
    // The first finder that matches wins and shows the bar. When none matches, the bar stays
    // hidden with no target.
    return FindRightOfRow(Q) || FindBeforeCard(Q) || FindAtEnd(Q);
}

bool TCorkBoardAligned::FindRightOfRow(const QPoint& Q)
{
    // Everything here is in board coordinates, the bitmap's rectangle too, however far it is scrolled.
    const QRect board(QPoint(0, 0), BitmapSize());
    for (TZuCard* card : Cards()) {
        // Only unselected cards in the last column qualify. Example: with 4 cards per row, a card
        // with GridCol 3 is checked.
        if (Selected().Contains(card) || card->GridCol + 1 != int(ActualHorzCardCount))
            continue;
        const QRect bounds = card->BoundsRect();
        // The gap is a card-sized strip to the right of the card, clipped to the board. Example: a
        // card at left 100 with width 120 gives a gap from x 220 to 339.
        const QRect gap = bounds.translated(bounds.width(), 0) & board;
        if (Holds(gap, Q)) {
            // The bar sits half a spacing past the card's right edge, and the drop follows this
            // card. Example: with the card above and a spacing of 20, the bar is at x 230.
            ShowBar(QPoint(bounds.left() + bounds.width() + int(CardHorzSpacing) / 2, bounds.top()), card);
            return true;
        }
    }
    return false;
}

bool TCorkBoardAligned::FindBeforeCard(const QPoint& Q)
{
    const int S = int(CardHorzSpacing);
    const int V = int(CardVertSpacing);
    for (TZuCard* card : Cards()) {
        if (Selected().Contains(card))
            continue;
        // The hit area reaches one full spacing left of the card and half a vertical spacing above
        // and below, so the gap before a card counts as "before it".
        if (!Holds(card->BoundsRect().adjusted(-S, -V / 2, 0, V / 2), Q))
            continue;
        TZuCard* dragged = LastMouseDown().card;
        // A false return here lets FindAtEnd still be tried.
        if (dragged && NextCard(dragged) == card)
            return false;  // the drop would change nothing
        // The drop follows the card before this one, so the dragged cards land just ahead of it.
        ShowBar(QPoint(card->GetLeft() - S / 2, card->GetTop()), PrevCard(card));
        return true;
    }
    return false;
}

bool TCorkBoardAligned::FindAtEnd(const QPoint& Q)
{
    const int S = int(CardHorzSpacing);
    const int V = int(CardVertSpacing);
    const QRect slot = NextSlotRect();
    TZuCard* dragged = LastMouseDown().card;
    // The next free slot is widened by half a spacing on every side. It only counts while a card
    // is being dragged that is not already last.
    if (!Holds(slot.adjusted(-S / 2, -V / 2, S / 2, V / 2), Q) || !dragged || dragged == LastCard())
        return false;
    ShowBar(QPoint(slot.left() - S / 2, slot.top()), LastCard());
    return true;
}

void TCorkBoardAligned::ApplyInsertPoint()
{
    // The visibility is read before anything changes, because HideBar at the end clears it.
    const bool moved = insertPoint_.Visible;
    if (moved) {
        TZuCardList& cards = CardList();
        // The selected cards are taken out first, so the insertion index is computed in the
        // shortened list. Example: A B C D with D selected and InsertAfter A gives A B C, then
        // index 1, then A D B C.
        for (TZuCard* card : Selected())
            cards.Extract(card);
        // With no card to follow, the moved cards go to the front of the list.
        int i = insertPoint_.InsertAfter ? cards.indexOf(insertPoint_.InsertAfter) + 1 : 0;
        for (TZuCard* card : Selected())
            cards.insert(i++, card);
    }
    // Re-layout runs even when nothing moved, so cards dragged without a valid target go back to
    // their slots.
    Arrange(false);
    if (moved && insertPoint_.Visible && AfterCardGridPosChanged)
        AfterCardGridPosChanged(Selected(), insertPoint_.InsertAfter);
    HideBar();
}

void TCorkBoardAligned::PaintBoard(QPainter& Painter, const QRect& Exposed)
{
    TCorkBoard::PaintBoard(Painter, Exposed);
    // The bar is drawn over the cards, and only when its rectangle meets the exposed area.
    if (insertPoint_.Visible && insertPoint_.Rect().intersects(Exposed))
        insertPoint_.Paint(Painter);
}

// --- mouse and size ----------------------------------------------------------------------------------

void TCorkBoardAligned::mousePressEvent(QMouseEvent* Event)
{
    TCorkBoard::mousePressEvent(Event);
    // Each press starts without a target, so a stale bar from an earlier drag cannot decide a
    // drop.
    insertPoint_.InsertAfter = nullptr;
    HideBar();
}

void TCorkBoardAligned::mouseMoveEvent(QMouseEvent* Event)
{
    TCorkBoard::mouseMoveEvent(Event);
    // Insertion points are only searched while the left button drags a non-empty selection held by
    // a card designer in grid mode.
    if (!AlignToGrid || !MouseListener() || !(Event->buttons() & Qt::LeftButton) || Selected().IsEmpty())
        return;
    // When nothing is found, HideBar inside FindInsertPoint has already repainted if a bar was
    // showing.
    if (FindInsertPoint(ScreenToBoard(Event->position().toPoint())))
        Repaint();
}

void TCorkBoardAligned::CardDragCancelled()
{
    // Called by the base when a drag leaves the board, so no drop is applied afterward.
    insertPoint_.InsertAfter = nullptr;
    HideBar();
}

void TCorkBoardAligned::mouseReleaseEvent(QMouseEvent* Event)
{
    // The base ends the designer's drag first, and only then are the cards reordered and laid out.
    TCorkBoard::mouseReleaseEvent(Event);
    if (AlignToGrid)
        ApplyInsertPoint();
}

void TCorkBoardAligned::resizeEvent(QResizeEvent* Event)
{
    TCorkBoard::resizeEvent(Event);
    // The slots depend on the widget's size, so the cards are laid out again.
    if (AlignToGrid)
        Arrange(false);
}

// --- keys --------------------------------------------------------------------------------------------

bool TCorkBoardAligned::KeyDown(QKeyEvent* Event)
{
    // The base's Delete, F2 and Space take precedence. Ctrl+arrow moves are tried before plain
    // selection moves.
    return TCorkBoard::KeyDown(Event) || MoveKeyDown(Event) || GridKeyDown(Event);
}

// Ctrl with an arrow carries the current card through the grid as a drag and drop would, so a writer
// without a mouse reorders cards too: the same new order and the same notice to the host.
bool TCorkBoardAligned::MoveKeyDown(QKeyEvent* Event)
{
    // Only Shift, Alt and Ctrl are compared, and the combination must be Ctrl alone.
    // Ctrl+Shift+Left, for example, is not taken here.
    const Qt::KeyboardModifiers mods = Event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    if (!AlignToGrid || mods != Qt::ControlModifier || !LastSelectedCard())
        return false;
    switch (Event->key()) {
    case Qt::Key_Left:
        MoveCurrentCard(TCardMove::Left);
        return true;
    case Qt::Key_Right:
        MoveCurrentCard(TCardMove::Right);
        return true;
    case Qt::Key_Up:
        MoveCurrentCard(TCardMove::Up);
        return true;
    case Qt::Key_Down:
        MoveCurrentCard(TCardMove::Down);
        return true;
    default:
        return false;
    }
}

int TCorkBoardAligned::MoveTarget(TCardMove Move) const
{
    TZuCard* current = LastSelectedCard();
    if (!AlignToGrid || !current)
        return -1;
    // A row length of at least 1 keeps Up and Down moving by one place even when the count is 0.
    const int row = std::max(1, int(ActualHorzCardCount));
    // Example: with 4 cards per row, a card at index 5 moving Up targets 1, while one at index 2
    // targets -2, which is reported as -1.
    const int step = Move == TCardMove::Left ? -1 : Move == TCardMove::Right ? 1 : Move == TCardMove::Up ? -row : row;
    const int to = int(Cards().indexOf(current)) + step;
    return to >= 0 && to < Cards().size() ? to : -1;
}

bool TCorkBoardAligned::MoveCurrentCard(TCardMove Move)
{
    const int to = MoveTarget(Move);
    if (to < 0)
        return false;
    TZuCard* current = LastSelectedCard();
    TZuCardList& cards = CardList();
    // The current card is selected before the move, so Selected() in the notice reflects it.
    Select(current);
    cards.Extract(current);
    // The target index applies to the list after extraction. Example: A B C D with B moving Right
    // (to 2) gives A C D, then A C B D.
    cards.insert(to, current);
    Arrange(false);
    EnsureVisible(current);
    if (AfterCardGridPosChanged)
        AfterCardGridPosChanged(Selected(), to > 0 ? cards.at(to - 1) : nullptr);
    return true;
}

bool TCorkBoardAligned::GridKeyDown(QKeyEvent* Event)
{
    const Qt::KeyboardModifiers mods = Event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
    const int key = Event->key();
    // Insert adds a card in both modes. Every other key here needs grid mode.
    if (key == Qt::Key_Insert && !mods) {
        AddCard();
        return true;
    }
    if (!AlignToGrid)
        return false;
    TZuCard* current = LastSelectedCard();
    TZuCard* found = nullptr;
    // Home and End need no current card. Every other key needs one.
    if (key == Qt::Key_Home && !mods)
        found = FirstCard();
    else if (key == Qt::Key_End && !mods)
        found = LastCard();
    else if (!current)
        return false;
    else if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && mods == Qt::ShiftModifier))
        found = PrevCard(current);
    else if (mods)
        return false;
    else if (key == Qt::Key_Tab)
        found = NextCard(current);
    else if (key == Qt::Key_Left)
        found = LeftNeighbour(current);
    else if (key == Qt::Key_Right)
        found = RightNeighbour(current);
    else if (key == Qt::Key_Up)
        found = CardAbove(current);
    else if (key == Qt::Key_Down)
        found = CardBelow(current);
    else
        return false;
    Select(found);
    EnsureVisible(found);
    // For the first card, the board is also scrolled fully to the top-left.
    if (found && found == FirstCard()) {  // the board's margins show around the first card
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    return true;
}

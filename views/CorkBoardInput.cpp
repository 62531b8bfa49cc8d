// The corkboard's mouse, keys and the messages it posts to itself.
#include "views/CorkBoard.h"

#include "platform/vcl/Messages.h"
#include "views/ZuDragAutoScroll.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

bool WithoutModifier(Qt::KeyboardModifiers Modifiers)
{
    // Meta and keypad flags are not checked, so they count as no modifier.
    return !(Modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier));
}

}  // namespace

bool TCorkBoard::event(QEvent* Event)
{
    vcl::TMessage* m = vcl::AsMessage(Event);
    if (!m)
        return QAbstractScrollArea::event(Event);
    switch (m->Msg) {
    case WM_EDIT_TITLE:
        // A zero id is ignored.
        if (m->WParam)
            EditTitle(FindCardById(int(m->WParam)));
        break;
    case WM_EDIT_TEXT:
        if (m->WParam)
            EditText(FindCardById(int(m->WParam)));
        break;
    case WM_ADD_CARD_AT:
        AddCardAt(QPoint(int(m->WParam), int(m->LParam)));
        break;
    default:
        break;
    }
    // Every posted message counts as handled, including unknown ones; other events go to the base.
    return true;
}

// Tab and Shift+Tab move through the cards; the board keeps them.
bool TCorkBoard::focusNextPrevChild(bool /*Next*/) { return false; }

void TCorkBoard::resizeEvent(QResizeEvent* Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    // The board bitmap is resized before OnResize runs, so the handler sees the new size.
    if (NeedsResize())
        UpdateBitmapSize();
    if (OnResize)
        OnResize();
}

void TCorkBoard::scrollContentsBy(int Dx, int Dy)
{
    // An open edit is committed and closed before the view moves.
    CommitEdits();
    viewport()->scroll(Dx, Dy);
}

// --- mouse -------------------------------------------------------------------------------------------

void TCorkBoard::mousePressEvent(QMouseEvent* Event) { MousePress(Event); }

void TCorkBoard::mouseDoubleClickEvent(QMouseEvent* Event)
{
    // The double click itself is handled on release, after any drag started by this press has
    // ended.
    dblClickPending_ = true;
    MousePress(Event);
}

void TCorkBoard::MousePress(QMouseEvent* Event)
{
    setFocus(Qt::MouseFocusReason);
    const QPoint point = Event->position().toPoint();
    const Qt::MouseButton button = Event->button();
    const bool plain = WithoutModifier(Event->modifiers());
    const bool leftOrRight = button == Qt::LeftButton || button == Qt::RightButton;
    TZuCard* card = CardAt(point);
    // A non-null designer means the card is already selected.
    TZuCardDesigner* selected = card ? DesignerOf(card) : nullptr;  // covers a selected card
    TZuCardDesigner* drag = nullptr;
    // Example: a Shift-click on an unselected card changes neither the selection nor the drag, and
    // a right click selects without dragging.
    if (!card) {
        if (leftOrRight && plain) {
            CommitEdits();
            ClearSelection();
        }
    } else if (!selected) {
        if (leftOrRight && plain) {
            CommitEdits();
            Select(card);
            if (button == Qt::LeftButton)
                drag = DesignerOf(card);
        }
    } else if (button == Qt::LeftButton && plain) {
        CommitEdits();
        drag = selected;
    }
    if (drag) {  // dragging starts at once
        mouseListener_ = drag;
        drag->MouseDown(ScreenToBoard(point));
    }
    // Every press is recorded, including ignored ones; ProcessDblClick and LastMouseDown read it.
    mouseDown_ = {button, Event->modifiers(), point, card};
}

void TCorkBoard::mouseMoveEvent(QMouseEvent* Event)
{
    const QPoint point = Event->position().toPoint();
    if (mouseListener_ && (Event->buttons() & Qt::LeftButton)) {
        // The viewport point is mapped to widget coordinates; once it leaves the widget, the card
        // is handed to the host's drag.
        if (OnCardDragOut && !rect().contains(viewport()->mapTo(this, point))) {
            DragCardOut();
            return;
        }
        viewport()->setCursor(Qt::ClosedHandCursor);
        if (mouseListener_->MouseMove(ScreenToBoard(point)))
            Repaint();
        // Auto-scroll gets the screen point, so holding near an edge keeps scrolling.
        dragScroll_->Track(point);
        return;
    }
    TZuCard* card = CardAt(point);
    // An open hand shows over selected cards, which a press would drag at once.
    viewport()->setCursor(card && DesignerOf(card) ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

// The card goes home at once; what it stands for travels on as the host's drag, which may end in a
// change of the project that reloads this board, so nothing of the card is touched afterwards.
void TCorkBoard::DragCardOut()
{
    // The card is read before the listener is cleared, and the host callback runs last.
    TZuCard* card = mouseListener_->Child();
    dragScroll_->Stop();
    mouseListener_->CancelMove();
    mouseListener_ = nullptr;
    dblClickPending_ = false;
    CardDragCancelled();
    viewport()->setCursor(Qt::ArrowCursor);
    Repaint();
    OnCardDragOut(card);
}

void TCorkBoard::mouseReleaseEvent(QMouseEvent* /*Event*/)
{
    dragScroll_->Stop();
    if (mouseListener_) {
        mouseListener_->MouseUp();
        mouseListener_ = nullptr;
        // A card left partly past the board's edge widens the board, so the scroll bars reach it.
        if (NeedsResize())
            UpdateBitmapSize();
        Repaint();
    }
    if (dblClickPending_) {
        dblClickPending_ = false;
        ProcessDblClick();
    }
}

void TCorkBoard::ProcessDblClick()
{
    // The pressed point is in screen coordinates; the add message carries it unchanged.
    if (TZuCard* card = CardAt(mouseDown_.point))
        ProcessCardDblClick(card, mouseDown_.point);
    else
        vcl::PostMessage(this, WM_ADD_CARD_AT, mouseDown_.point.x(), mouseDown_.point.y());
}

bool TCorkBoard::ProcessCardDblClick(TZuCard* Card, const QPoint& Point)
{
    // Hit tests work in board coordinates, so the scroll offset is removed first.
    const QPoint p = ScreenToBoard(Point);
    if (Card->HitTitle(p))
        vcl::PostMessage(this, WM_EDIT_TITLE, Card->Id);
    else if (Card->HitText(p))
        vcl::PostMessage(this, WM_EDIT_TEXT, Card->Id);
    return true;
}

// The card under the resting pointer follows the board as it scrolls.
void TCorkBoard::DragScrolled()
{
    if (!mouseListener_) {
        dragScroll_->Stop();
        return;
    }
    const QPoint at = dragScroll_->LastPos();
    // The synthesized move reports the left button held, so mouseMoveEvent takes its drag branch.
    QMouseEvent move(QEvent::MouseMove, at, viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    mouseMoveEvent(&move);
}

// --- keys --------------------------------------------------------------------------------------------

void TCorkBoard::keyPressEvent(QKeyEvent* Event)
{
    if (OnKeyDown) {
        // The event is ignored first, so the OnKeyDown handler must accept it to stop the board's
        // own keys.
        Event->ignore();
        OnKeyDown(Event);
        if (Event->isAccepted())
            return;
    }
    Event->setAccepted(KeyDown(Event));
}

bool TCorkBoard::KeyDown(QKeyEvent* Event)
{
    switch (Event->key()) {
    case Qt::Key_Delete:
        // Deleting asks for confirmation first.
        DeleteSelectedCards(true);
        return true;
    case Qt::Key_F2:
        EditTitle(LastSelectedCard());
        return true;
    case Qt::Key_Space:
        EditText(LastSelectedCard());
        return true;
    default:
        return false;
    }
}

/*
 * Implements the corkboard's card bookkeeping, grid layout, move animation, selection, neighbour
 * lookup, coordinate mapping and the talker that passes card queries to the host's handlers.
 * cards_ holds the display and layout order, owned_ holds the card objects, and Select pairs each
 * selected card with a designer; DeleteCard takes a card out of all of these. Arrange runs Layout
 * to give each card a grid target and then moves the cards there at once or through the timer.
 * Both paths end in UpdateBitmapSize, which sets the scroll ranges, and in ArrangeFinished, which
 * places the editors and tells the host.
 */
#include "views/CorkBoard.h"

#include "platform/vcl/Messages.h"
#include "views/CorkboardGraphicModule.h"
#include "views/ZuDragAutoScroll.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kCardW = TdmCorkboardGraphic::CardWidth;
constexpr int kCardH = TdmCorkboardGraphic::CardHeight;

}  // namespace

TCorkBoard::TCorkBoard(QWidget* Parent) : QAbstractScrollArea(Parent), dragScroll_(new TZuDragAutoScroll(this))
{
    dragScroll_->OnScrolled = [this] { DragScrolled(); };
    setFocusPolicy(Qt::StrongFocus);
    // Cards wrap to the width: a vertical scroll bar that came and went would change it and loop.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Room for one card plus its margin on each side.
    setMinimumSize(kCardW + 2 * int(HorzMargin), kCardH + 2 * int(VertMargin));
    viewport()->setMouseTracking(true);
    // Qt does not clear the viewport before painting, so the paint code has to cover every exposed
    // pixel.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The timer calls AnimationTick every 25 ms while cards move.
    moveTimer_.setInterval(MoveInterval);
    connect(&moveTimer_, &QTimer::timeout, this, &TCorkBoard::AnimationTick);
}

TCorkBoard::~TCorkBoard()
{
    // The editors belong to the viewport; their handlers must not run while it goes.
    for (auto* e : {titleEditor_.get(), textEditor_.get()})
        if (e && e->widget)
            e->widget->removeEventFilter(this);
}

// --- board size --------------------------------------------------------------------------------------

int TCorkBoard::GetContentWidth() const
{
    // The right edge of the farthest card plus one spacing, but at least one card with a spacing
    // on each side; for example, cards reaching x = 700 with spacing 10 give 710.
    int right = 0;
    for (const TZuCard* card : cards_)
        right = std::max(right, card->BoundsRect().left() + card->BoundsRect().width());
    const int S = int(CardHorzSpacing);
    return std::max(right + S, kCardW + 2 * S);
}

int TCorkBoard::GetContentHeight() const
{
    int bottom = 0;
    for (const TZuCard* card : cards_)
        bottom = std::max(bottom, card->BoundsRect().top() + card->BoundsRect().height());
    const int V = int(CardVertSpacing);
    return std::max(bottom + V, kCardH + 2 * V);
}

// The board is never smaller than the viewport, so the background fills the view even with few
// cards.
int TCorkBoard::GetBoardWidth() { return std::max(viewport()->width(), GetContentWidth()); }

int TCorkBoard::GetBoardHeight() { return std::max(viewport()->height(), GetContentHeight()); }

bool TCorkBoard::NeedsResize() { return bitmapSize_ != QSize(GetBoardWidth(), GetBoardHeight()); }

void TCorkBoard::UpdateBitmapSize()
{
    bitmapSize_ = QSize(GetBoardWidth(), GetBoardHeight());
    const QSize view = viewport()->size();
    // The scroll range is the part of the board that does not fit; for example, a board 1200 wide
    // in a viewport 900 wide scrolls from 0 to 300. An empty range is clamped to 0.
    horizontalScrollBar()->setRange(0, std::max(0, bitmapSize_.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(kCardW / 8);
    verticalScrollBar()->setRange(0, std::max(0, bitmapSize_.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(kCardH / 8);
    Repaint();
}

// --- cards -------------------------------------------------------------------------------------------

TZuCard* TCorkBoard::AddCardObj(void* Obj, const QPointF& BoardPoint, bool Select)
{
    // Ids count up from 1 and are never reused by this board, so a posted message with the id of a
    // deleted card finds no card.
    owned_.push_back(std::make_unique<TZuCard>(this, nextCardId_++));
    TZuCard* card = owned_.back().get();
    // The newest card gets the highest ZOrder, so CardAt picks it where cards overlap.
    card->ZOrder = ++zCounter_;
    card->DataSourceObj = Obj;  // before the move, which asks the host for the card's picture
    card->MoveTo(BoardPoint);
    cards_.append(card);
    Repaint();
    if (Select)
        this->Select(card);
    return card;
}

bool TCorkBoard::AddCard()
{
    if (!OnAddCard)
        return false;
    // The new card goes where the mouse was last pressed, in board coordinates.
    const QPoint pos = ScreenToBoard(mouseDown_.point);
    bool editTitle = true;
    void* obj = nullptr;
    // The host fills obj and may clear editTitle; a null obj means it declined, and no card is
    // made.
    OnAddCard(obj, editTitle, pos);
    if (!obj)
        return false;
    TZuCard* card = AddCardObj(obj, pos, true);
    if (!card)
        return false;
    UpdateBitmapSize();
    if (AfterCardAdded)
        AfterCardAdded(card);
    // In animated grid mode the card is still moving, so AnimationTick opens the editor when the
    // move ends. Otherwise a posted message opens it after the current event.
    if (editTitle) {
        if (AlignToGrid && EnableAnimatedMove)
            pendingTitleEdit_ = true;  // the editor opens where the card lands
        else
            vcl::PostMessage(this, WM_EDIT_TITLE, card->Id);
    }
    return true;
}

void TCorkBoard::AddCardAt(const QPoint& /*Point*/) { AddCard(); }

bool TCorkBoard::DeleteCard(TZuCard* Card, bool Repaint, bool Rearrange)
{
    void* obj = nullptr;
    bool listed = false;
    {
        // The update bracket covers all the bookkeeping and closes before the host is told.
        TCorkBoardUpdate update(*this);
        // Clearing the references here keeps later mouse events and editor commits off the card
        // that is freed below.
        if (mouseDown_.card == Card)
            mouseDown_.card = nullptr;
        for (auto* e : {titleEditor_.get(), textEditor_.get()})
            if (e && e->Tag == Card->Id)
                e->Tag = -1;
        selected_.Extract(Card);
        // The return value says whether the card was in the board's list.
        listed = cards_.Extract(Card);
        const auto designer = std::find_if(designers_.begin(), designers_.end(),
                                           [Card](const auto& d) { return d->Child() == Card; });
        if (designer != designers_.end()) {
            // The mouse listener is dropped before its designer is destroyed, so it never points
            // at a freed designer.
            if (mouseListener_ == designer->get())
                mouseListener_ = nullptr;
            designers_.erase(designer);
        }
        // The object is saved because the card is freed before AfterCardDeleted receives it.
        obj = Card->DataSourceObj;
        // The search runs from the newest card. std::next(owned).base() is the forward iterator to
        // the same element.
        const auto owned = std::find_if(owned_.rbegin(), owned_.rend(),
                                        [Card](const auto& c) { return c.get() == Card; });
        if (owned != owned_.rend())
            owned_.erase(std::next(owned).base());
        if (Rearrange)
            Arrange(false);
        if (Repaint)
            this->Repaint();
    }
    if (AfterCardDeleted)
        AfterCardDeleted(obj);
    return listed;
}

bool TCorkBoard::DeleteSelectedCards(bool AskFirst)
{
    if (selected_.IsEmpty())
        return false;
    // A copy is needed because DeleteCard changes selected_. It is walked from the last selected
    // card. Neither rearranging nor repainting happens here; that is left to the caller.
    const TZuCardList selected = selected_;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it) {
        bool accepted = true;
        // Without AskFirst, or with no handler, every selected card is deleted; the handler can
        // refuse a card by clearing accepted.
        if (AskFirst && BeforeDeleteCard)
            BeforeDeleteCard(*it, accepted);
        // The host may have taken the card already (a notice while it trashed the object).
        if (accepted && cards_.Contains(*it))
            DeleteCard(*it, false, false);
    }
    return true;
}

bool TCorkBoard::Clear()
{
    if (cards_.isEmpty())
        return true;
    ClearSelection();
    // The loop works on a copy, from the last card backwards, with one repaint at the end.
    const TZuCardList cards = cards_;
    for (auto it = cards.crbegin(); it != cards.crend(); ++it)
        DeleteCard(*it, false, false);
    Repaint();
    return cards_.isEmpty();
}

TZuCard* TCorkBoard::FindCardOf(const void* Obj) const
{
    for (TZuCard* card : cards_)
        if (card->DataSourceObj == Obj)
            return card;
    return nullptr;
}

TZuCard* TCorkBoard::FindCardById(int Id) const
{
    for (TZuCard* card : cards_)
        if (card->Id == Id)
            return card;
    return nullptr;
}

bool TCorkBoard::SelectCardOf(const void* Obj) { return Select(FindCardOf(Obj)); }

bool TCorkBoard::DeleteCardOf(const void* Obj, bool Repaint, bool Rearrange)
{
    TZuCard* card = FindCardOf(Obj);
    return card && DeleteCard(card, Repaint, Rearrange);
}

// --- layout and animation ----------------------------------------------------------------------------

int TCorkBoard::CardsPerRow() const
{
    const int64_t width = viewport()->width();
    // n cards need n·W + (n−1)·S + 2·M ≤ width, which gives n ≤ (width + S − 2M) / (W + S). For
    // example, with W = 200, S = 10, M = 14 and width 900: 882 / 210 = 4. The 64-bit math keeps
    // the unsigned properties from wrapping. On a narrow viewport the result can be 0 or negative.
    return int((width + int64_t(CardHorzSpacing) - 2 * int64_t(HorzMargin)) / (kCardW + int64_t(CardHorzSpacing)));
}

void TCorkBoard::Layout()
{
    ActualVertCardCount = 0;
    const int count = cards_.size();
    // HorzCardCount is the minimum per row, whatever the width allows.
    const int perRow = std::max<int64_t>(int64_t(HorzCardCount), CardsPerRow());
    // The number per row is at least 1 and at most the card count, and 0 only when there are no
    // cards.
    const int n = count > 0 ? std::max(1, std::min(count, perRow)) : 0;
    ActualHorzCardCount = uint32_t(n);
    const int stepX = kCardW + int(CardHorzSpacing);
    const int stepY = kCardH + int(CardVertSpacing);
    // The list order fills the rows. With 7 cards and 3 per row, the columns are 0,1,2,0,1,2,0 and
    // the rows 0,0,0,1,1,1,2. Only Target is set; the cards move later.
    for (int k = 0; k < count; ++k) {
        TZuCard* card = cards_[k];
        card->GridCol = k % n;
        card->GridRow = k / n;
        card->Target = QPoint(int(HorzMargin) + card->GridCol * stepX, int(VertMargin) + card->GridRow * stepY);
    }
    ActualVertCardCount = n > 0 ? uint32_t((count + n - 1) / n) : 0;
    const int lastRow = n > 0 ? (count - 1) / n : 0;
    const int inLastRow = n > 0 ? count - lastRow * n : 0;
    // In the same 7-card case the last row is 2 and holds 1 card, so the next slot is column 1 of
    // row 2.
    nextSlot_ = QRect(QPoint(int(HorzMargin) + inLastRow * stepX, int(VertMargin) + lastRow * stepY),
                      TdmCorkboardGraphic::CardSize());
}

bool TCorkBoard::Arrange(bool NoMove)
{
    Layout();
    if (NoMove)
        return true;
    if (EnableAnimatedMove)
        StartAnimation();
    else
        MoveAtOnce();
    return true;
}

void TCorkBoard::StartAnimation()
{
    // Paths start from the current positions, then the timer steps them.
    for (TZuCard* card : cards_) {
        card->ComputeMovePath();
        card->PathIndex = 0;
    }
    moveTimer_.start();
}

void TCorkBoard::MoveAtOnce()
{
    // Only the cards that are off their target are moved.
    for (TZuCard* card : cards_)
        if (card->TopLeft() != card->Target)
            card->MoveTo(card->Target);
    UpdateBitmapSize();
    ArrangeFinished();
}

void TCorkBoard::AnimationTick()
{
    // With no cards the animation ends on the first tick. One card reporting true from MoveStep
    // ends it, and the cards after it are not stepped on that tick.
    bool finished = cards_.isEmpty();
    for (TZuCard* card : cards_)
        if (card->MoveStep()) {
            finished = true;
            break;
        }
    Repaint();
    if (!finished)
        return;
    moveTimer_.stop();
    UpdateBitmapSize();
    ArrangeFinished();
    // A title edit deferred by AddCard goes to the last selected card through a posted message.
    if (pendingTitleEdit_ && LastSelectedCard()) {
        pendingTitleEdit_ = false;
        vcl::PostMessage(this, WM_EDIT_TITLE, LastSelectedCard()->Id);
    }
}

void TCorkBoard::ArrangeFinished()
{
    PositionEditors();
    if (AfterCardsArranged)
        AfterCardsArranged();
}

// --- selection ---------------------------------------------------------------------------------------

bool TCorkBoard::Select(TZuCard* Card)
{
    // Returns false without change for null or for a card that is already the only selection.
    if (!Card || (selected_.size() == 1 && selected_.first() == Card))
        return false;
    ClearSelection();
    // A selected card is raised above all others.
    Card->ZOrder = ++zCounter_;
    // The designer sends the card's moves through MoveValidation to the host.
    designers_.push_back(
        std::make_unique<TZuCardDesigner>(Card, [this](TZuCard* C, const QRect& Old, QRect& New, bool Dragging) {
            MoveValidation(C, Old, New, Dragging);
        }));
    selected_.append(Card);
    Repaint();
    if (selected_.size() != 1)
        return false;
    if (AfterCardsSelected)
        AfterCardsSelected(selected_);
    return true;
}

void TCorkBoard::ClearSelection()
{
    // When nothing is selected the designers are left as they are.
    if (selected_.IsEmpty())
        return;
    selected_.clear();
    // Cleared before the designers it may point at are destroyed.
    mouseListener_ = nullptr;
    if (!designers_.empty()) {
        designers_.clear();
        Repaint();
    }
}

TZuCard* TCorkBoard::CardAt(const QPoint& ControlPoint) const
{
    const QPointF p = ScreenToBoard(ControlPoint);
    TZuCard* found = nullptr;
    // Where cards overlap, the highest ZOrder wins; on equal ZOrder the first card in the list
    // wins.
    for (TZuCard* card : cards_)
        if (card->Bounds().contains(p) && (!found || card->ZOrder > found->ZOrder))
            found = card;
    return found;
}

TZuCardDesigner* TCorkBoard::DesignerOf(const TZuCard* Card) const
{
    for (const auto& designer : designers_)
        if (designer->Child() == Card)
            return designer.get();
    return nullptr;
}

void TCorkBoard::MoveValidation(TZuCard* Card, const QRect& OldLoc, QRect& NewLoc, bool Dragging)
{
    // The host may change NewLoc. It gets the modifiers of the last mouse-down, not the current
    // ones.
    if (OnCardMoving)
        OnCardMoving(Card, OldLoc, NewLoc, Dragging, mouseDown_.shift);
}

// --- neighbours --------------------------------------------------------------------------------------

TZuCard* TCorkBoard::LeftNeighbour(TZuCard* Card) const { return Card && Card->GridCol > 0 ? PrevCard(Card) : nullptr; }

TZuCard* TCorkBoard::RightNeighbour(TZuCard* Card) const
{
    // Goes by list order, limited to the row of the last layout: a card in the last column has no
    // right neighbour.
    return Card && Card->GridCol < int(ActualHorzCardCount) - 1 ? NextCard(Card) : nullptr;
}

TZuCard* TCorkBoard::CardAbove(TZuCard* Card) const
{
    const int at = cards_.indexOf(Card);
    // One row back in list order; with 3 per row, index 4 lies under index 1. Free-form mode uses
    // the row length of the last layout.
    const int i = at - int(ActualHorzCardCount);
    return at >= 0 && i >= 0 ? cards_[i] : nullptr;
}

TZuCard* TCorkBoard::CardBelow(TZuCard* Card) const
{
    const int at = cards_.indexOf(Card);
    const int i = at + int(ActualHorzCardCount);
    return at >= 0 && i < cards_.size() ? cards_[i] : nullptr;
}

TZuCard* TCorkBoard::PrevCard(TZuCard* Card) const
{
    const int i = cards_.indexOf(Card);
    return i > 0 ? cards_[i - 1] : nullptr;
}

TZuCard* TCorkBoard::NextCard(TZuCard* Card) const
{
    const int i = cards_.indexOf(Card);
    return i >= 0 && i + 1 < cards_.size() ? cards_[i + 1] : nullptr;
}

// --- coordinates -------------------------------------------------------------------------------------

QPoint TCorkBoard::ScreenToBoard(const QPoint& P) const
{
    // Adds the scroll offsets; a click at (50, 20) with the board scrolled down by 300 is board
    // point (50, 320).
    return P + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPoint TCorkBoard::BoardToScreen(const QPoint& P) const
{
    return P - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void TCorkBoard::EnsureVisible(const TZuCard* Card)
{
    if (!Card)
        return;
    const QRect r = Card->BoundsRect();
    // Scrolls the least needed. With page 400 and value 0, a span from 500 to 700 sets the value
    // to 300. A span wider than the page shows its start, because the From rule runs last.
    const auto bring = [](QScrollBar* Bar, int From, int To, int Page) {
        int value = Bar->value();
        if (To > value + Page)
            value = To - Page;
        if (From < value)
            value = From;
        Bar->setValue(value);
    };
    bring(horizontalScrollBar(), r.left(), r.left() + r.width(), viewport()->width());
    bring(verticalScrollBar(), r.top(), r.top() + r.height(), viewport()->height());
}

// --- the card talker ---------------------------------------------------------------------------------

QString TCorkBoard::GetCardText(TZuCard* Card)
{
    // Without a handler, a card has empty text and title and is not a stack, and the stamp
    // arguments are left unchanged.
    QString text;
    if (OnGetCardText)
        OnGetCardText(Card, text);
    return text;
}

QString TCorkBoard::GetCardTitle(TZuCard* Card)
{
    QString text;
    if (OnGetCardTitle)
        OnGetCardTitle(Card, text);
    return text;
}

bool TCorkBoard::IsCardStack(TZuCard* Card)
{
    bool stack = false;
    if (OnCheckIsCardStack)
        OnCheckIsCardStack(Card, stack);
    return stack;
}

void TCorkBoard::GetStampText(TZuCard* Card, QString& Text, QRgb& Color)
{
    if (OnGetCardStampTextEvent)
        OnGetCardStampTextEvent(Card, Text, Color);
}

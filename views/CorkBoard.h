#pragma once
// The corkboard control: a scrollable cork board carrying one index card per shown object. It keeps
// the cards and the selection, lays the cards out in rows and moves them there in a short
// animation, lets the user select, drag, add and delete cards, and edits a card's title and
// synopsis in place. It knows nothing of projects: its host answers through the events below.
//
// Cards live in board coordinates (pixels of the board, origin at its top-left); the mouse arrives
// in control coordinates (the viewport's). Everything is drawn by PaintBoard, which Render also uses
// to draw any part of the board into an image.
#include "views/ZuCardDesignerU.h"
#include "views/ZuCardU.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class TZuDragAutoScroll;
class QPlainTextEdit;

enum TZuCardOperation : uint8_t { coAdd = 1, coDelete = 2, coEdit = 4 };
enum TZuCardDisplayOption : uint8_t { doShowStampText = 1, doShowPinIcon = 2, doShowTextLines = 4 };

class TCorkBoard : public QAbstractScrollArea, public ICardTalker {
    Q_OBJECT
public:
    static constexpr int MoveInterval = 25;  // milliseconds between two animation steps

    explicit TCorkBoard(QWidget* Parent = nullptr);
    ~TCorkBoard() override;

    // --- published properties ---
    uint32_t VertCardCount = 0;  // kept for the host; the board follows the control's height
    uint32_t HorzCardCount = 0;  // minimum number of cards per row
    uint32_t CardHorzSpacing = 10;
    uint32_t CardVertSpacing = 10;
    bool EnableAnimatedMove = true;
    uint8_t EndUserAllowedOperations = coAdd | coDelete | coEdit;  // kept for the host
    uint32_t ActualHorzCardCount = 0;                              // cards per row of the last layout
    uint32_t VertMargin = 10;
    uint32_t HorzMargin = 14;
    uint32_t ActualVertCardCount = 0;  // rows of the last layout
    bool AlignToGrid = false;          // grid mode; false is free-form mode
    uint8_t CardDisplayOptions = doShowStampText | doShowPinIcon | doShowTextLines;

    // --- events ---
    std::function<void(TZuCard* Card)> AfterCardAdded;
    std::function<void(void* CardDataSourceObj)> AfterCardDeleted;
    std::function<void()> AfterCardsArranged;
    std::function<void(const TZuCardList& Cards)> AfterCardsSelected;
    std::function<void(TZuCard* Card, bool& Accepted)> BeforeDeleteCard;
    std::function<void(void*& CardDataSourceObj, bool& EditTitleImmediately, const QPoint& Pos)> OnAddCard;
    std::function<void(TZuCard* Card, const QRect& OldLoc, QRect& NewLoc, bool Dragging, Qt::KeyboardModifiers Shift)>
        OnCardMoving;
    std::function<void(TZuCard* Card, QString& Text)> OnGetCardText;
    std::function<void(TZuCard* Card, QString& Text)> OnGetCardTitle;
    std::function<void(TZuCard* Card, const QString& Text, bool& Accepted)> OnCardTextChanged;
    std::function<void(TZuCard* Card, const QString& Text, bool& Accepted)> OnCardTitleChanged;
    std::function<void(TZuCard* Card, bool& IsStack)> OnCheckIsCardStack;
    std::function<void(TZuCard* Card, QString& Text, QRgb& Color)> OnGetCardStampTextEvent;
    // The host's key handler, asked before the board's own keys; a key it accepts goes no further.
    std::function<void(QKeyEvent* Event)> OnKeyDown;
    std::function<void()> OnResize;
    // A dragged card left the board: the host carries its object on as a drag of its own, which has
    // ended when the call returns. The card is back in its place by then.
    std::function<void(TZuCard* Card)> OnCardDragOut;

    // --- board size ---
    virtual int GetBoardWidth();
    virtual int GetBoardHeight();
    int GetContentWidth() const;
    int GetContentHeight() const;
    // The bitmap is as large as the board wants it.
    bool NeedsResize();
    void UpdateBitmapSize();
    QSize BitmapSize() const { return bitmapSize_; }
    // Scrolls the least needed to show the whole card.
    void EnsureVisible(const TZuCard* Card);

    // --- cards ---
    const TZuCardList& Cards() const { return cards_; }
    const TZuCardList& Selected() const { return selected_; }
    TZuCard* AddCardObj(void* Obj, const QPointF& BoardPoint, bool Select);
    // Asks the host for a new card and adds it; false when none was added.
    virtual bool AddCard();
    virtual void AddCardAt(const QPoint& Point);
    virtual bool DeleteCard(TZuCard* Card, bool Repaint, bool Rearrange);
    // False when nothing was selected; refused cards stay.
    virtual bool DeleteSelectedCards(bool AskFirst);
    // True when no card is left.
    bool Clear();
    TZuCard* FindCardOf(const void* Obj) const;
    TZuCard* FindCardById(int Id) const;
    bool SelectCardOf(const void* Obj);
    bool DeleteCardOf(const void* Obj, bool Repaint, bool Rearrange);
    TZuCard* FirstCard() const { return cards_.isEmpty() ? nullptr : cards_.first(); }
    TZuCard* LastCard() const { return cards_.isEmpty() ? nullptr : cards_.last(); }
    TZuCard* LastSelectedCard() const { return selected_.isEmpty() ? nullptr : selected_.last(); }

    // --- layout and animation ---
    int CardsPerRow() const;
    // Lays the cards out and, unless NoMove, moves them to their slots (animated when enabled).
    virtual bool Arrange(bool NoMove);
    // The grid slot after the last card, from the last layout.
    QRect NextSlotRect() const { return nextSlot_; }
    bool Animating() const { return moveTimer_.isActive(); }
    // One step of the move animation; the timer calls it every MoveInterval.
    void AnimationTick();

    // --- selection ---
    // True when Card became the only selected card.
    bool Select(TZuCard* Card);
    void ClearSelection();
    // The card under a control point (the topmost), nullptr when none.
    TZuCard* CardAt(const QPoint& ControlPoint) const;
    TZuCardDesigner* DesignerOf(const TZuCard* Card) const;
    // The selection layer that holds the mouse while a card is dragged.
    TZuCardDesigner* MouseListener() const { return mouseListener_; }

    // --- neighbours for the grid keys ---
    TZuCard* LeftNeighbour(TZuCard* Card) const;
    TZuCard* RightNeighbour(TZuCard* Card) const;
    TZuCard* CardAbove(TZuCard* Card) const;
    TZuCard* CardBelow(TZuCard* Card) const;
    TZuCard* PrevCard(TZuCard* Card) const;
    TZuCard* NextCard(TZuCard* Card) const;

    // --- in-place editing ---
    QLineEdit* GetTitleEditor();
    QPlainTextEdit* GetTextEditor();
    void EditTitle(TZuCard* Card);
    void EditText(TZuCard* Card);
    // Ends an open in-place edit and applies it.
    void CommitEdits();
    // The card an editor edits (nullptr when idle).
    TZuCard* TitleEditorCard() const;
    TZuCard* TextEditorCard() const;

    // --- coordinates and updates ---
    QPoint ScreenToBoard(const QPoint& P) const;
    QPoint BoardToScreen(const QPoint& P) const;
    QRect BoardToScreen(const QRect& R) const { return R.translated(BoardToScreen(QPoint())); }
    void BeginUpdate() { ++updateCount_; }
    void EndUpdate() { --updateCount_; }
    bool IsUpdating() const { return updateCount_ > 0; }

    // --- drawing ---
    // Draws the part Exposed of the board onto a painter that works in board coordinates.
    virtual void PaintBoard(QPainter& Painter, const QRect& Exposed);
    // The part Area of the board as an image.
    QImage Render(const QRect& Area);
    // Repaints the control (the whole visible board).
    void Repaint();

    // --- the card talker, which asks the host ---
    QString GetCardText(TZuCard* Card) override;
    QString GetCardTitle(TZuCard* Card) override;
    bool IsCardStack(TZuCard* Card) override;
    void GetStampText(TZuCard* Card, QString& Text, QRgb& Color) override;

protected:
    // The board's own keys; true when Event was one of them.
    virtual bool KeyDown(QKeyEvent* Event);
    virtual void ProcessDblClick();
    virtual bool ProcessCardDblClick(TZuCard* Card, const QPoint& Point);
    void MoveValidation(TZuCard* Card, const QRect& OldLoc, QRect& NewLoc, bool Dragging);
    // A drag within the board ended without a drop on it (the card left the board).
    virtual void CardDragCancelled() {}

    // The last mouse-down, in control coordinates.
    struct MouseDownInfo {
        Qt::MouseButton button = Qt::NoButton;
        Qt::KeyboardModifiers shift;
        QPoint point;
        TZuCard* card = nullptr;
    };
    const MouseDownInfo& LastMouseDown() const { return mouseDown_; }
    TZuCardList& CardList() { return cards_; }

    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    bool focusNextPrevChild(bool Next) override;
    void paintEvent(QPaintEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // Posted to the board itself, so that the current mouse or key event ends first.
    enum : unsigned { WM_EDIT_TITLE = 0x401, WM_EDIT_TEXT = 0x402, WM_ADD_CARD_AT = 0x403 };
    struct Editor {
        QWidget* widget = nullptr;  // owned by the board's viewport
        int Tag = -1;               // the id of the card edited; -1 when idle
        int lastKey = 0;
        Qt::KeyboardModifiers lastShift;
        bool exiting = false;
    };

    void Layout();
    void StartAnimation();
    void MoveAtOnce();
    void ArrangeFinished();
    void MousePress(QMouseEvent* Event);
    void DragCardOut();
    void DragScrolled();
    bool TitleEditorKeyDown(QKeyEvent* Event);
    bool TextEditorKeyDown(QKeyEvent* Event);
    void TitleEditorExit();
    void TextEditorExit();
    void EditorExit(Editor& E, bool Title);
    void LeaveEditor(Editor& E);
    void OpenEditor(Editor& E, TZuCard* Card, const QRect& ScreenRect);
    void PositionEditors();
    void PaintBackground(QPainter& Painter, const QRect& Exposed) const;

    TZuCardList cards_;
    TZuCardList selected_;
    std::vector<std::unique_ptr<TZuCard>> owned_;  // the cards, in no particular order
    std::vector<std::unique_ptr<TZuCardDesigner>> designers_;
    TZuCardDesigner* mouseListener_ = nullptr;
    TZuDragAutoScroll* dragScroll_;  // a child; scrolls while a dragged card is held at an edge
    MouseDownInfo mouseDown_;
    bool dblClickPending_ = false;
    bool pendingTitleEdit_ = false;  // the title editor opens when the animation ends
    QRect nextSlot_;
    QSize bitmapSize_;
    QTimer moveTimer_;
    int updateCount_ = 0;
    int nextCardId_ = 1;
    quint64 zCounter_ = 0;
    std::unique_ptr<Editor> titleEditor_;
    std::unique_ptr<Editor> textEditor_;
};

// Opens an update bracket on the board and closes it in every case.
class TCorkBoardUpdate {
public:
    explicit TCorkBoardUpdate(TCorkBoard& Board) : board_(Board) { board_.BeginUpdate(); }
    ~TCorkBoardUpdate() { board_.EndUpdate(); }
    TCorkBoardUpdate(const TCorkBoardUpdate&) = delete;
    TCorkBoardUpdate& operator=(const TCorkBoardUpdate&) = delete;

private:
    TCorkBoard& board_;
};

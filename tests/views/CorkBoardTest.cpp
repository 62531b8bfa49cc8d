// The corkboard control: card geometry and moves, the grid layout and its animation, what is drawn,
// and the user's mouse, keys and in-place edits, on a board whose cards show plain notes.
#include "BoardGestures.h"

#include "platform/vcl/Messages.h"
#include "views/CorkBoardAligned.h"
#include "views/CorkboardGraphicModule.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Card width and height come from the graphics module. The layout and geometry expectations below
// are written in terms of them.
constexpr int kW = TdmCorkboardGraphic::CardWidth;
constexpr int kH = TdmCorkboardGraphic::CardHeight;

// The data behind one card. The board's callbacks read the title, text, stack flag and stamp from
// it and write accepted edits back into it.
struct Note {
    QString title;
    QString text;
    bool stack = false;
    QString stamp;
};

// A card holds a pointer to its note in DataSourceObj, and every callback casts it back this way.
// Only cards added with a Note may reach those callbacks.
Note* NoteOf(TZuCard* Card) { return static_cast<Note*>(Card->DataSourceObj); }

class Board : public ::testing::Test {
protected:
    TCorkBoardAligned board;
    // Pushing onto a deque never moves the elements already in it. The pointers held by cards
    // therefore stay valid as Fill and the OnAddCard handler add notes.
    std::deque<Note> notes;  // stable addresses
    // Each callback adds one line here, such as "title:Arrival:yes" or "moved:1 after:2". Tests
    // then check which events fired and in what order.
    QStringList log;

    void SetUp() override
    {
        // With animation off, moves take effect at once and layouts can be checked without
        // ticking. The animation test turns it back on.
        board.EnableAnimatedMove = false;
        board.OnGetCardTitle = [](TZuCard* c, QString& t) { t = NoteOf(c)->title; };
        board.OnGetCardText = [](TZuCard* c, QString& t) { t = NoteOf(c)->text; };
        board.OnCheckIsCardStack = [](TZuCard* c, bool& s) { s = NoteOf(c)->stack; };
        // Every stamp is drawn in this one fixed colour; only its text comes from the note.
        board.OnGetCardStampTextEvent = [](TZuCard* c, QString& t, QRgb& color) {
            t = NoteOf(c)->stamp;
            color = 0xFF0000FF;
        };
        // The board decides whether the edit is accepted. The log records either outcome, but the
        // note changes only when the edit is accepted.
        board.OnCardTitleChanged = [this](TZuCard* c, const QString& t, bool& accepted) {
            log << QStringLiteral("title:%1:%2").arg(t, accepted ? "yes" : "no");
            if (accepted)
                NoteOf(c)->title = t;
        };
        board.OnCardTextChanged = [this](TZuCard* c, const QString& t, bool& accepted) {
            log << QStringLiteral("text:%1:%2").arg(t, accepted ? "yes" : "no");
            if (accepted)
                NoteOf(c)->text = t;
        };
        board.AfterCardsArranged = [this] { log << "arranged"; };
        // Only the title of the first selected card is logged.
        board.AfterCardsSelected = [this](const TZuCardList& s) { log << "selected:" + NoteOf(s.first())->title; };
        // When there is no card before the moved one, after is null and is logged as "-".
        board.AfterCardGridPosChanged = [this](const TZuCardList& moved, TZuCard* after) {
            log << QStringLiteral("moved:%1 after:%2")
                       .arg(NoteOf(moved.first())->title, after ? NoteOf(after)->title : "-");
        };
        board.resize(800, 700);
        board.show();
        board.activateWindow();
        // The key and mouse tests need an active window, so the fixture stops the test if the
        // window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    }

    // Cards titled "1".."Count", arranged in grid mode.
    void Fill(int Count)
    {
        for (int i = 1; i <= Count; ++i) {
            notes.push_back({QString::number(i), {}, false, {}});
            // Every card starts at the origin, and Arrange below places the cards on the grid.
            board.AddCardObj(&notes.back(), QPointF(0, 0), false);
        }
        board.UpdateBitmapSize();
        board.Arrange(false);
        // Events raised while filling are dropped, so the log of each test starts empty.
        log.clear();
    }
    TZuCard* Card(int Index) { return board.Cards().at(Index); }
    void SetViewportWidth(int Width)
    {
        // The minimum size is lifted so that narrow widths such as 150 can be reached.
        board.setMinimumSize(0, 0);
        // The frame and scroll bars take board width minus viewport width. Adding that back makes
        // the viewport exactly Width, and the assertion catches any other result.
        board.resize(Width + board.width() - board.viewport()->width(), board.height());
        ASSERT_EQ(board.viewport()->width(), Width);
    }
    QStringList Order()
    {
        QStringList order;
        for (TZuCard* c : board.Cards())
            order << NoteOf(c)->title;
        return order;
    }
    QWidget* Viewport() { return board.viewport(); }
    // Maps a point on the board into the viewport's coordinates, with scrolling taken into
    // account. The mouse events below are sent at points mapped this way.
    QPoint OnScreen(const QPoint& BoardPoint) { return board.BoardToScreen(BoardPoint); }
    void Press(const QPoint& At, Qt::KeyboardModifiers Mods = {}, Qt::MouseButton B = Qt::LeftButton)
    {
        QTest::mousePress(Viewport(), B, Mods, At);
    }
    void Drag(const QPoint& From, const QPoint& To) { viewtest::Drag(Viewport(), From, To); }
    // Runs the messages the board posted for later, before the test looks at the result.
    void Settle() { vcl::DrainPostedMessages(); }
};

// --- one card ------------------------------------------------------------------------------------

TEST(Card, RectanglesFallOnTheFaceOfTheStandardCard)
{
    TZuCard card(nullptr, 1);
    card.MoveTo(QPointF(0, 0));
    EXPECT_EQ(card.BoundsRect(), QRect(0, 0, kW, kH));
    // The stamp area sits 20 px inside the text area on the left and right (36 against 16, 212
    // against 232) and 10 px inside it at the top and bottom (42 against 32, 157 against 167).
    EXPECT_EQ(card.TitleRectF(), QRectF(QPointF(16, 4), QPointF(232, 26)));
    EXPECT_EQ(card.TextRectF(), QRectF(QPointF(16, 32), QPointF(232, 167)));
    EXPECT_EQ(card.StampRectF(), QRectF(QPointF(36, 42), QPointF(212, 157)));
    // Hit tests: left and top inside, right and bottom outside.
    EXPECT_TRUE(card.HitTitle(QPoint(16, 4)));
    // x 232 is the right edge of the title, so this point is outside even though y 10 lies within
    // the title's height.
    EXPECT_FALSE(card.HitTitle(QPoint(232, 10)));
    EXPECT_TRUE(card.HitText(QPoint(231, 166)));
    EXPECT_FALSE(card.HitText(QPoint(100, 167)));
    // Without a talker a card has nothing to say.
    EXPECT_TRUE(card.GetTitle().isEmpty());
    EXPECT_FALSE(card.IsStack());
}

TEST(Card, MovesKeepTheBoardAndSlowDownTowardsTheTarget)
{
    TZuCard card(nullptr, 1);
    // The negative x is raised to 0, and y 12.4 gives 12 in TopLeft, so the card stays on the
    // board.
    card.MoveTo(QPointF(-30, 12.4));
    EXPECT_EQ(card.TopLeft(), QPoint(0, 12));
    EXPECT_EQ(card.Bounds().size(), QSizeF(kW, kH));

    card.MoveTo(QPointF(0, 0));
    // MoveStep returns true once the card has arrived. With no path computed, that is at once.
    EXPECT_TRUE(card.MoveStep()) << "a card without a path has arrived";
    card.Target = QPoint(100, 60);
    card.ComputeMovePath();
    // Going to (100,60), the card first makes six steps of one eighth of the way (12.5 by 7.5) up
    // to three quarters of the way, at (75,45). It then makes four steps of one sixteenth (6.25 by
    // 3.75), with fractions dropped, so it slows near the end.
    const QList<QPoint> expected = {{12, 7},  {25, 15}, {37, 22}, {50, 30}, {62, 37},
                                    {75, 45}, {81, 48}, {87, 52}, {93, 56}, {100, 60}};
    QList<QPoint> passed;
    // The step that reaches (100,60) still returns false and only the call after it returns true,
    // so the target itself is recorded.
    while (!card.MoveStep())
        passed << card.TopLeft();
    EXPECT_EQ(passed, expected);
}

TEST(CardList, NextOfWalksTheListAndStartsOverForStrangers)
{
    TZuCard a(nullptr, 1), b(nullptr, 2), stranger(nullptr, 3);
    TZuCardList list;
    list << &a << &b;
    EXPECT_EQ(list.NextOf(nullptr), nullptr);
    EXPECT_EQ(list.NextOf(&a), &b);
    EXPECT_EQ(list.NextOf(&b), nullptr);
    // A card that is not in the list gives the first card, while null and the last card both give
    // null.
    EXPECT_EQ(list.NextOf(&stranger), &a);
}

// --- layout and animation ------------------------------------------------------------------------

TEST_F(Board, EveryRowButTheLastHoldsCardsPerRow)
{
    Fill(7);
    // Control widths and the cards a row takes: a board narrower than a card still shows one.
    const struct {
        int width, perRow;
    } cases[] = {{150, 1}, {515, 1}, {516, 2}, {640, 2}, {764, 2}, {765, 3}, {1300, 5}};
    for (const auto& c : cases) {
        SetViewportWidth(c.width);
        board.Arrange(false);
        // CardsPerRow is raised to at least 1, because a board narrower than a card still places
        // one card per row, as ActualHorzCardCount reports.
        EXPECT_EQ(std::max(1, board.CardsPerRow()), c.perRow) << c.width;
        EXPECT_EQ(int(board.ActualHorzCardCount), c.perRow) << c.width;
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(Card(k)->TopLeft(), QPoint(14 + (k % c.perRow) * (kW + 10), 10 + (k / c.perRow) * (kH + 10)))
                << c.width << " card " << k;
        // The row count is the card count divided by the cards per row, rounded up: 7 cards at 2
        // per row make 4 rows.
        EXPECT_EQ(int(board.ActualVertCardCount), (7 + c.perRow - 1) / c.perRow) << c.width;
    }
}

TEST_F(Board, AnimationReachesTheTargetsOnTheTenthTickAndEndsOnTheEleventh)
{
    Fill(3);
    // Narrowed to one card per row: the grid re-arranges and every card but the first has to move.
    board.EnableAnimatedMove = true;
    // Narrowing the viewport re-arranges the grid by itself. With animation on, the cards start
    // moving instead of jumping.
    SetViewportWidth(300);
    ASSERT_TRUE(board.Animating());
    for (int tick = 1; tick <= 10; ++tick)
        board.AnimationTick();
    // After ten ticks the last card stands on its target, which matches the ten-step path above.
    // The animation is still running, though, and nothing has been reported yet.
    EXPECT_EQ(Card(2)->TopLeft(), Card(2)->Target);
    EXPECT_TRUE(board.Animating());
    EXPECT_TRUE(log.isEmpty());
    // The eleventh tick finds every card arrived, so the animation stops and "arranged" is
    // reported once.
    board.AnimationTick();
    EXPECT_FALSE(board.Animating());
    EXPECT_EQ(log, QStringList({"arranged"}));

    // An empty board finishes at its first tick.
    board.Clear();
    log.clear();
    board.Arrange(false);
    board.AnimationTick();
    EXPECT_FALSE(board.Animating());
    EXPECT_EQ(log, QStringList({"arranged"}));
}

// --- drawing -------------------------------------------------------------------------------------

TEST_F(Board, RenderDrawsCardsRulesAndTheGlowOfTheSelection)
{
    Fill(2);
    // The area is wide enough for both cards of the first row with their margins and tall enough
    // for one row.
    const QRect area(0, 0, 2 * kW + 40, kH + 30);
    const QPoint c0 = Card(0)->TopLeft();
    // A point of the face with no text on it, between two ruled lines, and a point on a rule.
    const QPoint face = c0 + QPoint(200, 60);
    const QPoint rule = c0 + QPoint(100, 51);
    const QPoint aboveCard = c0 + QPoint(100, -2);
    QImage before = board.Render(area);
    // Where nothing is drawn on the face, the rendered pixel equals the pixel of the unselected
    // card image at the same offset.
    EXPECT_EQ(QColor(before.pixel(face)), QColor(CorkboardGraphic().GetCardImage(false)->pixel(200, 60)));
    EXPECT_EQ(QColor(before.pixel(rule)), TZuCard::RuleColor());
    // y 27 on the card is just below the title rectangle, which ends at 26, so this pixel is on
    // the title's line.
    EXPECT_EQ(QColor(before.pixel(c0 + QPoint(100, 27))), TZuCard::TitleLineColor());

    ASSERT_TRUE(board.Select(Card(0)));
    const QImage selected = board.Render(area);
    // The glow spreads outside the selected card: a point 2 px above the card changes and gets
    // more red plus green.
    EXPECT_NE(selected.pixel(aboveCard), before.pixel(aboveCard)) << "the glow reaches above the card";
    EXPECT_GT(QColor(selected.pixel(aboveCard)).red() + QColor(selected.pixel(aboveCard)).green(),
              QColor(before.pixel(aboveCard)).red() + QColor(before.pixel(aboveCard)).green());
    const QPoint other = Card(1)->TopLeft() + QPoint(100, -2);
    // Around the second, unselected card nothing changes.
    EXPECT_EQ(selected.pixel(other), before.pixel(other));
}

TEST_F(Board, BlankStampsAndTitlesDrawNothingButTheirLines)
{
    Fill(1);
    const QRect area = Card(0)->BoundsRect();
    // The title "1" is cleared first so that the baseline image shows only the card and its lines.
    notes[0].title.clear();
    const QImage plain = board.Render(area);
    notes[0].stamp = "   ";
    notes[0].title = " \t ";
    // A stamp of spaces and a title of only whitespace draw exactly like empty ones.
    EXPECT_EQ(board.Render(area), plain);
    notes[0].stamp = "Draft";
    EXPECT_NE(board.Render(area), plain);
    // A stack changes its picture but keeps the size of its last move.
    notes[0].stamp.clear();
    notes[0].stack = true;
    EXPECT_NE(board.Render(area), plain);
    EXPECT_EQ(Card(0)->Bounds().size(), QSizeF(kW, kH));
}

TEST_F(Board, ASynopsisIsDrawnOnItsOwnLines)
{
    Fill(1);
    const QRect text = Card(0)->TextRect();
    // The band between the first two ruled lines, where the second line of text sits.
    const QRect secondLine(text.left(), text.top() + 21, text.width() - 20, 14);
    const auto band = [&](const QString& synopsis) {
        notes[0].text = synopsis;
        // The render covers the card's bounds in board coordinates, so the band is shifted by the
        // card's top-left before it is cut from the image.
        return board.Render(Card(0)->BoundsRect()).copy(secondLine.translated(-Card(0)->BoundsRect().topLeft()));
    };
    const QImage oneLine = band("Line one");
    // A line feed, a carriage return with a line feed, and a lone carriage return each start a
    // second line.
    for (const QString& twoLines : {QStringLiteral("Line one\nLine two"), QStringLiteral("Line one\r\nLine two"),
                                    QStringLiteral("Line one\rLine two")})
        EXPECT_NE(band(twoLines), oneLine) << twoLines.toStdString();
    EXPECT_EQ(band("Line one\n"), oneLine) << "an empty last line draws nothing";
}

// --- mouse ---------------------------------------------------------------------------------------

TEST_F(Board, ClicksSelectAndModifiedClicksChangeNothing)
{
    Fill(3);
    // This point is 100 px into the first card, away from its title and its edges.
    const QPoint onFirst = OnScreen(Card(0)->TopLeft() + QPoint(100, 100));
    Press(onFirst, Qt::ShiftModifier);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::ShiftModifier, onFirst);
    // A Shift press and release on an unselected card selects nothing.
    EXPECT_TRUE(board.Selected().IsEmpty());
    log.clear();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, onFirst);
    EXPECT_EQ(board.LastSelectedCard(), Card(0));
    EXPECT_EQ(log.first(), "selected:1");
    // A click in grid mode re-arranges without moving anything and reorders nothing.
    EXPECT_TRUE(log.contains("arranged"));
    EXPECT_FALSE(log.join(' ').contains("moved"));
    // (5,5) is in the margin above and to the left of the first card, which starts at (14,10). The
    // click lands on empty board and clears the selection.
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, OnScreen(QPoint(5, 5)));
    EXPECT_TRUE(board.Selected().IsEmpty());
}

TEST_F(Board, DraggingInFreeFormModeLeavesTheCardWhereItWasDropped)
{
    Fill(2);
    board.AlignToGrid = false;
    QList<QRect> moves;
    // Collects the rectangle proposed at each drag step; the last one must be where the card ends
    // up.
    board.OnCardMoving = [&](TZuCard*, const QRect&, QRect& next, bool, Qt::KeyboardModifiers) { moves << next; };
    const QPoint start = Card(1)->TopLeft();
    const QPoint grip = OnScreen(start + QPoint(100, 100));
    Drag(grip, grip + QPoint(-40, 150));
    // A free-form drop keeps the exact offset of the drag, with no snapping to the grid.
    EXPECT_EQ(Card(1)->TopLeft(), start + QPoint(-40, 150));
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.last().topLeft(), start + QPoint(-40, 150));
    // Once dropped, the card is drawn at full alpha again.
    EXPECT_EQ(Card(1)->MasterAlpha, 255);
    EXPECT_EQ(Order(), QStringList({"1", "2"}));
}

TEST_F(Board, DroppingInTheGapBeforeACardReordersTheGrid)
{
    Fill(3);
    ASSERT_EQ(board.ActualHorzCardCount, 3u);
    const QPoint grip = OnScreen(Card(0)->TopLeft() + QPoint(100, 100));
    // 5 px left of the third card lies in the 10 px gap between the second and third cards.
    const QPoint gapBeforeThird = OnScreen(Card(2)->TopLeft() + QPoint(-5, 80));
    Drag(grip, gapBeforeThird);
    EXPECT_EQ(Order(), QStringList({"2", "1", "3"}));
    // Dropped in that gap, card 1 ends up after card 2. The move is logged, and the insert bar is
    // hidden afterwards.
    EXPECT_TRUE(log.contains("moved:1 after:2"));
    EXPECT_FALSE(board.GetInsertPoint().Visible);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Card(k)->TopLeft(), Card(k)->Target);
}

TEST_F(Board, DropsThatWouldChangeNothingShowNoBar)
{
    Fill(3);
    // Just left of the card that follows the dragged one.
    const QPoint grip = OnScreen(Card(0)->TopLeft() + QPoint(100, 100));
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, grip);
    // Card 1 already sits in the gap before card 2, so that gap gives no insert point.
    EXPECT_FALSE(board.FindInsertPoint(Card(1)->TopLeft() + QPoint(-5, 80)));
    // After the last slot: every card but the last may go there.
    EXPECT_TRUE(board.FindInsertPoint(board.NextSlotRect().topLeft() + QPoint(20, 20)));
    EXPECT_EQ(board.GetInsertPoint().InsertAfter, Card(2));
    EXPECT_FALSE(board.FindInsertPoint(Card(0)->TopLeft() + QPoint(100, 100)));  // over itself
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, grip);
    // A release over the dragged card itself changes nothing.
    EXPECT_EQ(Order(), QStringList({"1", "2", "3"}));  // the release was over the card itself

    const QPoint lastGrip = OnScreen(Card(2)->TopLeft() + QPoint(100, 100));
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, lastGrip);
    // For the last card, the place after the last slot is where it already is, so no insert point
    // is found.
    EXPECT_FALSE(board.FindInsertPoint(board.NextSlotRect().topLeft() + QPoint(20, 20)));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, lastGrip);
    EXPECT_FALSE(log.join(' ').contains("moved"));
}

TEST_F(Board, TheBarRightOfARowIsFoundInBoardCoordinatesWhenScrolled)
{
    board.resize(600, 300);
    Fill(6);  // two per row, three rows: the view scrolls
    board.verticalScrollBar()->setValue(board.verticalScrollBar()->maximum());
    ASSERT_GT(board.verticalScrollBar()->value(), 0);
    const QPoint grip = OnScreen(Card(4)->TopLeft() + QPoint(100, 100));
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, grip);
    // Right of the last card of the second row, which lies above the visible part.
    TZuCard* rowEnd = Card(3);
    ASSERT_EQ(rowEnd->GridCol, 1);
    // This point is 2 px right of the card, in board coordinates. FindInsertPoint takes board
    // coordinates, so the scrolled view must not shift its result.
    const QPoint right = rowEnd->TopLeft() + QPoint(kW + 2, 80);
    ASSERT_LT(right.x(), board.BitmapSize().width());
    EXPECT_TRUE(board.FindInsertPoint(right));
    EXPECT_EQ(board.GetInsertPoint().InsertAfter, rowEnd);
    // The bar is placed 5 px right of the card, in the middle of the 10 px gap.
    EXPECT_EQ(board.GetInsertPoint().GetLeft(), rowEnd->TopLeft().x() + kW + 5);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, grip);
}

TEST_F(Board, DoubleClickOnEmptySpaceOfAScrolledBoardAddsACardThere)
{
    board.AlignToGrid = false;
    board.resize(600, 300);
    Fill(6);
    // Scrolling by 100 px makes viewport and board coordinates differ.
    board.verticalScrollBar()->setValue(100);
    QPoint asked;
    // The handler gives the board a new note and records the board position it was asked to add
    // at. It asks for no title editor.
    board.OnAddCard = [&](void*& obj, bool& editTitle, const QPoint& pos) {
        notes.push_back({"new", {}, false, {}});
        obj = &notes.back();
        asked = pos;
        editTitle = false;
    };
    const QPoint click(board.viewport()->width() - 20, 150);
    ASSERT_EQ(board.CardAt(click), nullptr);
    viewtest::DoubleClick(Viewport(), click);
    // Posted messages are run before the new card is checked.
    Settle();
    // The board position is the viewport point plus the 100 px scrolled.
    EXPECT_EQ(asked, click + QPoint(0, 100));
    ASSERT_EQ(board.Cards().size(), 7);
    EXPECT_EQ(board.LastCard()->TopLeft(), asked);
    EXPECT_EQ(board.LastSelectedCard(), board.LastCard());
}

// --- keys ----------------------------------------------------------------------------------------

TEST_F(Board, GridKeysMoveTheSelectionThroughTheGrid)
{
    Fill(5);
    // Room for three cards plus 40 px to spare, so five cards make one row of three and a short
    // row of two.
    SetViewportWidth(3 * (kW + 10) + 40);
    board.Arrange(false);
    ASSERT_EQ(board.ActualHorzCardCount, 3u);
    struct Step {
        int key;
        Qt::KeyboardModifiers mods;
        const char* selected;
    };
    // Each step pairs a key with the card expected to be selected after it. Right and Left stop at
    // the row's ends, Up and Down keep the column and stop at the grid's edges, and Tab and
    // Shift+Tab follow list order across rows.
    const Step steps[] = {
        {Qt::Key_Home, {}, "1"},
        {Qt::Key_Right, {}, "2"},
        {Qt::Key_Right, {}, "3"},
        {Qt::Key_Right, {}, "3"},  // the row ends
        {Qt::Key_Tab, {}, "4"},    // Tab crosses rows
        {Qt::Key_Left, {}, "4"},
        {Qt::Key_Up, {}, "1"},
        {Qt::Key_Up, {}, "1"},
        {Qt::Key_Down, {}, "4"},
        {Qt::Key_Down, {}, "4"},  // the last row
        {Qt::Key_Backtab, Qt::ShiftModifier, "3"},
        {Qt::Key_Down, {}, "3"},  // nothing below in the short row
        {Qt::Key_End, {}, "5"},
        {Qt::Key_Up, {}, "2"},
    };
    board.setFocus();
    for (const Step& s : steps) {
        QTest::keyClick(&board, Qt::Key(s.key), s.mods);
        ASSERT_NE(board.LastSelectedCard(), nullptr);
        EXPECT_EQ(NoteOf(board.LastSelectedCard())->title, s.selected) << "key " << s.key;
    }
}

TEST_F(Board, KeysAndEditorsScrollTheirCardIntoSight)
{
    board.resize(600, 300);
    Fill(8);  // two per row, four rows: far more than the view shows
    const QRect view(QPoint(0, 0), Viewport()->size());
    const auto onScreen = [&](TZuCard* c) { return QRect(OnScreen(c->TopLeft()), c->BoundsRect().size()); };
    board.setFocus();
    QTest::keyClick(&board, Qt::Key_End);
    EXPECT_TRUE(view.contains(onScreen(board.LastSelectedCard())));
    QTest::keyClick(&board, Qt::Key_Home);
    EXPECT_TRUE(view.contains(onScreen(Card(0))));
    // Scrolled to the top, the first card sits at the board's margins within the viewport.
    EXPECT_EQ(OnScreen(Card(0)->TopLeft()), QPoint(int(board.HorzMargin), int(board.VertMargin))) << "the margins show";
    // An editor opened on a card out of sight is brought into sight with it.
    board.EditText(Card(7));
    EXPECT_TRUE(view.contains(onScreen(Card(7))));
    EXPECT_TRUE(view.contains(board.GetTextEditor()->geometry()));
    // Each edit is committed before the next editor opens.
    board.CommitEdits();
    // Scrolled to the bottom, the first card's title is out of view until the title editor brings
    // it back.
    board.verticalScrollBar()->setValue(board.verticalScrollBar()->maximum());
    board.EditTitle(Card(0));
    EXPECT_TRUE(view.contains(board.GetTitleEditor()->geometry()));
    board.CommitEdits();
}

TEST_F(Board, DeleteAsksForEachCardAndKeepsRefusedOnes)
{
    Fill(3);
    board.Select(Card(1));
    bool accept = false;
    // The handler answers for every card with the current value of accept.
    board.BeforeDeleteCard = [&](TZuCard*, bool& accepted) { accepted = accept; };
    // The result is true while a card is selected, even when that card is refused, and false once
    // nothing selected is left.
    EXPECT_TRUE(board.DeleteSelectedCards(true));
    EXPECT_EQ(Order(), QStringList({"1", "2", "3"}));
    accept = true;
    board.setFocus();
    QTest::keyClick(&board, Qt::Key_Delete);
    EXPECT_EQ(Order(), QStringList({"1", "3"}));
    // Card 3 moves into the second column, at the left margin of 14 plus one card width plus 10.
    EXPECT_EQ(Card(1)->TopLeft(), QPoint(14 + kW + 10, 10)) << "the grid closes the gap";
    EXPECT_FALSE(board.DeleteSelectedCards(true));
}

// --- in-place editing ----------------------------------------------------------------------------

TEST_F(Board, TitleEditsAreAppliedOnEnterDroppedOnEscapeAndBlanksRefused)
{
    Fill(1);
    board.Select(Card(0));
    struct Case {
        QString typed;
        Qt::Key key;
        QString title;
        QString logged;
    };
    // Enter applies the typed title, and Escape drops it without any callback. A title of only
    // spaces reaches the callback marked not accepted and leaves the old title in place.
    const Case cases[] = {
        {"Arrival", Qt::Key_Return, "Arrival", "title:Arrival:yes"},
        {"Gone", Qt::Key_Escape, "Arrival", ""},
        {"   ", Qt::Key_Return, "Arrival", "title:   :no"},
    };
    for (const Case& c : cases) {
        log.clear();
        board.setFocus();
        QTest::keyClick(&board, Qt::Key_F2);
        QLineEdit* editor = board.GetTitleEditor();
        ASSERT_TRUE(editor->isVisible());
        // The title editor covers the card's title rectangle, mapped into the viewport.
        EXPECT_EQ(editor->geometry(), board.BoardToScreen(Card(0)->TitleRect()));
        // The editor opens with the whole current title selected, so typing replaces it.
        EXPECT_EQ(editor->selectedText(), notes[0].title);
        QTest::keyClicks(editor, c.typed);
        QTest::keyClick(editor, c.key);
        EXPECT_FALSE(editor->isVisible()) << c.typed.toStdString();
        EXPECT_EQ(notes[0].title, c.title) << c.typed.toStdString();
        EXPECT_EQ(log.join(' '), c.logged) << c.typed.toStdString();
    }
    // A paste-only edit after a cancelled one is applied, not taken for another Escape.
    board.EditTitle(Card(0));
    board.GetTitleEditor()->setText("Pasted");
    board.CommitEdits();
    EXPECT_EQ(notes[0].title, "Pasted");
}

TEST_F(Board, SynopsisEditsMayClearTheSynopsisAndMoveToTheTitle)
{
    Fill(1);
    notes[0].text = "Old synopsis";
    board.Select(Card(0));
    log.clear();
    board.setFocus();
    // Space opens the synopsis editor with the whole synopsis selected, and the Delete below
    // clears it.
    QTest::keyClick(&board, Qt::Key_Space);
    QPlainTextEdit* editor = board.GetTextEditor();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->textCursor().selectedText(), "Old synopsis");
    QTest::keyClick(editor, Qt::Key_Delete);
    board.CommitEdits();
    EXPECT_EQ(notes[0].text, "");
    // An empty synopsis is accepted and logged with empty text.
    EXPECT_EQ(log.join(' '), "text::yes");

    // Shift+Tab in the synopsis goes to the title; Tab in the title comes back.
    board.EditText(Card(0));
    QTest::keyClick(board.GetTextEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    // Settle runs posted messages before the editors are checked.
    Settle();
    EXPECT_TRUE(board.GetTitleEditor()->isVisible());
    QTest::keyClick(board.GetTitleEditor(), Qt::Key_Tab);
    Settle();
    EXPECT_FALSE(board.GetTitleEditor()->isVisible());
    EXPECT_TRUE(board.GetTextEditor()->isVisible());
    board.CommitEdits();
}

TEST_F(Board, DeletingTheEditedCardLetsTheEditGoNowhere)
{
    Fill(2);
    board.EditTitle(Card(1));
    board.GetTitleEditor()->setText("Lost");
    // The card being edited is deleted, so the commit that follows must reach no card.
    board.DeleteCard(Card(1), true, true);
    board.CommitEdits();
    EXPECT_TRUE(log.filter("title").isEmpty());
    // The first card keeps its title "1": the lost edit went to no other card.
    EXPECT_EQ(notes[0].title, "1");
}

}  // namespace

namespace {

TEST_F(Board, ACardLeftPastTheRightEdgeInFreeFormCanBeScrolledTo)
{
    Fill(1);
    board.AlignToGrid = false;
    const QPoint grip = OnScreen(Card(0)->TopLeft() + QPoint(20, 100));
    const int past = Viewport()->width() - 60;  // the card's left edge lands 40 px before the view's edge
    Drag(grip, QPoint(past, grip.y()));
    const QRect card = Card(0)->BoundsRect();
    // The card's right edge lies past the view, so the scrollable area has to grow to reach it.
    ASSERT_GT(card.right(), Viewport()->width());
    board.horizontalScrollBar()->setValue(board.horizontalScrollBar()->maximum());
    EXPECT_TRUE(QRect(QPoint(), Viewport()->size()).contains(board.BoardToScreen(card))) << "scrolled fully into view";
}

// A card dragged to the bottom edge and held there: the board scrolls to a gap that was out of view.
TEST_F(Board, ACardHeldAtTheBottomEdgeScrollsTheBoardToAPlaceOutOfView)
{
    // Thirty cards make more rows than the view can show.
    Fill(30);
    ASSERT_GT(board.verticalScrollBar()->maximum(), 0);
    TZuCard* last = Card(29);
    const QPoint grip = OnScreen(Card(0)->TopLeft() + QPoint(100, 100));
    const QPoint edge(grip.x(), Viewport()->height() - 4);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, grip);
    // The first move, 20 px, starts the drag. The second holds the pointer 4 px above the bottom
    // of the viewport.
    for (const QPoint& at : {grip + QPoint(0, 20), edge}) {
        QMouseEvent move(QEvent::MouseMove, at, Viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &move);
    }
    // Waits up to 20 s while the board scrolls itself all the way down.
    QTRY_COMPARE_WITH_TIMEOUT(board.verticalScrollBar()->value(), board.verticalScrollBar()->maximum(), 20000);
    // The gap before card 30 is now in view, and its board point is mapped with the new scroll
    // offset.
    const QPoint gapBeforeLast = OnScreen(last->TopLeft() + QPoint(-5, 80));
    QMouseEvent move(QEvent::MouseMove, gapBeforeLast, Viewport()->mapToGlobal(gapBeforeLast), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, gapBeforeLast);
    // Card 1 now sits between cards 29 and 30, so positions 27 to 29 read 29, 1, 30.
    EXPECT_EQ(Order().mid(27), QStringList({"29", "1", "30"}));
}

}  // namespace

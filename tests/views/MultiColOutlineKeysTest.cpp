// The multi-column outline by keys and by its header: the focused cell moves between the columns and
// Enter, Space and F2 act on it; the add row opens its editor as it is reached; columns keep their
// minimum widths and a hidden column its width; rows and cells draw as their state says.
#include "OutlineFixture.h"

#include "BoardGestures.h"
#include "platform/vcl/Colors.h"
#include "views/ZuStringTreeEditors.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>

namespace {

// Fixture for driving the outline by keys: it shows the view with One's title focused, sends keys
// to whatever holds focus or an open popup, and reads back the focused column, the edited column
// and any open menu.
class OutlineKeys : public testutil::OutlineFixture {
protected:
    // The outline shown and active, with One's title cell clicked as the writer does.
    void ShowWithOneFocused()
    {
        Show();
        view->activateWindow();
        // Keys go to QApplication::focusWidget(), so the window must be active before the click
        // below, or the focus checks that follow cannot hold.
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        // The click goes to the overlay's viewport because the title cell is drawn there, but the
        // asserts below check the tree's current index and focus, so a click on the fixed column
        // must land in the tree itself.
        QTest::mouseClick(Overlay()->viewport(), Qt::LeftButton, {}, TitleCell(one).center());
        Settle();
        ASSERT_EQ(tree().currentIndex(), Cell(one, Outline::colTitle));
        ASSERT_EQ(QApplication::focusWidget(), &tree());
        ASSERT_FALSE(tree().IsEditing());
    }
    // Each key is followed by Settle, so a caller's checks come after whatever the key set off.
    static void Press(int key, Qt::KeyboardModifiers mods = {})
    {
        // An open menu takes the keys, as it does on the screen.
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                            : QApplication::focusWidget();
        QTest::keyClick(target, Qt::Key(key), mods);
        Settle();
    }
    int FocusedColumn() { return tree().currentIndex().column(); }
    // The -1 matches Step::edited's "none", and EditLink is only read while an edit is open.
    int EditedColumn() { return tree().IsEditing() ? tree().EditLink()->Column : -1; }
    // The extra add-new row's index at the given column, so tests can compare it with the current
    // index.
    QModelIndex AddRow(int column) { return model().IndexOfExtraRow(nkAddNewRow, column); }
    static QWidget* Popup() { return QApplication::activePopupWidget(); }
};

TEST_F(OutlineKeys, LeftAndRightMoveTheFocusedCellAndEnterActsOnIt)
{
    ASSERT_NO_FATAL_FAILURE(ShowWithOneFocused());
    // One key press and the state expected right after it; every step starts from where the
    // previous one left off, so the order of the table matters.
    struct Step {
        const char* name;
        int key;
        int column;  // focused afterwards
        int edited;  // the column whose editor is open afterwards; -1 none
        bool popup;  // a cell menu is open afterwards
    };
    const Step steps[] = {
        {"left to the menu column", Qt::Key_Left, Outline::colMenu, -1, false},
        {"right back to the title", Qt::Key_Right, Outline::colTitle, -1, false},
        {"synopsis", Qt::Key_Right, Outline::colSynopsis, -1, false},
        {"enter edits the synopsis", Qt::Key_Return, Outline::colSynopsis, Outline::colSynopsis, false},
        {"escape ends the edit", Qt::Key_Escape, Outline::colSynopsis, -1, false},
        {"notes", Qt::Key_Right, Outline::colNotes, -1, false},
        {"space edits the notes", Qt::Key_Space, Outline::colNotes, Outline::colNotes, false},
        {"escape ends it", Qt::Key_Escape, Outline::colNotes, -1, false},
        {"the hidden tags column is passed over", Qt::Key_Right, Outline::colLabel, -1, false},
        {"enter opens the label menu", Qt::Key_Return, Outline::colLabel, -1, true},
        {"escape closes it", Qt::Key_Escape, Outline::colLabel, -1, false},
        {"status", Qt::Key_Right, Outline::colStatus, -1, false},
        {"F2 opens the status menu", Qt::Key_F2, Outline::colStatus, -1, true},
        {"escape closes it", Qt::Key_Escape, Outline::colStatus, -1, false},
        {"word target", Qt::Key_Right, Outline::colWordsTarget, -1, false},
        {"enter edits it", Qt::Key_Return, Outline::colWordsTarget, Outline::colWordsTarget, false},
        {"escape ends it", Qt::Key_Escape, Outline::colWordsTarget, -1, false},
        {"character target", Qt::Key_Right, Outline::colCharsTarget, -1, false},
        {"output", Qt::Key_Right, Outline::colOutput, -1, false},
        {"break", Qt::Key_Right, Outline::colBreak, -1, false},
        {"F2 opens the break menu", Qt::Key_F2, Outline::colBreak, -1, true},
        {"escape closes it", Qt::Key_Escape, Outline::colBreak, -1, false},
        {"right at the last column stays", Qt::Key_Right, Outline::colBreak, -1, false},
    };
    // Each check is tagged with the step's name, so a failure shows which key in the chain went
    // wrong.
    for (const Step& s : steps) {
        Press(s.key);
        EXPECT_EQ(FocusedColumn(), s.column) << s.name;
        // Column 0 of the current index stays One's: Left, Right, Enter, Space, F2 and Escape
        // never change the row.
        EXPECT_EQ(tree().currentIndex().siblingAtColumn(0), Cell(one, 0)) << s.name;
        EXPECT_EQ(EditedColumn(), s.edited) << s.name;
        EXPECT_EQ(Popup() != nullptr, s.popup) << s.name;
        // Focus is only expected back in the tree when nothing holds it: an open editor or menu
        // has the focus instead.
        if (!s.popup && s.edited < 0) {
            EXPECT_EQ(QApplication::focusWidget(), &tree()) << s.name;
        }
    }
    // The break menu is the break column's, and a target typed after Enter is stored.
    Press(Qt::Key_Return);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup(), view->pmBreakType);
    Press(Qt::Key_Escape);
    // Three Lefts from colBreak pass colOutput and colCharsTarget and stop on colWordsTarget, as
    // the assert checks.
    for (int i = 0; i < 3; ++i)
        Press(Qt::Key_Left);
    ASSERT_EQ(FocusedColumn(), Outline::colWordsTarget);
    Press(Qt::Key_Return);
    ASSERT_EQ(EditedColumn(), Outline::colWordsTarget);
    // Ctrl+A selects the editor's existing text, so "750" replaces it instead of being added to
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), "750");
    Press(Qt::Key_Return);
    EXPECT_EQ(one->GetTargetWordCount(), 750);
    // Space on the output cell turns the document out of the output.
    Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    ASSERT_EQ(FocusedColumn(), Outline::colOutput);
    Press(Qt::Key_Space);
    EXPECT_FALSE(one->IncludedInOutput);
}

// A synopsis typed into its cell wraps the row: the fixed title column's row grows with it.
TEST_F(OutlineKeys, ASynopsisTypedIntoItsCellGrowsTheRowInTheFixedTitleColumnToo)
{
    ASSERT_NO_FATAL_FAILURE(ShowWithOneFocused());
    // Returns the synopsis cell's height in the tree and the title cell's height in the fixed
    // overlay, so the two rows can be compared.
    const auto heights = [&] {
        return std::pair{tree().visualRect(Cell(one, Outline::colSynopsis)).height(), TitleCell(one).height()};
    };
    const auto [before, titleBefore] = heights();
    ASSERT_EQ(titleBefore, before);
    Press(Qt::Key_Right);
    Press(Qt::Key_Return);
    ASSERT_EQ(EditedColumn(), Outline::colSynopsis);
    // Six copies of a 21-character sentence make 126 characters, which the test expects to wrap in
    // the synopsis column.
    QTest::keyClicks(QApplication::focusWidget(), QString("Words in a synopsis. ").repeated(6));
    Press(Qt::Key_Return);
    ASSERT_EQ(EditedColumn(), -1);
    const auto [after, titleAfter] = heights();
    EXPECT_GT(after, before) << "the synopsis wraps in its column";
    // The overlay's title row must grow by the same amount as the tree's row, or the two columns
    // no longer line up.
    EXPECT_EQ(titleAfter, after);
}

TEST_F(OutlineKeys, TheAddRowOpensItsEditorWhenReachedByKeysAlsoRightAfterARowWasAdded)
{
    ASSERT_NO_FATAL_FAILURE(ShowWithOneFocused());
    // From One, the first Down reaches Two and the second reaches the add row below the documents.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    ASSERT_EQ(tree().currentIndex(), AddRow(Outline::colTitle));
    ASSERT_EQ(EditedColumn(), Outline::colTitle) << "reached by Down";
    QTest::keyClicks(QApplication::focusWidget(), "Three");
    Press(Qt::Key_Return);
    // The new document is expected to be the last visible child of Drafts, and to become the
    // focused row.
    TZuDoc* three = Drafts()->GetLastVisibleChild();
    ASSERT_EQ(three->Title, "Three");
    EXPECT_EQ(view->FocusedDoc(), three);
    EXPECT_EQ(QApplication::focusWidget(), &tree());
    // The next one is typed at once.
    Press(Qt::Key_Down);
    ASSERT_EQ(tree().currentIndex().siblingAtColumn(0), AddRow(0));
    EXPECT_EQ(EditedColumn(), Outline::colTitle) << "reached again right after the row was added";
    Press(Qt::Key_Escape);
    // Moving along the add row opens each editable cell it reaches.
    Press(Qt::Key_Right);
    EXPECT_EQ(EditedColumn(), Outline::colSynopsis);
}

TEST_F(OutlineKeys, EscapeStaysInTheOutline)
{
    ASSERT_NO_FATAL_FAILURE(ShowWithOneFocused());
    Press(Qt::Key_Right);
    // With no editor open, Escape must leave focus and the current cell in the outline.
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), &tree());
    EXPECT_EQ(tree().currentIndex(), Cell(one, Outline::colSynopsis));
    EXPECT_FALSE(tree().IsEditing());
    // Shift+F10 still opens the row's menu.
    Press(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(Popup(), view->pmTree);
    Press(Qt::Key_Escape);
}

TEST_F(OutlineKeys, ColumnsDraggedNarrowerStopAtTheirMinimumWidths)
{
    Show();
    struct Case {
        const char* name;
        int column;
        int min;
    };
    const Case cases[] = {
        {"title", Outline::colTitle, 80},
        {"label", Outline::colLabel, 21},
        {"status", Outline::colStatus, 21},
        {"synopsis", Outline::colSynopsis, 10},
    };
    for (const Case& c : cases) {
        // The fixed title's header is the overlay's; the others are the tree's, where they are drawn.
        QHeaderView* header = c.column == Outline::colTitle ? Overlay()->header() : tree().header();
        // Scrolling the cell into view puts the section's right edge, and its resize handle,
        // inside the header's viewport.
        tree().scrollTo(Cell(one, c.column));
        // The section's last pixel, where the resize handle is; e.g. a section at 100 with width
        // 150 gives 249.
        const int right = header->sectionViewportPosition(c.column) + header->sectionSize(c.column) - 1;
        const int y = header->height() / 2;
        // 300 pixels to the left is more than the section is wide, so only the minimum can stop
        // the drag.
        viewtest::Drag(header->viewport(), QPoint(right, y), QPoint(right - 300, y));
        // The tree's header is read even for the title, since the overlay's width is checked below
        // to follow it.
        EXPECT_EQ(tree().header()->sectionSize(c.column), c.min) << c.name;
        Settle();
        EXPECT_EQ(Overlay()->header()->sectionSize(Outline::colTitle), tree().header()->sectionSize(Outline::colTitle));
    }
}

TEST_F(OutlineKeys, AHiddenColumnComesBackWithItsWidthInTheNextOutline)
{
    Show();
    tree().header()->resizeSection(Outline::colNotes, 170);
    view->ShowHeaderMenu(view->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->pmHeader));
    QAction* notes = view->pmHeader->findChild<QAction*>("mnuMcHdrNotes");
    ASSERT_NE(notes, nullptr);
    // Clicking the Notes entry of the header menu hides that column; the menu is then closed by
    // hand.
    QTest::mouseClick(view->pmHeader, Qt::LeftButton, {}, view->pmHeader->actionGeometry(notes).center());
    view->pmHeader->hide();
    ASSERT_TRUE(tree().header()->isSectionHidden(Outline::colNotes));
    view->SaveViewSettings();

    // A second Show builds a new outline, which gets the hidden column and its width only from the
    // saved settings.
    Show();
    view->LoadViewSettings();
    ASSERT_TRUE(tree().header()->isSectionHidden(Outline::colNotes));
    // The width is checked after unhiding, since a hidden section's size is not the one it comes
    // back with.
    tree().header()->setSectionHidden(Outline::colNotes, false);
    EXPECT_EQ(tree().header()->sectionSize(Outline::colNotes), 170);
}

TEST_F(OutlineKeys, ANewOutlineSelectsOnlyTheCurrentDocument)
{
    struct Case {
        const char* name;
        // A function rather than a value, so each case reads Drafts() and two only while its own
        // case runs.
        std::function<TZuDoc*()> current;
    };
    const Case cases[] = {
        {"no current document", [] { return nullptr; }},
        {"the root is current", [&] { return Drafts(); }},
        {"Two is current", [&] { return two; }},
    };
    for (const Case& c : cases) {
        // The current document is set before Show, because the new outline's selection is what is
        // under test.
        project->CurrentDoc = c.current();
        Show();
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        tree().setFocus(Qt::TabFocusReason);
        Settle();
        const QModelIndexList rows = tree().selectionModel()->selectedRows();
        // Only a direct child of Drafts is a row, so no current document and the root itself both
        // expect no selection.
        const bool inOutline = c.current() && c.current()->Parent == Drafts();
        EXPECT_EQ(rows.size(), inOutline ? 1 : 0) << c.name;
        const QColor base = tree().palette().color(QPalette::Base);
        const QImage drawn = tree().viewport()->grab().toImage();
        for (TZuDoc* doc : {one, two}) {
            const QRect cell = tree().CellRect(Cell(doc, 0), Outline::colSynopsis);
            // A pixel inside the bottom of the synopsis cell: the expected case is that it differs
            // from the base color only on the current document's row.
            const QColor at = drawn.pixelColor(cell.center().x(), cell.bottom() - 3);
            EXPECT_EQ(at != base, doc == c.current()) << c.name << " " << doc->Title.toStdString();
        }
    }
}

TEST_F(OutlineKeys, AnExpandedRowCountsNoChildrenEvenWhenAnotherTreeClosedIt)
{
    TZuDoc* scene = AddStored(one, "Scene");
    ASSERT_NE(scene, nullptr);
    // Collapsed with one child, the title's markup shows the child count "(1)".
    one->Expanded = false;
    ASSERT_NO_FATAL_FAILURE(ShowWithOneFocused());
    const auto title = [&] { return Cell(one, Outline::colTitle).data(MarkupTextRole).toString(); };
    EXPECT_TRUE(title().contains("(1)"));
    // Right past the last column opens the row.
    while (FocusedColumn() != tree().LastVisibleColumn())
        Press(Qt::Key_Right);
    Press(Qt::Key_Right);
    ASSERT_TRUE(tree().isExpanded(Cell(one, 0)));
    EXPECT_FALSE(title().contains("(1)"));
    // Changing Expanded afterwards must not bring the count back while the row stays open in this
    // outline.
    one->Expanded = false;  // the project tree closed it in its own pane
    EXPECT_FALSE(title().contains("(1)"));
}

}  // namespace

namespace {

// What the window shows now (the window system's copy), not a fresh rendering of the widget.
QImage OnScreen(QWidget* widget)
{
    // Pending events are handled first so that recent paints have reached the window before it is
    // grabbed.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // grabWindow takes window coordinates, so the widget's offset within its window is found
    // first.
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

TEST_F(OutlineKeys, TheFixedTitleCellFollowsTheShapeStyleAndDropsItsFrameWhileAnotherCellIsEdited)
{
    ASSERT_NO_FATAL_FAILURE(ShowWithOneFocused());
    QWidget* overlay = Overlay()->viewport();
    const QColor frame = vcl::ToQColor(Outline::FrameColor);
    // The left edge of the add row's title cell in the overlay, where the frame line is sampled.
    const QRect addTitle = Overlay()->CellRect(AddRow(0), Outline::colTitle);
    ASSERT_EQ(OnScreen(overlay).pixelColor(addTitle.left(), addTitle.center().y()), frame)
        << "framed while nothing is edited";
    // Down to the add row opens its title; Right moves the edit to its synopsis.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Escape);
    Press(Qt::Key_Right);
    ASSERT_EQ(EditedColumn(), Outline::colSynopsis);
    // While another cell of the add row is edited, the fixed title cell is drawn without its
    // frame.
    EXPECT_NE(OnScreen(overlay).pixelColor(addTitle.left(), addTitle.center().y()), frame);
    Press(Qt::Key_Escape);
    EXPECT_EQ(OnScreen(overlay).pixelColor(addTitle.left(), addTitle.center().y()), frame) << "framed again";

    // The shape-based style draws no grid lines, in the fixed column as in the rest.
    view->ShowHeaderMenu(view->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->pmHeader));
    QAction* shapes = view->pmHeader->findChild<QAction*>("mnuHdrShapeOutline");
    ASSERT_NE(shapes, nullptr);
    QTest::mouseClick(view->pmHeader, Qt::LeftButton, {}, view->pmHeader->actionGeometry(shapes).center());
    view->pmHeader->hide();
    Settle();
    // TreeLineColor is the grid color that neither the tree's notes cell nor the overlay's title
    // cell may show.
    const QColor line = tree().Colors().TreeLineColor;
    const QRect twoTitle = Overlay()->CellRect(Cell(two, 0), Outline::colTitle);
    const QRect twoNotes = tree().CellRect(Cell(two, 0), Outline::colNotes);
    EXPECT_NE(OnScreen(tree().viewport()).pixelColor(twoNotes.center().x(), twoNotes.bottom()), line);
    EXPECT_NE(OnScreen(overlay).pixelColor(twoTitle.center().x(), twoTitle.bottom()), line);
}

}  // namespace

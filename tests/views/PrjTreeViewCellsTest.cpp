/*
 * Tests how the project tree draws its cells: the font, colour and icon each document gets from
 * its state and kind, row heights under word wrapping, what a rebuild does to the hot and context
 * rows, delayed hover hints, the focus frame and title tooltips. Each test files documents through
 * the TreeWorld fixture with AddStored, shows the view with Show and finds cells with Row(doc,
 * column). Most tests walk a table of cases, and their messages name the failing document. The
 * hint tests replace the static TfrmPrjTreeView::IsHostForeground and read the UI calls that Ui()
 * records.
 */
#include "TreeWorld.h"

#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "host/ImagesModule.h"
#include "platform/vcl/Colors.h"

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QTextDocument>
#include <QToolTip>
#include <QTimer>

namespace {

using testutil::TreeWorld;
using testutil::Ui;

// Adds helpers that drive the viewport with synthetic mouse moves and read a row's display roles.
class TreeCells : public TreeWorld {
public:
    void MoveMouseTo(const QModelIndex& cell)
    {
        const QPoint at = tree().visualRect(cell).center();
        // Item views receive mouse events on their viewport, so the move goes there, with both the
        // local point and its global position.
        QMouseEvent move(QEvent::MouseMove, at, tree().viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tree().viewport(), &move);
    }
    // If the role holds no font, value<QFont>() returns a default QFont, so bold() and strikeOut()
    // read false.
    QFont FontOf(TZuDoc* doc) { return Row(doc).data(Qt::FontRole).value<QFont>(); }
    QColor ColorOf(TZuDoc* doc) { return Row(doc).data(Qt::ForegroundRole).value<QColor>(); }
};

TEST_F(TreeCells, FontsAndColoursTellTrashFilterAndKind)
{
    TZuDoc* plain = AddStored(Drafts(), "Plain");
    TZuDoc* filtered = AddStored(Drafts(), "Filtered");
    // A document that fails the filter should be drawn grey but stay in the tree.
    filtered->MatchesFilter = false;
    TZuDoc* trashed = AddStored(Drafts(), "Trashed");
    op.MoveDocToTrash(nullptr, project.get(), &db, trashed);
    TZuDoc* folder = AddStored(Drafts(), "Folder", true);
    Show();
    const QColor text = tree().palette().color(QPalette::Text);
    const QColor grey = vcl::ToQColor(vcl::clGrayText);
    const QColor brown(210, 84, 0);
    struct Case {
        bool icons;
        TZuDoc* doc;
        bool bold;
        bool struck;
        QColor color;
    };
    // With icons on, no row is bold and every row has a decoration. With icons off, folders and
    // Drafts turn bold and Drafts alone turns brown. Only the filtered row is grey and only the
    // trashed row is struck out.
    const Case cases[] = {
        {true, plain, false, false, text},     {true, filtered, false, false, grey}, {true, trashed, false, true, text},
        {true, folder, false, false, text},    {true, Drafts(), false, false, text}, {false, folder, true, false, text},
        {false, Drafts(), true, false, brown}, {false, plain, false, false, text},
    };
    for (const Case& c : cases) {
        // The roles are read again after each toggle, without another Show, so the model must
        // answer from the current icon setting.
        view->SetShowDocTypeIcon(c.icons);
        EXPECT_EQ(FontOf(c.doc).bold(), c.bold) << c.doc->Title.toStdString() << c.icons;
        EXPECT_EQ(FontOf(c.doc).strikeOut(), c.struck) << c.doc->Title.toStdString();
        EXPECT_EQ(ColorOf(c.doc), c.color) << c.doc->Title.toStdString() << c.icons;
        EXPECT_EQ(Row(c.doc).data(Qt::DecorationRole).isValid(), c.icons) << c.doc->Title.toStdString();
    }
}

TEST_F(TreeCells, IconsFollowKindAndExtension)
{
    struct Case {
        TZuDocType kind;
        QString ext;
        TPngImageList* list;
        int index;
    };
    TdmImages* images = dmImages();
    // The kind outranks the extension: dtPrjExport with ".docx" gets index 5, not 8. Extensions
    // match without regard to case (".DOCX" gives 8). An unknown extension keeps the tree list
    // with index -1, and an empty one gives no list. Only user folders come from lstCommon.
    const Case cases[] = {
        {dtDrafts, "folder", &images->lstProjectTree, 0},
        {dtTrash, "folder", &images->lstProjectTree, 3},
        {dtPrjExport, ".docx", &images->lstProjectTree, 5},
        {dtInbox, "folder", &images->lstProjectTree, 6},
        {dtUserFolder, "folder", &images->lstCommon, 57},
        {dtDocument, ".doc", &images->lstProjectTree, 7},
        {dtDocument, ".DOCX", &images->lstProjectTree, 8},
        {dtDocument, ".rtf", &images->lstProjectTree, -1},
        {dtDocument, "", nullptr, -1},
    };
    for (const Case& c : cases) {
        TZuDoc doc(project->Root);
        doc.SetDocType(c.kind);
        doc.Ext = c.ext;
        TPngImageList* list = nullptr;
        // Starting from -2 proves that GetDocImage writes the index in every case, because each
        // expected value is -1 or higher.
        int index = -2;
        TZuPrjTreeControllerBase::GetDocImage(&doc, list, index);
        EXPECT_EQ(list, c.list) << c.ext.toStdString();
        EXPECT_EQ(index, c.index) << c.ext.toStdString();
    }
}

TEST_F(TreeCells, WrappedTitlesGrowToThreeLinesAtMost)
{
    TZuDoc* shortOne = AddStored(Drafts(), "Short");
    // 200 words are far more than three lines can hold, so this title tests the height cap.
    TZuDoc* longOne = AddStored(Drafts(), QString("word ").repeated(200));
    Show();
    tree().expandAll();
    const int lineHeight = QFontMetrics(tree().font()).height();
    EXPECT_EQ(tree().visualRect(Row(shortOne)).height(), TfrmPrjTreeView::DefaultRowHeight);
    const int tall = tree().visualRect(Row(longOne)).height();
    // The wrapped row is at least three lines tall and less than four, so the growth stops at
    // three lines.
    EXPECT_GE(tall, 3 * lineHeight);
    EXPECT_LT(tall, 4 * lineHeight);
    view->SetWordWrapping(false);
    // Expanding again makes the view lay out its rows anew after wrapping is switched off.
    tree().expandAll();
    EXPECT_EQ(tree().visualRect(Row(longOne)).height(), TfrmPrjTreeView::DefaultRowHeight);
}

TEST_F(TreeCells, ARebuildForgetsTheHotAndContextRows)
{
    TZuDoc* doc = AddStored(Drafts(), "Doc");
    Show();
    tree().expandAll();
    MoveMouseTo(Row(doc));
    view->SetContextNode(Row(doc));
    // The mouse move alone must have made the row hot before the rebuild can be checked.
    ASSERT_EQ(view->HotNode(), Row(doc));
    // The view's rows now lag behind the project, and the title notice that follows leads into a
    // full Rebuild. The hot and context indexes must be dropped because they point at rows that
    // are discarded.
    AddStored(Drafts(), "Another");  // stored without a notice
    op.NotifyDocChanged(nullptr, project.get(), chTitle, doc);
    view->Rebuild();
    EXPECT_FALSE(view->HotNode().isValid());
    EXPECT_FALSE(view->ContextNode().isValid());
}

TEST_F(TreeCells, DocumentHintsWaitTheirDelayOverInfoCellsAndBuiltInFolders)
{
    TZuDoc* doc = AddStored(Drafts(), "Doc");
    Show();
    tree().expandAll();
    // Faking the host as frontmost keeps the foreground check from holding every hint back.
    TfrmPrjTreeView::IsHostForeground = [] { return true; };
    struct Case {
        QModelIndex cell;
        bool hint;
    };
    // A document's title cell gives no hint. Its second column does, and so does the title of a
    // built-in folder.
    const Case cases[] = {{Row(doc, 0), false}, {Row(doc, 1), true}, {Row(Drafts(), 0), true}};
    for (const Case& c : cases) {
        // Clears the recorded UI calls, so balloon() sees only this case's hint.
        Ui().reset();
        MoveMouseTo(c.cell);
        EXPECT_EQ(view->TimerDocHint->isActive(), c.hint);
        // The interval is checked in every case, whether or not the timer was started.
        EXPECT_EQ(view->TimerDocHint->interval(), TfrmPrjTreeView::HintDelayMs);
        const auto balloon = [this] {
            return !Ui().calls().empty() && Ui().lastCall().kind == vcl::UiCall::ShowBalloon;
        };
        // A loaded machine may run the timer late: a hint that is due is waited for, not timed.
        bool shown = false;
        if (c.hint)
            shown = QTest::qWaitFor(balloon, 10 * TfrmPrjTreeView::HintDelayMs);
        else {
            QTest::qWait(TfrmPrjTreeView::HintDelayMs + 100);  // wait-ok: no hint may come within its delay
            shown = balloon();
        }
        EXPECT_EQ(shown, c.hint);
        if (shown) {
            // The balloon's caption is the row's title from column 0, even when the mouse is over
            // the second column.
            EXPECT_EQ(Ui().lastCall().caption, c.cell.siblingAtColumn(0).data().toString());
        }
        // Moving the mouse away from the cell before the next case lets the next hint start again
        // from nothing.
        MoveMouseTo(QModelIndex());
    }
}

TEST_F(TreeCells, NoHintWhileTheWordProcessorIsNotInFront)
{
    Show();
    TfrmPrjTreeView::IsHostForeground = [] { return false; };
    MoveMouseTo(Row(Drafts()));
    QTest::qWait(TfrmPrjTreeView::HintDelayMs + 100);  // wait-ok: no hint may come within its delay
    // An empty call list means no balloon and no other UI call came while the host was behind.
    EXPECT_TRUE(Ui().calls().empty());
}

// The pixels of Cell's left edge, just inside it, in the focus frame's hue: the style's shading of the
// focused row darkens the frame a little.
int FramedEdgePixels(const QImage& Grab, const QRect& Cell, const QColor& Frame)
{
    int count = 0;
    // Three pixels are skipped at the top and at the bottom, so a fully framed edge counts
    // Cell.height() - 6 pixels, the value the focus test expects.
    for (int y = Cell.top() + 3; y <= Cell.bottom() - 3; ++y) {
        const QColor pixel = Grab.pixelColor(Cell.left() + 1, y);
        // Saturation above 200 leaves out the grey and white background. Allowing hues within 8 of
        // the frame's hue accepts the darker shaded pixels.
        count += pixel.hsvSaturation() > 200 && qAbs(pixel.hsvHue() - Frame.hsvHue()) < 8;
    }
    return count;
}

TEST_F(TreeCells, TheFocusedCellIsFramedWhileTheTreeHasTheFocus)
{
    TZuDoc* doc = AddStored(Drafts(), "Doc");
    Show();
    tree().expandAll();
    // The frame is drawn only while the tree has focus, which needs an active window. The test
    // stops if the window never becomes active.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, tree().visualRect(Row(doc)).center());
    ASSERT_EQ(QApplication::focusWidget(), &tree());
    const QColor frame = tree().Colors().FocusedCellColor;
    const QRect title = tree().visualRect(Row(doc, 0));
    const QRect label = tree().visualRect(Row(doc, 1));
    // Both cells share the row's height, so the label's height gives the full count for either
    // cell.
    const int edge = label.height() - 6;
    const QImage before = tree().viewport()->grab().toImage();
    EXPECT_EQ(FramedEdgePixels(before, title, frame), edge);
    EXPECT_EQ(FramedEdgePixels(before, label, frame), 0);

    // Right moves the current cell to the second column while the row stays selected, and the
    // frame moves with the current cell.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_EQ(tree().currentIndex(), Row(doc, 1));
    EXPECT_TRUE(tree().selectionModel()->isRowSelected(Row(doc).row(), Row(doc).parent()));
    const QImage after = tree().viewport()->grab().toImage();
    EXPECT_EQ(FramedEdgePixels(after, label, frame), edge);
    EXPECT_EQ(FramedEdgePixels(after, title, frame), 0);

    // With the focus gone, the label loses its frame even though it is still the current cell.
    tree().clearFocus();
    const QImage unfocused = tree().viewport()->grab().toImage();
    EXPECT_EQ(FramedEdgePixels(unfocused, label, frame), 0);
}

}  // namespace

namespace {

using testutil::TreeWorld;
using CellHints = TreeWorld;

TEST_F(CellHints, OnlyATitleThatDoesNotFitHasItsWholeTextAsHint)
{
    TZuDoc* shortOne = AddStored(Drafts(), "Short");
    TZuDoc* longOne = AddStored(Drafts(), QString("word ").repeated(200).trimmed());
    Show();
    tree().expandAll();
    struct Case {
        TZuDoc* doc;
        bool fits;
    };
    for (const Case& c : {Case{shortOne, true}, Case{longOne, false}}) {
        // The option is built much as the view builds one for painting: the viewport's state, the
        // tree's font and the row's rectangle.
        QStyleOptionViewItem option;
        option.initFrom(tree().viewport());
        option.font = tree().font();
        option.rect = tree().visualRect(Row(c.doc));
        EXPECT_EQ(tree().Delegate()->TextFits(option, Row(c.doc)), c.fits) << c.doc->Title.left(10).toStdString();
    }
}

// A title holding markup (a picture beside the project, a device) is hinted as the words it is.
TEST_F(CellHints, AHintShowsATitlesMarkupAsPlainText)
{
    testutil::TestFolder pictures;
    // Writing a real image file means the img tag could load if the tooltip rendered it.
    QImage(8, 8, QImage::Format_RGB32).save(pictures.file("local.png"));
    const QString title = "<img src=\"" + pictures.file("local.png") + "\"><b>Bold</b> " +
                          QString("word ").repeated(80);
    TZuDoc* doc = AddStored(Drafts(), title.trimmed());
    Show();
    tree().expandAll();
    const QPoint at = tree().visualRect(Row(doc)).center();
    // Sending the ToolTip help event to the viewport directly gives the tooltip without waiting
    // for a hover.
    QHelpEvent hover(QEvent::ToolTip, at, tree().viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree().viewport(), &hover);
    ASSERT_TRUE(QToolTip::isVisible());
    QTextDocument shown;
    // Once the tooltip is parsed as HTML, its plain text still holds the literal tags of the
    // title, so the title's markup was shown as text and not rendered.
    shown.setHtml(QToolTip::text());
    EXPECT_EQ(shown.toPlainText().simplified(), title.simplified());
    // Hiding the tooltip keeps it from staying visible into later tests.
    QToolTip::hideText();
}

}  // namespace

// Documents moved inside the multi-column outline, by the move keys and by dragging a row with the
// mouse where it is drawn, also through the fixed title column laid over the tree: the outline and
// the stored project follow, and Qt's model tester checks every change of the outline's rows.
#include "OutlineFixture.h"

#include "common/CaseNames.h"
#include "views/ZuDragAutoScroll.h"
#include "views/ZuDragDropHelperU.h"

#include <QAbstractItemModelTester>
#include <QDrag>
#include <QDropEvent>
#include <QScrollBar>
#include <QWindow>

#include <functional>

namespace {

using Outline = TfrmMultiColPrjTreeView;

class OutlineMoves : public testutil::OutlineFixture {
protected:
    TZuDoc *part = nullptr, *scene = nullptr;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OutlineFixture::SetUp());
        RegisterDragDropHooks();
        part = AddStored(Drafts(), "Part", true);
        scene = AddStored(part, "Scene");
        part->Expanded = true;
        // Every move comes at a clock tick of its own (a second one within a tick is dropped).
        TfrmPrjTreeView::Clock = [tick = qint64(0)]() mutable { return ++tick; };
        Show(Drafts(), QSize(700, 500));
    }
    void TearDown() override
    {
        OutlineFixture::TearDown();
        TfrmPrjTreeView::Clock = clock_;
        TZuDragDropHelper::ExecDrag = execDrag_;
    }
    // The document rows as text: "One,Two,Part[Scene]".
    QString Rows(const QModelIndex& parent = {})
    {
        QStringList rows;
        for (int row = 0; row < model().rowCount(parent); ++row) {
            const QModelIndex node = model().index(row, Outline::colTitle, parent);
            if (!model().NodeData(node).IsDoc())
                continue;
            QString text = node.data().toString();
            if (model().rowCount(node.siblingAtColumn(0)) > 0)
                text += "[" + Rows(node.siblingAtColumn(0)) + "]";
            rows << text;
        }
        return rows.join(",");
    }
    // The same of the project as it was saved.
    QString StoredRows()
    {
        auto stored = Reload();
        std::function<QString(TZuDoc*)> rows = [&](TZuDoc* parent) {
            QStringList list;
            for (TZuDoc* d = parent->FirstChild; d; d = d->NextSibling)
                list << d->Title + (d->FirstChild ? "[" + rows(d) + "]" : "");
            return list.join(",");
        };
        return rows(stored->project->GetDraftsFolder());
    }

    // --- the mouse where a cell is drawn: in the overlay for a fixed column, else in the tree ---
    TZuStringTree& DrawnIn(int column)
    {
        TZuStringTree* overlay = Overlay();
        return overlay->isVisible() && tree().IsColumnFixed(column) ? *overlay : tree();
    }
    // A point in the window: on the title's text, or near the top or bottom edge of Doc's cell.
    QPoint At(TZuDoc* doc, int column, TZuDropMode mode)
    {
        TZuStringTree& drawn = DrawnIn(column);
        const QModelIndex index = model().IndexOfDoc(doc, column);
        const QRect cell = drawn.visualRect(index);
        const QPoint point = mode == dmOnNode  ? QPoint(drawn.ContentRect(index.siblingAtColumn(0), column).left() + 2,
                                                        cell.center().y())
                             : mode == dmAbove ? QPoint(cell.right() - 4, cell.top() + 1)
                                               : QPoint(cell.right() - 4, cell.bottom() - 1);
        return drawn.viewport()->mapTo(view.get(), point);
    }
    // A drag over the window ending in a drop at Point, delivered to the window as the window
    // system delivers it: Qt gives it to the widget under the point that takes drops.
    void DropAt(const QPoint& point, const QMimeData* data)
    {
        QWindow* window = view->windowHandle();
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(point, offered, data, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        QDragMoveEvent move(point, offered, data, Qt::LeftButton, {});
        QApplication::sendEvent(window, &move);
        QDropEvent drop(QPointF(point), offered, data, Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
        EXPECT_TRUE(drop.isAccepted());
    }
    // The writer presses on From, moves the mouse with the button held and lets go at To.
    void Drag(const QPoint& from, const QPoint& to)
    {
        bool dragged = false;
        const int sideways = tree().horizontalScrollBar()->value();
        TZuDragDropHelper::ExecDrag = [&](QDrag& drag) {
            dragged = true;
            EXPECT_EQ(tree().horizontalScrollBar()->value(), sideways) << "the tree stays where it was scrolled";
            DropAt(to, drag.mimeData());
            return Qt::MoveAction;
        };
        QWindow* window = view->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, from + QPoint(0, QApplication::startDragDistance() + 2));
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        Settle();
        EXPECT_TRUE(dragged);
    }

private:
    std::function<qint64()> clock_ = TfrmPrjTreeView::Clock;
    std::function<Qt::DropAction(QDrag&)> execDrag_ = TZuDragDropHelper::ExecDrag;
};

TEST_F(OutlineMoves, TheMoveKeysReshapeTheOutlineAndTheStoredProject)
{
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    struct Case {
        Qt::Key key;  // with Alt
        TZuDoc* doc;
        QString rows;
    };
    const Case cases[] = {
        {Qt::Key_Down, one, "Two,One,Part[Scene]"},   {Qt::Key_Up, one, "One,Two,Part[Scene]"},
        {Qt::Key_Right, two, "One[Two],Part[Scene]"}, {Qt::Key_Left, two, "One,Two,Part[Scene]"},
        {Qt::Key_Left, scene, "One,Two,Part,Scene"},  {Qt::Key_Right, scene, "One,Two,Part[Scene]"},
    };
    for (const Case& c : cases) {
        view->SelectDocSilently(c.doc);
        QTest::keyClick(&tree(), c.key, Qt::AltModifier);
        Settle();
        EXPECT_EQ(Rows(), c.rows) << c.doc->Title.toStdString();
        EXPECT_EQ(view->FocusedDoc(), c.doc);
        EXPECT_EQ(model().IndexOfExtraRow(nkTotalsRow, Outline::colTitle).data(StaticTextRole).toString(), "(4)");
    }
    EXPECT_EQ(StoredRows(), QString("One,Two,Part[Scene]"));
}

struct DragCase {
    const char* name;
    int scrolled;  // the tree scrolled sideways by this many pixels
    const char* dragged;
    int fromColumn;
    const char* target;
    int toColumn;
    TZuDropMode mode;
    const char* rows;
};

class OutlineDrags : public OutlineMoves, public ::testing::WithParamInterface<DragCase> {
protected:
    TZuDoc* Named(const QString& title)
    {
        for (TZuDoc* doc : {one, two, part, scene})
            if (doc->Title == title)
                return doc;
        return nullptr;
    }
};

TEST_P(OutlineDrags, ARowDraggedWhereItIsDrawnMovesTheDocument)
{
    const DragCase& k = GetParam();
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_TRUE(view->IsTitleColumnFixed());
    tree().horizontalScrollBar()->setValue(k.scrolled);
    ASSERT_EQ(tree().horizontalScrollBar()->value(), k.scrolled);
    TZuDoc* dragged = Named(k.dragged);
    TZuDoc* target = Named(k.target);
    Drag(At(dragged, k.fromColumn, dmOnNode), At(target, k.toColumn, k.mode));
    EXPECT_EQ(Rows(), QString(k.rows));
    EXPECT_EQ(StoredRows(), QString(k.rows));
    EXPECT_EQ(tree().DropMode(), dmNowhere);
}

INSTANTIATE_TEST_SUITE_P(All, OutlineDrags,
                         ::testing::Values(DragCase{"TitleAboveTitle", 0, "Two", Outline::colTitle, "One",
                                                    Outline::colTitle, dmAbove, "Two,One,Part[Scene]"},
                                           DragCase{"TitleOntoTitleScrolledSideways", 200, "One", Outline::colTitle,
                                                    "Part", Outline::colTitle, dmOnNode, "Two,Part[Scene,One]"},
                                           DragCase{"TitleBelowNotesScrolledSideways", 200, "One", Outline::colTitle,
                                                    "Scene", Outline::colNotes, dmBelow, "Two,Part[Scene,One]"},
                                           DragCase{"SynopsisBelowTitle", 0, "Scene", Outline::colSynopsis, "Two",
                                                    Outline::colTitle, dmBelow, "One,Two,Scene,Part"}),
                         testutil::NameBy(&DragCase::name));

}  // namespace

namespace {

// A row dragged to the outline's bottom edge and held there: the outline scrolls until a row that
// was out of view can be dropped on.
TEST_F(OutlineMoves, ADragHeldAtTheBottomEdgeScrollsToARowOutOfView)
{
    TZuDoc* last = nullptr;
    for (int i = 1; i <= 25; ++i)
        last = AddStored(Drafts(), QString("Extra %1").arg(i));
    Show(Drafts(), QSize(700, 500));
    ASSERT_FALSE(tree().viewport()->rect().intersects(tree().visualRect(Cell(last, Outline::colNotes))));
    bool dragged = false;
    const auto holdAndDrop = [&](const QMimeData* data) {
        QWindow* window = view->windowHandle();
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        const QPoint edge = tree().viewport()->mapTo(
            view.get(), QPoint(tree().viewport()->width() / 2, tree().viewport()->height() - 4));
        QDragEnterEvent enter(edge, offered, data, Qt::LeftButton, {});
        QApplication::sendEvent(window, &enter);
        QDragMoveEvent held(edge, offered, data, Qt::LeftButton, {});
        QApplication::sendEvent(window, &held);
        QTRY_VERIFY_WITH_TIMEOUT(tree().visualRect(Cell(last, Outline::colNotes)).bottom() <
                                     tree().viewport()->height() - TZuDragAutoScroll::Margin,
                                 20000);
        const QPoint onLast = At(last, Outline::colTitle, dmOnNode);
        QDragMoveEvent move(onLast, offered, data, Qt::LeftButton, {});
        QApplication::sendEvent(window, &move);
        QDropEvent drop(QPointF(onLast), offered, data, Qt::LeftButton, {});
        QApplication::sendEvent(window, &drop);
        EXPECT_TRUE(drop.isAccepted());
    };
    TZuDragDropHelper::ExecDrag = [&](QDrag& drag) {
        dragged = true;
        holdAndDrop(drag.mimeData());
        return Qt::MoveAction;
    };
    const QPoint from = At(one, Outline::colTitle, dmOnNode);
    QWindow* window = view->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    QTest::mouseMove(window, from + QPoint(0, QApplication::startDragDistance() + 2));
    QTest::mouseRelease(window, Qt::LeftButton, {}, from);
    Settle();
    ASSERT_TRUE(dragged);
    EXPECT_EQ(one->Parent, last);
    EXPECT_TRUE(StoredRows().endsWith("Extra 25[One]"));
}

}  // namespace

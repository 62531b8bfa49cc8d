// The outline's columns as the writer sees them: the count columns show their captions whole, a
// double-click on a header divider fits the column (the count columns to the rows in view only), and
// the label and status cells draw their pictures right of the names.
#include "OutlineFixture.h"

#include "views/ZuHtmlTextU.h"

#include <QHeaderView>

namespace {

class OutlineColumns : public testutil::OutlineFixture {
protected:
    QHeaderView& header() { return *tree().header(); }
    void DoubleClickDivider(int column)
    {
        const QPoint divider(header().sectionViewportPosition(column) + header().sectionSize(column) - 1,
                             header().height() / 2);
        QTest::mouseDClick(header().viewport(), Qt::LeftButton, {}, divider);
        Settle();
    }
    int TextWidth(const QString& text) const { return QFontMetrics(view->treePrj->font()).horizontalAdvance(text); }
    // The ratio cells are drawn by the markup renderer, character by character.
    int RatioWidth(const QString& text) const { return HtmlTextWidth(view->treePrj->font(), text); }
};

}  // namespace

TEST_F(OutlineColumns, TheCountColumnsShowTheirCaptionsWholeAtFirst)
{
    Show();
    for (int column : {Outline::colWords, Outline::colWordsTarget, Outline::colChars, Outline::colCharsTarget}) {
        header().showSection(column);
        EXPECT_GE(header().sectionSize(column), header().sectionSizeHint(column))
            << header().model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
}

// Rows far below the screen hold the widest texts: the count columns are fitted to what is in view,
// the others to every row; scrolled down, the count column takes the far row's text.
TEST_F(OutlineColumns, ADoubleClickOnADividerFitsTheCountColumnsToTheRowsInViewOnly)
{
    one->WordCount = 1200;
    one->TargetWordCount = 5000;
    TZuDoc* far = nullptr;
    for (int i = 0; i < 30; ++i)
        far = AddStored(Drafts(), QStringLiteral("Filler %1").arg(i));
    far->Title = QStringLiteral("A title far below that is wider than the title column is at first");
    far->WordCount = 123456789;
    far->TargetWordCount = 987654321;
    far->Synopsis = QStringLiteral("A synopsis long enough to be wider than its column at first, far below");
    Show();
    const QString farRatio = QStringLiteral("123456789/987654321");
    ASSERT_FALSE(tree().viewport()->rect().intersects(tree().CellRect(Cell(far, 0), Outline::colWordsTarget)));

    DoubleClickDivider(Outline::colWordsTarget);
    EXPECT_GE(header().sectionSize(Outline::colWordsTarget), RatioWidth(QStringLiteral("1200/5000")));
    EXPECT_LT(header().sectionSize(Outline::colWordsTarget), RatioWidth(farRatio));
    DoubleClickDivider(Outline::colSynopsis);
    EXPECT_GE(header().sectionSize(Outline::colSynopsis), TextWidth(far->Synopsis));
    // The fixed title column's divider is drawn by the overlay's header; its bold title is markup.
    QHeaderView& fixed = *Overlay()->header();
    const QPoint divider(fixed.sectionViewportPosition(Outline::colTitle) + fixed.sectionSize(Outline::colTitle) - 1,
                         fixed.height() / 2);
    QTest::mouseDClick(fixed.viewport(), Qt::LeftButton, {}, divider);
    Settle();
    QFont bold = view->treePrj->font();
    bold.setBold(true);
    EXPECT_GE(header().sectionSize(Outline::colTitle), HtmlTextWidth(bold, far->Title));
    EXPECT_EQ(fixed.sectionSize(Outline::colTitle), header().sectionSize(Outline::colTitle));

    tree().scrollTo(Cell(far, 0));
    Settle();
    DoubleClickDivider(Outline::colWordsTarget);
    EXPECT_GE(header().sectionSize(Outline::colWordsTarget), RatioWidth(farRatio));
}

// Coloured pixels (the picture; names are drawn in black on white) only in the cell's right end.
TEST_F(OutlineColumns, LabelAndStatusPicturesAreDrawnRightOfTheirNames)
{
    one->Label = 1;
    one->Status = 1;
    Show();
    const QImage shot = tree().viewport()->grab().toImage();
    const auto coloured = [&](const QRect& area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (QColor(shot.pixel(x, y)).hsvSaturation() > 100)
                    return true;
        return false;
    };
    for (int column : {Outline::colLabel, Outline::colStatus}) {
        const QRect cell = tree().CellRect(Cell(one, 0), column).adjusted(1, 1, -1, -1);
        ASSERT_FALSE(Cell(one, column).data().toString().trimmed().isEmpty()) << column;
        EXPECT_TRUE(coloured(cell.adjusted(cell.width() - 20, 0, 0, 0))) << column;
        EXPECT_FALSE(coloured(cell.adjusted(0, 0, 20 - cell.width(), 0))) << column;
    }
}

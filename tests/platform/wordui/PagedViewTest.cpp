// The paged view: pages laid out as the statistics count them, breaks ending pages, headers and
// footers per section, and clicks that land where the text is drawn at any zoom.
#include "WordAppFixture.h"

#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Tables.h"
#include "platform/word/PageFlow.h"
#include "platform/word/TextStatistics.h"
#include "platform/word/ui/PagedEditor.h"
#include "common/CaseNames.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QTextLayout>
#include <QWheelEvent>

using namespace testutil;

namespace {

class PagedView : public WordAppFixture {
protected:
    word::ui::PagedEditor* editorOf(const word::DocumentPtr& doc) { return widgetOf(doc)->pagedEditor(); }
    // Lets the page-end marks follow the last edits.
    static void settle() { QApplication::processEvents(); }
};

// "\f" a page break; "S" and "C" a next-page and a continuous section break put at that place; "L"
// a next-page section break whose new section is landscape (11 x 8.5 inches); "M" forty short
// paragraphs, which a portrait page holds and a landscape one does not; "T" a 2 x 2 table; "H" a
// table of 120 rows whose first repeats on each page. A page break followed by
// text in its own paragraph is left out: the view ends that page after the paragraph.
struct PageCase {
    const char* name;
    const char* text;
    int pages;
};

void SetLandscape(word::Section section)
{
    word::PageSetup setup = section.pageSetup();
    setup.orientation = 1;
    setup.pageWidth = 792;
    setup.pageHeight = 612;
    section.setPageSetup(setup);
}

// Appends a one-column table of 120 rows "row 1", "row 2"..., the first `headings` repeating. The
// view lays them out at the next relayout or change of the text's height.
QTextTable* AddLongTable(const word::DocumentPtr& doc, int headings)
{
    const int end = doc->content().end() - 1;
    doc->tables().add(doc->range(end, end), 120, 1);
    QTextTable* table = word::TopLevelTables(*doc->textDocument()).last();
    QTextTableFormat format = table->format();
    format.setHeaderRowCount(headings);
    table->setFormat(format);
    for (int row = 0; row < 120; ++row)
        table->cellAt(row, 0).firstCursorPosition().insertText(QString("row %1").arg(row + 1));
    return table;
}

class PageCounts : public PagedView, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageCounts, TheViewHasThePagesTheStatisticsCount)
{
    auto doc = addDocument();
    const QString text = QString::fromUtf8(GetParam().text);
    for (const QChar c : text) {
        word::Range end = doc->range(doc->content().end() - 1, doc->content().end() - 1);
        if (c == 'S' || c == 'C' || c == 'L')
            end.insertBreak(c == 'C' ? word::SectionBreakContinuous : word::SectionBreakNextPage);
        else if (c == 'M')
            end.insertAfter(QString("x\r").repeated(40));
        else if (c == 'T')
            doc->tables().add(end, 2, 2);
        else if (c == 'H')
            AddLongTable(doc, 1);
        else
            end.insertAfter(QString(c));
        if (c == 'L')
            SetLandscape(doc->sections().last());
    }
    settle();
    EXPECT_EQ(editorOf(doc)->pageCount(), GetParam().pages) << GetParam().text;
    EXPECT_EQ(doc->statistics().pages, GetParam().pages) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, PageCounts,
    ::testing::Values(PageCase{"TwoParagraphs", "A\rB", 1}, PageCase{"BreakStartsParagraph", "A\r\fB\rC\rD", 2},
                      PageCase{"BreakEndsParagraph", "A\f\rB", 2}, PageCase{"BreakAloneInParagraph", "A\r\f\rB", 2},
                      PageCase{"TwoBreaks", "A\r\fB\r\fC", 3}, PageCase{"NextPageSection", "AS\rB", 2},
                      PageCase{"ContinuousSection", "AC\rB", 1}, PageCase{"NextPageThenContinuous", "AS\rBC\rC", 2},
                      PageCase{"LongTextThenLandscape", "AMLB", 2}, PageCase{"LandscapeWithLongText", "ALMB", 3},
                      PageCase{"LandscapeThenPortrait", "ALMSMB", 5}, PageCase{"ContinuousInLandscape", "ALBC\rM", 3},
                      PageCase{"TableThenBreak", "A\rT\fB", 2}, PageCase{"TableInLandscape", "ALT\rM", 3},
                      PageCase{"LeadingBreak", "\fA", 2}, PageCase{"BreaksInOwnParagraphs", "A\r\f\r\fB", 3},
                      PageCase{"BreakAfterBreakParagraph", "A\f\r\fB", 3}, PageCase{"LongTable", "AH", 5},
                      PageCase{"LongTableInLandscape", "ALHB", 7}),
    testutil::NameBy(&PageCase::name));

TEST_F(PagedView, DeletingABreakJoinsThePagesAndUndoSplitsThemAgain)
{
    auto doc = addDocument();
    doc->content().setText("one\r\ftwo");
    settle();
    word::ui::PagedEditor* editor = editorOf(doc);
    ASSERT_EQ(editor->pageCount(), 2);
    doc->range(4, 5).remove();
    settle();
    EXPECT_EQ(editor->pageCount(), 1);
    editor->undo();
    settle();
    EXPECT_EQ(editor->pageCount(), 2);
    EXPECT_EQ(doc->content().text(), "one\r\ftwo\r");
}

TEST_F(PagedView, PagesTakeTheFirstSectionsSizeAndMargins)
{
    auto doc = addDocument();
    word::PageSetup setup = doc->sections().item(1).pageSetup();
    setup.pageWidth = 792;
    setup.pageHeight = 612;
    setup.leftMargin = 36;
    doc->sections().item(1).setPageSetup(setup);
    word::ui::PagedEditor* editor = editorOf(doc);
    const bool modified = doc->textDocument()->isModified();
    const int undoSteps = doc->textDocument()->availableUndoSteps();
    editor->relayout();
    EXPECT_DOUBLE_EQ(editor->page().width, 792 * 96 / 72.0);
    EXPECT_DOUBLE_EQ(editor->page().left, 36 * 96 / 72.0);
    EXPECT_DOUBLE_EQ(doc->textDocument()->pageSize().width(), (792 - 36 - 90) * 96 / 72.0);
    // Laying the text out on pages is no edit.
    EXPECT_EQ(doc->textDocument()->isModified(), modified);
    EXPECT_EQ(doc->textDocument()->availableUndoSteps(), undoSteps);
}

TEST_F(PagedView, EachPageKnowsItsSection)
{
    auto doc = addDocument();
    doc->content().setText("first");
    word::Range end = doc->range(5, 5);
    end.insertBreak(word::SectionBreakNextPage);
    doc->range(doc->content().end() - 1, doc->content().end() - 1).insertAfter("second\r\fthird");
    settle();
    word::ui::PagedEditor* editor = editorOf(doc);
    ASSERT_EQ(editor->pageCount(), 3);
    EXPECT_EQ(editor->sectionOfPage(0), 0);
    EXPECT_EQ(editor->sectionOfPage(1), 1);
    EXPECT_EQ(editor->sectionOfPage(2), 1);
}

// A landscape second section has wide, low sheets with its own header; its paragraphs wrap at its
// own text width, the first section's at theirs, and that is the layout's alone: no paragraph's own
// indent changes.
TEST_F(PagedView, ALandscapeSectionHasItsOwnSheetsWidthAndHeader)
{
    auto doc = addDocument();
    const QString paragraph = QString("word ").repeated(80);
    doc->content().setText(paragraph);
    doc->range(doc->content().end() - 1, doc->content().end() - 1).insertBreak(word::SectionBreakNextPage);
    doc->range(doc->content().end() - 1, doc->content().end() - 1).insertAfter(paragraph);
    SetLandscape(doc->sections().item(2));
    doc->sections().item(2).headers().item(word::HeaderFooterPrimary).range().setText("Wide");
    settle();
    word::ui::PagedEditor* editor = editorOf(doc);
    ASSERT_EQ(editor->pageCount(), 2);
    EXPECT_DOUBLE_EQ(editor->page(0).width, 612 * 96 / 72.0);
    EXPECT_DOUBLE_EQ(editor->page(1).width, 792 * 96 / 72.0);
    EXPECT_DOUBLE_EQ(editor->page(1).height, 612 * 96 / 72.0);
    EXPECT_EQ(editor->marginText(1, false), "Wide");
    EXPECT_EQ(editor->marginText(0, false), "");
    const QTextDocument& text = *doc->textDocument();
    const QTextBlock portrait = text.firstBlock(), landscape = text.lastBlock();
    for (const auto& [block, width] : {std::pair{portrait, 432.0}, std::pair{landscape, 612.0}})
        for (int i = 0; i < block.layout()->lineCount(); ++i)
            EXPECT_LE(block.layout()->lineAt(i).naturalTextWidth(), width * 96 / 72.0) << block.blockNumber();
    EXPECT_GT(portrait.layout()->lineCount(), landscape.layout()->lineCount());
    EXPECT_DOUBLE_EQ(word::OwnRightMargin(portrait.blockFormat()), 0);
    EXPECT_EQ(editor->sectionOfPage(1), 1);
    EXPECT_EQ(doc->statistics().pages, 2);
    // Back to one size, the paragraphs lose the layout's margin.
    SetLandscape(doc->sections().item(1));
    settle();
    EXPECT_FALSE(text.firstBlock().blockFormat().hasProperty(word::LayoutRightMarginProperty));
    EXPECT_DOUBLE_EQ(editor->page(0).width, 792 * 96 / 72.0);
    // Undo brings the portrait section back, and with it the narrower wrap.
    doc->textDocument()->undo();
    settle();
    EXPECT_DOUBLE_EQ(editor->page(0).width, 612 * 96 / 72.0);
    EXPECT_GT(text.firstBlock().blockFormat().doubleProperty(word::LayoutRightMarginProperty), 0);
}

struct MarginCase {
    const char* name;
    bool firstPage, oddEven;
    const char* headers;  // what pages 1 to 4 show, "|"-separated
};

class MarginTexts : public PagedView, public ::testing::WithParamInterface<MarginCase> {};

// Four pages in two sections of two; the second section's headers are its own.
TEST_P(MarginTexts, FollowTheSectionsFirstPageAndEvenPageChoices)
{
    auto doc = addDocument();
    doc->content().setText("one\r\ftwo");
    doc->range(doc->content().end() - 1, doc->content().end() - 1).insertBreak(word::SectionBreakNextPage);
    doc->range(doc->content().end() - 1, doc->content().end() - 1).insertAfter("three\r\ffour");
    for (int s : {1, 2}) {
        word::Section section = doc->sections().item(s);
        word::PageSetup setup = section.pageSetup();
        setup.differentFirstPageHeaderFooter = GetParam().firstPage ? -1 : 0;
        setup.oddAndEvenPagesHeaderFooter = GetParam().oddEven ? -1 : 0;
        section.setPageSetup(setup);
        const QString n = QString::number(s);
        section.headers().item(word::HeaderFooterPrimary).range().setText("P" + n);
        section.headers().item(word::HeaderFooterFirstPage).range().setText("F" + n);
        section.headers().item(word::HeaderFooterEvenPages).range().setText("E" + n);
    }
    settle();
    word::ui::PagedEditor* editor = editorOf(doc);
    editor->relayout();
    ASSERT_EQ(editor->pageCount(), 4);
    QStringList shown;
    for (int page = 0; page < 4; ++page)
        shown.append(editor->marginText(page, false));
    EXPECT_EQ(shown.join('|'), GetParam().headers);
    EXPECT_EQ(editor->marginText(0, true), "");
}

INSTANTIATE_TEST_SUITE_P(Choices, MarginTexts,
                         ::testing::Values(MarginCase{"Plain", false, false, "P1|P1|P2|P2"},
                                           MarginCase{"FirstPage", true, false, "F1|P1|F2|P2"},
                                           MarginCase{"EvenPages", false, true, "P1|E1|P2|E2"},
                                           MarginCase{"FirstAndEven", true, true, "F1|E1|F2|E2"}),
                         testutil::NameBy(&MarginCase::name));

// A footer's page fields show each page's own numbers; its words before and after them stay.
TEST_F(PagedView, AFooterCountsThePagesItIsShownOn)
{
    auto doc = addDocument();
    doc->content().setText("one\r\ftwo\r\fthree");
    word::HeaderFooter footer = doc->sections().item(1).footers().item(word::HeaderFooterPrimary);
    footer.setTextWithFieldCodes("Page {PAGE} of {NUMPAGES}");
    EXPECT_EQ(footer.textWithFieldCodes(), "Page {PAGE} of {NUMPAGES}");
    settle();
    word::ui::PagedEditor* editor = editorOf(doc);
    editor->relayout();
    ASSERT_EQ(editor->pageCount(), 3);
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(editor->marginText(page, true), QString("Page %1 of 3").arg(page + 1));
    EXPECT_FALSE(editor->render().isNull());
}

// Zoomed out until the scroll bar goes, the editor underneath lays the text out again: the pages stay.
TEST_F(PagedView, PagesStayWhenTheScrollBarsComeAndGo)
{
    auto doc = addDocument();
    doc->content().setText("one\r\ftwo\r\fthree");
    settle();
    word::ui::PagedEditor* editor = editorOf(doc);
    for (int zoom : {100, 50, 20, 10, 150}) {
        editor->setZoom(zoom);
        QApplication::processEvents();
        EXPECT_EQ(editor->pageCount(), 3) << zoom;
    }
}

// The editor lays a text out as soon as it has it, before its pages are known: at a page's width,
// never at none, where a long paragraph takes a line per word (a long enough one then more lines
// than a layout can hold, and opening it never ends).
TEST_F(PagedView, TextIsLaidOutAtAPagesWidthBeforeThePagesAreKnown)
{
    QTextDocument text;
    text.setPlainText(QStringLiteral("word ").repeated(2000));
    int mostLines = 0;  // of the paragraph, each time the layout tells of a change
    QObject::connect(text.documentLayout(), &QAbstractTextDocumentLayout::update, [&] {
        if (const QTextLayout* layout = text.firstBlock().layout())
            mostLines = std::max(mostLines, layout->lineCount());
    });
    word::ui::PagedEditor editor;
    editor.setDocument(&text);
    QApplication::processEvents();
    EXPECT_GT(mostLines, 1);
    EXPECT_LT(mostLines, 200);
}

// The paged view lays the text out as the statistics count: they use its layout, and count what a
// copy laid out for them counts; a draft's layout is not theirs.
TEST_F(PagedView, TheStatisticsCountOnThePagedLayout)
{
    auto doc = addDocument();
    doc->content().setText(QString("many words in a paragraph that wraps ").repeated(12).append('\r').repeated(30));
    settle();
    word::ui::PagedEditor* editor = editorOf(doc);
    for (const word::ui::ViewMode mode : {word::ui::ViewMode::Paged, word::ui::ViewMode::Draft}) {
        editor->setViewMode(mode);
        doc->range(0, 0).insertAfter("More ");
        settle();
        EXPECT_EQ(word::ServesStatistics(doc->data(), word::SectionSpans(doc->data())),
                  mode == word::ui::ViewMode::Paged);
        const word::PageLayout copy(doc->data());
        EXPECT_EQ(doc->statistics().pages, copy.pageCount());
        EXPECT_EQ(doc->statistics().lines, copy.lineCount());
        EXPECT_GT(copy.pageCount(), 1);
    }
}

TEST_F(PagedView, CtrlWheelZoomsTheWindow)
{
    auto doc = addDocument();
    word::ui::PagedEditor* editor = editorOf(doc);
    const QPoint at = editor->viewport()->rect().center();
    QWheelEvent up(at, editor->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ControlModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(editor->viewport(), &up);
    EXPECT_EQ(doc->activeWindow()->zoomPercentage(), 120);
    doc->activeWindow()->setZoomPercentage(60);
    EXPECT_EQ(editor->zoom(), 60);
}

// The paragraph after a next-page section break lies on the page it is drawn on; a draft gives the
// pages of the paged layout (a break typed there counts once typing pauses) and shows its text on
// white with a margin, each break as a dotted line.
TEST_F(PagedView, ADraftCountsThePagedLayoutsPagesAndShowsItsBreaks)
{
    auto doc = addDocument();
    doc->content().setText("one\f\rtwo");
    doc->range(doc->content().end() - 1, doc->content().end() - 1).insertBreak(word::SectionBreakNextPage);
    doc->range(doc->content().end() - 1, doc->content().end() - 1).insertAfter("three");
    settle();
    word::ui::PagedEditor* editor = editorOf(doc);
    editor->resize(800, 600);
    const int three = doc->content().end() - 6, sectionBreak = three - 2;
    ASSERT_EQ(editor->pageCount(), 3);
    EXPECT_EQ(editor->pageOf(three), 3);
    editor->setViewMode(word::ui::ViewMode::Draft);
    EXPECT_EQ(editor->pageCount(), 3);
    EXPECT_EQ(editor->pageOf(three), 3);
    EXPECT_EQ(editor->pageOf(1), 1);
    editor->showPosition(0);
    const QImage shown = editor->render();
    const QRectF first = editor->positionRect(0);
    EXPECT_EQ(shown.pixelColor(int(first.left()) - 8, int(first.center().y())), QColor(Qt::white));
    for (const int at : {3, sectionBreak}) {
        const QRectF mark = editor->positionRect(at);
        int dark = 0;
        for (int x = int(mark.right()) + 40; x < shown.width() - 40; ++x)
            dark += qGray(shown.pixel(x, int(mark.center().y()))) < 200;
        EXPECT_GT(dark, 20) << at;
    }
    doc->range(5, 5).insertBreak(word::PageBreak);
    EXPECT_TRUE(QTest::qWaitFor([&] { return editor->pageCount() == 4; }, 3000));
    EXPECT_EQ(editor->pageOf(three + 1), 4);
}

class Clicks : public PagedView, public ::testing::WithParamInterface<int> {};

// A click where a character is drawn puts the caret there, on any page and at any zoom, in pages
// and in draft.
TEST_P(Clicks, LandWhereTheTextIsDrawn)
{
    auto doc = addDocument();
    doc->content().setText("alpha\r\fbravo charlie\r\fdelta echo");
    settle();
    word::ui::PagedEditor* editor = editorOf(doc);
    editor->resize(900, 700);
    editor->setZoom(GetParam());
    for (word::ui::ViewMode mode : {word::ui::ViewMode::Paged, word::ui::ViewMode::Draft}) {
        editor->setViewMode(mode);
        for (int position : {2, 13, 28}) {
            editor->showPosition(position);
            const QRectF at = editor->positionRect(position);
            ASSERT_TRUE(editor->viewport()->rect().contains(at.center().toPoint())) << position;
            QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, at.center().toPoint() + QPoint(1, 0));
            EXPECT_EQ(editor->textCursor().position(), position) << "zoom " << GetParam() << " position " << position;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, Clicks, ::testing::Values(100, 50, 175), testutil::NameByValue());

// A long table's heading rows repeat at the top of each page that continues it, right above the
// next row not yet shown; a click on a repeated heading row lands in that row, a click below it in
// the row drawn there.
class RepeatedHeadings : public PagedView, public ::testing::WithParamInterface<int> {};

TEST_P(RepeatedHeadings, ContinuingPagesBeginWithTheHeadingRows)
{
    const int headings = GetParam();
    auto doc = addDocument();
    QTextTable* table = AddLongTable(doc, headings);
    word::ui::PagedEditor* editor = editorOf(doc);
    editor->relayout();  // heading rows come from files; nothing else marks them
    editor->resize(900, 700);
    const auto at = [&](int row) { return table->cellAt(row, 0).firstPosition() + 2; };
    ASSERT_GT(editor->pageCount(), 2);
    EXPECT_EQ(doc->statistics().pages, editor->pageCount());
    // Distances from each heading row to the first body row, as the first page shows them.
    editor->showPosition(at(0));
    QList<double> above;
    for (int row = 0; row < headings; ++row)
        above.append(editor->positionRect(at(headings)).top() - editor->positionRect(at(row)).top());
    int continued = 0;
    for (int row = headings + 1; row < 120; ++row) {
        const int page = editor->pageOf(at(row));
        ASSERT_GE(page, editor->pageOf(at(row - 1))) << row;
        if (page == editor->pageOf(at(row - 1)))
            continue;
        ++continued;
        EXPECT_EQ(page, editor->pageOf(at(row - 1)) + 1) << row;
        // The row in mid-view (a click may scroll), and a click on it or at a heading row above it.
        const auto click = [&](double up) {
            const double middle = editor->positionRect(at(row)).center().y() - editor->viewport()->height() / 2;
            editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->value() + int(middle));
            const QPointF point = editor->positionRect(at(row)).center() + QPointF(1, -up);
            QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, point.toPoint());
            return editor->textCursor().position();
        };
        EXPECT_EQ(click(0), at(row)) << "row " << row + 1;
        for (int heading = 0; heading < headings; ++heading)
            EXPECT_EQ(click(above[heading]), at(heading)) << "heading " << heading << " above row " << row + 1;
    }
    EXPECT_EQ(continued, editor->pageCount() - 1);
}

INSTANTIATE_TEST_SUITE_P(Headings, RepeatedHeadings, ::testing::Values(1, 2), testutil::NameByValue());

// Heading rows taller than a page repeat nowhere: the table takes the pages it takes without them.
TEST_F(PagedView, HeadingRowsTallerThanAPageDoNotRepeat)
{
    auto doc = addDocument();
    QTextTable* table = AddLongTable(doc, 0);
    table->cellAt(0, 0).lastCursorPosition().insertText(QString("\ntall").repeated(70));
    settle();
    word::ui::PagedEditor* editor = editorOf(doc);
    const int plain = editor->pageCount();
    QTextTableFormat format = table->format();
    format.setHeaderRowCount(1);
    table->setFormat(format);
    editor->relayout();
    EXPECT_EQ(editor->pageCount(), plain);
    EXPECT_EQ(doc->statistics().pages, plain);
}

}  // namespace

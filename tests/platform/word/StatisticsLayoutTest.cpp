// Statistics counted on the text's own layout give the pages and lines a copy laid out for them gives,
// before and after edits, and texts whose own layout would count otherwise are counted on a copy.
#include "common/CaseNames.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Notes.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Tables.h"
#include "platform/word/TextStatistics.h"

#include <QTextDocument>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace word;

QString Words(int count, const QString& word = QStringLiteral("word"))
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << word + QString::number(i % 7);
    return words.join(QLatin1Char(' '));
}

// Paragraphs long enough to wrap, enough of them for several pages.
QString LongText(int paragraphs)
{
    QStringList text;
    for (int i = 0; i < paragraphs; ++i)
        text << Words(40 + 13 * (i % 5));
    return text.join(QLatin1Char('\r'));
}

void SetLandscape(Section section)
{
    PageSetup setup = section.pageSetup();
    setup.orientation = 1;
    setup.pageWidth = 792;
    setup.pageHeight = 612;
    section.setPageSetup(setup);
}

Range End(const DocumentPtr& doc)
{
    Range end = doc->content();
    end.collapse(CollapseEnd);
    return end;
}

struct LayoutCase {
    const char* name;
    std::function<void(const DocumentPtr&)> build;
    bool ownLayout;  // whether the text's own layout serves the statistics
};

class StatisticsLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    Application app;
    DocumentPtr doc = app.documents().add(false);

    // The document's statistics against a copy laid out for them.
    void ExpectPagesAndLinesOfACopy(const char* when)
    {
        const TextStatistics& counted = doc->statistics();
        EXPECT_EQ(ServesStatistics(doc->data(), SectionSpans(doc->data())), GetParam().ownLayout) << when;
        const PageLayout copy(doc->data());
        EXPECT_EQ(counted.pages, copy.pageCount()) << when;
        EXPECT_EQ(counted.lines, copy.lineCount()) << when;
        EXPECT_GT(counted.lines, 0) << when;
    }
};

// Characters count by code point: a character beyond the BMP is one, a lone surrogate one too; white
// space and Word's marks part words, and only the marks are left out of the characters with spaces.
TEST(StatisticsCounts, CharactersAreCodePointsAndMarksPartWords)
{
    Application app;
    const DocumentPtr doc = app.documents().add(false);
    doc->content().setText(QString::fromUtf16(u"a 😀b\tc\vd \xD800x"));
    const TextStatistics& counted = doc->statistics();
    EXPECT_EQ(counted.words, 5);
    EXPECT_EQ(counted.characters, 7);
    EXPECT_EQ(counted.charactersWithSpaces, 11);
    EXPECT_EQ(CountWords(QString::fromUtf16(u"\x01one\x02two\rthree\afour\ffive\u00a0six")), 6);
}

}  // namespace

TEST_P(StatisticsLayout, CountTheLinesAndPagesOfACopy)
{
    GetParam().build(doc);
    doc->setSaved(true);
    ExpectPagesAndLinesOfACopy("built");
    EXPECT_TRUE(doc->saved());  // laying the text out for them is no edit
    // Edits after the first count: a long paragraph put in the middle, the first words taken out.
    const int middle = doc->content().text().indexOf(QLatin1Char('\r'), doc->content().text().size() / 2);
    doc->range(middle, middle).insertAfter(QStringLiteral("\r") + Words(150, QStringLiteral("inserted")));
    doc->range(0, 12).remove();
    ExpectPagesAndLinesOfACopy("edited");
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, StatisticsLayout,
    ::testing::Values(LayoutCase{"WrappedParagraphsOverPages",
                                 [](const DocumentPtr& doc) { doc->content().setText(LongText(40)); }, true},
                      LayoutCase{"HeadingsAndSizes",
                                 [](const DocumentPtr& doc) {
                                     doc->content().setText(LongText(12));
                                     doc->paragraphs().item(1).range().setStyle(StyleHeading1);
                                     doc->paragraphs().item(3).range().font().setSize(20);
                                     doc->paragraphs().item(5).range().font().setSize(7);
                                 },
                                 true},
                      LayoutCase{"Table",
                                 [](const DocumentPtr& doc) {
                                     doc->content().setText(LongText(6));
                                     Table table = doc->tables().add(End(doc), 3, 3);
                                     table.cell(2, 2).range().setText(Words(60));
                                     End(doc).insertAfter(LongText(6));
                                 },
                                 true},
                      LayoutCase{"Landscape",
                                 [](const DocumentPtr& doc) {
                                     doc->content().setText(LongText(30));
                                     SetLandscape(doc->sections().item(1));
                                 },
                                 true},
                      LayoutCase{"PageBreak",
                                 [](const DocumentPtr& doc) {
                                     doc->content().setText(LongText(10) + QStringLiteral("\f") + LongText(10));
                                 },
                                 false},
                      LayoutCase{"Footnote",
                                 [](const DocumentPtr& doc) {
                                     doc->content().setText(LongText(10));
                                     Range at = doc->range(300, 300);
                                     doc->footnotes().add(at, QStringLiteral("A note."));
                                 },
                                 false},
                      LayoutCase{"SectionsOfTwoWidths",
                                 [](const DocumentPtr& doc) {
                                     doc->content().setText(LongText(10));
                                     End(doc).insertBreak(SectionBreakNextPage);
                                     End(doc).insertAfter(LongText(10));
                                     SetLandscape(doc->sections().item(2));
                                 },
                                 false}),
    testutil::NameBy(&LayoutCase::name));

// Paragraphs and lines count only paragraphs with a word character, in table cells as well, on the
// text's own layout and on a copy; an empty paragraph, an empty cell and a paragraph holding only a
// page break count for neither.
TEST(StatisticsCounts, ParagraphsAndLinesLeaveOutParagraphsWithoutWords)
{
    Application app;
    const DocumentPtr doc = app.documents().add(false);
    doc->content().setText(QStringLiteral("One\r\rTwo"));
    Table table = doc->tables().add(End(doc), 2, 2);
    table.cell(1, 1).range().setText(QStringLiteral("a"));
    table.cell(2, 1).range().setText(QStringLiteral("b c"));
    table.cell(2, 2).range().setText(QStringLiteral("d"));
    End(doc).insertAfter(QStringLiteral("Last"));
    for (const bool pageBreak : {false, true}) {
        if (pageBreak)
            doc->range(0, 0).insertAfter(QStringLiteral("\f\r"));
        const TextStatistics& counted = doc->statistics();
        EXPECT_EQ(ServesStatistics(doc->data(), SectionSpans(doc->data())), !pageBreak);
        EXPECT_EQ(counted.words, 7) << pageBreak;
        EXPECT_EQ(counted.paragraphs, 6) << pageBreak;
        EXPECT_EQ(counted.lines, 6) << pageBreak;
        EXPECT_EQ(counted.pages, pageBreak ? 2 : 1);
    }
}

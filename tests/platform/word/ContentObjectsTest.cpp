// Tables of contents, pictures, hyperlinks, inserted files, statistics, properties and sources.
#include "common/QtPrinters.h"
#include "common/TestFolder.h"
#include "platform/word/Application.h"
#include "platform/word/Bibliography.h"
#include "platform/word/BuiltInDocumentProperties.h"
#include "platform/word/Document.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/InlineShapes.h"
#include "platform/word/OleError.h"
#include "platform/word/PageFlow.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Styles.h"
#include "platform/word/Tables.h"
#include "platform/word/TablesOfContents.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

using namespace word;

// Each test starts with one hidden document. app is declared first because doc's initializer calls
// it.
class ContentObjects : public ::testing::Test {
protected:
    Application app;
    DocumentPtr doc = app.documents().add(false);
    testutil::TestFolder folder;

    // Adds text as a new paragraph at the end in the given built-in style. A document whose text
    // is only "\r" counts as empty, so the first call writes into the existing paragraph without a
    // break.
    void Append(const QString& text, int builtInStyle = StyleNormal)
    {
        Range end = doc->content();
        end.collapse(CollapseEnd);
        if (doc->content().text() != "\r")
            end.insertParagraphAfter(), end.collapse(CollapseEnd);
        end.insertAfter(text);
        end.setStyle(builtInStyle);
    }
    // Reads a built-in property by index as an int.
    int Statistic(int index) { return doc->builtInDocumentProperties().item(index).value().toInt(); }
};

TEST_F(ContentObjects, TableOfContentsListsHeadingsWithTheirPages)
{
    Append("Start");
    Append("One", StyleHeading1);
    Append("text");
    Range pageBreak = doc->content();
    pageBreak.collapse(CollapseEnd);
    pageBreak.insertBreak(PageBreak);
    // "Two" is listed at level 2, as its TOC 2 entry shows. "Deep" lies below lowerHeadingLevel 3
    // and is left out.
    Append("Two", StyleHeading1 - 1);
    Append("Deep", StyleHeading1 - 4);
    TocOptions options;
    options.lowerHeadingLevel = 3;
    TableOfContents toc = doc->tablesOfContents().add(doc->range(0, 0), options);
    // "One" is on page 1 and "Two" on page 2 after the break. Each entry is text, tab, page number
    // and paragraph mark.
    EXPECT_EQ(toc.range().text(), "One\t1\rTwo\t2\r");
    EXPECT_EQ(doc->paragraphs().item(2).style().nameLocal(), "TOC 2");
    // The table fills paragraphs 1 and 2 at the start, pushing "Start" to paragraph 3.
    EXPECT_EQ(doc->paragraphs().item(3).range().text(), "Start\r");
    EXPECT_EQ(doc->tablesOfContents().count(), 1);
    Hyperlinks links(doc, toc.range().start(), toc.range().end());
    ASSERT_EQ(links.count(), 2);
    EXPECT_TRUE(links.item(1).subAddress().startsWith("_Toc"));

    doc->tablesOfContents().setFormat(TocSimple);
    EXPECT_EQ(doc->tablesOfContents().format(), TocSimple);
    // Inserted at the table's end, "Three" comes before "Start". After the update it is listed
    // first on page 1 and, with the table three entries long, is paragraph 4.
    doc->range(toc.range().end(), toc.range().end()).insertAfter("Three\r");
    doc->paragraphs().item(3).range().setStyle(StyleHeading1);
    toc.update();
    EXPECT_EQ(toc.range().text(), "Three\t1\rOne\t1\rTwo\t2\r");
    EXPECT_EQ(doc->paragraphs().item(4).range().text(), "Three\r");

    options.useHeadingStyles = false;
    // Without heading styles nothing qualifies. The new table also starts at offset 0, so it
    // becomes item 1 and shows the no-entries text.
    doc->tablesOfContents().add(doc->range(0, 0), options);
    EXPECT_EQ(doc->tablesOfContents().item(1).range().text(), "No table of contents entries found.\r");
}

// Each entry's page number stands at one right-aligned tab stop at the right edge of the text, with a
// dot leader, however deep the entry is indented; the stops come back from a saved file.
TEST_F(ContentObjects, TableOfContentsPageNumbersStandAtADottedRightTab)
{
    Append("One", StyleHeading1);
    Append("Deep", StyleHeading1 - 2);
    TocOptions options;
    options.lowerHeadingLevel = 3;
    doc->tablesOfContents().add(doc->range(0, 0), options);
    // The text width converted from points into the units of block margins and tab positions.
    const double textWidth = TextWidth(doc->data().lastSection.pageSetup) * PixelsPerPoint;
    // The first tab stop of a paragraph, a default stop if there is none, paired with its left
    // margin.
    auto tabOf = [](const DocumentPtr& d, int paragraph) {
        const QTextBlock block = d->textDocument()->findBlockByNumber(paragraph);
        const QList<QTextOption::Tab> tabs = block.blockFormat().tabPositions();
        return std::pair(tabs.value(0), block.blockFormat().leftMargin());
    };
    for (int paragraph : {0, 1}) {
        const auto [tab, indent] = tabOf(doc, paragraph);
        EXPECT_EQ(tab.type, QTextOption::RightTab) << paragraph;
        EXPECT_EQ(tab.delimiter, QChar(u'.')) << paragraph;
        // Tab positions count from the left margin, so stop plus indent must reach the right edge
        // within 2 units.
        EXPECT_NEAR(tab.position + indent, textWidth, 2) << paragraph;
    }
    EXPECT_GT(tabOf(doc, 1).second, tabOf(doc, 0).second) << "the deeper entry is indented";

    doc->saveAs(folder.file("toc.docx"));
    DocumentPtr reopened = app.documents().open(folder.file("toc.docx"), {.visible = false});
    for (int paragraph : {0, 1}) {
        EXPECT_EQ(tabOf(reopened, paragraph).first.type, QTextOption::RightTab);
        EXPECT_EQ(tabOf(reopened, paragraph).first.delimiter, QChar(u'.'));
        EXPECT_NEAR(tabOf(reopened, paragraph).first.position, tabOf(doc, paragraph).first.position, 1);
    }
}

TEST_F(ContentObjects, PicturesKeepTheirBytesAndSize)
{
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(folder.file("red.png"));
    doc->content().setText("ab");
    InlineShape picture = doc->inlineShapes().addPicture(folder.file("red.png"), doc->range(1, 1));
    // The picture is one \x01 character at offset 1. The literal is split because "\x01b" would be
    // read as a single hex escape.
    EXPECT_EQ(doc->content().text(), "a\x01"
                                     "b\r");
    // 96 by 48 pixels come out as 72 by 36 points, three quarters of each pixel count.
    EXPECT_EQ(picture.width(), 72);
    EXPECT_EQ(picture.height(), 36);
    picture.setHeight(picture.height());
    EXPECT_EQ(doc->inlineShapes().count(), 1);
    EXPECT_THROW(doc->inlineShapes().addPicture(folder.file("none.png"), doc->range(0, 0)), OleError);

    doc->saveAs(folder.file("picture.docx"));
    doc->close();
    Application reader;
    // A separate Application shows the size came from the saved file.
    DocumentPtr read = reader.documents().open(folder.file("picture.docx"));
    ASSERT_EQ(read->inlineShapes().count(), 1);
    EXPECT_EQ(read->inlineShapes().item(1).width(), 72);
}

TEST_F(ContentObjects, InsertedFileBringsItsSectionsStylesAndPictures)
{
    DocumentPtr part = app.documents().add(false);
    part->content().setText("Part");
    part->content().setStyle(StyleTitle);
    // part's single section gets a left margin of 40; the continuous break then starts a section 2
    // with its own primary header.
    PageSetup narrow = part->sections().item(1).pageSetup();
    narrow.leftMargin = 40;
    part->sections().item(1).setPageSetup(narrow);
    Range end = part->content();
    end.collapse(CollapseEnd);
    end.insertBreak(SectionBreakContinuous);
    end.insertAfter("tail");
    part->sections().item(2).headers().item(HeaderFooterPrimary).range().setText("Part header");
    part->saveAs(folder.file("part.docx"));

    doc->content().setText("Head");
    PageSetup wide = doc->sections().item(1).pageSetup();
    // Landscape on doc's section 1, to tell which settings survive the insert.
    wide.orientation = 1;
    doc->sections().item(1).setPageSetup(wide);
    Range r = doc->content();
    r.collapse(CollapseEnd);
    r.insertParagraphAfter();
    r.collapse(CollapseEnd);
    r.insertFile(folder.file("part.docx"));
    // \f is part's section break. r covers the inserted text, which ends without part's last
    // paragraph mark.
    EXPECT_EQ(r.text(), "Part\f\rtail");
    EXPECT_EQ(doc->content().text(), "Head\rPart\f\rtail\r");
    EXPECT_EQ(doc->paragraphs().item(2).style().nameLocal(), "Title");
    // The file's sections come with their breaks; its last one joins the section it went into.
    EXPECT_EQ(doc->sections().count(), 2);
    // The break carries part's first section, margin 40 and orientation 0, onto doc's section 1,
    // which now ends at it. "tail" joined doc's section, which keeps orientation 1.
    EXPECT_EQ(doc->sections().item(1).pageSetup().leftMargin, 40);
    EXPECT_EQ(doc->sections().item(1).pageSetup().orientation, 0);
    EXPECT_EQ(doc->sections().item(2).pageSetup().orientation, 1);
    // A section without headers and footers of its own takes the file's; one with its own keeps them.
    Range headers = doc->sections().item(2).headers().item(HeaderFooterPrimary).range();
    EXPECT_EQ(headers.text(), "Part header");
    headers.setText("Mine");
    r.collapse(CollapseEnd);
    // A second insert adds another break, making three sections, and the last keeps "Mine".
    r.insertFile(folder.file("part.docx"));
    EXPECT_EQ(doc->sections().item(3).headers().item(HeaderFooterPrimary).range().text(), "Mine");
    EXPECT_THROW(r.insertFile(folder.file("missing.docx")), OleError);
}

TEST_F(ContentObjects, StatisticsFollowTheTextAndTheLayout)
{
    // Five words, with four-five as one. 24 non-blank characters, plus two blanks, a tab and a
    // blank, make 28. The empty paragraph is not counted, leaving 2.
    doc->content().setText("One  two\tthree\r\rfour-five six.");
    EXPECT_EQ(Statistic(PropertyWords), 5);
    EXPECT_EQ(Statistic(PropertyCharacters), 24);
    EXPECT_EQ(Statistic(PropertyCharsWSpaces), 28);
    EXPECT_EQ(Statistic(PropertyParagraphs), 2);
    EXPECT_EQ(Statistic(PropertyLines), 2);
    EXPECT_EQ(Statistic(PropertyPages), 1);
    Range end = doc->content();
    end.collapse(CollapseEnd);
    end.insertBreak(PageBreak);
    end.insertBreak(SectionBreakNextPage);
    end.insertAfter("x");
    // The page break and the next-page section break each start a page, giving 3; the continuous
    // break below adds none.
    EXPECT_EQ(Statistic(PropertyPages), 3);
    end.insertBreak(SectionBreakContinuous);
    EXPECT_EQ(Statistic(PropertyPages), 3);
    // The byte count is 0 until the document has a file, then it is that file's size.
    EXPECT_EQ(Statistic(PropertyBytes), 0);
    doc->saveAs(folder.file("counted.docx"));
    EXPECT_EQ(Statistic(PropertyBytes), QFileInfo(folder.file("counted.docx")).size());
}

TEST_F(ContentObjects, StoredPropertiesAreWritableStatisticsAreNot)
{
    // Looked up by name in lower case, it is the same property as PropertyTitle, and setting it
    // marks the document unsaved.
    DocumentProperty title = doc->builtInDocumentProperties().item("title");
    title.setValue("My Novel");
    EXPECT_EQ(doc->builtInDocumentProperties().item(PropertyTitle).value().toString(), "My Novel");
    EXPECT_FALSE(doc->saved());
    // Statistics are read-only, and index 31 is refused.
    EXPECT_THROW(doc->builtInDocumentProperties().item(PropertyWords).setValue(3), OleError);
    EXPECT_THROW(doc->builtInDocumentProperties().item(31), OleError);
    EXPECT_EQ(doc->builtInDocumentProperties().item(PropertyCharsWSpaces).name(), "Number of Characters (with spaces)");
}

TEST_F(ContentObjects, SourcesNeedATagAndReplaceTheirNamesake)
{
    Sources sources = doc->bibliography().sources();
    // Refused: a source without b:Tag, and XML that is not well-formed.
    EXPECT_THROW(sources.add("<b:Source xmlns:b=\"b\"><b:Title>x</b:Title></b:Source>"), OleError);
    EXPECT_THROW(sources.add("<b:Source xmlns:b=\"b\"><b:Tag>x</b:Tag>"), OleError);
    sources.add("<b:Source xmlns:b=\"b\"><b:Tag>A</b:Tag><b:Title>1</b:Title></b:Source>");
    // Same tag A, so the second source replaces the first instead of adding; one source with title
    // 2 remains.
    sources.add("<b:Source xmlns:b=\"b\"><b:Tag>A</b:Tag><b:Title>2</b:Title></b:Source>");
    ASSERT_EQ(sources.count(), 1);
    Source a = sources.item(1);
    EXPECT_TRUE(a.xml().contains("<b:Title>2</b:Title>"));
    a.remove();
    // The removed source's object remains but throws.
    EXPECT_THROW(a.xml(), OleError);
}

TEST_F(ContentObjects, StylesAndTablesAsCollections)
{
    EXPECT_EQ(doc->styles().item(StyleHeading9).nameLocal(), "Heading 9");
    // Style lookup takes built-in constants, 1-based indexes and names in any case. An unknown
    // name throws both on lookup and on setStyle.
    EXPECT_EQ(doc->styles().item(1).nameLocal(), "Normal");
    EXPECT_EQ(doc->styles().item("hyperlink").type(), int(StyleType::Character));
    EXPECT_THROW(doc->styles().item("Nope"), OleError);
    EXPECT_THROW(doc->content().setStyle("Nope"), OleError);

    // One row of three cells over the empty content; rows().add appends a second row with as many
    // cells.
    Table table = doc->tables().add(doc->content(), 1, 3);
    table.rows().add();
    EXPECT_EQ(table.rows().count(), 2);
    EXPECT_EQ(table.rows().item(2).cells().count(), 3);
    table.rows().item(2).cells().item(3).range().setText("last");
    // A cell's text ends in its \a cell mark.
    EXPECT_EQ(table.cell(2, 3).range().text(), "last\a");
    table.cell(2, 2).range().setText("mid");
    table.cell(2, 2).range().font().setColor(255);
    EXPECT_EQ(table.cell(2, 2).range().font().color(), 255);
    // The colour set on cell (2,2) does not leak into (2,3), and ColorAutomatic restores the
    // default.
    EXPECT_EQ(table.cell(2, 3).range().font().color(), ColorAutomatic);
    table.cell(2, 2).range().font().setColor(ColorAutomatic);
    EXPECT_EQ(table.cell(2, 2).range().font().color(), ColorAutomatic);
    doc->hyperlinks().add(table.cell(2, 2).range(), "https://example.org");
    EXPECT_EQ(Hyperlinks(doc).count(), 1);
    EXPECT_EQ(Hyperlinks(doc).item(1).textToDisplay(), "mid");
    // A cell linked with a text to show gets that text in front of its cell mark.
    doc->hyperlinks().add(table.cell(2, 1).range(), "1 - Scene.docx", {}, {}, "1 Scene.docx");
    EXPECT_EQ(table.cell(2, 1).range().text(), "1 Scene.docx\a");
    EXPECT_EQ(Hyperlinks(doc).item(1).address(), "1 - Scene.docx");
    EXPECT_EQ(table.rows().item(2).cells().count(), 3);
    EXPECT_THROW(table.cell(3, 1), OleError);
    EXPECT_EQ(doc->paragraphs().item(6).outlineLevel(), 10);
    doc->tables().item(1).range().remove();
    // Removing the table's range deletes the table, and the Table still held then throws.
    EXPECT_THROW(table.rows().count(), OleError);
}

}  // namespace

// What the word-processing formats keep: content written by our writers and read back by our readers.
#include "FormatTestSupport.h"
#include "SampleContent.h"

#include "platform/word/formats/ContentWalker.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include <QTextImageFormat>
#include <QTextTable>

#include <gtest/gtest.h>

using namespace word;
using word::formats::ParagraphStyleOf;
using namespace formattest;

namespace {

// A format and what it leaves out of the sample.
struct FormatCase {
    int format;
    const char* file;
    // When false, reading back is expected to give an empty bibliography.
    bool keepsBibliography;
    bool keepsEndnoteSuppression;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.file; }

class RoundTrip : public ::testing::TestWithParam<FormatCase> {
protected:
    void SetUp() override
    {
        path_ = folder_.file(GetParam().file);
        WriteFile(original_, path_, GetParam().format);
        back_ = ReadFile(path_);
    }

    // The page setup expected after reading: suppressEndnotes is reset to 0 for formats that lose
    // it, so it can be compared with what the reader gives.
    PageSetup expected(PageSetup setup) const
    {
        if (!GetParam().keepsEndnoteSuppression)
            setup.suppressEndnotes = 0;
        return setup;
    }

    testutil::TestFolder folder_;
    QString path_;
    DocumentContent original_ = SampleContent();
    DocumentContent back_;
};

// The texts of a section's headers or footers (their formatting: FieldsAndHeadersTest).
QStringList Texts(const HeaderFooterTexts& texts)
{
    // The order is primary, first page, even pages, so a mix-up between the kinds fails the
    // comparison.
    return {texts.primary.plainText(), texts.firstPage.plainText(), texts.evenPages.plainText()};
}

QList<QString> BlockStyles(const DocumentContent& content)
{
    QList<QString> styles;
    // One style name per block in document order, resolved against the document's styles.
    for (QTextBlock b = content.text->begin(); b.isValid(); b = b.next())
        styles.append(ParagraphStyleOf(b, content.styles));
    return styles;
}

QTextTable* FirstTable(const DocumentContent& content)
{
    // Searches only the root frame's direct children, where the sample's table sits; a table
    // inside another frame would not be found.
    for (QTextFrame* frame : content.text->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    return nullptr;
}

}  // namespace

TEST_P(RoundTrip, TextAndParagraphStylesSurvive)
{
    EXPECT_EQ(AllText(back_), AllText(original_));
    EXPECT_EQ(BlockStyles(back_), BlockStyles(original_));
}

TEST_P(RoundTrip, CharacterFormattingLinksAndPicturesSurvive)
{
    for (const char* text : {kBoldText, "italic", "underlined", "red serif", kLinkText, "Plain"}) {
        const QTextCharFormat a = FormatOf(original_, text), b = FormatOf(back_, text);
        EXPECT_EQ(b.fontWeight(), a.fontWeight()) << text;
        EXPECT_EQ(b.fontItalic(), a.fontItalic()) << text;
        EXPECT_EQ(b.fontUnderline(), a.fontUnderline()) << text;
        EXPECT_EQ(b.fontFamilies(), a.fontFamilies()) << text;
        EXPECT_EQ(b.fontPointSize(), a.fontPointSize()) << text;
        EXPECT_EQ(b.foreground().color(), a.foreground().color()) << text;
        EXPECT_EQ(b.anchorHref(), a.anchorHref()) << text;
        EXPECT_EQ(b.property(CharacterStyleProperty), a.property(CharacterStyleProperty)) << text;
    }
    // The picture is found by its mark in the text. Its size must come back as 36 by 18, and its
    // image resource must hold the same bytes as SamplePicture.
    const QTextImageFormat picture = FormatAt(back_, AllText(back_).indexOf(QChar(PictureMark))).toImageFormat();
    EXPECT_EQ(picture.width(), 36);
    EXPECT_EQ(picture.height(), 18);
    EXPECT_EQ(back_.text->resource(QTextDocument::ImageResource, QUrl(picture.name())).toByteArray(), SamplePicture());
}

TEST_P(RoundTrip, TablesKeepTheirMergedCells)
{
    const QTextTable* table = FirstTable(back_);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    // A1 spans two columns and C1 spans two rows, as merged in the sample.
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(table->cellAt(0, 2).rowSpan(), 2);
    EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), QString("B2"));
}

TEST_P(RoundTrip, SectionsSettingsAndPropertiesSurvive)
{
    const QList<SectionSpan> a = SectionSpans(original_), b = SectionSpans(back_);
    ASSERT_EQ(b.size(), a.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        EXPECT_EQ(b[i].properties.pageSetup, expected(a[i].properties.pageSetup)) << "section " << i;
        EXPECT_EQ(Texts(b[i].properties.headers), Texts(a[i].properties.headers)) << "section " << i;
        EXPECT_EQ(Texts(b[i].properties.footers), Texts(a[i].properties.footers)) << "section " << i;
        EXPECT_EQ(b[i].breakPosition, a[i].breakPosition) << "section " << i;
    }
    EXPECT_EQ(back_.footnoteOptions, original_.footnoteOptions);
    EXPECT_EQ(back_.endnoteOptions, original_.endnoteOptions);
    EXPECT_EQ(back_.protectionType, original_.protectionType);
    EXPECT_EQ(back_.trackRevisions, original_.trackRevisions);
    // Formats that drop the bibliography come back with an empty list.
    EXPECT_EQ(back_.bibliographySources, GetParam().keepsBibliography ? original_.bibliographySources : QStringList());
    EXPECT_EQ(back_.properties, original_.properties);
}

TEST_P(RoundTrip, StylesAndTablesOfContentsSurvive)
{
    EXPECT_EQ(Comparable(back_.styles), Comparable(original_.styles));
    for (const char* entry : {"Opening\t1", "Second part\t2"}) {
        // The position comes from the original and is reused on back_, which relies on the text
        // surviving unchanged, as checked by TextAndParagraphStylesSurvive.
        const int position = original_.text->toRawText().indexOf(QString::fromLatin1(entry));
        EXPECT_EQ(back_.text->findBlock(position).blockFormat().property(TableOfContentsProperty),
                  original_.text->findBlock(position).blockFormat().property(TableOfContentsProperty))
            << entry;
    }
    // The plain paragraph must not pick up the table-of-contents property of the entries before
    // it.
    EXPECT_FALSE(
        back_.text->findBlock(AllText(back_).indexOf("Plain")).blockFormat().hasProperty(TableOfContentsProperty));
}

// RTF loses the bibliography and endnote suppression; .docx and .doc keep both.
INSTANTIATE_TEST_SUITE_P(WordProcessingFormats, RoundTrip,
                         ::testing::Values(FormatCase{FormatXmlDocument, "round.docx", true, true},
                                           FormatCase{FormatDocument, "round.doc", true, true},
                                           FormatCase{FormatRtf, "round.rtf", false, false}),
                         testutil::NameBy(&FormatCase::file));

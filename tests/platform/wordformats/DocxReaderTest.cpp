// Reading .docx files that another word processor wrote.
#include "FormatTestSupport.h"

#include "common/TestFolder.h"

#include <QTextImageFormat>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

// Text uses \r for each paragraph end, \a after each table cell, \x01 for the picture, \f before
// the \r of a page or section break, \v for a line break, and puts the footnote's text in brackets
// where it is referenced.
TEST(DocxReader, ReadsWhatLibreOfficeWrote)
{
    const DocumentContent content = ReadFile(testutil::DataFile("word/lo-sample.docx"));
    EXPECT_EQ(AllText(content),
              QString::fromUtf16(u"Chapter One\rPlain, bold, italic, underlined and red serif.\r"
                                 u"Visit the example site today.\rA1\aB1\aA2\aB2\a"
                                 u"Picture: \x01 end.\f\rAfter the page break.\f\rSecond Section\r"
                                 u"Text in the landscape section.[A footnote.]\rFirst line\vsecond line\r"));

    EXPECT_EQ(StyleOfBlockWith(content, "Chapter One"), QString("Heading 1"));
    EXPECT_EQ(StyleOfBlockWith(content, "Second Section"), QString("Heading 2"));
    EXPECT_EQ(StyleOfBlockWith(content, "Plain"), QString("Normal"));
    EXPECT_EQ(FormatOf(content, "bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(content, "italic").fontItalic());
    EXPECT_TRUE(FormatOf(content, "underlined").fontUnderline());
    const QTextCharFormat red = FormatOf(content, "red serif");
    EXPECT_EQ(red.fontFamilies().toStringList(), QStringList{"Liberation Serif"});
    EXPECT_EQ(red.fontPointSize(), 14);
    EXPECT_EQ(red.foreground().color(), QColor("#C00000"));
    EXPECT_FALSE(FormatOf(content, "Plain").fontWeight() == QFont::Bold);
    const QTextCharFormat link = FormatOf(content, "the example site");
    EXPECT_TRUE(link.isAnchor());
    EXPECT_EQ(link.anchorHref(), QString("https://example.com/"));
    EXPECT_FALSE(FormatOf(content, "today").isAnchor());

    // The picture mark's format must be an image 36 wide whose name is a URL of an image resource
    // in the document; the resource's bytes start with the PNG signature.
    const QTextCharFormat picture = FormatAt(content, AllText(content).indexOf(QChar(PictureMark)));
    ASSERT_TRUE(picture.isImageFormat());
    EXPECT_NEAR(picture.toImageFormat().width(), 36, 0.01);
    EXPECT_TRUE(content.text->resource(QTextDocument::ImageResource, QUrl(picture.toImageFormat().name()))
                    .toByteArray()
                    .startsWith("\x89PNG"));

    // Exactly two sections; the second differs from the first in orientation, page width and left
    // margin, and each has its own header and footer text.
    const QList<SectionSpan> sections = SectionSpans(content);
    ASSERT_EQ(sections.size(), 2);
    const PageSetup& first = sections[0].properties.pageSetup;
    const PageSetup& second = sections[1].properties.pageSetup;
    EXPECT_EQ(first.orientation, 0);
    EXPECT_EQ(first.pageWidth, 612);
    EXPECT_EQ(first.leftMargin, 90);
    EXPECT_EQ(second.orientation, 1);
    EXPECT_EQ(second.pageWidth, 792);
    EXPECT_EQ(second.leftMargin, 72);
    EXPECT_EQ(sections[0].properties.headers.primary, QString("Portrait header"));
    EXPECT_EQ(sections[0].properties.footers.primary, QString("Portrait footer"));
    EXPECT_EQ(sections[1].properties.headers.primary, QString("Landscape header"));
    EXPECT_EQ(sections[1].properties.footers.primary, QString("Landscape footer"));

    // The footnote options are compared whole against the four values read from the fixture.
    EXPECT_EQ(content.footnoteOptions, (NoteOptions{0, 1, 3, 2}));
    // Document properties come from the package's properties, not the body text.
    EXPECT_EQ(content.properties.title, QString("Sample Fixture"));
    EXPECT_EQ(content.properties.author, QString("Fixture Author"));
    EXPECT_EQ(content.properties.subject, QString("Formats"));
}

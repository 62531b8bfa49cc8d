// Reading files that another word processor (LibreOffice) wrote from one source document.
#include "FormatTestSupport.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include "platform/word/NoteContent.h"

#include <QTextImageFormat>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

struct ForeignFile {
    const char* name;
    const char16_t* text;  // the main text with Word's marks
};

void PrintTo(const ForeignFile& file, std::ostream* os) { *os << file.name; }

class RichForeignFiles : public ::testing::TestWithParam<ForeignFile> {
protected:
    DocumentContent content_ = ReadFile(testutil::DataFile(QStringLiteral("word/") + GetParam().name));
};

}  // namespace

TEST_P(RichForeignFiles, TextAndParagraphStylesAreRead)
{
    EXPECT_EQ(AllText(content_), QString::fromUtf16(GetParam().text));
    EXPECT_EQ(StyleOfBlockWith(content_, "Chapter One"), QString("Heading 1"));
    EXPECT_EQ(StyleOfBlockWith(content_, "Second Section"), QString("Heading 2"));
    EXPECT_EQ(StyleOfBlockWith(content_, "Plain"), QString("Normal"));
}

TEST_P(RichForeignFiles, CharacterFormattingLinksAndPicturesAreRead)
{
    EXPECT_EQ(FormatOf(content_, "bold").fontWeight(), QFont::Bold);
    EXPECT_NE(FormatOf(content_, "Plain").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(content_, "italic").fontItalic());
    EXPECT_TRUE(FormatOf(content_, "underlined").fontUnderline());
    const QTextCharFormat red = FormatOf(content_, "red serif");
    EXPECT_EQ(red.fontFamilies().toStringList(), QStringList{"Liberation Serif"});
    EXPECT_EQ(red.fontPointSize(), 14);
    EXPECT_EQ(red.foreground().color(), QColor("#C00000"));
    EXPECT_EQ(FormatOf(content_, "the example site").anchorHref(), QString("https://example.com/"));
    EXPECT_FALSE(FormatOf(content_, "today").isAnchor());

    const QTextCharFormat picture = FormatAt(content_, AllText(content_).indexOf(QChar(PictureMark)));
    ASSERT_TRUE(picture.isImageFormat());
    EXPECT_NEAR(picture.toImageFormat().width(), 36, 0.01);
    EXPECT_TRUE(content_.text->resource(QTextDocument::ImageResource, QUrl(picture.toImageFormat().name()))
                    .toByteArray()
                    .startsWith("\x89PNG"));
}

TEST_P(RichForeignFiles, SectionsNotesAndPropertiesAreRead)
{
    const QList<SectionSpan> sections = SectionSpans(content_);
    ASSERT_EQ(sections.size(), 2);
    const PageSetup& first = sections[0].properties.pageSetup;
    const PageSetup& second = sections[1].properties.pageSetup;
    EXPECT_EQ(first.pageWidth, 612);
    EXPECT_EQ(first.leftMargin, 90);
    EXPECT_EQ(second.pageWidth, 792);
    EXPECT_EQ(second.pageHeight, 612);
    EXPECT_EQ(second.leftMargin, 72);
    EXPECT_EQ(sections[0].properties.headers.primary.plainText(), QString("Portrait header"));
    EXPECT_EQ(sections[0].properties.footers.primary.plainText(), QString("Portrait footer"));
    EXPECT_EQ(sections[1].properties.headers.primary.plainText(), QString("Landscape header"));
    EXPECT_EQ(sections[1].properties.footers.primary.plainText(), QString("Landscape footer"));

    EXPECT_EQ(content_.footnoteOptions, (NoteOptions{0, 1, 3, 2}));
    const QList<NoteReference> notes = NoteReferences(content_, NoteKind::Footnote);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(FindNote(content_, notes[0].id)->text->toPlainText().trimmed(), QString("A footnote."));
    EXPECT_EQ(content_.properties.title, QString("Sample Fixture"));
    EXPECT_EQ(content_.properties.author, QString("Fixture Author"));
    EXPECT_EQ(content_.properties.subject, QString("Formats"));
}

// The page break: .docx has it as a character, RTF as the next paragraph's property.
INSTANTIATE_TEST_SUITE_P(
    LibreOffice, RichForeignFiles,
    ::testing::Values(
        ForeignFile{"lo-sample.docx",
                    u"Chapter One\rPlain, bold, italic, underlined and red serif.\rVisit the example site today.\r"
                    u"A1\aB1\aA2\aB2\aPicture: \x01 end.\f\rAfter the page break.\f\rSecond Section\r"
                    u"Text in the landscape section.\x02\rFirst line\vsecond line\r"},
        ForeignFile{"lo-sample.rtf",
                    u"Chapter One\rPlain, bold, italic, underlined and red serif.\rVisit the example site today.\r"
                    u"A1\aB1\aA2\aB2\aPicture: \x01 end.\rAfter the page break.\f\rSecond Section\r"
                    u"Text in the landscape section.\x02\rFirst line\vsecond line\r"}),
    testutil::NameBy(&ForeignFile::name));

TEST(ForeignFiles, TextWrittenByLibreOfficeReadsLineByLine)
{
    EXPECT_EQ(AllText(ReadFile(testutil::DataFile("word/lo-sample.txt"))),
              QString("Chapter One\rPlain, bold, italic, underlined and red serif.\rVisit the example site today.\r"
                      "A1\rB1\rA2\rB2\rPicture:  end.\rAfter the page break.\rSecond Section\r"
                      "Text in the landscape section.iii\rFirst line\rsecond line\r"));
}

// Unicode text: what a document keeps when saved as text, and how text files become paragraphs.
#include "FormatTestSupport.h"
#include "SampleContent.h"

#include "platform/word/formats/TextCodec.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

TEST(TextFormat, KeepsTheTextOfParagraphsCellsAndBreaks)
{
    testutil::TestFolder folder;
    const QString path = folder.file("sample.txt");
    WriteFile(SampleContent(), path, FormatUnicodeText);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(QByteArray("\xFF\xFEO\0p\0", 6)));
    EXPECT_EQ(AllText(ReadFile(path)),
              QString("Opening\t1\rSecond part\t2\rOpening\rPlain, bold words, italic\tunderlined\r"
                      "red serif and a link.\f\rPicture  before the table\rA1\tC1\rA2\tB2\t\r\r"
                      "After the table\f\rSecond part\rLandscape text\r"));
}

struct LinesCase {
    const char* name;
    const char* text;
    const char* wordText;
};

void PrintTo(const LinesCase& c, std::ostream* os)
{
    *os << c.text;
}

class TextLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TextLines, LineEndsMakeParagraphsAndTheLastOneEndsTheText)
{
    DocumentContent content;
    word::formats::TextToContent(QString::fromLatin1(GetParam().text), content);
    EXPECT_EQ(AllText(content), QString::fromLatin1(GetParam().wordText));
}

INSTANTIATE_TEST_SUITE_P(All, TextLines, ::testing::Values(
    LinesCase{"Empty", "", "\r"}, LinesCase{"OneLine", "one", "one\r"},
    LinesCase{"CrLf", "one\r\ntwo\r\n", "one\rtwo\r"},
    LinesCase{"Lf", "one\ntwo", "one\rtwo\r"}, LinesCase{"LoneCr", "one\rtwo\r\r", "one\rtwo\r\r"},
    LinesCase{"ControlCharacters", "page\fnext\vline\tcell", "page\fnext\vline\tcell\r"},
    LinesCase{"OnlyCrLf", "\r\n", "\r"}),
    testutil::NameBy(&LinesCase::name));

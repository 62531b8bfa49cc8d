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
    // The file must start with the byte-order mark followed by "Op", the first two letters of
    // "Opening", in UTF-16LE.
    EXPECT_TRUE(file.readAll().startsWith(QByteArray("\xFF\xFEO\0p\0", 6)));
    // The file is read back and compared with all of the text, so only characters count. Paragraph
    // ends appear as \r, cells are separated by \t, and page breaks appear as \f.
    EXPECT_EQ(AllText(ReadFile(path)),
              QString("Opening\t1\rSecond part\t2\rOpening\rPlain, bold words, italic\tunderlined\r"
                      "red serif and a link.\f\rPicture  before the table\rA1\tC1\rA2\tB2\t\r\r"
                      "After the table\f\rSecond part\rLandscape text\r"));
}

// text is the file's content and wordText is the document text expected after conversion, with \r
// marking paragraph ends.
struct LinesCase {
    const char* name;
    const char* text;
    const char* wordText;
};

// Prints the raw input text when a case fails.
void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.text; }

class TextLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TextLines, LineEndsMakeParagraphsAndTheLastOneEndsTheText)
{
    DocumentContent content;
    word::formats::TextToContent(QString::fromLatin1(GetParam().text), content);
    EXPECT_EQ(AllText(content), QString::fromLatin1(GetParam().wordText));
}

// A final line end closes the last paragraph rather than opening an empty one. So "one\r\ntwo\r\n"
// and "one\ntwo" both give "one\rtwo\r". Empty input still yields one paragraph, "\r". In
// "one\rtwo\r\r" the second trailing CR makes one empty paragraph. Form feed, vertical tab and tab
// pass through as they are.
INSTANTIATE_TEST_SUITE_P(
    All, TextLines,
    ::testing::Values(LinesCase{"Empty", "", "\r"}, LinesCase{"OneLine", "one", "one\r"},
                      LinesCase{"CrLf", "one\r\ntwo\r\n", "one\rtwo\r"}, LinesCase{"Lf", "one\ntwo", "one\rtwo\r"},
                      LinesCase{"LoneCr", "one\rtwo\r\r", "one\rtwo\r\r"},
                      LinesCase{"ControlCharacters", "page\fnext\vline\tcell", "page\fnext\vline\tcell\r"},
                      LinesCase{"OnlyCrLf", "\r\n", "\r"}),
    testutil::NameBy(&LinesCase::name));

// Binary bytes under a name that promises no format are refused, naming the file, never shown as noise;
// text in UTF-16 with its mark, and anything named .txt, are still read as text.
TEST(TextFormat, BinaryBytesUnderANameThatPromisesNothingAreRefused)
{
    testutil::TestFolder folder;
    // The bytes contain zeros, so the length of 22 is given explicitly.
    const QByteArray binary("\x7F"
                            "ELF\x02\x01\x01\0\0\0\0\0payload\0\x01\x02",
                            22);
    const QString bin = folder.write("program.bin", binary);
    // The read must throw. The catch block checks that the error is CannotOpen and that its
    // message contains the file's path.
    try {
        ReadDocumentFile(bin);
        ADD_FAILURE() << "binary bytes were opened as a document";
    } catch (const OleError& e) {
        EXPECT_EQ(e.code(), OleError::CannotOpen);
        EXPECT_TRUE(e.message().contains(bin)) << e.message().toStdString();
    }
    // The same bytes under a .txt name are accepted as text.
    EXPECT_NO_THROW(ReadDocumentFile(folder.write("program.txt", binary)));
    const QByteArray utf16("\xFF\xFEH\0i\0", 6);
    // A UTF-16LE byte-order mark makes the content read as text even under a .bin name.
    EXPECT_EQ(ReadDocumentFile(folder.write("note.bin", utf16)).text->toPlainText(), QStringLiteral("Hi"));
}

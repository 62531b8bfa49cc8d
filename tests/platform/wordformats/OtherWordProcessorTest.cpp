// Documents we write open in another word processor: LibreOffice converts them to text, which must
// hold every paragraph we wrote. Skipped where LibreOffice is not installed.
#include "FormatTestSupport.h"
#include "SampleContent.h"

#include "common/FormatNames.h"
#include "common/LibreOfficeText.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;
using testutil::TextByLibreOffice;

namespace {

// Takes the format id that WriteFile expects as its parameter; the values come from the
// instantiation at the end.
class OtherWordProcessor : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(OtherWordProcessor, ReadsEveryParagraphWeWrote)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    // An empty path means soffice is not on the search path, so the test is skipped rather than
    // failed.
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    testutil::TestFolder folder;
    // The file name's extension follows the format written: .rtf for RTF, .htm for HTML and .docx
    // for anything else.
    const QString file = folder.file(GetParam() == FormatRtf    ? "ours.rtf"
                                     : GetParam() == FormatHtml ? "ours.htm"
                                                                : "ours.docx");
    WriteFile(SampleContent(), file, GetParam());
    const QStringList expected = {"Opening 1",
                                  "Second part 2",
                                  "Opening",
                                  "Plain, bold words, italic underlined",
                                  "red serif and a link.",
                                  "Picture before the table",
                                  "A1",
                                  "C1",
                                  "A2",
                                  "B2",
                                  "After the table",
                                  "Second part",
                                  "Landscape text"};
    // The whole list is compared, so the count and order of paragraphs matter; a change to
    // SampleContent needs this list changed with it.
    EXPECT_EQ(TextByLibreOffice(soffice, folder, file), expected);
}

// Runs the test once for each of the three formats, each instance named by NameByFormat.
INSTANTIATE_TEST_SUITE_P(OurFormats, OtherWordProcessor, ::testing::Values(FormatXmlDocument, FormatRtf, FormatHtml),
                         testutil::NameByFormat);

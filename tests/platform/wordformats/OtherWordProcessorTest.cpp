// Documents we write open in another word processor: LibreOffice converts them to text, which must
// hold every paragraph we wrote. Skipped where LibreOffice is not installed.
#include "FormatTestSupport.h"
#include "SampleContent.h"

#include "platform/word/formats/TextEncoding.h"

#include "common/TestFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

// LibreOffice's text of the file, its lines with blanks made single and without the empty ones;
// empty when it fails.
QStringList TextByLibreOffice(const QString& soffice, const testutil::TestFolder& folder, const QString& file)
{
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(soffice, {"--headless", "--norestore", "--convert-to", "txt:Text (encoded):UTF8", "--outdir",
                            folder.path(), file});
    if (!process.waitForFinished(180000))
        process.kill();
    QFile text(folder.file(QFileInfo(file).completeBaseName() + ".txt"));
    if (!text.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString& line : word::formats::DecodeTextFile(text.readAll()).split(QRegularExpression("\r\n|\n")))
        if (!line.simplified().isEmpty())
            lines.append(line.simplified());   // a web page's blanks are free to change
    return lines;
}

class OtherWordProcessor : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(OtherWordProcessor, ReadsEveryParagraphWeWrote)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    testutil::TestFolder folder;
    const QString file = folder.file(GetParam() == FormatRtf ? "ours.rtf" : GetParam() == FormatHtml ? "ours.htm" : "ours.docx");
    WriteFile(SampleContent(), file, GetParam());
    const QStringList expected = {"Opening 1", "Second part 2", "Opening", "Plain, bold words, italic underlined",
                                  "red serif and a link.", "Picture before the table", "A1", "C1", "A2", "B2",
                                  "After the table", "Second part", "Landscape text"};
    EXPECT_EQ(TextByLibreOffice(soffice, folder, file), expected);
}

INSTANTIATE_TEST_SUITE_P(OurFormats, OtherWordProcessor, ::testing::Values(FormatXmlDocument, FormatRtf, FormatHtml));

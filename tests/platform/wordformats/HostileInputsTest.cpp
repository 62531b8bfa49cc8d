// Files made to hurt the readers open or fail with the automation error; none crashes, hangs or
// runs away with memory, and what opens can be saved again in every format and read back.
#include "FormatTestSupport.h"

#include "common/CaseNames.h"
#include "common/HostileInputs.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>
#include <QTextCursor>

using namespace word;

namespace {

class HostileFiles : public ::testing::TestWithParam<testutil::HostileInput> {};

TEST_P(HostileFiles, OpenOrFailCleanlyAndWhatOpensSavesAgain)
{
    const testutil::HostileInput& input = GetParam();
    testutil::TestFolder folder;
    const QString path = folder.write(QStringLiteral("hostile.") + input.extension, input.make());
    DocumentContent content;
    try {
        content = ReadDocumentFile(path);
    } catch (const OleError& e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
        return;
    }
    for (const int format : {FormatXmlDocument, FormatRtf}) {
        const QString again = folder.file(QStringLiteral("again.") + ExtensionOfSaveFormat(format));
        ASSERT_NO_THROW(WriteDocumentFile(content, again, format)) << input.name;
        EXPECT_NO_THROW(ReadDocumentFile(again)) << input.name;
    }
}

INSTANTIATE_TEST_SUITE_P(All, HostileFiles, ::testing::ValuesIn(testutil::HostileInputs()),
                         testutil::NameBy(&testutil::HostileInput::name));

}  // namespace

namespace testutil {
void PrintTo(const HostileInput& input, std::ostream* os) { *os << input.name; }
}  // namespace testutil

// .docx cannot hold control characters or half a surrogate pair: only those go, and the save says how
// many. RTF holds any 16-bit unit, so it keeps everything.
TEST(TextTheFormatCannotHold, IsLeftOutAloneAndCounted)
{
    const QString text = QString::fromUtf16(u"a\u0001b\xD800"
                                            u"c\xDC00"
                                            u"d\u001Fe\U0001F600f");
    struct Case {
        int format;
        QString back;
        int leftOut;
    };
    const Case cases[] = {
        {FormatXmlDocument, QString::fromUtf16(u"abcde\U0001F600f\r"), 4},
        {FormatRtf, text + "\r", 0},
    };
    testutil::TestFolder folder;
    DocumentContent content;
    QTextCursor(content.text.get()).insertText(text);
    for (const Case& c : cases) {
        const QString path = folder.file(QStringLiteral("again.") + ExtensionOfSaveFormat(c.format));
        EXPECT_EQ(WriteDocumentFile(content, path, c.format), c.leftOut) << c.format;
        const QString back = formattest::AllText(ReadDocumentFile(path));
        EXPECT_EQ(back.toUcs4(), c.back.toUcs4()) << c.format;
    }
}

// Files made to hurt the readers open or fail with the automation error; none crashes, hangs or
// runs away with memory, and what opens can be saved again in every format and read back.
#include "FormatTestSupport.h"

#include "common/HostileInputs.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>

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
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace

namespace testutil {
void PrintTo(const HostileInput& input, std::ostream* os) { *os << input.name; }
}  // namespace testutil

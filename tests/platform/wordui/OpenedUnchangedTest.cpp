// A file opened and closed untouched is unchanged: closing it asks nothing, whoever wrote it and
// whatever it holds (a scene break, a shape that cannot be kept); only the writer's edits mark it.
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "WordAppFixture.h"

#include "platform/word/Range.h"

#include <QFile>

#include <gtest/gtest.h>

using testutil::Ui;

namespace {

class OpenedUnchanged : public testutil::WordAppFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(OpenedUnchanged, ClosesWithoutAQuestionUntilTheWriterEdits)
{
    testutil::TestFolder folder;
    const QString path = folder.file(GetParam());
    ASSERT_TRUE(QFile::copy(testutil::DataFile(QStringLiteral("word/") + GetParam()), path));
    auto doc = app_.documents().open(path);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(doc->saved());
    Ui().reset();
    doc->close();
    EXPECT_TRUE(Ui().calls().empty()) << Ui().calls().front().text.toStdString();

    auto edited = app_.documents().open(path);
    edited->content().insertAfter("More");
    EXPECT_FALSE(edited->saved());
    edited->close(word::DoNotSaveChanges);
}

INSTANTIATE_TEST_SUITE_P(OtherPrograms, OpenedUnchanged,
                         ::testing::Values("pandoc-scene.docx", "lo-chapter.docx", "lo-scene.rtf", "pandoc-math.docx"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace

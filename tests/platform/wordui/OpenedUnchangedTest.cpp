// A file opened and closed untouched is unchanged: closing it asks nothing, whoever wrote it and
// whatever it holds (a scene break, a shape that cannot be kept); only the writer's edits mark it.
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "WordAppFixture.h"

#include "platform/word/ui/WordWindow.h"

#include "platform/word/HorizontalRules.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using testutil::Ui;

namespace {

class OpenedUnchanged : public testutil::WordAppFixture, public ::testing::WithParamInterface<const char*> {};

// Opened with File > Open and closed with the Close keys, as the writer does.
TEST_P(OpenedUnchanged, ClosesWithoutAQuestionUntilTheWriterEdits)
{
    testutil::TestFolder folder;
    const QString path = folder.file(GetParam());
    ASSERT_TRUE(QFile::copy(testutil::DataFile(QStringLiteral("word/") + GetParam()), path));
    auto blank = addDocument();
    Ui().answerFile(path);
    widgetOf(blank)->actOpen()->trigger();
    auto doc = app_.activeDocument();
    ASSERT_EQ(doc->fullName(), path);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(doc->saved());
    Ui().reset();
    word::ui::WordWindow* window = widgetOf(doc);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The desktop's Close keys (Ctrl+W, or Ctrl+F4 where the platform binds that).
    QTest::keySequence(QApplication::focusWidget(), window->actClose()->shortcut());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(Ui().calls().empty()) << Ui().calls().front().text.toStdString();
    EXPECT_EQ(app_.documents().count(), 1) << "closed";

    auto edited = app_.documents().open(path);
    edited->content().insertAfter("More");
    EXPECT_FALSE(edited->saved());
    edited->close(word::DoNotSaveChanges);
}

INSTANTIATE_TEST_SUITE_P(OtherPrograms, OpenedUnchanged,
                         ::testing::Values("pandoc-scene.docx", "lo-chapter.docx", "lo-scene.rtf", "pandoc-math.docx",
                                           "pandoc-footnote.docx"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace

namespace {

class SceneBreakEditing : public testutil::WordAppFixture {};

// Enter on a scene break opens a paragraph to write in after it, not a second rule.
TEST_F(SceneBreakEditing, EnterOnARuleOpensAPlainParagraphAfterIt)
{
    testutil::TestFolder folder;
    const QString path = folder.file("scene.docx");
    ASSERT_TRUE(QFile::copy(testutil::DataFile("word/pandoc-scene.docx"), path));
    auto doc = app_.documents().open(path);
    QTextDocument& text = *doc->textDocument();
    QTextBlock rule = text.begin();
    while (rule.isValid() && !word::IsHorizontalRule(rule.blockFormat()))
        rule = rule.next();
    ASSERT_TRUE(rule.isValid());
    word::Selection selection = doc->activeWindow()->selection();
    selection.setRange(rule.position(), rule.position());
    selection.typeText(QStringLiteral("\r"));
    selection.typeText(QStringLiteral("Later"));
    const QTextBlock written = text.findBlock(text.toPlainText().indexOf("Later"));
    EXPECT_FALSE(word::IsHorizontalRule(written.blockFormat()));
    EXPECT_TRUE(word::IsHorizontalRule(written.previous().blockFormat()));
    doc->close(word::DoNotSaveChanges);
}

}  // namespace

namespace {

class EquationSaves : public testutil::WordAppFixture {};

// Equations saved where the format cannot hold them (RTF) keep their text, and the save says so;
// a .docx keeps them and says nothing.
TEST_F(EquationSaves, IntoRtfSayHowManyBecameText)
{
    testutil::TestFolder folder;
    const QString path = folder.file("math.docx");
    ASSERT_TRUE(QFile::copy(testutil::DataFile("word/pandoc-math.docx"), path));
    auto doc = app_.documents().open(path);
    for (const auto& [name, told] : {std::pair{"again.docx", false}, std::pair{"math.rtf", true}}) {
        Ui().reset();
        Ui().answerFile(folder.file(name));
        widgetOf(doc)->actSaveAs()->trigger();
        ASSERT_EQ(doc->fullName(), folder.file(name));
        bool said = false;
        for (const vcl::UiCall& call : Ui().calls())
            said = said || call.text.contains("2 equations were saved as their text");
        EXPECT_EQ(said, told) << name;
    }
    doc->close(word::DoNotSaveChanges);
}

}  // namespace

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
#include <QTextEdit>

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

// A save into a format that cannot hold equations (RTF, text, a web page) asks first: cancelled, it
// writes nothing; agreed, it writes their linear form and says nothing more. A .docx keeps them and
// asks nothing.
TEST_F(EquationSaves, IntoFormatsWithoutEquationsAskFirst)
{
    testutil::TestFolder folder;
    const QString path = folder.file("math.docx");
    ASSERT_TRUE(QFile::copy(testutil::DataFile("word/pandoc-math.docx"), path));
    auto doc = app_.documents().open(path);
    const auto asked = [] {
        int questions = 0;
        for (const vcl::UiCall& call : Ui().calls())
            questions += call.kind == vcl::UiCall::MessageBox ? 1 : 0;
        return questions;
    };
    for (const char* name : {"math.rtf", "math.txt", "math.htm"}) {
        Ui().reset();
        Ui().answerFile(folder.file(name));
        Ui().answer(vcl::mrCancel);
        widgetOf(doc)->actSaveAs()->trigger();
        EXPECT_FALSE(QFile::exists(folder.file(name))) << name;
        ASSERT_EQ(asked(), 1) << name;
        EXPECT_TRUE(Ui().calls().back().text.contains("2 equations will be saved as their text, in linear form"))
            << Ui().calls().back().text.toStdString();
    }
    Ui().reset();
    Ui().answerFile(folder.file("math.rtf"));
    Ui().answer(vcl::mrYes);
    widgetOf(doc)->actSaveAs()->trigger();
    ASSERT_EQ(doc->fullName(), folder.file("math.rtf"));
    EXPECT_EQ(asked(), 1) << "nothing more after the save";
    QFile rtf(folder.file("math.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtf.readAll().contains("mc^2")) << "the linear form";

    Ui().reset();
    Ui().answer(vcl::mrNo);  // saving the RTF again: another name, the .docx
    Ui().answerFile(folder.file("again.docx"));
    widgetOf(doc)->actSave()->trigger();
    EXPECT_EQ(doc->fullName(), folder.file("again.docx"));
    EXPECT_EQ(asked(), 1) << "the .docx asks nothing";
    doc->close(word::DoNotSaveChanges);
}

// The view shows a display equation in its linear form, not its characters run together.
TEST_F(EquationSaves, TheViewShowsEquationsInTheirLinearForm)
{
    testutil::TestFolder folder;
    const QString path = folder.file("equations.docx");
    ASSERT_TRUE(QFile::copy(testutil::DataFile("word/pandoc-equations.docx"), path));
    auto doc = app_.documents().open(path);
    const QString shown = widgetOf(doc)->editor()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("ρ̇=−i[H,ρ]+γ(LρL^†−1/2 {L^† L,ρ})"))) << shown.toStdString();
    doc->close(word::DoNotSaveChanges);
}

}  // namespace

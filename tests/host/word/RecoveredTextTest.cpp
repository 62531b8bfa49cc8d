// Typing in the working document that a crash cut off from the project file: its recovery copy names
// the project document, and at the next start the text goes back into that document, asked first.
#include "WordEditorFixture.h"

#include "host/word/RecoveredTextU.h"
#include "platform/vcl/ScriptedUi.h"
#include "platform/word/Recovery.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"

#include <QDir>
#include <QFile>

namespace {

class RecoveredText : public testutil::WordEditorFixture {
protected:
    void TearDown() override
    {
        word::Recovery::instance().stop();
        WordEditorFixture::TearDown();
    }
    // The program dies with the typing unsaved: its copy stays, the project file never saw the text.
    word::RecoveryCopy Crash()
    {
        word::Recovery& recovery = word::Recovery::instance();
        recovery.keepNow();
        const QString dead = folder.file("recovery/dead");
        QDir().mkpath(dead);
        for (const QString& name : QDir(recovery.sessionFolder()).entryList(QDir::Files))
            QFile::copy(recovery.sessionFolder() + "/" + name, dead + "/" + name);
        recovery.stop();
        project->RemoveObserver(editor.get());
        editor.reset();
        project.reset();
        db.Close();
        const QList<word::RecoveryCopy> left = word::Recovery::leftOver(folder.file("recovery"));
        EXPECT_EQ(left.size(), 1);
        return left.value(0);
    }
    QString StoredOneText()
    {
        const auto stored = Reload();
        TZuDoc* storedOne = stored->project->Root->FindById(oneId, true);
        EXPECT_NE(storedOne, nullptr);
        StoredContent(stored->project.get(), storedOne);
        return FileText(storedOne->GetContentFileName());
    }
    int32_t oneId = -1;
};

TEST_F(RecoveredText, TheCopyGoesBackIntoItsProjectDocumentWhenTheWriterWants)
{
    word::Recovery::instance().start(app, folder.file("recovery"));
    OpenEditor(one);
    oneId = one->GetDocId();
    word::Selection selection = blank->activeWindow()->selection();
    selection.endKey(word::UnitStory, word::Move);
    selection.typeText(" Words the crash took.");
    one->Title = "One renamed";   // the question names the document as the project file does
    ASSERT_TRUE(op.SaveDoc(nullptr, project.get(), one, nullptr, false));
    const word::RecoveryCopy copy = Crash();
    EXPECT_TRUE(copy.tag.contains("One"));
    EXPECT_FALSE(StoredOneText().contains("Words the crash took."));

    testutil::Ui().answer(vcl::mrNo);
    EXPECT_TRUE(PutRecoveredTextBack(copy)) << "refused: dealt with, the copy may go";
    EXPECT_FALSE(StoredOneText().contains("Words the crash took."));

    testutil::Ui().answer(vcl::mrYes);
    EXPECT_TRUE(PutRecoveredTextBack(copy));
    EXPECT_TRUE(testutil::Ui().lastCall().text.contains("\"One renamed\"")) << testutil::Ui().lastCall().text.toStdString();
    const QString text = StoredOneText();
    EXPECT_TRUE(text.startsWith("Opening line of chapter one. Words the crash took.")) << text.toStdString();
    const auto stored = Reload();
    EXPECT_TRUE(stored->db.DocMatches(stored->project->Root->FindById(oneId, true), "crash", true));
}

// A copy whose project cannot take it back is left to be offered as a document of its own.
TEST_F(RecoveredText, ACopyWhoseProjectIsGoneIsOfferedAsADocument)
{
    word::RecoveryCopy copy;
    copy.file = folder.file("copy.docx");
    copy.tag = R"({"project":"/nowhere/Gone.zuprj","doc":3,"title":"Lost"})";
    EXPECT_FALSE(PutRecoveredTextBack(copy));
    EXPECT_EQ(testutil::Ui().lastCall().icon, vcl::MsgIcon::Error);
    EXPECT_FALSE(PutRecoveredTextBack(word::RecoveryCopy{copy.file, "x", "not ours", {}}));
}

}  // namespace

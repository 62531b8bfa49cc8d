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
    // What the project file holds for the document of Id, as the next session reads it.
    QString StoredTextOf(TZuProject* stored, TZuDoc* doc)
    {
        StoredContent(stored, doc);
        return FileText(doc->GetContentFileName());
    }
    // The writer types at the end of One's text in the editor.
    void TypeInOne(const QString& text)
    {
        word::Selection selection = blank->activeWindow()->selection();
        selection.endKey(word::UnitStory, word::Move);
        selection.typeText(text);
    }
    // The next start offers the kept copies as the program does, through the add-in's handler.
    void OfferAtStart()
    {
        RegisterRecoveredText();
        word::Recovery::instance().offerLeftOvers(app, folder.file("recovery"));
        UnregisterRecoveredText();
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
    one->Title = "One renamed";  // the question names the document as the project file does
    ASSERT_TRUE(op.SaveDoc(nullptr, project.get(), one, nullptr, false));
    const word::RecoveryCopy copy = Crash();
    EXPECT_TRUE(copy.tag.contains("One"));
    EXPECT_FALSE(StoredOneText().contains("Words the crash took."));

    testutil::Ui().answer(vcl::mrNo);
    EXPECT_TRUE(PutRecoveredTextBack(copy)) << "refused: dealt with, the copy may go";
    EXPECT_FALSE(StoredOneText().contains("Words the crash took."));

    testutil::Ui().answer(vcl::mrYes);
    EXPECT_TRUE(PutRecoveredTextBack(copy));
    EXPECT_TRUE(testutil::Ui().lastCall().text.contains("\"One renamed\""))
        << testutil::Ui().lastCall().text.toStdString();
    const QString text = StoredOneText();
    EXPECT_TRUE(text.startsWith("Opening line of chapter one. Words the crash took.")) << text.toStdString();
    const auto stored = Reload();
    EXPECT_TRUE(stored->db.DocMatches(stored->project->Root->FindById(oneId, true), "crash", true));
}

// Text typed on an older version than the document now holds (another session changed it) never
// replaces the newer text: both are kept, the recovered one as a new document after it.
TEST_F(RecoveredText, ACopyOfAnOlderVersionGoesBesideTheNewerText)
{
    word::Recovery::instance().start(app, folder.file("recovery"));
    OpenEditor(one);
    oneId = one->GetDocId();
    TypeInOne(" Words the crash took.");
    const word::RecoveryCopy copy = Crash();
    {
        const auto other = Reload();  // another session rewrites One
        TZuDoc* otherOne = other->project->Root->FindById(oneId, true);
        ASSERT_NE(otherOne, nullptr);
        QFile::remove(otherOne->GetContentFileName());
        ASSERT_TRUE(
            QFile::copy(MakeDocx("newer.docx", "Newer text from another session."), otherOne->GetContentFileName()));
        otherOne->ContentDirty = true;
        ASSERT_TRUE(op.SaveDirtyDocs(other->project.get(), &other->db, true));
    }

    testutil::Ui().answer(vcl::mrYes);
    OfferAtStart();
    const QString asked = testutil::Ui().lastCall().text;
    EXPECT_TRUE(asked.contains("changed since")) << asked.toStdString();
    EXPECT_TRUE(word::Recovery::leftOver(folder.file("recovery")).isEmpty()) << "dealt with: the copy went";

    const auto stored = Reload();
    TZuDoc* original = stored->project->Root->FindById(oneId, true);
    ASSERT_NE(original, nullptr);
    EXPECT_TRUE(StoredTextOf(stored->project.get(), original).startsWith("Newer text from another session."));
    TZuDoc* recovered = original->NextSibling;
    ASSERT_NE(recovered, nullptr);
    EXPECT_TRUE(recovered->Title.startsWith("One (recovered text of ")) << recovered->Title.toStdString();
    EXPECT_TRUE(asked.contains("\"" + recovered->Title + "\"")) << "the offer names the new document";
    EXPECT_TRUE(StoredTextOf(stored->project.get(), recovered)
                    .startsWith("Opening line of chapter one. Words the crash took."));
    EXPECT_TRUE(stored->db.DocMatches(recovered, "crash", true));
    EXPECT_FALSE(stored->db.DocMatches(original, "crash", true));
}

// Text put back is stored as a save stores it: its counts, index text and dates follow; typing after a
// save of the editor starts from the version that save stored.
TEST_F(RecoveredText, PutBackTextCountsAsASave)
{
    word::Recovery::instance().start(app, folder.file("recovery"));
    OpenEditor(one);
    oneId = one->GetDocId();
    TypeInOne(" Saved words.");
    ASSERT_TRUE(op.SaveAll(nullptr, project.get(), false));
    const TDateTime savedAt = one->ModifiedTime;
    const int32_t twoId = two->GetDocId();
    TypeInOne(" Words the crash took.");
    const word::RecoveryCopy copy = Crash();

    testutil::Ui().answer(vcl::mrYes);
    OfferAtStart();
    EXPECT_FALSE(testutil::Ui().lastCall().text.contains("changed since")) << "typed on the version stored";

    const auto stored = Reload();
    TZuDoc* doc = stored->project->Root->FindById(oneId, true);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->NextSibling, stored->project->Root->FindById(twoId, true)) << "no second document";
    EXPECT_TRUE(StoredTextOf(stored->project.get(), doc)
                    .startsWith("Opening line of chapter one. Saved words. Words the crash took."));
    EXPECT_EQ(doc->WordCount, 11);
    EXPECT_GT(doc->CharCount, 50);
    EXPECT_GT(doc->ModifiedTime, savedAt);
    EXPECT_GE(doc->FileContentModifiedTime, doc->ModifiedTime);
    EXPECT_TRUE(stored->db.DocMatches(doc, "crash", true));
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

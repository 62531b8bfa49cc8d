/*
 * Exercises the Word editor tab against a scripted word processor. Opening a document fills the
 * working document from its content file; selecting another saves the working document, copies it
 * into the content file, updates the project file and its index, then loads the next one.
 * WordEditorFixture supplies the project, the Drafts, One and Two documents, the host's save-as
 * guard state and app.faults, which makes a single named call fail. The tests cover which
 * documents the editor accepts, view state, screen updating, reading ahead on another thread,
 * temporary copies, and failures that must leave stored content as it was.
 */
#include "host/word/MSWordEditorForm.h"

#include "InWordWindows.h"
#include "WordEditorFixture.h"
#include "platform/word/Notes.h"
#include "platform/word/OleError.h"
#include "platform/word/Sections.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"
#include "platform/word/ui/WordWindowView.h"
#include "common/FileSizeLimit.h"
#include "common/CaseNames.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QThread>

#include <sys/resource.h>

#include <csignal>

namespace {

using testutil::WordEditorFixture;

class WordEditor : public WordEditorFixture {
protected:
    // Moves the selection to the end of the main story and types there, as a user would.
    void TypeAtEnd(const QString& text)
    {
        word::Selection selection = blank->activeWindow()->selection();
        selection.endKey(word::UnitStory, word::Move);
        selection.typeText(text);
    }
};

// --- the main road -------------------------------------------------------------------------------------

// With the word processor's own windows, as the executable shows them.
class WordEditorInWindows : public WordEditor {
protected:
    testutil::InWordWindows windows{app, blank};
};

TEST_F(WordEditorInWindows, TypedTextReachesTheProjectFileAndItsIndex)
{
    // A view exists only because InWordWindows installed its window factory.
    ASSERT_NE(blank->activeWindow()->view(), nullptr);
    OpenEditor(one);
    EXPECT_EQ(blank->fullName(), project->GetWorkingDocFileName());
    // Another local user reads none of it: the working copy is the writer's alone.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // No group or other permission bit may be set on the working copy.
    EXPECT_FALSE(QFileInfo(project->GetWorkingDocFileName()).permissions() & others);
    EXPECT_TRUE(WorkingText().startsWith("Opening line of chapter one."));
    EXPECT_TRUE(editor->Loaded());

    TypeAtEnd(" The rain came at dusk.");
    Select(two);

    EXPECT_EQ(editor->CurrentDoc(), two);
    EXPECT_TRUE(editor->Loaded());
    EXPECT_TRUE(two->ContentExtracted);  // a new document's content is the empty working document
    EXPECT_TRUE(QFileInfo::exists(two->GetContentFileName()));
    EXPECT_EQ(WorkingText().trimmed(), "");
    // Ten words: the five of the opening line plus the five typed, "The rain came at dusk."
    EXPECT_EQ(one->WordCount, 10);
    EXPECT_FALSE(one->ContentDirty);  // written into the project file
    EXPECT_EQ(one->Synopsis, "Opening line of chapter one. The rain came at dusk.");

    // The switch wrote One's content and indexed text into the project file, as a second connection
    // finds it while the project is still open.
    auto FindTyped = [&](const std::unique_ptr<Stored>& stored) {
        // Stored is a second connection opened by Reload, so it sees only what reached the project
        // file.
        TZuDoc* storedOne = stored->project->Root->FindById(one->GetDocId(), true);
        ASSERT_NE(storedOne, nullptr);
        StoredContent(stored->project.get(), storedOne);
        EXPECT_TRUE(FileText(storedOne->GetContentFileName()).contains("The rain came at dusk."));
        ASSERT_TRUE(stored->db.DocMatches(storedOne, "dusk", true));
        ASSERT_EQ(storedOne->GetSearchResultCount(), 1);
        EXPECT_EQ(storedOne->SearchResults.at(0).MatchText, "dusk");
    };
    FindTyped(Reload());

    // Its statistics are node properties, which the whole-project save on closing writes.
    ASSERT_TRUE(op.CloseProject(nullptr, nullptr, nullptr, project.get(), true, false));
    const auto reopened = Reload();
    FindTyped(reopened);
    EXPECT_EQ(reopened->project->Root->FindById(one->GetDocId(), true)->WordCount, 10);
}

TEST_F(WordEditor, TheSaveAsGuardIsLiftedOnlyWhileTheWorkingDocumentIsSaved)
{
    // Records the host's guard state at every save the word processor begins.
    QList<bool> guardAtSave;
    QObject::connect(&app, &word::Application::documentBeforeSave, &app,
                     [&](const word::DocumentPtr&, bool&, bool&) { guardAtSave << host.guardOn; });
    OpenEditor(one);
    TypeAtEnd(" More.");
    Select(two);
    ASSERT_GE(guardAtSave.size(), 2);
    EXPECT_FALSE(guardAtSave.contains(true));
    EXPECT_TRUE(host.guardOn);
    // Each save switches the guard off and back on, so there are twice as many switches as saves.
    EXPECT_EQ(host.guardSwitches.size(), 2 * guardAtSave.size());

    // When saveAs throws, the guard is still back on afterwards.
    app.faults().failNext("Document.saveAs");
    TypeAtEnd(" Still more.");
    EXPECT_THROW(editor->BeforeSavingToDb(false), word::OleError);
    EXPECT_TRUE(host.guardOn);
}

TEST_F(WordEditor, WithoutAnActiveDocumentThereIsNoEditor)
{
    blank->close(word::DoNotSaveChanges);
    try {
        // With the blank document closed there is no active document, so Create throws and no
        // child is added to cover.
        TfrmTabWindowBase::Create<TMSWordEditor>(nullptr, &cover, project.get(), -1, one, 0);
        FAIL() << "an editor without a working document";
    } catch (const vcl::Exception& e) {
        EXPECT_EQ(e.message(), "AdxModule.WordApp.ActiveDocument is not available!");
    }
    EXPECT_TRUE(cover.children().isEmpty());
}

// --- what the editor takes --------------------------------------------------------------------------

struct AcceptCase {
    const char* name;
    TZuDocType kind;
    const char* ext;
    bool accepted;
};

class EditorAccepts : public ::testing::TestWithParam<AcceptCase> {};

// The extension is matched regardless of case; compiled output is accepted as .txt by its type,
// while reserved and Drafts types are refused even with .docx.
TEST_P(EditorAccepts, WordDocumentsAndTheCompiledOutputOnly)
{
    TZuDoc root(nullptr);
    TZuDoc doc(&root);
    doc.DocType = GetParam().kind;
    doc.Ext = GetParam().ext;
    TMSWordEditor editor;
    EXPECT_EQ(editor.AcceptsDoc(&doc), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    All, EditorAccepts,
    ::testing::Values(AcceptCase{"Docx", dtDocument, ".docx", true}, AcceptCase{"UpperDocx", dtDocument, ".DOCX", true},
                      AcceptCase{"Doc", dtDocument, ".doc", true}, AcceptCase{"Rtf", dtDocument, ".rtf", true},
                      AcceptCase{"ExportTxt", dtPrjExport, ".txt", true}, AcceptCase{"Odt", dtDocument, ".odt", false},
                      AcceptCase{"NoExtension", dtDocument, "", false},
                      AcceptCase{"ReservedDocx", dtReserved, ".docx", false},
                      AcceptCase{"Folder", dtUserFolder, "folder", false},
                      AcceptCase{"DraftsDocx", dtDrafts, ".docx", false}),
    testutil::NameBy(&AcceptCase::name));

TEST_F(WordEditor, SelectionsItDoesNotTakeLeaveTheWorkingDocumentAlone)
{
    TZuDoc* odt = AddStored(Drafts(), "Spreadsheet notes");
    odt->Ext = ".odt";
    OpenEditor(one);
    const QString text = WorkingText();

    // None of these three selections may change what the editor shows: an unsupported kind, a
    // repeat of the current document, and a document selected while the tab is inactive.
    Select(odt);                                  // a kind it does not show
    editor->AfterDocSelected(one, ssPrjMgrTree);  // the document it shows
    editor->SetActive(false);
    Select(two);  // while its tab is not active

    EXPECT_EQ(editor->CurrentDoc(), one);
    EXPECT_EQ(WorkingText(), text);
    EXPECT_FALSE(two->ContentExtracted);
}

struct FolderCase {
    const char* version;
    bool protectedHint;
};

class FolderShown : public WordEditorFixture, public ::testing::WithParamInterface<FolderCase> {};

// All three versions are expected to show the protected hint, and the document stays saved, so the
// hint is never written back.
TEST_P(FolderShown, AsAProtectedGreyHintWhateverTheVersion)
{
    app.setVersion(GetParam().version);
    OpenEditor(Drafts());
    EXPECT_EQ(blank->protectionType() == word::AllowOnlyFormFields, GetParam().protectedHint);
    EXPECT_EQ(WorkingText().contains("You selected a folder"), GetParam().protectedHint);
    if (GetParam().protectedHint) {
        EXPECT_EQ(blank->range(0, 1).font().color(), 10066329);
    }
    EXPECT_TRUE(blank->saved());
}

INSTANTIATE_TEST_SUITE_P(All, FolderShown,
                         ::testing::Values(FolderCase{"10.0", true}, FolderCase{"14.0", true},
                                           FolderCase{"11.0", true}),
                         testutil::NameBy(&FolderCase::version));

// --- loading again --------------------------------------------------------------------------------------

TEST_F(WordEditor, ViewStateComesBackFromTheSecondLoadOn)
{
    // A selection stored from an earlier session is not applied on the first load.
    one->DocLastSelectionStart = 3;  // as stored when the project was last open
    one->DocLastSelectionEnd = 7;
    OpenEditor(one);
    word::Selection selection = blank->activeWindow()->selection();
    EXPECT_NE(selection.start(), 3);

    // A selection made in this session is restored when the document is visited again.
    selection.setRange(8, 12);
    Select(two);
    Select(one);
    selection = blank->activeWindow()->selection();
    EXPECT_EQ(selection.start(), 8);
    EXPECT_EQ(selection.end(), 12);
}

TEST_F(WordEditor, ScreenUpdatingIsOffWhileADocumentLoadsAndOnAgainWhateverHappens)
{
    StoreContent(two, MakeDocx("two.docx", "Second chapter."));
    OpenEditor(one);
    QList<bool> switches;
    QObject::connect(&app, &word::Application::screenUpdatingChanged, &app, [&](bool on) { switches << on; });

    // Screen updating goes off for the load and comes back on afterwards.
    Select(two);
    EXPECT_EQ(switches, (QList<bool>{false, true}));

    switches.clear();
    // Even when inserting the file fails, updating is switched back on, and the editor is left
    // with no current document.
    app.faults().failNext("Range.insertFile");
    EXPECT_THROW(Select(one), word::OleError);
    EXPECT_EQ(switches, (QList<bool>{false, true}));
    EXPECT_EQ(editor->CurrentDoc(), nullptr);
}

TEST_F(WordEditor, ADocumentWhosePageSetupFailedIsNotWrittenBack)
{
    StoreContent(two, MakeDocx("two.docx", "Second chapter."));
    two->MetaData = R"({"Sections":[{"PageSetup":{"LeftMargin":33}}]})";
    OpenEditor(one);
    // A failed page setup leaves the document shown but not Loaded, so text typed into it is never
    // copied into its content file.
    app.faults().failNext("Section.setPageSetup");
    Select(two);
    EXPECT_EQ(editor->CurrentDoc(), two);
    EXPECT_FALSE(editor->Loaded());

    const QByteArray stored = Bytes(two->GetContentFileName());
    TypeAtEnd(" Written while half loaded.");
    Select(one);
    EXPECT_EQ(Bytes(two->GetContentFileName()), stored);
    EXPECT_FALSE(two->ContentDirty);
    EXPECT_TRUE(editor->Loaded());
}

TEST_F(WordEditor, TemporaryCopiesAreReusedOnceFree)
{
    StoreContent(two, MakeDocx("two.docx", "Second chapter."));
    OpenEditor(one);
    // Revisiting documents reuses the same temporary copies rather than making new ones.
    const QStringList after = TempCopies();
    Select(two);
    Select(one);
    EXPECT_EQ(TempCopies(), after);
    EXPECT_TRUE(WorkingText().startsWith("Opening line"));

    DeleteTempCopies();
    EXPECT_TRUE(TempCopies().isEmpty());
    for (const QString& copy : after)
        EXPECT_FALSE(QFileInfo::exists(copy)) << copy.toStdString();
}

TEST_F(WordEditor, CompiledOutputIsNotWrittenBackWhenTheProjectCloses)
{
    OpenEditor(one);
    const QByteArray before = Bytes(one->GetContentFileName());
    // The type changes after opening; the save must then treat One as compiled output and leave
    // its content file and the working document unsaved.
    one->DocType = dtPrjExport;
    TypeAtEnd(" Compiled.");
    editor->BeforeSavingToDb(true);
    EXPECT_EQ(Bytes(one->GetContentFileName()), before);
    EXPECT_FALSE(blank->saved());
}

TEST_F(WordEditor, CaretOutsideTheMainTextGoesBackToTheLastMainTextPositionBeforeSaving)
{
    OpenEditor(one);
    // With the caret in a header story, saving collapses the selection to the stored main-text
    // start: 4 to 4, not 4 to 9.
    project->SavedSelMode = word::PrimaryHeaderStory;
    project->SelStart = 4;
    project->SelEnd = 9;
    editor->BeforeSavingToDb(false);
    const word::Selection selection = blank->activeWindow()->selection();
    EXPECT_EQ(selection.start(), 4);
    EXPECT_EQ(selection.end(), 4);
}

TEST_F(WordEditor, WordsBrokenConverterIsExplainedOtherInsertionFailuresGoOn)
{
    OpenEditor(one);
    int sections = 0;
    // Inserting this converter file returns false with an explanation and a single shell call
    // opening an https address; a missing ordinary file throws instead.
    EXPECT_FALSE(editor->InsertDocFile(folder.file("MSWRD632.WPC"), sections));
    EXPECT_TRUE(testutil::Ui().lastCall().text.startsWith("The word processor itself had a problem with a converter"));
    ASSERT_EQ(testutil::Shell().calls().size(), 1u);
    EXPECT_TRUE(testutil::Shell().calls().front().target.startsWith("https://"));

    EXPECT_THROW(editor->InsertDocFile(folder.file("missing.docx"), sections), word::OleError);
}

// A document visited before is read on another thread while the one left is saved: it comes with its
// note and header, and its texts belong to the window's thread.
TEST_F(WordEditor, ADocumentReadWhileTheLastOneIsSavedComesWhole)
{
    StoreContent(two, MakeDocx("two.docx", "", [](const word::DocumentPtr& doc) {
                     doc->content().setText("Second chapter.");
                     word::Range second = doc->range(0, 6);
                     doc->footnotes().add(second, "A note.");
                     doc->sections().item(1).headers().item(word::HeaderFooterPrimary).range().setText("Two's header");
                 }));
    OpenEditor(one);
    Select(two);
    Select(one);
    TypeAtEnd(" Typed.");
    Select(two);  // Two's content was extracted on the first visit: read ahead

    // The footnote was added over range 0 to 6, so its reference mark follows "Second".
    EXPECT_TRUE(WorkingText().startsWith(QString::fromUtf16(u"Second\x02 chapter.")));
    EXPECT_EQ(blank->sections().item(1).headers().item(word::HeaderFooterPrimary).range().text(), "Two's header");
    EXPECT_EQ(blank->footnotes().count(), 1);
    for (const word::NoteBody& note : blank->data().notes)
        EXPECT_EQ(note.text->thread(), QThread::currentThread());
    EXPECT_TRUE(FileText(one->GetContentFileName()).contains("Typed."));
    Select(one);
    EXPECT_TRUE(WorkingText().contains("Typed."));
}

// A content file written after the switch read it ahead is loaded as it is now.
TEST_F(WordEditor, AContentChangedAfterItWasReadAheadIsLoadedAsItIsNow)
{
    StoreContent(two, MakeDocx("two.docx", "Second chapter."));
    OpenEditor(one);
    Select(two);
    Select(one);
    // Setting SelectingDoc and advancing the serial makes the save read Two ahead as if a switch
    // were already under way.
    project->SelectingDoc = two;
    ++project->SelectingSerial;
    editor->BeforeSavingToDb(false);  // reads Two ahead
    const QString changed = MakeDocx("changed.docx", "Changed meanwhile, and longer than before.");
    ASSERT_TRUE(QFile::remove(two->GetContentFileName()));
    // The content file is replaced after it was read ahead, so loading must take the new file.
    ASSERT_TRUE(QFile::copy(changed, two->GetContentFileName()));
    project->CurrentDoc = two;
    editor->AfterDocSelected(two, ssPrjMgrTree);
    project->SelectingDoc = nullptr;
    EXPECT_TRUE(WorkingText().startsWith("Changed meanwhile"));
}

// --- faults mended ------------------------------------------------------------------------------------------

TEST_F(WordEditor, AWorkingDocumentThatWasNotSavedIsNotCopiedAndStaysInWord)
{
    OpenEditor(one);
    Select(two);
    Select(one);  // the working file now holds Two's empty content
    const QByteArray stored = Bytes(one->GetContentFileName());
    // Every save is cancelled, so the working document never reaches the disk.
    QObject::connect(&app, &word::Application::documentBeforeSave, &app,
                     [](const word::DocumentPtr&, bool&, bool& cancel) { cancel = true; });
    TypeAtEnd(" Unsaved words.");

    // SaveDoc fails, the content file keeps its bytes, the switch throws with an error message,
    // and the editor stays on One with the typed text still in Word.
    EXPECT_FALSE(editor->SaveDoc());
    EXPECT_EQ(Bytes(one->GetContentFileName()), stored);
    EXPECT_THROW(Select(two), vcl::Exception);
    EXPECT_EQ(testutil::Ui().lastCall().icon, vcl::MsgIcon::Error);
    EXPECT_EQ(editor->CurrentDoc(), one);
    EXPECT_TRUE(WorkingText().contains("Unsaved words."));
}

using testutil::FileSizeLimit;

TEST_F(WordEditor, ContentAndExtensionChangeOnlyWithACompleteCopy)
{
    // Two starts out stored as .rtf, so a successful copy also has to change its extension.
    two->Ext = ".rtf";
    two->ContentFileName.clear();
    StoreContent(two, MakeDocx("two.rtf", "Second chapter."));
    OpenEditor(two);
    const QString rtfContent = two->GetContentFileName();
    const QByteArray stored = Bytes(rtfContent);
    TypeAtEnd(" Longer now.");
    ASSERT_TRUE(editor->SaveAsWorkingDoc());

    {
        FileSizeLimit limit(64);  // the copy breaks off after 64 bytes
        EXPECT_FALSE(editor->CopyWorkingToContent());
    }
    // After the broken copy, content, extension and file name are all unchanged.
    EXPECT_EQ(Bytes(rtfContent), stored);
    EXPECT_EQ(two->Ext, ".rtf");
    EXPECT_EQ(two->GetContentFileName(), rtfContent);

    // An empty working file is refused in the same way.
    QFile(project->GetWorkingDocFileName()).resize(0);
    EXPECT_FALSE(editor->CopyWorkingToContent());
    EXPECT_EQ(Bytes(rtfContent), stored);

    // Only a complete copy switches Two to .docx and removes the old .rtf file.
    ASSERT_TRUE(editor->SaveAsWorkingDoc());
    EXPECT_TRUE(editor->CopyWorkingToContent());
    EXPECT_EQ(two->Ext, ".docx");
    EXPECT_TRUE(two->GetContentFileName().endsWith(".docx"));
    EXPECT_EQ(Bytes(two->GetContentFileName()), Bytes(project->GetWorkingDocFileName()));
    EXPECT_FALSE(QFileInfo::exists(rtfContent));
}

TEST_F(WordEditor, APreviousDocumentFreedMeanwhileIsNotTouched)
{
    TZuDoc* research = AddStored(Research(), "Sources");
    StoreContent(research, MakeDocx("sources.docx", "Sources."));
    OpenEditor(one);
    Select(research);
    EXPECT_EQ(editor->PreviousDoc(), one);

    // Emptying the trash frees One, and PreviousDoc then reports nullptr instead of the freed
    // document.
    op.MoveDocToTrash(nullptr, project.get(), nullptr, one);
    ASSERT_TRUE(op.EmptyTrash(project.get()));
    EXPECT_EQ(editor->PreviousDoc(), nullptr);
    editor->Deactivate();
    // Activation reloads Sources while it compares branches with no previous document.
    EXPECT_TRUE(editor->Activate());  // loads Sources again, comparing branches with no previous document
    EXPECT_TRUE(WorkingText().startsWith("Sources."));
}

}  // namespace

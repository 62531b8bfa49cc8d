// Importing files into a project: the progress dialog's loop, what each file becomes, what is
// reported, and what a failed save keeps.
#include "ImportFixture.h"
#include "model/RecordingObserver.h"

#include "host/word/ImportFilesForm.h"
#include "host/word/MSWordSupportedDocsImporterU.h"
#include "host/word/WordHelperU.h"
#include "model/util/OstrelUtils.h"

#include <QApplication>
#include <QPushButton>

#include <sqlite3.h>

namespace {

using testutil::Ui;

// Adds helpers that run an import with its progress dialog answered and that pick the summary
// warning out of the recorded UI calls.
class ImportFiles : public testutil::ImportFixture {
protected:
    // Runs the progress dialog over Files into Drafts, after Existing; its answer.
    bool Run(const QStringList& files, TZuDoc* insertAfter)
    {
        // answerRun lets the scripted UI run the progress dialog's loop without blocking.
        // ::ImportFiles then imports the files into Drafts after insertAfter and returns its own
        // answer.
        Ui().answerRun();
        return ::ImportFiles(project.get(), Drafts(), insertAfter, files, true);
    }
    QString SummaryText(int imported, const QStringList& failed) const
    {
        // Builds the exact summary text: the counts, then each failed path on its own line, joined
        // by CR LF. For example, 8 imported with two failures gives "8 files imported, but 2 files
        // were failed:" followed by the two paths.
        return QStringLiteral("%1 files imported, but %2 files were failed:\r\n").arg(imported).arg(failed.size()) +
               failed.join(QStringLiteral("\r\n"));
    }
    const vcl::UiCall* Warning() const
    {
        // Returns only the first warning message box. Null means no failure summary was shown.
        for (const vcl::UiCall& call : Ui().calls())
            if (call.kind == vcl::UiCall::MessageBox && call.icon == vcl::MsgIcon::Warning)
                return &call;
        return nullptr;
    }
};

TEST_F(ImportFiles, MixedFolderBecomesDocumentsInFileOrderAndOnlyTheBrokenFilesAreReported)
{
    TZuDoc* existing = AddStored(Drafts(), "Existing");
    TZuDoc* last = AddStored(Drafts(), "Last");
    const QString rtf = MakeFile("Été à Paris.rtf", "Sous la pluie.\rDeux.", word::FormatRtf, LetterLandscape());
    const QStringList files{
        MakeFile("Chapter one.docx", "It was a dark night.\rThe end.", word::FormatXmlDocument, A4()),
        rtf,
        WriteBytes("notes – draft.txt", "First line\r\nsecond line \xC3\xBC\r\n"),
        CopyData("word/lo-sample.docx", "lo sample.docx"),
        CopyData("word/lo-sample.rtf", "lo sample.rtf"),
        WriteBytes("broken.docx", "PK\x03\x04 this is no package"),
        WriteBytes("empty.txt", ""),
        WriteBytes("old format.doc", ReadAll(rtf)),
        WriteBytes("binary.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')),
        WriteBytes("Scène.htm", "<html><body><h1>Act one</h1><p>Body <b>text</b>.</p></body></html>")};

    // Inserting after Existing places the new documents, in file order, between Existing and Last.
    EXPECT_TRUE(Run(files, existing));

    // The ten files give eight documents. broken.docx and binary.doc are absent. Both lo-sample
    // files keep the title "lo sample", and the empty text file still becomes a document.
    EXPECT_EQ(Titles(Drafts()), QStringList({"Existing", "Chapter one", "Été à Paris", "notes – draft", "lo sample",
                                             "lo sample", "empty", "old format", "Scène", "Last"}));
    ASSERT_NE(Warning(), nullptr);
    EXPECT_EQ(Warning()->text, SummaryText(8, {files[5], files[8]}));
    EXPECT_TRUE(app.screenUpdating());

    struct Expected {
        int index;     // in the file list
        QString text;  // the index text, in the editor's marks
        int words;
        QStringList sections;
    };
    // Sections read as width x height / orientation, rounded. A4 set to 595.3 by 841.9 records
    // 595x842/0 and landscape letter 792x612/1. The text, empty and HTML files take 612x792/0,
    // while the .doc holding RTF bytes takes the RTF's layout.
    const QList<Expected> expected{
        {0, "It was a dark night.\rThe end.\r", 7, {"595x842/0"}}, {1, "Sous la pluie.\rDeux.\r", 4, {"792x612/1"}},
        {2, "First line\rsecond line ü\r", 5, {"612x792/0"}},      {6, "\r", 0, {"612x792/0"}},
        {7, "Sous la pluie.\rDeux.\r", 4, {"792x612/1"}},          {9, "Act one\rBody text.\r", 4, {"612x792/0"}}};
    QList<TZuDoc*> docs;
    for (TZuDoc* d = existing->NextSibling; d != last; d = d->NextSibling)
        docs << d;
    // Maps each file index to a document position, with -1 for the two failed files. Later files
    // shift down: file 6 is document 5 and file 9 is document 7.
    const int docOfFile[] = {0, 1, 2, 3, 4, -1, 5, 6, -1, 7};
    for (const Expected& e : expected) {
        SCOPED_TRACE(files[e.index].toStdString());
        TZuDoc* doc = docs[docOfFile[e.index]];
        EXPECT_EQ(doc->FtsText, e.text);
        EXPECT_EQ(doc->WordCount, e.words);
        EXPECT_EQ(RecordedSections(doc), e.sections);
        // Each imported document is stored as .docx, whatever its source format, including the
        // .doc holding RTF and the .htm.
        EXPECT_EQ(doc->Ext, ".docx");
        EXPECT_EQ(doc->ImportedFrom, files[e.index]);
        EXPECT_FALSE(doc->IsNew());
    }
    // LibreOffice's own files: its text, and the landscape second section of the sample.
    EXPECT_TRUE(docs[3]->FtsText.startsWith("Chapter One\rPlain, bold, italic, underlined and red serif.\r"));
    EXPECT_EQ(RecordedSections(docs[3]).size(), 2);
    EXPECT_EQ(RecordedSections(docs[4]).value(1), "792x612/1");
    EXPECT_GT(docs[3]->WordCount, 20);

    // The next session finds every imported document with its content and index text.
    auto stored = Reload();
    TZuDoc* drafts = stored->project->GetDraftsFolder();
    EXPECT_EQ(Titles(drafts), Titles(Drafts()));
    TZuDoc* chapter = Child(drafts, "Chapter one");
    stored->db.LoadDocFtsText(chapter);
    EXPECT_EQ(chapter->FtsText, "It was a dark night.\rThe end.\r");
    EXPECT_EQ(RecordedSections(chapter), QStringList{"595x842/0"});
    EXPECT_EQ(StoredContent(stored->project.get(), chapter).left(2), "PK");
    // The import reads the source files without removing any of them.
    EXPECT_EQ(QDir(source).entryList(QDir::Files).size(), files.size());  // the sources are all still there
}

TEST_F(ImportFiles, LargeFileIsImportedWhole)
{
    QByteArray text;
    const QByteArray line = "A line of a very long manuscript, written again and again to fill five megabytes.\n";
    // About 5 MiB of identical ASCII lines, each ending in LF.
    while (text.size() < 5 * 1024 * 1024)
        text += line;
    const QString big = WriteBytes("big.txt", text);
    ASSERT_TRUE(Run({big}, nullptr));
    TZuDoc* doc = Drafts()->FirstChild;
    ASSERT_EQ(doc->Title, "big");
    const int lines = int(text.count('\n'));
    // The lengths match because the text is ASCII and each LF becomes exactly one CR.
    EXPECT_EQ(doc->FtsText.size(), text.size());
    EXPECT_EQ(doc->FtsText.count(QLatin1Char('\r')), lines);
    EXPECT_EQ(doc->ParagraphCount, lines);
    // Each line holds 15 words, so the expected count is lines times 15.
    EXPECT_EQ(doc->WordCount, lines * 15);
    EXPECT_EQ(Warning(), nullptr);
}

// An importer for test files: ".cancel" asks the dialog to stop while it is being imported,
// ".throw" raises; both record whether the screen was updating meanwhile.
struct ProbeImporter : TZuDocImporter {
    static inline QList<bool> screenUpdating;
    bool Import(TZuDoc* Doc, const QString& FileName, bool Convert) override
    {
        // The base import runs first so the document gets content. Then the screen state is
        // recorded. A .throw file raises after that; any other file clicks the running dialog's
        // Cancel in the middle of its own import.
        TZuDocImporter::Import(Doc, FileName, Convert);
        screenUpdating << AddInWordApp()->screenUpdating();
        if (FileName.endsWith(".throw"))
            throw std::runtime_error("the importer broke down");
        // The modal widget active during the import is the progress dialog that owns the Cancel
        // button.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        dialog->findChild<QPushButton*>("btnCancel")->click();
        return true;
    }
    static bool CanImport(const QString& FileName)
    {
        return FileName.endsWith(".cancel") || FileName.endsWith(".throw");
    }
    static inline const TZuDocImporterClass Class{
        &ProbeImporter::CanImport, [] { return std::unique_ptr<TZuDocImporter>(std::make_unique<ProbeImporter>()); }};
};

TEST_F(ImportFiles, CancelStopsAfterTheCurrentFileAndAnErrorFailsOnlyItsFile)
{
    // Once registered, the .cancel and .throw files are handed to the probe instead of the regular
    // importers.
    GetDocImporterClassList().RegisterImporterClass(&ProbeImporter::Class);
    ProbeImporter::screenUpdating.clear();
    const QStringList files{WriteBytes("one.txt", "One"), WriteBytes("two.throw", ""), WriteBytes("three.cancel", ""),
                            WriteBytes("four.txt", "Four"), WriteBytes("five.txt", "Five")};
    EXPECT_TRUE(Run(files, nullptr));
    // one imports; two throws and fails only itself; three imports and then cancels, so four and
    // five are never tried and are listed as failed in the summary.
    EXPECT_EQ(Titles(Drafts()), QStringList({"one", "three"}));
    ASSERT_NE(Warning(), nullptr);
    EXPECT_EQ(Warning()->text, SummaryText(2, {files[1], files[3], files[4]}));
    // Both probe calls saw screen updating off, and it is back on after the loop.
    EXPECT_EQ(ProbeImporter::screenUpdating, QList<bool>({false, false}));
    EXPECT_TRUE(app.screenUpdating());
}

TEST_F(ImportFiles, NothingImportedAnswersFalse)
{
    const QString broken = WriteBytes("broken.rtf", "no rtf at all");
    // A file that is not RTF adds nothing, and with zero imported the call answers false.
    EXPECT_FALSE(Run({broken}, nullptr));
    EXPECT_EQ(Drafts()->FirstChild, nullptr);
    ASSERT_NE(Warning(), nullptr);
    EXPECT_EQ(Warning()->text, SummaryText(0, {broken}));
    // No files: no dialog.
    EXPECT_FALSE(::ImportFiles(project.get(), Drafts(), nullptr, {}, true));
}

// A refusing trigger, made through a second connection, fails every new document row.
void RefuseNewDocs(const QString& file, bool refuse)
{
    // A second connection puts the trigger into the project's file itself. raise(abort) then fails
    // every insert into Docs with the message "disk is full".
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
    const char* sql = refuse
                          ? "create trigger Refuse before insert on Docs begin select raise(abort, 'disk is full'); end"
                          : "drop trigger Refuse";
    EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
}

TEST_F(ImportFiles, FailedSaveIsReportedAndTheDocumentsAreStoredByTheNextSave)
{
    const QStringList files{WriteBytes("one.txt", "First"), WriteBytes("two.txt", "Second")};
    QStringList notices;
    testutil::RecordingObserver tree("tree", notices);
    project->AddObserver(&tree);
    ASSERT_NO_FATAL_FAILURE(RefuseNewDocs(file, true));
    EXPECT_TRUE(Run(files, nullptr));
    // The views show the documents the project keeps, although the file has not stored them.
    EXPECT_TRUE(notices.contains("tree:AfterNewDocInserted(one)"));
    EXPECT_TRUE(notices.contains("tree:AfterNewDocInserted(two)"));
    project->RemoveObserver(&tree);
    // The failure comes as an error box carrying the database's message, not as the import summary
    // warning.
    const vcl::UiCall& error = Ui().lastCall();
    EXPECT_EQ(error.icon, vcl::MsgIcon::Error);
    EXPECT_TRUE(error.text.startsWith("The imported documents could not be saved to the project file:\r\n"));
    EXPECT_TRUE(error.text.contains("disk is full"));
    EXPECT_EQ(Warning(), nullptr);
    EXPECT_EQ(Titles(Drafts()), QStringList({"one", "two"}));
    // IsNew stays true, which leaves the document for a later save of dirty documents to write.
    EXPECT_TRUE(Drafts()->FirstChild->IsNew());
    // A reload from the file finds no drafts, so nothing reached the file.
    EXPECT_EQ(Titles(Reload()->project->GetDraftsFolder()), QStringList());

    ASSERT_NO_FATAL_FAILURE(RefuseNewDocs(file, false));
    // With the trigger dropped, SaveDirtyDocs writes the documents the project still keeps in
    // memory.
    ASSERT_TRUE(op.SaveDirtyDocs(project.get(), nullptr, true));
    auto stored = Reload();
    TZuDoc* two = Child(stored->project->GetDraftsFolder(), "two");
    ASSERT_NE(two, nullptr);
    stored->db.LoadDocFtsText(two);
    EXPECT_EQ(two->FtsText, "Second\r");
    EXPECT_EQ(StoredContent(stored->project.get(), two).left(2), "PK");
}

}  // namespace

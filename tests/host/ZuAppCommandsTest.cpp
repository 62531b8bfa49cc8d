// The controller's project commands against real project files and archives: backup, revert,
// the revision list and the import of Word's current document.
#include "WordWorld.h"
#include "model/ZuZipBakMgrU.h"
#include "model/util/OstrelUtils.h"
#include "platform/word/Range.h"
#include "common/CaseNames.h"

#include <QFile>
#include <QGuiApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using testutil::Ui;

// Titles of the Inbox's documents as the file holds them, read through a connection of its own.
QStringList StoredInbox(const QString& file)
{
    // The titles come from what was written to disk, because the file is read through a new
    // TDocsDb and TZuProject rather than through the project open in a window.
    TDocsDb db;
    EXPECT_TRUE(db.Open(file, false));
    TZuProject project(file, &db);
    EXPECT_TRUE(ZuApp()->ProjectOperator()->LoadProject(nullptr, &project));
    QStringList titles;
    // Inbox documents form a sibling chain from FirstChild, so the titles come out in stored
    // order.
    for (TZuDoc* doc = project.GetInbox()->FirstChild; doc; doc = doc->NextSibling)
        titles << doc->Title;
    db.Close();
    return titles;
}

// An open project "Saga" with the document Drafts/First and its backup archive set.
class Backups : public testutil::WordWorld {
protected:
    TZuProject* project = nullptr;
    QString target;

    void SetUp() override
    {
        WordWorld::SetUp();
        project = OpenNewProject("Saga.zuprj");
        // This only names where the archive should go; nothing is written there until a target is
        // set, through SetTarget or the options hook.
        target = folder.file("Saga - backup.zip");
        TZuDoc* drafts = project->GetDraftsFolder();
        TZuDoc* first = ZuApp()->ProjectOperator()->NewDoc(project, drafts, nullptr, false);
        first->Title = "First";
        ASSERT_TRUE(ZuApp()->ProjectOperator()->SaveDoc(nullptr, project, first, nullptr, false));
        // Clearing the recorded UI calls after setup means each test sees only the calls made by
        // its own commands.
        Ui().reset();
    }
    // The backup target is kept as the project option "bak.target" in the project's database.
    void SetTarget(const QString& file) { project->Db->SetOptionStr("bak.target", file); }
    static TZuDoc* FirstDraft(TZuProject* p) { return p->GetDraftsFolder()->FirstChild; }
    std::unique_ptr<TZuRevList> Revisions() { return TZuZipBakMgr(target).GetRevList(); }
    // Returns the text of the first error message box recorded, or an empty string when no error
    // was shown.
    QString FailureText() const
    {
        for (const vcl::UiCall& call : Ui().calls())
            if (call.kind == vcl::UiCall::MessageBox && call.icon == vcl::MsgIcon::Error)
                return call.text;
        return {};
    }
};

TEST_F(Backups, WithoutATargetOnlyTheInteractiveBackupAsksForOne)
{
    // With no target set, the non-interactive backup fails and makes no UI call at all.
    EXPECT_FALSE(ZuApp()->BackupProject(project, false, "quiet"));
    EXPECT_TRUE(Ui().calls().empty());

    // Stands in for the options dialog: it stores the target in the project option and reports
    // that one was chosen.
    ZuApp()->Hooks.ShowBackupOptions.Register([this](TZuProject* p, QString& chosen) {
        chosen = target;
        p->Db->SetOptionStr("bak.target", chosen);
        return true;
    });
    // The hook receives the proposed revision name and the remarks passed to BackupProject
    // ("asked"). Its edits are what the archive stores, as the RevName and Remarks checks show.
    ZuApp()->Hooks.EditBackupRemarks.Register([](QString& name, QString& remarks) {
        EXPECT_FALSE(name.isEmpty());  // the manager's proposal
        name = "Outline done";
        remarks += ", edited";
        return true;
    });
    ASSERT_TRUE(ZuApp()->BackupProject(project, true, "asked"));
    EXPECT_EQ(Ui().lastCall().kind, vcl::UiCall::Alert);
    // sBakSucceed is formatted with the new revision number, 1, and the target path.
    EXPECT_EQ(Ui().lastCall().text, GetLangStrFmt("sBakSucceed", {1, target}));
    EXPECT_EQ(Ui().lastCall().caption, "Project Backup Succeeded!");
    const auto revisions = Revisions();
    ASSERT_EQ(revisions->Count(), 1);
    EXPECT_EQ(revisions->GetItem(0).RevName, "Outline done");
    EXPECT_EQ(revisions->GetItem(0).Remarks, "asked, edited");
}

TEST_F(Backups, CancelledDialogsWriteNoRevision)
{
    // Declining the options dialog stops a backup that has no target, and declining the remarks
    // stops one that has a target. Neither creates the archive or shows a message.
    ZuApp()->Hooks.ShowBackupOptions.Register([](TZuProject*, QString&) { return false; });
    EXPECT_FALSE(ZuApp()->BackupProject(project, true, {}));
    SetTarget(target);
    ZuApp()->Hooks.EditBackupRemarks.Register([](QString&, QString&) { return false; });
    EXPECT_FALSE(ZuApp()->BackupProject(project, true, {}));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(Ui().calls().empty());
}

TEST_F(Backups, AFailedBackupSaysWhereAndWhy)
{
    // A file at the target that is not an archive makes the backup fail. The error box starts with
    // sBakFailed for that target and a blank line, followed by the reason.
    SetTarget(folder.write("Saga - backup.zip", "this is no archive"));
    EXPECT_FALSE(ZuApp()->BackupProject(project, false, {}));
    EXPECT_TRUE(FailureText().startsWith(GetLangStrFmt("sBakFailed", {target}) + "\r\n\r\n"))
        << FailureText().toStdString();
    // The busy cursor is undone on the failure path too.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Backups, RevertBacksUpFirstRestoresAndReloads)
{
    SetTarget(target);
    // Revision 1 holds the title "First"; the rename after it is what the revert has to undo.
    ASSERT_TRUE(ZuApp()->BackupProject(project, false, "one"));
    ZuApp()->ProjectOperator()->SetDocTitle(nullptr, project, FirstDraft(project), "Second");
    Ui().reset();

    // With the third argument true, the current state is first backed up as revision 2; revision 1
    // is then restored and reloaded. The active project afterwards has a live connection, and its
    // first draft is titled "First" again.
    ASSERT_TRUE(ZuApp()->RevertProject(project, 1, true));
    TZuProject* reverted = ZuApp()->ActiveProject();
    ASSERT_NE(reverted, nullptr);
    EXPECT_TRUE(reverted->Db->Connected());
    ASSERT_NE(FirstDraft(reverted), nullptr);
    EXPECT_EQ(FirstDraft(reverted)->Title, "First");
    EXPECT_EQ(Ui().lastCall().text, GetLangStrFmt("sRevertSuccess", {1}));
    EXPECT_EQ(Ui().lastCall().caption, "Project Reverted Successfully!");
    const auto revisions = Revisions();
    ASSERT_EQ(revisions->Count(), 2);
    // The preliminary backup carries a fixed remark naming the revision being restored, and is the
    // second entry in the archive.
    EXPECT_EQ(revisions->GetItem(1).Remarks, "Backup before reverting to rev. 1");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Backups, ARevertWhosePreliminaryBackupFailsStopsQuietly)
{
    EXPECT_FALSE(ZuApp()->RevertProject(project, 1, true));  // no target: the backup is silent
    EXPECT_TRUE(Ui().calls().empty());
    // The active project is still the same object with an open connection, so the stopped revert
    // closed nothing.
    EXPECT_EQ(ZuApp()->ActiveProject(), project);
    EXPECT_TRUE(project->Db->Connected());
}

TEST_F(Backups, AFailedRestoreLeavesTheProjectWorkingAsItWas)
{
    SetTarget(target);
    ASSERT_TRUE(ZuApp()->BackupProject(project, false, {}));
    Ui().reset();
    // The archive holds one revision, so restoring revision 7 fails, and the error box starts with
    // that reason.
    EXPECT_FALSE(ZuApp()->RevertProject(project, 7, false));
    EXPECT_TRUE(FailureText().startsWith("Failed to revert project!\r\n\r\nRevision 7 is not in the backup archive"));

    // After the failed restore, the active project has a live connection, and an inbox edit made
    // through it is stored: StoredInbox reads it back from the file.
    TZuProject* reopened = ZuApp()->ActiveProject();
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(reopened->Db->Connected());
    // Edits after the failed revert reach the file.
    ZuApp()->ProjectOperator()->AddDocToInbox(reopened, new TZuDoc(reopened->Root));
    EXPECT_EQ(StoredInbox(reopened->FileName).size(), 1);
}

TEST_F(Backups, AProjectThatCannotBeOpenedAgainIsClosed)
{
    SetTarget(target);
    const QString file = project->FileName;
    // failReload makes the form's next reloading OpenProject fail. After the failed restore the
    // project cannot be loaded again, no project is active, and the error box ends with
    // sRevertPrjClosed naming the file.
    host.ActivePane()->form().failReload = true;
    EXPECT_FALSE(ZuApp()->RevertProject(project, 7, false));
    EXPECT_EQ(ZuApp()->ActiveProject(), nullptr);
    EXPECT_TRUE(FailureText().endsWith(GetLangStrFmt("sRevertPrjClosed", {file})));
}

TEST_F(Backups, TheStatusMenuShowsTheNamesOfTheRevertedProject)
{
    // The look hook is registered as a no-op before any status menu is built.
    ZuApp()->Hooks.ApplyMenuLook.Register([](QMenu*) {});
    SetTarget(target);
    ASSERT_TRUE(ZuApp()->BackupProject(project, false, {}));
    // The status at index 1 is renamed in the database only after revision 1 was written, so the
    // archive keeps its old name "Done". StatusListVersion is raised along with the rename, and
    // the menu built next shows the new name.
    TZuDocStatus* done = project->StatusList.GetItem(1);
    done->Name = "Finished";
    ASSERT_TRUE(project->Db->UpdateStatusName(*done));
    ++project->StatusListVersion;
    QMenu menu;
    ZuApp()->BuildStatusMenu(project, &menu, false, nullptr, nullptr, nullptr);
    EXPECT_EQ(menu.actions()[1]->text(), "Finished");

    // After the revert the menu is built again for the new active project, and the same entry
    // shows the name restored from revision 1.
    ASSERT_TRUE(ZuApp()->RevertProject(project, 1, false));
    ZuApp()->BuildStatusMenu(ZuApp()->ActiveProject(), &menu, false, nullptr, nullptr, nullptr);
    EXPECT_EQ(menu.actions()[1]->text(), "Done");
}

TEST_F(Backups, TheRevisionListShowsWhatTheArchiveHolds)
{
    EXPECT_FALSE(ZuApp()->ShowRevisions(project));  // no target, and no list shown
    SetTarget(target);
    ASSERT_TRUE(ZuApp()->BackupProject(project, false, "one"));
    ASSERT_TRUE(ZuApp()->BackupProject(project, false, "two"));
    int shown = 0;
    // The hook receives the list read from the archive; the two backups above give two revisions.
    ZuApp()->Hooks.ShowRevisionList.Register([&](TZuProject* p, const TZuRevList& list) {
        EXPECT_EQ(p, project);
        shown = list.Count();
        return true;
    });
    EXPECT_TRUE(ZuApp()->ShowRevisions(project));
    EXPECT_EQ(shown, 2);
}

// --- import of Word's current document ------------------------------------------------------------

class Import : public testutil::WordWorld {
public:
    QString chosen;  // the project file the chooser returns
    // The value the import hook returns, so a test can make the import report failure without
    // throwing.
    bool importerWorks = true;

    void SetUp() override
    {
        WordWorld::SetUp();
        // The chooser hook checks that it is asked with the sSelTargetPrj prompt and returns
        // chosen. An empty chosen stands for a cancelled chooser.
        ZuApp()->Hooks.SelectProject.Register([this](const QString& prompt) {
            EXPECT_EQ(prompt, GetLangStr("sSelTargetPrj"));
            return chosen;
        });
        // The importer hook only titles the new document after the file's base name, e.g. "Letter"
        // for Letter.docx, and checks that conversion was asked for.
        ZuApp()->Hooks.ImportWordFile.Register([this](TZuDoc* doc, const QString& file, bool convert) {
            EXPECT_TRUE(convert);
            doc->Title = QFileInfo(file).completeBaseName();
            return importerWorks;
        });
    }
    // Word's active document, saved as a file.
    word::DocumentPtr SavedDocument(const QString& name)
    {
        // The new document is saved under the test folder so that it has a file on disk; a
        // document that was never saved imports nothing, as the NeverSaved case shows.
        word::DocumentPtr doc = host.app.documents().add();
        doc->saveAs(folder.file(name));
        return doc;
    }
};

TEST_F(Import, IntoAClosedProjectLeavesNoWindowBehind)
{
    // StoredProject leaves the project closed, so the import itself has to open it.
    chosen = StoredProject("Saga.zuprj");
    SavedDocument("Letter.docx");
    // The window count is taken with the letter already open; the same count afterwards shows that
    // any window opened for the project was closed again.
    const int windows = WordDocumentCount();
    Ui().reset();
    ZuApp()->ImportCurrentDocument();
    EXPECT_EQ(Ui().lastCall().text, GetLangStrFmt("sImportSuccessDesc", {"Letter.docx", "Saga"}));
    EXPECT_EQ(Ui().lastCall().caption, "Imported Successfully!");
    // The stored title is "Letter", the base name the importer hook gave it.
    EXPECT_EQ(StoredInbox(chosen), QStringList{"Letter"});
    EXPECT_EQ(WordDocumentCount(), windows);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A chapter another program wrote, opened and not touched, is imported as it is: opening changes nothing.
TEST_F(Import, AFreshlyOpenedFileFromAnotherProgramIsImportedWithoutSavingFirst)
{
    chosen = StoredProject("Saga.zuprj");
    // Each file is copied into the folder and opened but never saved in Word. A success message
    // for each, and all three titles in import order in the inbox, show that opening alone counts
    // as unchanged.
    for (const char* name : {"pandoc-scene.docx", "lo-chapter.docx", "pandoc-footnote.docx"}) {
        const QString path = folder.file(name);
        ASSERT_TRUE(QFile::copy(testutil::DataFile(QStringLiteral("word/") + name), path));
        host.app.documents().open(path);
        Ui().reset();
        ZuApp()->ImportCurrentDocument();
        EXPECT_EQ(Ui().lastCall().text, GetLangStrFmt("sImportSuccessDesc", {name, "Saga"})) << name;
    }
    EXPECT_EQ(StoredInbox(chosen), QStringList({"pandoc-scene", "lo-chapter", "pandoc-footnote"}));
}

TEST_F(Import, IntoAProjectOpenInAnotherWindowGoesThroughThatProject)
{
    // The project stays open in its own window. The imported document shows up both in that open
    // object's inbox and in the file.
    TZuProject* open = OpenNewProject("Saga.zuprj");
    chosen = open->FileName;
    SavedDocument("Letter.docx");
    ZuApp()->ImportCurrentDocument();
    ASSERT_NE(open->GetInbox()->FirstChild, nullptr);
    EXPECT_EQ(open->GetInbox()->FirstChild->Title, "Letter");
    EXPECT_EQ(StoredInbox(chosen), QStringList{"Letter"});
}

struct ImportFailureCase {
    const char* name;
    // Changes the import hook for one case only.
    std::function<void(Import&)> breakImporter;
    const char* reason;  // what the error box adds after its message; empty: nothing
};
class ImportFailures : public Import, public ::testing::WithParamInterface<ImportFailureCase> {};

TEST_P(ImportFailures, AreReportedWithTheirReason)
{
    chosen = StoredProject("Saga.zuprj");
    SavedDocument("Letter.docx");
    GetParam().breakImporter(*this);
    ZuApp()->ImportCurrentDocument();
    // The error box text is sErrImpCurrWordDoc for the document and the project, followed by a
    // blank line and the reason when the case gives one.
    const QString message = GetLangStrFmt("sErrImpCurrWordDoc", {"Letter.docx", "Saga"});
    const QString reason = GetParam().reason;
    EXPECT_EQ(Ui().lastCall().icon, vcl::MsgIcon::Error);
    EXPECT_EQ(Ui().lastCall().text, reason.isEmpty() ? message : message + "\r\n\r\n" + reason);
    EXPECT_TRUE(StoredInbox(chosen).isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// An importer returning false gives the bare message, and a throwing importer adds its exception
// text. Registering nullptr leaves no importer, which adds the fixed "not available" reason.
INSTANTIATE_TEST_SUITE_P(
    All, ImportFailures,
    ::testing::Values(ImportFailureCase{"DocumentNotRead", [](Import& w) { w.importerWorks = false; }, ""},
                      ImportFailureCase{"ImporterRaises",
                                        [](Import&) {
                                            ZuApp()->Hooks.ImportWordFile.Register(
                                                [](TZuDoc*, const QString&, bool) -> bool {
                                                    throw vcl::Exception("The file is damaged.");
                                                });
                                        },
                                        "The file is damaged."},
                      ImportFailureCase{"NoImporterInstalled",
                                        [](Import&) { ZuApp()->Hooks.ImportWordFile.Register(nullptr); },
                                        "The Word importer is not available: no part of Tamblor has installed it."}),
    testutil::NameBy(&ImportFailureCase::name));

struct RefusalCase {
    const char* name;
    std::function<void(testutil::WordWorld&, word::DocumentPtr)> prepare;
    const char* box;  // the information box shown, or nullptr for none
};
class ImportRefusals : public Import, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ImportRefusals, ImportNothing)
{
    // The file is kept apart from chosen because a case may clear chosen.
    const QString file = chosen = StoredProject("Saga.zuprj");
    word::DocumentPtr doc = SavedDocument("Letter.docx");
    GetParam().prepare(*this, doc);
    Ui().reset();
    ZuApp()->ImportCurrentDocument();
    // A refusal with a box shows exactly one UI call, whose text is the named language string.
    if (GetParam().box) {
        ASSERT_EQ(Ui().calls().size(), 1u);
        EXPECT_EQ(Ui().lastCall().text, GetLangStr(GetParam().box));
    } else {
        EXPECT_TRUE(Ui().calls().empty());
    }
    EXPECT_TRUE(StoredInbox(file).isEmpty());
}

// Unsaved edits in the letter ask for a save before importing (sSaveBe4Imp). A newly added, never
// saved document, a cancelled chooser, and the chosen project open in the active window each
// import nothing and show nothing.
INSTANTIATE_TEST_SUITE_P(
    All, ImportRefusals,
    ::testing::Values(
        RefusalCase{"UnsavedChanges", [](auto&, word::DocumentPtr doc) { doc->content().insertAfter("more"); },
                    "sSaveBe4Imp"},
        RefusalCase{"NeverSaved", [](auto& w, auto) { w.host.app.documents().add(); }, nullptr},
        RefusalCase{"ChooserCancelled", [](auto& w, auto) { static_cast<Import&>(w).chosen.clear(); }, nullptr},
        RefusalCase{
            "ProjectOpenInThisWindow",
            [](auto& w, auto) { w.host.ActivePane()->form().OpenProject(static_cast<Import&>(w).chosen, false); },
            nullptr}),
    testutil::NameBy(&RefusalCase::name));

}  // namespace

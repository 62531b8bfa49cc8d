/*
 * Tests the project operator against a real project file: each test drives one operation and
 * checks what it stored, what it left in memory and which notices reached which observers. The
 * Operator fixture builds a stored project holding Drafts/One and Drafts/Two and registers
 * observers A and B, which append to one shared log. Because the log is cleared after
 * registration, it holds only the notices caused by the step under test, and in the order they
 * arrived. FailStatements installs a fault hook on the project database so that chosen SQL
 * statements fail. Reload then reads the file back, showing what a failed or successful operation
 * really left behind.
 */
#include "model/ZuProjectOperatorU.h"

#include "DocTree.h"
#include "RecordingObserver.h"
#include "common/CaseNames.h"
#include "common/FakeAddInHost.h"
#include "common/ScriptedEnv.h"
#include "common/StoredProject.h"
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectInfoU.h"
#include "model/ZuProjectU.h"
#include "model/ZuUserDataU.h"
#include "model/util/SqliteDb.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

using testutil::RecordingObserver;

namespace {

// The first column of the first row a query gives on a file, read past every layer of ours.
double QueryNumber(const QString& fileName, const QString& sql, const QString& arg = {})
{
    // Opens a separate read-only connection on the file, so the value reflects what was committed
    // and not the project's own connection or in-memory state.
    sqlite::Database raw(fileName);
    raw.open(sqlite::Database::OpenMode::ReadOnly);
    sqlite::Statement st = raw.prepare(sql);
    // An empty argument means the query has no placeholder, so nothing is bound.
    if (!arg.isEmpty())
        st.bind(1, arg);
    // Returns -1 when the query yields no row, so a missing row can't be mistaken for a real zero;
    // a count(*) query always yields a row, so its 0 is a true count.
    return st.step() ? st.columnDouble(0) : -1;
}

// A stored project with observers A and B, and the documents Drafts/One and Drafts/Two.
class Operator : public ::testing::Test, protected testutil::StoredProject {
protected:
    // Both observers write to this one list, so its order is the order of delivery; an entry reads
    // like "A:AfterDocSelected(Two,3)".
    QStringList log;
    RecordingObserver a{"A", log}, b{"B", log};

    void SetUp() override
    {
        // A failing setup stops the test here instead of letting the body run without a project.
        ASSERT_NO_FATAL_FAILURE(CreateProjectWithOneAndTwo());
        project->AddObserver(&a);
        project->AddObserver(&b);
        // Drops anything logged while the observers were being added, so only the step under test
        // is recorded.
        log.clear();
    }
    // Removes any fault hook so that nothing run after the test body fails because of it.
    void TearDown() override { db.SetFaultHook(nullptr); }

    // The project's trash folder, taken from the root each time it is asked for.
    TZuDoc* Trash() const { return project->Root->GetTrash(); }
    // Every statement that starts with one of the prefixes fails.
    void FailStatements(const QStringList& prefixes)
    {
        // The hook sees each SQL text before it runs: SQLITE_IOERR makes that statement fail and
        // SQLITE_OK lets it run. The match is case-insensitive, so "COMMIT" also catches "commit".
        db.SetFaultHook([prefixes](const QString& sql) {
            for (const QString& prefix : prefixes)
                if (sql.startsWith(prefix, Qt::CaseInsensitive))
                    return SQLITE_IOERR;
            return SQLITE_OK;
        });
    }
    // In a reloaded project this is One, the first document the fixture put under Drafts.
    static TZuDoc* FirstDraft(const std::unique_ptr<Stored>& stored)
    {
        return stored->project->GetDraftsFolder()->FirstChild;
    }
};

// --- life of a project ----------------------------------------------------------------------------

TEST_F(Operator, NewProjectIsToldCreatedAndLoadsBack)
{
    // A second project on its own file, built in memory and not yet saved through the operator.
    auto other = NewFile("Other.zuprj");
    TZuProject& fresh = *other->project;
    fresh.AddObserver(&a);
    fresh.AddObserver(&b);
    log.clear();
    // B is the sender, so only A hears AfterProjectCreated.
    ASSERT_TRUE(op.SaveNewProject(&b, &fresh, nullptr));
    EXPECT_EQ(log, QStringList{"A:AfterProjectCreated()"});
    // Saving a new project fills in the default lists; the checks pin the status count and one
    // label name.
    EXPECT_EQ(fresh.StatusList.Count(), 10);
    EXPECT_EQ(fresh.LabelList.GetLabelName(2), "Scene");

    // Reads the new file back, so the checks below see only what was stored.
    auto stored = Reload(fresh.FileName);
    TZuProject* loaded = stored->project.get();
    EXPECT_EQ(testutil::DocTree::Children(loaded->Root),
              "Inbox,Drafts Folder,Research Folder,Notes Folder,Compiled Output,Trash");
    EXPECT_FALSE(loaded->GetExportFolder()->Visible);
    EXPECT_EQ(testutil::DocTree::Children(loaded->GetDraftsFolder()), "");
    EXPECT_EQ(loaded->StatusList.GetStatusName(9), "Status 2");
    loaded->AddObserver(&a);
    loaded->AddObserver(&b);
    log.clear();
    // A is the sender this time, so only B hears AfterProjectLoaded.
    op.NotifyProjectLoaded(&a, loaded);
    EXPECT_EQ(log, QStringList{"B:AfterProjectLoaded()"});
}

TEST_F(Operator, AProjectWithoutNodesDoesNotLoad)
{
    // The project record is written without any nodes, so LoadProject finds nothing to build from
    // and fails.
    auto made = NewFile("Empty.zuprj", false);
    TZuProject& empty = *made->project;
    EXPECT_TRUE(made->db.SaveProject(&empty));
    EXPECT_FALSE(op.LoadProject(nullptr, &empty));
    EXPECT_TRUE(empty.GetExportFolder()->IsNew());  // made in memory all the same
}

// --- selection ------------------------------------------------------------------------------------

TEST_F(Operator, SelectingSavesPendingEditsBeforeNotifying)
{
    // A writes content into One only when it hears BeforeSavingToDb, so the reload shows whether
    // edits made in answer to that notice are saved before the selection moves.
    project->CurrentDoc = one;
    a.hook = [&](const QString& notice) {
        if (notice == "BeforeSavingToDb")
            WriteContent(one, "typed into One");
    };
    // B is the sender, so every entry comes from A: the save notice first, then the selection.
    op.SetCurrentDoc(&b, project.get(), two, ssDocTab, false, true);
    EXPECT_EQ(log, (QStringList{"A:BeforeSavingToDb(false)", "A:AfterDocSelected(Two,3)"}));
    EXPECT_EQ(project->CurrentDoc, two);
    EXPECT_FALSE(one->ContentDirty);
    EXPECT_TRUE(project->ModifiedFlag);
    EXPECT_FALSE(db.InTransaction());
    auto stored = Reload();
    EXPECT_EQ(StoredContent(stored->project.get(), FirstDraft(stored)), "typed into One");
}

TEST_F(Operator, SelectionThatChangesNothingTellsNothing)
{
    project->CurrentDoc = one;
    // Reselecting the current document, and selecting the hidden Inbox, both produce no notice
    // with these flags.
    op.SetCurrentDoc(nullptr, project.get(), one, ssPrjMgrTree, false, true);
    op.SetCurrentDoc(nullptr, project.get(), project->GetInbox(), ssPrjMgrTree, false, true);  // hidden
    EXPECT_TRUE(log.isEmpty());
    // With the fifth argument true and the sixth false, reselecting One is told to both observers,
    // since no sender is given.
    op.SetCurrentDoc(nullptr, project.get(), one, ssPrjMgrTree, true, false);
    EXPECT_EQ(log, (QStringList{"A:AfterDocSelected(One,1)", "B:AfterDocSelected(One,1)"}));
}

TEST_F(Operator, AFailedCommitKeepsTheEditsForTheNextSave)
{
    project->CurrentDoc = one;
    WriteContent(one, "draft text");
    // Only the commit fails, so the earlier statements run and are then rolled back.
    FailStatements({"COMMIT"});
    // The failure raises, but One stays dirty, no transaction is left open and no override cursor
    // is left set.
    EXPECT_THROW(op.SetCurrentDoc(nullptr, project.get(), two, ssPrjMgrTree, false, true), std::exception);
    EXPECT_TRUE(one->ContentDirty);
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A whole save hits the same failing commit and must also leave the edit pending.
    EXPECT_THROW(op.SaveAll(nullptr, project.get(), false), std::exception);
    EXPECT_TRUE(one->ContentDirty);

    // Once the hook is gone, the same pending edit saves and reaches the file.
    db.SetFaultHook(nullptr);
    EXPECT_TRUE(op.SaveAll(nullptr, project.get(), false));
    EXPECT_FALSE(one->ContentDirty);
    auto stored = Reload();
    EXPECT_EQ(StoredContent(stored->project.get(), FirstDraft(stored)), "draft text");
}

// --- saving and closing ---------------------------------------------------------------------------

TEST_F(Operator, SaveAllTellsTheEditorsAndKeepsTheFlagWhenNothingChanged)
{
    // Both values are reset so the test can see that SaveAll stamps a time but leaves the modified
    // flag alone.
    project->ModifiedFlag = false;
    project->LastClosedTime = 0;
    op.SaveAll(&a, project.get(), true);
    // A is the sender, so only B hears BeforeSavingToDb, with the third argument passed on as
    // true.
    EXPECT_EQ(log, QStringList{"B:BeforeSavingToDb(true)"});
    EXPECT_FALSE(project->ModifiedFlag);
    EXPECT_NE(project->LastClosedTime, 0);
}

// Adds M, C and T after A and B, so the registration order is A, B, M, C, T; CloseProject receives
// the manager and the tabs separately, and the tests check where they fall among the notices.
class Closing : public Operator {
protected:
    RecordingObserver manager{"M", log}, tabs{"T", log}, c{"C", log};
    void SetUp() override
    {
        Operator::SetUp();
        for (RecordingObserver* o : {&manager, &c, &tabs})
            project->AddObserver(o);  // A, B, M, C, T
        log.clear();
    }
    // Only the AfterProjectClosed entries, in delivery order.
    QStringList Closed() const { return log.filter("AfterProjectClosed"); }
    double RecentLastClosed()
    {
        ZuApp()->UserData();
        // Reads this project's LastClosed straight from the user options file.
        return QueryNumber(ZuApp()->UserOptionsFile(), "select LastClosed from Projects where FileName=?", file);
    }
};

TEST_F(Closing, ClosingNoticeReachesTabsThenManagerLast)
{
    // B is the sender and is missing from both lists. BeforeProjectClose follows registration
    // order with T moved to the end, and AfterProjectClosed goes to C first and to the manager
    // last.
    ASSERT_TRUE(op.CloseProject(&b, &manager, &tabs, project.get(), true, false));
    EXPECT_EQ(log.filter("BeforeProjectClose"), (QStringList{"A:BeforeProjectClose()", "M:BeforeProjectClose()",
                                                             "C:BeforeProjectClose()", "T:BeforeProjectClose()"}));
    EXPECT_EQ(Closed(), (QStringList{"C:AfterProjectClosed(false)", "A:AfterProjectClosed(false)",
                                     "T:AfterProjectClosed(false)", "M:AfterProjectClosed(false)"}));
    // Any time later than the Julian day of time 0 shows that a closing time was recorded.
    EXPECT_GT(RecentLastClosed(), vcl::ToJulianDay(0));
}

TEST_F(Closing, AnObjectionStopsTheQueryAndDiscardsWhatWasWritten)
{
    // A writes an option while the close is being asked about; the manager's objection must roll
    // that write back.
    a.hook = [&](const QString& notice) {
        if (notice == "BeforeProjectClose")
            db.SetOptionStr("tabs.saved", "yes");
    };
    manager.cancelClose = true;
    EXPECT_FALSE(op.CloseProject(nullptr, &manager, &tabs, project.get(), true, false));
    // Asking stops at the objecting manager, so C and T never hear BeforeProjectClose.
    EXPECT_EQ(log, (QStringList{"A:BeforeProjectClose()", "B:BeforeProjectClose()", "M:BeforeProjectClose()"}));
    EXPECT_TRUE(db.GetOptionStr("tabs.saved").isEmpty());
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(Closing, ARevertSavesNothingAndStillRecordsAClosingTime)
{
    project->LastClosedTime = 0;
    // The fifth argument false and the sixth true close without saving: no BeforeSavingToDb is
    // sent, and AfterProjectClosed carries true.
    ASSERT_TRUE(op.CloseProject(nullptr, &manager, &tabs, project.get(), false, true));
    EXPECT_TRUE(log.filter("BeforeSavingToDb").isEmpty());
    EXPECT_EQ(Closed().first(), "C:AfterProjectClosed(true)");
    EXPECT_GT(RecentLastClosed(), vcl::ToJulianDay(0));
}

// --- suspend and resume ---------------------------------------------------------------------------

class FakeHost : public testutil::FakeAddInHost {
public:
    // The projects this host reports as open.
    QList<TZuProject*> projects;
    bool GetOpenProjects(TZuProjectList& List) override
    {
        for (TZuProject* p : projects)
            List.Add(p);
        // Reports false when there are no projects, and then the list is empty.
        return !List.IsEmpty();
    }
    // Null means there is no active tab strip.
    IZuTabStrip* tabs = nullptr;
    IZuTabStrip* ActiveTabsForm() override { return tabs; }
};

TEST_F(Operator, SuspendClosesEveryDatabaseAndResumeReopensOnlyWhatStillExists)
{
    FakeHost host;
    host.projects = {project.get()};
    // SaveAndCloseAllDbs works on the projects the host reports, so the host must be installed
    // first.
    ZuApp()->SetAddInHost(&host);
    WriteContent(one, "before sleep");
    op.SaveAndCloseAllDbs();
    EXPECT_FALSE(db.Connected());
    // Closing the database leaves the in-memory tree whole.
    EXPECT_EQ(project->Root->GetChildCount(false), 5);  // the tree stays in memory
    op.ReopenAllDbs();
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(StoredContent(project.get(), one), "before sleep");

    op.SaveAndCloseAllDbs();
    // After the rename, nothing exists at the project's path when it is reopened.
    ASSERT_TRUE(QFile::rename(file, folder.file("Moved.zuprj")));
    // The scripted UI answers the next question with No.
    testutil::Ui().answer(vcl::mrNo);  // not saved elsewhere: stays open, unsaved
    op.ReopenAllDbs();
    // The host is removed before the checks, so a failing check can't leave it installed.
    ZuApp()->SetAddInHost(nullptr);
    EXPECT_FALSE(db.Connected());
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_FALSE(testutil::Ui().calls().empty());
    // The question names the missing file in square brackets.
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains("[" + file + "]"));
}

// --- tree changes ---------------------------------------------------------------------------------

TEST_F(Operator, NewDocumentsAreToldToAllButTheSender)
{
    // The fourth argument true makes a folder and false makes a document.
    TZuDoc* folderDoc = op.NewDoc(project.get(), Drafts(), nullptr, true);
    EXPECT_EQ(folderDoc->Title, "New Folder");
    EXPECT_EQ(folderDoc->DocType, dtUserFolder);
    TZuDoc* doc = op.NewDoc(project.get(), folderDoc, nullptr, false);
    EXPECT_EQ(doc->Title, "Untitled");
    EXPECT_EQ(doc->Ext, ZuApp()->DefaultDocExt(true));
    EXPECT_TRUE(folderDoc->Expanded);
    // Saving the folder also stores its new child; A is the sender, so only B is told.
    ASSERT_TRUE(op.SaveDoc(&a, project.get(), folderDoc, nullptr, true));
    EXPECT_EQ(log, QStringList{"B:AfterNewDocInserted(New Folder)"});
    EXPECT_FALSE(doc->IsNew());  // stored with its subtree

    log.clear();
    TZuDoc* three = op.NewDoc(project.get(), Drafts(), nullptr, false);
    // With null as the third argument the new document goes first under Drafts; with three it goes
    // after three. That gives Three, Four, New Folder, One, Two.
    TZuDoc* four = op.NewDoc(project.get(), Drafts(), three, false);
    three->Title = "Three", four->Title = "Four";
    ASSERT_TRUE(op.SaveDocs(nullptr, project.get(), TZuDocList{three, four}, nullptr));
    EXPECT_EQ(log.filter("A:"), (QStringList{"A:AfterNewDocInserted(Three)", "A:AfterNewDocInserted(Four)"}));
    // SaveDocs stores the new rows; this writes the new positions of the siblings that moved down.
    EXPECT_TRUE(op.SaveTreeStructure(project.get(), nullptr));  // the siblings' new positions
    EXPECT_EQ(testutil::DocTree::Children(Reload()->project->GetDraftsFolder()), "Three,Four,New Folder,One,Two");
}

TEST_F(Operator, MovesAreSavedAndTold)
{
    // Two is placed after nothing and before One, which gives Two, One; A is the sender, so only B
    // hears the move.
    ASSERT_TRUE(op.MoveDoc(&a, project.get(), nullptr, two, Drafts(), Drafts(), nullptr, one, true, true));
    EXPECT_EQ(log, QStringList{"B:AfterDocMoved(Two,Drafts Folder,Drafts Folder,nil,One)"});
    EXPECT_EQ(testutil::DocTree::Children(Reload()->project->GetDraftsFolder()), "Two,One");

    log.clear();
    // Two goes back after One with the last argument false: it moves in memory and both observers
    // are told, but nothing is saved and the call reports false.
    EXPECT_FALSE(op.MoveDoc(nullptr, project.get(), nullptr, two, Drafts(), Drafts(), one, nullptr, true, false));
    EXPECT_EQ(log.size(), 2);  // moved in memory and told, not saved
    EXPECT_EQ(testutil::DocTree::Children(Drafts()), "One,Two");
}

TEST_F(Operator, ARefusedMoveWritesAndTellsNothing)
{
    TZuDoc* root = project->Root;
    // Moving One to the root, and placing One next to itself, are both refused before any notice
    // or write.
    EXPECT_FALSE(op.MoveDoc(nullptr, project.get(), nullptr, one, root, Drafts(), nullptr, nullptr, true, true));
    EXPECT_FALSE(op.MoveDoc(nullptr, project.get(), nullptr, one, Drafts(), Drafts(), one, nullptr, true, true));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(testutil::DocTree::Children(Drafts()), "One,Two");
}

// How each operation meets a database failure: it raises or reports false, and either way it leaves
// no transaction open and tells nobody that the change happened.
struct FailureEnv {
    TZuProjectOperator& op;
    TZuProject* project;
    TDocsDb& db;
    TZuDoc* one;
    TZuDoc* two;
    // Statements starting so fail from now on; notices sent before do not count.
    std::function<void(const QStringList&)> fail;
};
struct FailureCase {
    const char* name;
    std::function<bool(FailureEnv&)> run;
    // True means the case must raise; false means it must return false.
    bool raises;
};
// Runs each FailureCase through the Operator fixture.
class Failures : public Operator, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failures, RaiseOrReportFalseAndTellNothing)
{
    FailureEnv env{op, project.get(), db, one, two, [this](const QStringList& prefixes) {
                       FailStatements(prefixes);
                       log.clear();
                   }};
    if (GetParam().raises)
        EXPECT_THROW(GetParam().run(env), std::exception);
    else
        EXPECT_FALSE(GetParam().run(env));
    EXPECT_FALSE(db.InTransaction());
    // An entry containing ":After" means someone was told a change happened; on failure the log is
    // printed.
    EXPECT_TRUE(log.filter(":After").isEmpty()) << log.join(u' ').toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(All, Failures,
                         ::testing::Values(FailureCase{"Move",
                                                       [](FailureEnv& e) {
                                                           // The move fails when it writes the new parent.
                                                           e.fail({"update Docs set ParentId"});
                                                           TZuDoc* drafts = e.project->GetDraftsFolder();
                                                           return e.op.MoveDoc(nullptr, e.project, nullptr, e.two,
                                                                               drafts, drafts, nullptr, e.one, true,
                                                                               true);
                                                       },
                                                       true},
                                           FailureCase{"TreeStructure",
                                                       [](FailureEnv& e) {
                                                           e.fail({"update Docs set ParentId"});
                                                           return e.op.SaveTreeStructure(e.project, nullptr);
                                                       },
                                                       true},
                                           FailureCase{"EmptyTrash",
                                                       [](FailureEnv& e) {
                                                           // One is trashed while nothing fails, so that
                                                           // EmptyTrash has a row to delete.
                                                           e.op.MoveDocToTrash(nullptr, e.project, nullptr, e.one);
                                                           e.fail({"Delete from Docs"});
                                                           return e.op.EmptyTrash(e.project);
                                                       },
                                                       true},
                                           FailureCase{"Close",
                                                       [](FailureEnv& e) {
                                                           // Closing fails while writing the project record.
                                                           e.fail({"replace into Project"});
                                                           return e.op.CloseProject(nullptr, nullptr, nullptr,
                                                                                    e.project, true, false);
                                                       },
                                                       true},
                                           FailureCase{"Convert",
                                                       [](FailureEnv& e) {
                                                           // Conversion reports false instead of raising.
                                                           e.fail({"update Docs"});
                                                           return e.op.ConvertDocToFolder(e.project, e.two);
                                                       },
                                                       false},
                                           FailureCase{"DeleteTag",
                                                       [](FailureEnv& e) {
                                                           const int tag = e.op.AddTag(e.project, "red");
                                                           e.fail({"delete from Tags"});
                                                           return e.op.DeleteTag(e.project, tag);
                                                       },
                                                       false},
                                           FailureCase{"DeleteTagClosed",
                                                       [](FailureEnv& e) {
                                                           const int tag = e.op.AddTag(e.project, "red");
                                                           // A closed database makes DeleteTag fail without any
                                                           // hook.
                                                           e.db.Close();
                                                           return e.op.DeleteTag(e.project, tag);
                                                       },
                                                       false}),
                         testutil::NameBy(&FailureCase::name));

TEST_F(Operator, TrashingIsToldAsTrashingOnly)
{
    // With B as the sender only A hears about Two; with no sender both hear about One. The trash
    // keeps the order of arrival.
    op.MoveDocToTrash(&b, project.get(), nullptr, two);
    op.MoveDocToTrash(nullptr, project.get(), nullptr, one);
    EXPECT_EQ(log, (QStringList{"A:AfterDocTrashed(Two)", "A:AfterDocTrashed(One)", "B:AfterDocTrashed(One)"}));
    EXPECT_FALSE(Drafts()->HasChildren(false));
    EXPECT_EQ(testutil::DocTree::Children(Reload()->project->Root->GetTrash()), "Two,One");
}

TEST_F(Operator, EmptyingTheTrashAsksDeepestFirstInReverseOrder)
{
    // The third argument true makes Box a folder.
    TZuDoc* box = AddStored(Drafts(), "Box", true);
    AddStored(box, "Inside");
    op.MoveDocToTrash(nullptr, project.get(), nullptr, box);
    // Both point into the trashed subtree, so EmptyTrash must clear them before the nodes are
    // freed.
    project->CurrentDoc = project->LastTopMostDoc = box->FirstChild;
    log.clear();
    ASSERT_TRUE(op.EmptyTrash(project.get()));
    EXPECT_EQ(project->CurrentDoc, nullptr);  // never left pointing at a freed node
    EXPECT_EQ(project->LastTopMostDoc, nullptr);
    // Each node is asked about before its parent, Inside before Box, and B is asked before A, the
    // reverse of registration.
    EXPECT_EQ(log, (QStringList{"B:BeforeDocRemove(Inside)", "A:BeforeDocRemove(Inside)", "B:BeforeDocRemove(Box)",
                                "A:BeforeDocRemove(Box)"}));
    EXPECT_FALSE(Trash()->HasChildren(false));
    EXPECT_FALSE(Reload()->project->Root->GetTrash()->HasChildren(false));
}

TEST_F(Operator, TheTrashStaysWhenEmptyOrWhenAViewObjects)
{
    // An empty trash reports false and tells the user.
    EXPECT_FALSE(op.EmptyTrash(project.get()));
    EXPECT_EQ(testutil::Ui().lastCall().text, "The trash folder is empty.");
    op.MoveDocToTrash(nullptr, project.get(), nullptr, one);
    // B is asked first and objects, so A is never asked and One stays in the trash.
    b.cancelRemove = true;
    log.clear();
    EXPECT_FALSE(op.EmptyTrash(project.get()));
    EXPECT_EQ(log, QStringList{"B:BeforeDocRemove(One)"});
    EXPECT_TRUE(testutil::Ui().lastCall().text.startsWith("Please close any tabs"));
    EXPECT_EQ(Trash()->FirstChild, one);
}

TEST_F(Operator, ConversionsChangeOnlyTheirKinds)
{
    // A .rtf document won't become a folder, and the Drafts folder won't become a document;
    // neither refusal sends a notice.
    one->Ext = ".rtf";
    EXPECT_FALSE(op.ConvertDocToFolder(project.get(), one));
    EXPECT_FALSE(op.ConvertFolderToDoc(project.get(), Drafts()));
    EXPECT_TRUE(log.isEmpty());
    ASSERT_TRUE(op.ConvertDocToFolder(project.get(), two));
    EXPECT_EQ(two->Ext, "folder");
    ASSERT_TRUE(op.ConvertFolderToDoc(project.get(), two));
    // Each conversion is told to A and then B with the same flag value.
    EXPECT_EQ(log, (QStringList{"A:AfterDocPropsChanged(Two,8192)", "B:AfterDocPropsChanged(Two,8192)",
                                "A:AfterDocPropsChanged(Two,8192)", "B:AfterDocPropsChanged(Two,8192)"}));
    EXPECT_EQ(Reload()->project->GetDraftsFolder()->GetLastChild()->DocType, dtDocument);
}

TEST_F(Operator, DuplicatingCopiesAStoredFolderWithItsHiddenChildren)
{
    TZuDoc* box = AddStored(Drafts(), "Box", true);
    TZuDoc* inside = AddStored(box, "Inside");
    // A hidden child must still be copied with its folder.
    inside->Visible = false;
    WriteContent(inside, "inner text");
    op.SaveAll(nullptr, project.get(), false);
    // With this flag cleared, the copy has to take its content from the stored file.
    inside->ContentExtracted = false;  // as after loading: the content lives only in the file
    log.clear();

    // The copy is named with the "-copy" suffix and placed after Box; A is the sender, so only B
    // is told.
    ASSERT_TRUE(op.DuplicateDoc(&a, project.get(), "-copy", box, Drafts(), box));
    EXPECT_EQ(log, QStringList{"B:AfterNewDocInserted(Box-copy)"});
    TZuDoc* copy = box->NextSibling;
    EXPECT_EQ(copy->FirstChild->Title, "Inside");
    EXPECT_FALSE(copy->FirstChild->IsNew());
    auto stored = Reload();
    EXPECT_EQ(testutil::DocTree::Children(stored->project->GetDraftsFolder()), "One,Two,Box,Box-copy");
    TZuDoc* copied = stored->project->GetDraftsFolder()->GetLastChild()->FirstChild;
    EXPECT_EQ(copied->Title, "Inside");
    EXPECT_EQ(StoredContent(stored->project.get(), copied), "inner text");

    // A stored document that never got content is copied without any.
    ASSERT_TRUE(op.DuplicateDoc(nullptr, project.get(), "-copy", one, Drafts(), one));
    EXPECT_EQ(one->NextSibling->Title, "One-copy");
}

// --- rolled-back stores give their ids back -------------------------------------------------------

TEST_F(Operator, FailedStoresReportFalseAndLeaveNothingBehind)
{
    auto other = NewFile("Other.zuprj");
    TZuProject& newProject = *other->project;
    // Only the other file's commit fails.
    other->db.SetFaultHook([](const QString& sql) { return sql.startsWith("COMMIT") ? SQLITE_IOERR : SQLITE_OK; });
    EXPECT_THROW(op.SaveNewProject(nullptr, &newProject, nullptr), std::exception);
    // The rolled-back save leaves Drafts without an id, so a later save stores it again.
    EXPECT_TRUE(newProject.GetDraftsFolder()->IsNew());

    FailStatements({"COMMIT"});
    TZuDoc* fresh = op.NewDoc(project.get(), Drafts(), nullptr, false);
    EXPECT_THROW(op.SaveDoc(nullptr, project.get(), fresh, nullptr, true), std::exception);
    EXPECT_TRUE(fresh->IsNew());

    const int children = Drafts()->GetChildCount(false);
    // A duplicate that can't be stored reports false and leaves Drafts with the same number of
    // children.
    EXPECT_FALSE(op.DuplicateDoc(nullptr, project.get(), "-copy", two, Drafts(), one));
    EXPECT_EQ(Drafts()->GetChildCount(false), children);

    TZuDoc* imported = new TZuDoc(project->Root);
    imported->Title = "Imported";
    EXPECT_FALSE(op.AddDocToInbox(project.get(), imported));
    EXPECT_TRUE(imported->IsNew());
    // None of the failed stores sent a notice.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(db.InTransaction());
}

TEST_F(Operator, AddingToTheInboxStoresAndTellsEveryone)
{
    TZuDoc* imported = new TZuDoc(project->Root);
    imported->Title = "Imported";
    ASSERT_TRUE(op.AddDocToInbox(project.get(), imported));
    // No sender is given, so both observers hear of the addition.
    EXPECT_EQ(log, (QStringList{"A:AfterDocAddedToInbox()", "B:AfterDocAddedToInbox()"}));
    EXPECT_TRUE(project->GetInbox()->IsVisible());
    EXPECT_EQ(testutil::DocTree::Children(Reload()->project->GetInbox()), "Imported");
}

TEST_F(Operator, AMissingInboxIsMadeAndStoredForTheDocument)
{
    auto made = NewFile("Bare.zuprj", false);
    TZuProject& bare = *made->project;
    // The root's only child is a new folder, so the tree has no Inbox.
    op.NewDoc(&bare, bare.Root, nullptr, true);  // a tree without an Inbox
    ASSERT_TRUE(op.SaveNewProject(nullptr, &bare, nullptr));
    auto* imported = new TZuDoc(bare.Root);
    imported->Title = "Imported";
    ASSERT_TRUE(op.AddDocToInbox(&bare, imported));
    // The Inbox made for the document is the root's first child, and the document is its last
    // child.
    EXPECT_EQ(bare.Root->FirstChild->GetLastChild(), imported);

    auto stored = Reload(bare.FileName);
    TZuDoc* inbox = stored->project->Root->FindChildByType(dtInbox, false);
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(testutil::DocTree::Children(inbox), "Imported");
}

TEST_F(Operator, NamedCopyFollowsTheContent)
{
    WriteContent(one, "first");
    // Copies One's content to its named-copy path.
    op.MakeNamedCopy(project.get(), one);
    QFile copy(one->GetNamedCopyPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "first");
    copy.close();
    QFile content(one->GetContentFileName());
    content.open(QIODevice::WriteOnly);
    content.write("second");
    content.flush();  // else closing writes the text after the time is set, and the time is now again
    // The modification time is set a minute ahead so the content file is newer than the copy, and
    // the second call must refresh the copy.
    content.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
    content.close();
    op.MakeNamedCopy(project.get(), one);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "second");
}

// --- properties -----------------------------------------------------------------------------------

struct TextCase {
    const char* name;
    std::function<void(TZuProjectOperator&, TZuProject*, TZuDoc*, IZuProjectObserver*)> set;
    QString notice;  // as B records it; A is the sender where the setter takes one
    bool skipsSender;
};
// Runs each TextCase through the Operator fixture.
class TextProps : public Operator, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextProps, ObserversHearFirstAndTheIndexFollows)
{
    // A is passed as the sender; setters without a sender parameter ignore it.
    GetParam().set(op, project.get(), one, &a);
    QStringList expected{"B:" + GetParam().notice};
    if (!GetParam().skipsSender)
        expected.prepend("A:" + GetParam().notice);
    EXPECT_EQ(log, expected);
    // Every setter also marks the project modified and leaves no transaction open.
    EXPECT_TRUE(project->ModifiedFlag);
    EXPECT_FALSE(db.InTransaction());
}

INSTANTIATE_TEST_SUITE_P(
    All, TextProps,
    ::testing::Values(
        TextCase{"Title", [](auto& op, auto* p, auto* d, auto* s) { op.SetDocTitle(s, p, d, "Renamed"); },
                 "AfterDocPropsChanged(Renamed,2)", true},
        TextCase{"Synopsis", [](auto& op, auto* p, auto* d, auto* s) { op.SetDocSynopsis(s, p, d, "short"); },
                 "AfterDocPropsChanged(One,8)", true},
        TextCase{"Notes", [](auto& op, auto* p, auto* d, auto*) { op.SetDocNotes(p, d, "remember"); },
                 "AfterDocPropsChanged(One,4)", false},
        TextCase{"WordTarget", [](auto& op, auto* p, auto* d, auto*) { op.SetTargetWordCount(p, d, 900); },
                 "AfterDocPropsChanged(One,512)", false},
        TextCase{"CharTarget", [](auto& op, auto* p, auto* d, auto*) { op.SetTargetCharCount(p, d, 5000); },
                 "AfterDocPropsChanged(One,1024)", false}),
    testutil::NameBy(&TextCase::name));

TEST_F(Operator, TextPropsReachTheFile)
{
    op.SetDocTitle(nullptr, project.get(), one, "Renamed");
    op.SetDocSynopsis(nullptr, project.get(), one, "short");
    op.SetDocNotes(project.get(), one, "remember");
    op.SetTargetWordCount(project.get(), one, 900);
    auto stored = Reload();
    TZuDoc* reloaded = stored->project->GetDraftsFolder()->FirstChild;
    EXPECT_EQ(reloaded->Title, "Renamed");
    EXPECT_EQ(reloaded->Synopsis, "short");
    EXPECT_EQ(reloaded->Notes, "remember");
    EXPECT_EQ(reloaded->TargetWordCount, 900);
}

TEST_F(Operator, AFailedTitleWriteIsReportedAndSavedLater)
{
    FailStatements({"update DocsFTS"});
    // The call still reports true: both observers were told before the write, an error is shown,
    // and the title stays changed with its search props marked dirty.
    EXPECT_TRUE(op.SetDocTitle(nullptr, project.get(), one, "Renamed"));
    EXPECT_EQ(log.size(), 2);  // told before the write
    EXPECT_EQ(testutil::Ui().lastCall().icon, vcl::MsgIcon::Error);
    EXPECT_TRUE(one->FtsPropsDirty);
    EXPECT_EQ(one->Title, "Renamed");

    db.SetFaultHook(nullptr);
    // With the database closed, SaveDirtyDocs can't write, so the dirty flag must stay.
    db.Close();  // a save that cannot write leaves it pending
    op.SaveDirtyDocs(project.get(), nullptr, true);
    EXPECT_TRUE(one->FtsPropsDirty);
    ASSERT_TRUE(db.Open(file, false));
    op.SaveAll(nullptr, project.get(), false);
    EXPECT_FALSE(one->FtsPropsDirty);
    EXPECT_EQ(Reload()->project->GetDraftsFolder()->FirstChild->Title, "Renamed");
}

TEST_F(Operator, StatusAndLabelAreToldOnlyAfterACommit)
{
    // Each change is told to both observers after its commit, status with 16 and label with 32.
    op.SetDocStatus(project.get(), one, 3);
    op.SetDocLabel(project.get(), one, 2);
    EXPECT_EQ(log, (QStringList{"A:AfterDocPropsChanged(One,16)", "B:AfterDocPropsChanged(One,16)",
                                "A:AfterDocPropsChanged(One,32)", "B:AfterDocPropsChanged(One,32)"}));
    FailStatements({"COMMIT"});
    log.clear();
    // With the commit failing, the value changes in memory but nobody is told, and the file keeps
    // 3.
    op.SetDocStatus(project.get(), one, 5);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(one->Status, 5);
    EXPECT_FALSE(db.InTransaction());
    db.SetFaultHook(nullptr);
    EXPECT_EQ(Reload()->project->GetDraftsFolder()->FirstChild->Status, 3);
}

TEST_F(Operator, TagsAreAddedToTheProjectAndToDocuments)
{
    // The first tag in this project gets id 0, and TagExists matches without regard to case.
    const int red = op.AddTag(project.get(), "red");
    EXPECT_EQ(red, 0);
    EXPECT_TRUE(project->TagExists("RED"));
    op.AddDocTag(project.get(), one, red);
    EXPECT_EQ(log, (QStringList{"A:AfterDocPropsChanged(One,64)", "B:AfterDocPropsChanged(One,64)"}));
    EXPECT_TRUE(one->HasTag(red));
    // Makes "blue" and attaches it to Two; only adding an existing tag to a document sends a
    // notice.
    op.AddNewTagToDoc(project.get(), "blue", two);
    EXPECT_EQ(two->Tags.size(), 1);
    EXPECT_EQ(log.size(), 2);  // no notice for a new tag
    op.RemoveDocTag(project.get(), one, red);
    EXPECT_FALSE(one->HasTag(red));
    EXPECT_TRUE(op.DeleteTag(project.get(), red));
    EXPECT_FALSE(project->TagExists("red"));
}

TEST_F(Operator, ATagThatCouldNotBeMadeIsNotAttached)
{
    FailStatements({"insert into Tags"});
    // A tag whose insert fails gets -1.
    EXPECT_EQ(op.AddTag(project.get(), "green"), -1);
    op.AddNewTagToDoc(project.get(), "green", one);
    db.SetFaultHook(nullptr);
    // the tag waits with the document, not yet in the file, for the next save
    ASSERT_EQ(one->Tags.size(), 1);
    // The tag waits on the document with id -1, marked dirty, and no DocTags row refers to it.
    EXPECT_EQ(one->Tags[0].TagId, -1);
    EXPECT_TRUE(one->TagsDirty);
    EXPECT_TRUE(db.GetDocTagsText(one->GetDocId(), ",").isEmpty());
    EXPECT_EQ(QueryNumber(file, "select count(*) from DocTags"), 0);  // no row points at tag -1
    EXPECT_FALSE(db.InTransaction());

    // The tag's insert succeeds but attaching it fails, and both are undone: the project doesn't
    // know "blue" and the Tags table stays empty.
    FailStatements({"replace into DocTags"});  // the tag is made, attaching it fails
    op.AddNewTagToDoc(project.get(), "blue", one);
    db.SetFaultHook(nullptr);
    EXPECT_FALSE(project->TagExists("blue"));
    EXPECT_EQ(QueryNumber(file, "select count(*) from Tags"), 0);
}

TEST_F(Operator, HintsByKind)
{
    one->WordCount = 120;
    one->TargetWordCount = 1000;
    // The Drafts hint gives the folder's description and then words and target, here matching
    // One's since Two has none.
    EXPECT_EQ(op.GetDocHint(project.get(), Drafts()), "Draft your master piece here.\r\nWords/Target: 120/1000\r\n");
    EXPECT_EQ(op.GetDocHint(project.get(), two),
              "Words/Target: 0/0\r\n       Label: N/A\r\n      Status: N/A\r\n     Compile: Yes");
    op.AddNewTagToDoc(project.get(), "red", one);
    one->Label = 2;
    one->IncludedInOutput = false;
    // The synopsis is trimmed and wrapped: 15 words become 12 on the first line and 3 on a line
    // indented to the value column.
    one->Synopsis = "  " + QString("word ").repeated(15) + " ";
    EXPECT_EQ(op.GetDocHint(project.get(), one),
              "Words/Target: 120/1000\r\n       Label: Scene\r\n      Status: N/A\r\n        Tags: red\r\n"
              "    Synopsis: " +
                  QString("word ").repeated(12) +
                  "\r\n              word word word\r\n"
                  "     Compile: No");
    // The export folder's hint is its description alone.
    EXPECT_EQ(op.GetDocHint(project.get(), project->GetExportFolder()),
              "Temporarily stores the compiled (merged) output of separate documents.");
}

// --- search and compile notices -------------------------------------------------------------------

TEST_F(Operator, SearchNoticesGoToEveryone)
{
    project->CurrentDoc = one;
    // Both search notices go to every observer; the hit is in the current document, so nothing is
    // saved first.
    op.NotifySearchTextChanged(project.get(), "storm");
    TZuSearchReplaceInfo hit;
    hit.Start = 7;
    op.ShowSearchHit(project.get(), one, ssPrjMgrTree, hit);
    EXPECT_EQ(log, (QStringList{"A:AfterSearchTextChanged(storm)", "B:AfterSearchTextChanged(storm)",
                                "A:ShowSearchResult(One,7)", "B:ShowSearchResult(One,7)"}));
    log.clear();
    // A hit in another document first saves pending edits and ends with the result shown to B.
    op.ShowSearchHit(project.get(), two, ssPrjMgrTree, hit);
    EXPECT_EQ(log.first(), "A:BeforeSavingToDb(false)");
    EXPECT_EQ(log.last(), "B:ShowSearchResult(Two,7)");
}

// What the last compile was given.
struct CompileRecord {
    QString docs;
    bool showUI = false;
};
// Global because the operator makes the compiler through a factory, so the test can't reach that
// instance.
CompileRecord g_compiled;

class RecordingCompiler : public IZuDocCompiler {
public:
    bool Execute(TZuDoc*, TZuProject*, const TZuDocList& Docs, TZuDoc*, TZuCompileOptions, bool ShowUI) override
    {
        // The titles of the documents passed in for compiling.
        g_compiled.docs = testutil::Titles(Docs);
        g_compiled.showUI = ShowUI;
        return true;
    }
};

TEST_F(Operator, CompilingStoresTheOutputFirstAndTellsEveryoneAfter)
{
    ZuApp()->SetNativeDocCompilerFactory([] { return std::make_unique<RecordingCompiler>(); });
    // Two is left out of the output, so only One is compiled.
    two->IncludedInOutput = false;
    TZuDoc* output = project->GetExportFolder();
    TZuCompileOptions options;
    op.CompileToExportFolder(project.get(), output, false, options, Drafts());
    EXPECT_EQ(g_compiled.docs, "One");
    // The output node is stored and announced before its props change is told.
    EXPECT_EQ(log,
              (QStringList{"A:AfterNewDocInserted(Compiled Output)", "B:AfterNewDocInserted(Compiled Output)",
                           "A:AfterDocPropsChanged(Compiled Output,1)", "B:AfterDocPropsChanged(Compiled Output,1)"}));
    EXPECT_FALSE(output->IsNew());
    // The synopsis names the folder that was compiled.
    EXPECT_EQ(output->Synopsis, "Compiled output of [Drafts Folder].");
}

class RecordingTabs : public IZuTabStrip {
public:
    // Whether ActivateDocTab finds an open tab.
    bool hasTab = false;
    QStringList calls;
    bool ActivateDocTab(TZuDoc* Doc) override
    {
        calls << "Activate:" + Doc->Title;
        return hasTab;
    }
    bool OpenDocTab(TZuDoc* Doc) override
    {
        calls << "Open:" + Doc->Title;
        return true;
    }
    void CommitCorkboardEdits() override {}
    int IndexOfTabWindow(const TfrmTabWindowBase*) override { return -1; }
    void SetTabCaption(int, const QString&) override {}
    void SetTabImage(int, int) override {}
};

TEST_F(Operator, CompilingWithATabShowsTheOutputInOne)
{
    ZuApp()->SetNativeDocCompilerFactory([] { return std::make_unique<RecordingCompiler>(); });
    RecordingTabs tabs;
    FakeHost host;
    host.tabs = &tabs;
    ZuApp()->SetAddInHost(&host);
    TZuDoc* output = project->GetExportFolder();
    // Without a tab, activation fails and a tab is opened; once hasTab is true, activation alone
    // is enough.
    op.CompileToExportFolder(project.get(), output, true, TZuCompileOptions{}, Drafts());
    tabs.hasTab = true;
    op.CompileToExportFolder(project.get(), output, true, TZuCompileOptions{}, Drafts());
    ZuApp()->SetAddInHost(nullptr);
    EXPECT_EQ(tabs.calls,
              (QStringList{"Activate:Compiled Output", "Open:Compiled Output", "Activate:Compiled Output"}));
    // The third argument true reaches the compiler as ShowUI.
    EXPECT_TRUE(g_compiled.showUI);
}

TEST_F(Operator, CompileOptionsRoundTrip)
{
    TZuCompileOptions defaults, loaded;
    // Before anything is saved, loading gives the defaults: a table of contents, not at the
    // document's end.
    op.LoadCompileOptions(&db, loaded);
    EXPECT_TRUE(loaded.GenerateTOC);
    EXPECT_FALSE(loaded.TOCAtDocEnd);
    defaults.TOCAtDocEnd = true;
    defaults.IncludeTitles = false;
    op.SaveCompileOptions(&db, defaults);
    op.LoadCompileOptions(&db, loaded);
    EXPECT_TRUE(loaded.TOCAtDocEnd);
    EXPECT_FALSE(loaded.IncludeTitles);
    // The option is stored under this exact key.
    EXPECT_TRUE(db.GetOptionBool("compile.toCatDocEnd", false));
}

}  // namespace

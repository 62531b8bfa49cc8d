// A project whose file is deleted, or replaced by another file, under it keeps everything written:
// the next save and a resume offer a file of the writer's choice and the project goes on there.
#include "ReliabilityFixture.h"

#include "common/CaseNames.h"
#include "common/FakeAddInHost.h"
#include "common/ScriptedEnv.h"
#include "model/ZuProjectInfoU.h"
#include "model/ZuUserDataU.h"
#include "model/util/DiSqliteUtils.h"
#include "platform/vcl/FileLock.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

using testutil::Reliability;

class OneOpenProject : public testutil::FakeAddInHost {
public:
    TZuProject* project = nullptr;
    bool GetOpenProjects(TZuProjectList& List) override
    {
        List.Add(project);
        return true;
    }
};

class VanishedFile : public Reliability {
protected:
    OneOpenProject host;
    const QString rescue = folder.file("Saved elsewhere.zuprj");
    const QByteArray otherFile = "another program's file";

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Reliability::SetUp());
        host.project = project.get();
        ZuApp()->SetAddInHost(&host);
    }
    void TearDown() override
    {
        ZuApp()->SetAddInHost(nullptr);
        Reliability::TearDown();
    }

    void LoseFile(bool replaced)
    {
        ASSERT_TRUE(QFile::remove(file));
        if (!replaced)
            return;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(otherFile);
    }
    static bool SetFileTime(const QString& fileName, const QDateTime& time)
    {
        QFile f(fileName);
        return f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime);
    }
    // A new document not yet stored: the file refuses writes once it is gone.
    void AddPending(const QString& title)
    {
        op.NewDoc(project.get(), Drafts(), Drafts()->GetLastChild(), false)->Title = title;
    }
    void ChooseRescueFile()
    {
        testutil::Ui().answer(vcl::mrYes);
        testutil::Ui().answerFile(rescue);
    }
    static QString IntegrityOf(const QString& fileName)
    {
        sqlite::Database raw(fileName);
        raw.open(sqlite::Database::OpenMode::ReadOnly);
        sqlite::Statement st = raw.prepare("PRAGMA integrity_check");
        return st.step() ? st.columnText(0) : QString();
    }
    // The rescue file is sound, holds every document with its text, and the project goes on in it.
    void ExpectGoingOnIn(const QString& fileName, const QByteArray& oneText, const QByteArray& twoText)
    {
        EXPECT_EQ(IntegrityOf(fileName), "ok");
        EXPECT_EQ(project->FileName, fileName);
        EXPECT_EQ(db.GetFileName(), fileName);
        EXPECT_TRUE(db.Connected());
        EXPECT_FALSE(db.FileMoved());
        vcl::FileLock otherProcess;
        EXPECT_FALSE(otherProcess.lock(fileName)) << "the new file is held as in use";
        TZuProjectInfoList& recent = ZuApp()->UserData().GetProjectInfoList();
        recent.Load(0, false);
        EXPECT_NE(recent.FindByFileName(fileName), nullptr);

        auto stored = Reload(fileName);
        TZuDoc* drafts = stored->project->GetDraftsFolder();
        EXPECT_EQ(Outline(drafts), "One,Two,Three");
        EXPECT_EQ(StoredContent(stored->project.get(), drafts->FirstChild), oneText);
        EXPECT_EQ(StoredContent(stored->project.get(), drafts->FirstChild->NextSibling), twoText);
    }
};

struct LossCase {
    const char* name;
    bool replaced;
    bool atResume;
};

class LostFile : public VanishedFile, public ::testing::WithParamInterface<LossCase> {};

TEST_P(LostFile, IsOfferedAndEverythingWrittenGoesIntoTheChosenFile)
{
    const LossCase& c = GetParam();
    WriteContent(one, "written before the file went");
    if (c.atResume)
        op.SaveAndCloseAllDbs();  // saved into the file that then goes while the computer sleeps
    ASSERT_NO_FATAL_FAILURE(LoseFile(c.replaced));
    AddPending("Three");
    WriteContent(two, "still waiting to be saved");

    ChooseRescueFile();
    if (c.atResume) {
        op.ReopenAllDbs();
        ASSERT_GE(testutil::Ui().calls().size(), 1u);
        EXPECT_TRUE(testutil::Ui().calls().front().text.contains("[" + file + "]"));
    } else {
        EXPECT_TRUE(op.SaveAll(nullptr, project.get(), false));
    }

    ExpectGoingOnIn(rescue, "written before the file went", "still waiting to be saved");
    EXPECT_EQ(Bytes(file), c.replaced ? otherFile : QByteArray()) << "another program's file is left alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, LostFile,
                         ::testing::Values(LossCase{"DeletedThenSaved", false, false},
                                           LossCase{"ReplacedThenSaved", true, false},
                                           LossCase{"DeletedWhileAsleep", false, true},
                                           LossCase{"ReplacedWhileAsleep", true, true}),
                         testutil::NameBy(&LossCase::name));

TEST_F(VanishedFile, DecliningKeepsTheProjectOpenUnsavedAndClosingAsksAgain)
{
    WriteContent(one, "not to be lost");
    AddStored(Drafts(), "Three");
    ASSERT_NO_FATAL_FAILURE(LoseFile(false));
    op.SetCurrentDoc(nullptr, project.get(), two, ssPrjMgrTree, true, true);  // its save keeps the edit waiting
    ASSERT_EQ(testutil::Ui().calls().size(), 1u) << "told once that the file went";
    testutil::Ui().reset();

    testutil::Ui().answer(vcl::mrNo);
    EXPECT_FALSE(op.SaveAll(nullptr, project.get(), false));
    EXPECT_TRUE(one->ContentDirty) << "the edit still waits";

    testutil::Ui().answer(vcl::mrCancel);
    EXPECT_FALSE(op.CloseProject(nullptr, nullptr, nullptr, project.get(), true, false));
    EXPECT_EQ(project->FileName, file);

    testutil::Ui().answer(vcl::mrYes);
    testutil::Ui().answerCancel();  // the file dialog cancelled: still open
    EXPECT_FALSE(op.CloseProject(nullptr, nullptr, nullptr, project.get(), true, false));

    ChooseRescueFile();
    EXPECT_TRUE(op.CloseProject(nullptr, nullptr, nullptr, project.get(), true, false));
    EXPECT_EQ(testutil::Ui().calls().front().buttons, vcl::MsgButtons::YesNo);
    EXPECT_EQ(testutil::Ui().calls()[1].buttons, vcl::MsgButtons::YesNoCancel);
    const vcl::UiCall& dialog = testutil::Ui().calls()[3];
    EXPECT_EQ(dialog.kind, vcl::UiCall::SaveFile);
    EXPECT_EQ(dialog.text, "Novel (rescued).zuprj") << "proposed beside the old file";
    ExpectGoingOnIn(rescue, "not to be lost", QByteArray());
}

TEST_F(VanishedFile, TheSameProjectComingBackAtItsPathSimplyGoesOn)
{
    const QString aside = folder.file("aside.zuprj");
    ASSERT_TRUE(QFile::copy(file, aside));
    // as a sync client puts a file back: with the time it had
    ASSERT_TRUE(SetFileTime(aside, QFileInfo(file).fileTime(QFileDevice::FileModificationTime)));
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(aside, file));  // another inode, the same project, not newer
    WriteContent(one, "saved where it always was");
    AddPending("Three");

    EXPECT_TRUE(op.SaveAll(nullptr, project.get(), false));  // no question asked
    ExpectGoingOnIn(file, "saved where it always was", QByteArray());
}

// A copy of the project edited elsewhere and put back at its path (a sync client, a second
// computer) is another version even when its save time is not later than ours: it is never saved
// over; ours goes into a new file beside it and the writer learns both names.
TEST_F(VanishedFile, AnotherVersionPutBackIsKeptAndOursGoesBesideIt)
{
    const QString elsewhere = folder.file("elsewhere.zuprj");
    ASSERT_TRUE(CopyDatabaseFile(file, elsewhere, false));
    {
        TDocsDb other;  // the other computer edits its copy
        ASSERT_TRUE(other.Open(elsewhere, false));
        TZuProject copy(elsewhere, &other);
        ASSERT_TRUE(op.LoadProject(nullptr, &copy));
        op.SetDocTitle(nullptr, &copy, copy.GetDraftsFolder()->FirstChild, "Edited elsewhere");
    }
    Raw(elsewhere, "update Project set Modified = Modified - 1");  // its clock is behind
    WriteContent(one, "written here");
    AddPending("Three");
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QFile::rename(elsewhere, file));  // put back by the sync client
    const QByteArray theirs = Bytes(file);

    testutil::Ui().reset();
    EXPECT_TRUE(op.SaveAll(nullptr, project.get(), false));
    EXPECT_EQ(Bytes(file), theirs) << "the other version is left as it is";
    const QString ours = folder.file("Novel (rescued).zuprj");
    ASSERT_EQ(testutil::Ui().calls().size(), 1u);
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains("[" + file + "]"));
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains("[" + ours + "]"));
    ExpectGoingOnIn(ours, "written here", QByteArray());
}

// Every edit made after the file went is kept in memory without an error; the writer is told once,
// and the save that offers a new file writes them all there.
TEST_F(VanishedFile, EditsAfterTheFileWentAreKeptAndToldOnce)
{
    ASSERT_NO_FATAL_FAILURE(LoseFile(false));
    testutil::Ui().reset();
    EXPECT_NO_THROW(EditEverything());
    TZuDoc* four = nullptr;
    EXPECT_NO_THROW({
        four = op.NewDoc(project.get(), Drafts(), Drafts()->GetLastChild(), false);
        four->Title = "Four";
        op.SaveDoc(nullptr, project.get(), four, nullptr, true);
        op.MoveDocToTrash(nullptr, project.get(), nullptr, four);
    });
    ASSERT_EQ(testutil::Ui().calls().size(), 1u);
    EXPECT_EQ(testutil::Ui().calls().front().icon, vcl::MsgIcon::Warning);
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains("[" + file + "]"));
    EXPECT_EQ(op.AddTag(project.get(), "blue"), -1) << "what cannot wait is refused, with the real cause";
    EXPECT_TRUE(testutil::Ui().lastCall().text.contains("deleted, moved or replaced"))
        << testutil::Ui().lastCall().text.toStdString();

    ChooseRescueFile();
    EXPECT_TRUE(op.SaveAll(nullptr, project.get(), false));
    ExpectEverythingIn(rescue);
    auto stored = Reload(rescue);
    TZuDoc* trash = stored->project->Root->FindChildByType(dtTrash, false);
    ASSERT_NE(trash, nullptr);
    EXPECT_EQ(Outline(trash), "Four");
}

// A copy of the project that another program changed without a save token of its own, put back over
// the open file (renamed into its place, or written into it), is another version: never saved over.
struct PutBackCase {
    const char* name;
    bool inPlace;
};

class ChangedCopyPutBack : public VanishedFile, public ::testing::WithParamInterface<PutBackCase> {};

TEST_P(ChangedCopyPutBack, IsKeptAndOursGoesBesideIt)
{
    const QString elsewhere = folder.file("elsewhere.zuprj");
    ASSERT_TRUE(CopyDatabaseFile(file, elsewhere, false));
    Raw(elsewhere, "update Docs set WordCount = 4242");  // no token written
    const QByteArray theirs = Bytes(elsewhere);
    WriteContent(one, "written here");
    AddPending("Three");
    if (GetParam().inPlace) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(theirs);
    } else {
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::rename(elsewhere, file));
    }

    testutil::Ui().reset();
    EXPECT_TRUE(op.SaveAll(nullptr, project.get(), false));
    EXPECT_EQ(Bytes(file), theirs) << "the other version is left as it is";
    const QString ours = folder.file("Novel (rescued).zuprj");
    ASSERT_EQ(testutil::Ui().calls().size(), 1u);
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains("[" + ours + "]"));
    ExpectGoingOnIn(ours, "written here", QByteArray());
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangedCopyPutBack,
                         ::testing::Values(PutBackCase{"RenamedIntoPlace", false}, PutBackCase{"WrittenInPlace", true}),
                         testutil::NameBy(&PutBackCase::name));

}  // namespace

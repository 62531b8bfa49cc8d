#include "ReliabilityFixture.h"

#include "common/CaseNames.h"
#include "common/DamagedFile.h"
#include "common/ScriptedEnv.h"
#include "model/DocsDbU.h"
#include "model/util/DiSqliteUtils.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <unistd.h>

namespace {

using testutil::Reliability;

}  // namespace

namespace testutil {

// The stored tree as the next session loads it, less the compiled output that loading adds.
QString Reliability::OutlineOfFile() { return Outline(Reload()->project->Root).remove(",Compiled Output"); }

}  // namespace testutil

namespace {

// --- a store that fails blocks nothing and loses nothing ------------------------------------------

struct FailPoint {
    const char* name;
    const char* prefix;
    int code;
};

class FailedFirstSave : public Reliability, public ::testing::WithParamInterface<FailPoint> {};

TEST_P(FailedFirstSave, IsReportedAndTheNextSaveStoresEverything)
{
    TZuDoc* fresh = op.NewDoc(project.get(), Drafts(), two, false);
    fresh->Title = "Fresh";
    WriteContent(fresh, "fresh text");
    FailOnce(GetParam().prefix, GetParam().code);
    EXPECT_ANY_THROW(op.SaveDoc(nullptr, project.get(), fresh, nullptr, true));
    db.SetFaultHook(nullptr);

    WriteContent(one, "typed later");
    ASSERT_NO_THROW(op.SaveAll(nullptr, project.get(), true));
    auto stored = Reload();
    TZuDoc* drafts = stored->project->GetDraftsFolder();
    ASSERT_EQ(Outline(drafts), "One,Two,Fresh");
    EXPECT_EQ(StoredContent(stored->project.get(), drafts->FirstChild), "typed later");
    EXPECT_EQ(StoredContent(stored->project.get(), drafts->GetLastChild()), "fresh text");
}

INSTANTIATE_TEST_SUITE_P(All, FailedFirstSave,
                         ::testing::Values(FailPoint{"BeginLocked", "BEGIN", SQLITE_BUSY},
                                           FailPoint{"IdDiskFull", "insert into AllocatedDocIds", SQLITE_FULL},
                                           FailPoint{"RowDiskFull", "replace into Docs", SQLITE_FULL},
                                           FailPoint{"IndexIoError", "replace into DocsFTS", SQLITE_IOERR},
                                           FailPoint{"ContentDiskFull", "update Docs set Content", SQLITE_FULL},
                                           FailPoint{"CommitDiskFull", "COMMIT", SQLITE_FULL}),
                         testutil::NameBy(&FailPoint::name));

TEST_F(Reliability, ADuplicateThatCannotBeginLeavesTheTreeAsTheFileHasIt)
{
    FailOnce("BEGIN", SQLITE_BUSY);
    try {
        EXPECT_FALSE(op.DuplicateDoc(nullptr, project.get(), " copy", two, Drafts(), one));
    } catch (const std::exception&) {
        // reported by raising: as good as false
    }
    db.SetFaultHook(nullptr);
    ASSERT_NO_THROW(op.SaveAll(nullptr, project.get(), true));
    EXPECT_EQ(OutlineOfFile(), Outline(project->Root));
}

// --- ids -------------------------------------------------------------------------------------------

TEST_F(Reliability, AnAllocatorBehindTheStoredIdsNeverHandsOneOutAgain)
{
    Raw(file, "delete from AllocatedDocIds; insert into AllocatedDocIds(ID) values (1);");
    const QString before = Outline(project->Root);
    AddStored(Drafts(), "Fresh");
    ASSERT_NO_THROW(op.SaveAll(nullptr, project.get(), true));
    EXPECT_EQ(OutlineOfFile(), QString(before).replace("One,Two", "One,Two,Fresh"));
}

// --- the compiled output ---------------------------------------------------------------------------

TEST_F(Reliability, SessionsKeepOneCompiledOutputRow)
{
    // rows that earlier versions left: compiled outputs without their index rows
    Raw(file, "insert into Docs(DocType, ParentId, Idx, Expanded, Status, Label, StartDate, PublishedDate, "
              "ImportedTime, CharCount, PageCount, TargetPageCount, Bytes, DocLastTopLine) "
              "select 8, -1, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 from Docs limit 3;");
    project.reset();
    db.Close();
    for (int session = 0; session < 5; ++session) {
        auto stored = Reload();
        ASSERT_NO_THROW(op.SaveAll(nullptr, stored->project.get(), true));
    }
    EXPECT_EQ(RawNumber(file, "select count(*) from Docs where DocType=8"), 1);
}

// --- files that are no project, or not one this program may write --------------------------------

TEST_F(Reliability, FilesThatAreRefusedAreLeftUntouched)
{
    const QString lookAlike = folder.file("LookAlike.zuprj");
    {
        sqlite::Database raw(lookAlike);
        raw.open(sqlite::Database::OpenMode::ReadWriteCreate);
        raw.execute("create table Project(Title text); create table Docs(Id integer, ParentId integer); "
                    "create virtual table DocsFTS using fts3(Title);");
    }
    const QString newer = folder.file("Newer.zuprj");
    ASSERT_TRUE(CopyDatabaseFile(file, newer, false));
    Raw(newer, "update FormatVer set Ver=99");
    const QString text = folder.write("Text.zuprj", "Chapter one\n");

    const struct {
        QString file;
        QString says;
    } cases[] = {{lookAlike, "not a project file"}, {newer, "newer version"}, {text, "not a project file"}};
    for (const auto& c : cases) {
        const QByteArray before = Bytes(c.file);
        TDocsDb other;
        try {
            other.Open(c.file, false);
            ADD_FAILURE() << "opened " << c.file.toStdString();
        } catch (const sqlite::Error& e) {
            EXPECT_TRUE(e.message().contains(c.says)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.file)) << e.message().toStdString();
        }
        EXPECT_FALSE(other.Connected());
        EXPECT_EQ(Bytes(c.file), before) << c.file.toStdString();
    }
}

TEST_F(Reliability, ADamagedFileOpensReadOnlyAndOffersARescuedCopy)
{
    const qint64 docs = RawNumber(file, "select count(*) from Docs");
    project.reset();
    db.Close();
    ASSERT_NO_FATAL_FAILURE(testutil::DamageStatusIndex(file));
    const QByteArray damaged = Bytes(file);

    testutil::Ui().answer(vcl::mrOk);  // save the rescued copy
    TDocsDb damagedDb;
    ASSERT_TRUE(damagedDb.Open(file, false));
    EXPECT_TRUE(damagedDb.IsReadOnly());
    TZuProject loaded(file, &damagedDb);
    EXPECT_TRUE(op.LoadProject(nullptr, &loaded));
    ASSERT_FALSE(testutil::Ui().calls().empty());
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains("damaged"));
    EXPECT_EQ(Outline(loaded.GetDraftsFolder()), "One,Two");

    testutil::Ui().reset();
    EXPECT_TRUE(op.SaveAll(nullptr, &loaded, true));  // nothing changed: nothing written, nothing asked
    EXPECT_TRUE(testutil::Ui().calls().empty());
    EXPECT_EQ(Bytes(file), damaged);
    const QString rescued = folder.file("Novel (rescued).zuprj");
    EXPECT_EQ(RawNumber(rescued, "select count(*) from Docs"), docs);
}

// With the check deferred the file opens as sound; the check finds the damage and turns it read-only,
// at the latest before the first write, which then writes nothing.
TEST_F(Reliability, DamageFoundByTheDeferredCheckTurnsTheFileReadOnlyBeforeAnyWrite)
{
    project.reset();
    db.Close();
    ASSERT_NO_FATAL_FAILURE(testutil::DamageStatusIndex(file));
    const QByteArray damaged = Bytes(file);
    for (const bool asked : {true, false}) {
        TDocsDb damagedDb;
        damagedDb.DeferIntegrityCheck();
        ASSERT_TRUE(damagedDb.Open(file, false));
        EXPECT_FALSE(damagedDb.IsReadOnly());
        TZuProject loaded(file, &damagedDb);
        ASSERT_TRUE(op.LoadProject(nullptr, &loaded));
        EXPECT_TRUE(testutil::Ui().calls().empty());
        if (asked) {  // as the project manager asks once the tree is shown
            damagedDb.StartIntegrityCheck();
            EXPECT_TRUE(damagedDb.FinishIntegrityCheck());
            EXPECT_FALSE(damagedDb.FinishIntegrityCheck());  // said once
            EXPECT_TRUE(damagedDb.IsReadOnly());
        }
        EXPECT_TRUE(op.SaveAll(nullptr, &loaded, true));  // nothing changed: nothing to write
        EXPECT_TRUE(damagedDb.IsReadOnly());
        EXPECT_EQ(Bytes(file), damaged);
        EXPECT_EQ(damagedDb.FinishIntegrityCheck(), !asked);
        testutil::Ui().reset();
    }
}

// Found damaged at opening or by the deferred check, the file is never written at close; what was
// typed is offered a new file, which then holds it and can be written.
TEST_F(Reliability, ADamagedFileIsNeverWrittenAtCloseAndWhatWasTypedIsOfferedANewFile)
{
    project.reset();
    db.Close();
    ASSERT_NO_FATAL_FAILURE(testutil::DamageStatusIndex(file));
    const QByteArray damaged = Bytes(file);
    for (const bool deferred : {false, true}) {
        const QString chosen = folder.file(deferred ? "Deferred.zuprj" : "Opening.zuprj");
        testutil::Ui().reset();
        if (!deferred)
            testutil::Ui().answer(vcl::mrCancel);  // no rescued copy at opening
        TDocsDb damagedDb;
        if (deferred)
            damagedDb.DeferIntegrityCheck();
        ASSERT_TRUE(damagedDb.Open(file, false));
        TZuProject loaded(file, &damagedDb);
        ASSERT_TRUE(op.LoadProject(nullptr, &loaded));
        damagedDb.StartIntegrityCheck();
        TZuDoc* first = loaded.GetDraftsFolder()->FirstChild;
        WriteContent(first, "typed into a damaged file");
        op.SetCurrentDoc(nullptr, &loaded, first->NextSibling, ssPrjMgrTree, true, true);
        testutil::Ui().reset();

        testutil::Ui().answer(vcl::mrYes);
        testutil::Ui().answerFile(chosen);
        EXPECT_TRUE(op.CloseProject(nullptr, nullptr, nullptr, &loaded, true, false));
        ASSERT_EQ(testutil::Ui().calls().size(), 2u);  // the question and the file dialog, no error
        EXPECT_EQ(testutil::Ui().calls().front().buttons, vcl::MsgButtons::YesNoCancel);
        EXPECT_TRUE(testutil::Ui().calls().front().text.contains("damaged"));
        EXPECT_EQ(Bytes(file), damaged);
        EXPECT_FALSE(damagedDb.IsReadOnly()) << "the new file is sound";
        damagedDb.Close();
        auto stored = Reload(chosen);
        TZuDoc* storedFirst = stored->project->GetDraftsFolder()->FirstChild;
        EXPECT_EQ(StoredContent(stored->project.get(), storedFirst), "typed into a damaged file");
    }
}

// A damaged file opened read-only (no copy taken then), typed into, and closed with a new file chosen.
class DamagedFileClosed : public Reliability {
protected:
    void TypeAndClose(const QString& chosen)
    {
        project.reset();
        db.Close();
        damaged = Bytes(file);
        testutil::Ui().answer(vcl::mrCancel);  // no rescued copy at opening
        ASSERT_TRUE(damagedDb.Open(file, false));
        ASSERT_TRUE(damagedDb.IsReadOnly());
        loaded = std::make_unique<TZuProject>(file, &damagedDb);
        ASSERT_TRUE(op.LoadProject(nullptr, loaded.get()));
        first = loaded->GetDraftsFolder()->FirstChild;
        WriteContent(first, "typed into a damaged file");
        first->FtsText = "zebracorn";  // the text the editor gives the index
        op.SetCurrentDoc(nullptr, loaded.get(), first->NextSibling, ssPrjMgrTree, true, true);
        testutil::Ui().reset();
        testutil::Ui().answer(vcl::mrYes);
        testutil::Ui().answerFile(chosen);
        closed = op.CloseProject(nullptr, nullptr, nullptr, loaded.get(), true, false);
    }

    QByteArray damaged;
    TDocsDb damagedDb;
    std::unique_ptr<TZuProject> loaded;
    TZuDoc* first = nullptr;
    bool closed = false;
};

// Damage in the search index's word lists is left behind by the new file: the index is built again there
// from the texts it keeps, so the new file holds what was typed, can be written and finds what it holds.
TEST_F(DamagedFileClosed, DamageInTheSearchWordListsIsLeftBehindByTheNewFile)
{
    ASSERT_NO_FATAL_FAILURE(testutil::DamageSearchWordLists(file));
    const QString chosen = folder.file("Chosen.zuprj");
    ASSERT_NO_FATAL_FAILURE(TypeAndClose(chosen));
    EXPECT_TRUE(closed);
    EXPECT_EQ(testutil::Ui().calls().size(), 2u);  // the question and the file dialog, no error
    EXPECT_EQ(Bytes(file), damaged);
    EXPECT_FALSE(damagedDb.IsReadOnly()) << "the new file is sound";
    EXPECT_TRUE(damagedDb.DocMatches(first, "zebracorn", false));
    EXPECT_TRUE(damagedDb.DocMatches(first->NextSibling, "two", false));
    damagedDb.Close();
    EXPECT_EQ(RawNumber(chosen, "select count(*) from sqlite_master where name='DocsFtsKept'"), 0);
    auto stored = Reload(chosen);
    EXPECT_EQ(StoredContent(stored->project.get(), stored->project->GetDraftsFolder()->FirstChild),
              "typed into a damaged file");
}

// Damage in a table, not in an index, stays in any copy: the copy is refused with why, nothing of it is
// left, the damaged file is not written, and what was typed stays open.
TEST_F(DamagedFileClosed, ACopyThatKeepsTheDamageIsRefusedAndWhatWasTypedStaysOpen)
{
    ASSERT_NO_FATAL_FAILURE(testutil::DamageRefsTable(file));
    const QString chosen = folder.file("Chosen.zuprj");
    ASSERT_NO_FATAL_FAILURE(TypeAndClose(chosen));
    EXPECT_FALSE(closed);
    ASSERT_EQ(testutil::Ui().calls().size(), 3u);  // the question, the file dialog, why not
    EXPECT_TRUE(testutil::Ui().lastCall().text.contains(chosen));
    EXPECT_TRUE(testutil::Ui().lastCall().text.contains("damage"));
    EXPECT_FALSE(QFileInfo::exists(chosen));
    EXPECT_EQ(Bytes(file), damaged);
    EXPECT_EQ(loaded->FileName, file);
    EXPECT_TRUE(first->ContentDirty) << "what was typed still waits to be saved";
}

// A file damaged where even the read-only opening cannot reach: the refusal says so and names the file.
TEST_F(Reliability, AFileTooDamagedToReadIsRefusedWithItsName)
{
    WriteContent(one, QByteArray(20000, 'x'));
    ASSERT_TRUE(op.SaveDirtyDocs(project.get(), nullptr, false));
    project.reset();
    db.Close();
    const QByteArray intact = Bytes(file);
    QByteArray garbledSchema = intact;
    garbledSchema.replace("CREATE TABLE [Tags]", "CREATE TABLE [Ta\x01s]");
    const struct {
        const char* name;
        QByteArray bytes;
        bool opensReadOnly;  // the damage shows only once the tree is read
    } cases[] = {{"first page cut", intact.left(1024), false},
                 {"schema garbled", garbledSchema, false},
                 {"last byte cut", intact.left(intact.size() - 1), true}};
    for (const auto& c : cases) {
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        if (c.opensReadOnly)
            testutil::Ui().answer(vcl::mrCancel);  // no rescued copy
        try {
            TDocsDb damaged;
            ASSERT_TRUE(damaged.Open(file, false)) << c.name;
            EXPECT_TRUE(c.opensReadOnly) << c.name;
            TZuProject loaded(file, &damaged);
            op.LoadProject(nullptr, &loaded);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const sqlite::Error& e) {
            EXPECT_TRUE(e.message().contains("damaged")) << c.name << ": " << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(file)) << c.name << ": " << e.message().toStdString();
        }
        EXPECT_EQ(Bytes(file), c.bytes) << c.name;
    }
}

// An emptied Project table no longer locks the writer out: the row is made again from defaults
// (the title from the file's name), the writer is told, and every document opens.
TEST_F(Reliability, AnEmptiedProjectTableIsMadeAgainSaidAndOpened)
{
    project.reset();
    db.Close();
    Raw(file, "delete from Project");
    testutil::Ui().reset();
    auto stored = Reload();
    EXPECT_EQ(Outline(stored->project->GetDraftsFolder()), "One,Two");
    EXPECT_EQ(stored->project->GetTitle(), "Novel");
    ASSERT_EQ(testutil::Ui().calls().size(), 1u);
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains(file));
    EXPECT_EQ(RawNumber(file, "select count(*) from Project"), 1);
}

// --- two processes ---------------------------------------------------------------------------------

// Run as a second process by the test below: opens the project named by TAMBLOR_OPEN_PROJECT, says
// whether it could, and holds it until its input closes.
TEST(ReliabilityHelper, DISABLED_OpenProjectInThisProcess)
{
    const QString fileName = qEnvironmentVariable("TAMBLOR_OPEN_PROJECT");
    if (fileName.isEmpty())
        GTEST_SKIP();
    TDocsDb other;
    try {
        other.Open(fileName, false);
    } catch (const std::exception& e) {
        std::printf("REFUSED %s\n", e.what());
        std::fflush(stdout);
        return;
    }
    std::printf("OPENED\n");
    std::fflush(stdout);
    char c = 0;
    while (::read(0, &c, 1) > 0) {
    }
}

QProcess* StartOpener(const QString& fileName, QObject* parent)
{
    auto* process = new QProcess(parent);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TAMBLOR_OPEN_PROJECT", fileName);
    process->setProcessEnvironment(env);
    process->start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_filter=ReliabilityHelper.DISABLED_OpenProjectInThisProcess", "--gtest_also_run_disabled_tests"});
    return process;
}

// The line the opener says its answer on ("OPENED" or "REFUSED ...").
QString Answer(QProcess* process)
{
    QString out;
    const auto answered = [&] {
        for (const QString& line : out.split(u'\n'))
            if (line.startsWith("OPENED") || (line.startsWith("REFUSED") && out.endsWith(u'\n')))
                return true;
        return false;
    };
    while (!answered() && process->waitForReadyRead(10000))
        out += QString::fromUtf8(process->readAllStandardOutput());
    for (const QString& line : out.split(u'\n'))
        if (line.startsWith("OPENED") || line.startsWith("REFUSED"))
            return line;
    return out;
}

TEST_F(Reliability, AnotherProcessIsRefusedWhileTheProjectIsOpenAndADeadOnesLockDoesNotBlock)
{
    QObject owner;
    QProcess* second = StartOpener(file, &owner);
    const QString said = Answer(second);
    EXPECT_TRUE(said.contains("REFUSED")) << said.toStdString();
    EXPECT_TRUE(said.contains(file)) << said.toStdString();
    second->waitForFinished(10000);

    project.reset();
    db.Close();
    QProcess* holder = StartOpener(file, &owner);
    ASSERT_EQ(Answer(holder), "OPENED");
    TDocsDb mine;
    EXPECT_THROW(mine.Open(file, false), sqlite::Error);
    holder->kill();  // SIGKILL: the lock dies with its process
    holder->waitForFinished(10000);
    EXPECT_TRUE(mine.Open(file, false));
}

}  // namespace

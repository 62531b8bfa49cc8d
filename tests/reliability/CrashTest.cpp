// The crash test, run by hand (it takes minutes, so CI's run leaves it out):
//     TAMBLOR_CRASH_RUNS=100 ./tests/tests_reliability --gtest_also_run_disabled_tests
//         --gtest_filter='CrashTest.DISABLED_KilledSavesLoseNothing'
// A child process edits and saves a project in a loop and logs every change once its save returned;
// it is killed with SIGKILL at a random moment, N times. After each kill the file must pass the
// integrity check, open, and hold every change the child logged: title, synopsis, status and content.
// The children share one temporary folder; what the killed ones left there must be gone after the
// next start.
#include "ReliabilityFixture.h"

#include "model/DocsDbU.h"
#include "model/util/DiSqliteUtils.h"
#include "model/util/ZuProcessTempU.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <map>
#include <unistd.h>

namespace {

constexpr int kDocs = 6;

// The child: TAMBLOR_CRASH_PROJECT names the project, TAMBLOR_CRASH_LOG the log. Each round changes
// one document's title, status, synopsis and content (and now and then adds a document), saves, and
// logs "id round" (or "new title") when the save returned.
TEST(CrashTest, DISABLED_EditAndSaveUntilKilled)
{
    const QString file = qEnvironmentVariable("TAMBLOR_CRASH_PROJECT");
    const QString logName = qEnvironmentVariable("TAMBLOR_CRASH_LOG");
    if (file.isEmpty() || logName.isEmpty())
        GTEST_SKIP();
    if (qEnvironmentVariableIsSet("TAMBLOR_CRASH_TMP"))
        qputenv("TMPDIR", qgetenv("TAMBLOR_CRASH_TMP"));
    RemoveDeadProcessTempFolders();  // what the child killed before left: the start's clean-up
    FILE* log = std::fopen(QFile::encodeName(logName).constData(), "a");
    ASSERT_NE(log, nullptr);
    TDocsDb db;
    ASSERT_TRUE(db.Open(file, false));
    TZuProject project(file, &db);
    TZuProjectOperator& op = *ZuApp()->ProjectOperator();
    ASSERT_TRUE(op.LoadProject(nullptr, &project));
    TZuDocList docs;
    for (TZuDoc* doc = project.GetDraftsFolder()->FirstChild; doc; doc = doc->NextSibling)
        if (doc->Title.startsWith("T "))  // the documents added along the way keep their titles
            docs.Add(doc);
    std::printf("READY\n");
    std::fflush(stdout);
    const int first = QRandomGenerator::global()->bounded(1000000) * 100;
    for (int round = first;; ++round) {
        TZuDoc* doc = docs[round % docs.size()];
        doc->Title = QString("T %1").arg(round);
        doc->Status = round % 10;
        doc->SetSynopsis(QString("S %1").arg(round));
        QFile content(doc->GetContentFileName());
        if (content.open(QIODevice::WriteOnly))
            content.write(QByteArray("C ") + QByteArray::number(round) + QByteArray(4000, 'x'));
        content.close();
        doc->ContentDirty = true;
        QString added;
        if (round % 7 == 0) {
            TZuDoc* fresh = op.NewDoc(&project, project.GetDraftsFolder(), nullptr, false);
            added = fresh->Title = QString("N %1").arg(round);
        }
        op.SaveAll(nullptr, &project, false);
        std::fprintf(log, "%d %d\n", doc->GetDocId(), round);
        if (!added.isEmpty())
            std::fprintf(log, "new %s\n", qPrintable(added));
        std::fflush(log);
    }
}

struct Logged {
    std::map<int32_t, int> lastRound;  // the last round logged for each document
    QStringList added;
    int changes = 0;  // saves logged
};

Logged ReadLog(const QString& logName)
{
    Logged logged;
    QFile log(logName);
    if (!log.open(QIODevice::ReadOnly))
        return logged;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 3 && parts[0] == "new")
            logged.added << QString::fromUtf8(parts[1] + ' ' + parts[2]);
        else if (parts.size() == 2) {
            logged.lastRound[parts[0].toInt()] = parts[1].toInt();
            ++logged.changes;
        }
    }
    return logged;
}

// What is wrong with the file after a kill: empty when it is sound and holds everything logged.
QString CheckAfterKill(const QString& file, const QString& logName)
{
    sqlite::Database raw(file);
    raw.open(sqlite::Database::OpenMode::ReadOnly);
    sqlite::Statement check = raw.prepare("PRAGMA integrity_check");
    if (!check.step() || check.columnText(0) != "ok")
        return "integrity check: " + check.columnText(0);
    check = sqlite::Statement();
    raw.close();

    TDocsDb db;
    if (!db.Open(file, false))
        return "does not open";
    TZuProject project(file, &db);
    if (!ZuApp()->ProjectOperator()->LoadProject(nullptr, &project))
        return "does not load";
    const Logged logged = ReadLog(logName);
    QStringList lost;
    for (const auto& [id, round] : logged.lastRound) {
        TZuDoc* doc = project.Root->FindById(id, true);
        const int stored = doc ? doc->Title.mid(2).toInt() : -1;
        // A save that committed just before the kill may not have been logged: later is fine.
        if (stored < round)
            lost << QString("document %1 holds round %2, logged %3").arg(id).arg(stored).arg(round);
        else if (doc->Synopsis != QString("S %1").arg(stored) || doc->Status != stored % 10)
            lost << QString("document %1 has a synopsis or status of another round").arg(id);
        else if (!testutil::StoredProject::StoredContent(&project, doc)
                      .startsWith("C " + QByteArray::number(stored) + 'x'))
            lost << QString("document %1 has the content of another round").arg(id);
    }
    const QString titles = testutil::Reliability::Outline(project.GetDraftsFolder());
    for (const QString& title : logged.added)
        if (!titles.split(u',').contains(title))
            lost << "lost the new document " + title;
    return lost.join("; ");
}

TEST(CrashTest, DISABLED_KilledSavesLoseNothing)
{
    const int runs = qEnvironmentVariableIsSet("TAMBLOR_CRASH_RUNS")
                         ? qEnvironmentVariableIntValue("TAMBLOR_CRASH_RUNS")
                         : 100;
    testutil::TestFolder folder;
    const QString file = folder.file("Crash.zuprj");
    const QString logName = folder.file("committed.log");
    const QString temp = folder.file("tmp");
    ASSERT_TRUE(QDir().mkpath(temp));
    {
        testutil::StoredProject made;
        ASSERT_NO_FATAL_FAILURE(made.CreateProject());
        for (int i = 0; i < kDocs; ++i)
            made.AddStored(made.Drafts(), QString("T %1").arg(-1));
        ASSERT_TRUE(CopyDatabaseFile(made.file, file, false));
    }
    int damaged = 0;
    int lostRuns = 0;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAMBLOR_CRASH_PROJECT", file);
        env.insert("TAMBLOR_CRASH_LOG", logName);
        env.insert("TAMBLOR_CRASH_TMP", temp);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=CrashTest.DISABLED_EditAndSaveUntilKilled", "--gtest_also_run_disabled_tests"});
        QString said;
        while (!said.contains("READY") && child.waitForReadyRead(20000))
            said += QString::fromUtf8(child.readAllStandardOutput());
        ASSERT_TRUE(said.contains("READY")) << said.toStdString() << child.readAllStandardError().toStdString();
        QThread::msleep(
            QRandomGenerator::global()->bounded(5, 400));  // wait-ok: the kill lands at a random point of the saves
        child.kill();                                      // SIGKILL
        child.waitForFinished(20000);
        const QString problem = CheckAfterKill(file, logName);
        if (problem.startsWith("integrity") || problem.startsWith("does not"))
            ++damaged;
        else if (!problem.isEmpty())
            ++lostRuns;
        EXPECT_TRUE(problem.isEmpty()) << "run " << run << ": " << problem.toStdString();
    }
    const int leftBeforeStart = testutil::Reliability::FilesUnder(temp);
    RemoveDeadProcessTempFolders(temp);  // the next start
    const int leftAfterStart = testutil::Reliability::FilesUnder(temp);
    EXPECT_EQ(leftAfterStart, 0);
    std::printf("crash test: %d kills, %d damaged files, %d runs with lost committed changes, %d saves logged, "
                "%d temporary files left by the last kill, %d after the next start\n",
                runs, damaged, lostRuns, ReadLog(logName).changes, leftBeforeStart, leftAfterStart);
}

}  // namespace

// Killed processes leave nothing in the temporary folder for good: each process keeps its temporary
// files in a folder of its own, and the next start removes the folders of processes that died.
#include "ReliabilityFixture.h"

#include "common/TempRoot.h"

#include "model/ZuZipBakMgrU.h"
#include "model/util/DiSqliteUtils.h"
#include "model/util/OstrelUtils.h"
#include "model/util/ZuProcessTempU.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testutil::Reliability;
using testutil::TempRootForTest;

void WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadAll(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Another local user made "tamblor-<pid>" first (open to all, or their own): it is never used. The
// process's folder is its user's alone (0700), and the text of a document taken out of the project
// file is readable by that user only (0600).
TEST_F(Reliability, TheProcessFolderIsPrivateAndNeverOneMadeBeforehandByAnotherUser)
{
    const QString root = folder.file("shared-tmp");
    ASSERT_TRUE(QDir().mkpath(root));
    const QString named = root + "/tamblor-" + QString::number(QCoreApplication::applicationPid());
    struct Case {
        const char* name;
        mode_t mode;
        uid_t owner;
    };
    const Case cases[] = {{"none there", 0, 0}, {"open to all", 0777, ::geteuid()}, {"another user's", 0700, 65534}};
    for (const Case& c : cases) {
        QDir(named).removeRecursively();
        if (c.mode) {
            ASSERT_EQ(::mkdir(QFile::encodeName(named).constData(), 0700), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(named).constData(), c.mode), 0);
            if (::chown(QFile::encodeName(named).constData(), c.owner, c.owner) != 0)
                continue;  // only an administrator can hand a folder to another user
        }
        const TempRootForTest temp(root);
        const QString used = ProcessTempFolder();
        EXPECT_TRUE(used.startsWith(root + "/tamblor-")) << c.name << ": " << used.toStdString();
        EXPECT_EQ(used == named, c.mode == 0) << c.name;
        EXPECT_EQ(ModeOf(used), 0700u) << c.name;
        if (c.mode) {
            EXPECT_TRUE(QDir(named).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
                << c.name;
        }

        WriteContent(one, "the writer's text");
        ASSERT_TRUE(op.SaveDirtyDocs(project.get(), nullptr, true));
        QFile::remove(one->GetContentFileName());
        one->ContentFileName.clear();
        bool none = false;
        ASSERT_TRUE(db.ExtractDocContent(one, none));
        EXPECT_TRUE(one->GetContentFileName().startsWith(used)) << c.name;
        EXPECT_EQ(ModeOf(one->GetContentFileName()), 0600u) << c.name;
        QFile::remove(one->GetContentFileName());
        one->ContentFileName.clear();
    }
}

// Links named like a dead process's folder, and such folders of another user, are left alone: the
// sweep never removes anything through a link, and only folders of this user.
TEST_F(Reliability, TheSweepOfDeadProcessesFoldersNeverFollowsALinkNorTakesAnotherUsersFolder)
{
    const QString root = folder.file("tmp");
    const QString documents = folder.file("Documents");
    ASSERT_TRUE(QDir().mkpath(root));
    ASSERT_TRUE(QDir().mkpath(documents + "/Chapters"));
    WriteFile(documents + "/thesis.docx", "years of work");
    WriteFile(documents + "/Chapters/one.docx", "chapter one");
    // Process ids above the kernel's largest are never running.
    ASSERT_TRUE(QFile::link(documents, root + "/tamblor-99999991"));
    ASSERT_TRUE(QDir().mkpath(root + "/tamblor-99999992"));
    ASSERT_TRUE(QFile::link(documents + "/thesis.docx", root + "/tamblor-99999992/.lock"));
    ASSERT_TRUE(QFile::link(documents + "/Chapters", root + "/tamblor-99999992/inner"));
    ASSERT_TRUE(QDir().mkpath(root + "/tamblor-99999993"));
    WriteFile(root + "/tamblor-99999993/theirs.docx", "another user's");
    const bool foreign = ::chown(QFile::encodeName(root + "/tamblor-99999993").constData(), 65534, 65534) == 0;

    EXPECT_EQ(RemoveDeadProcessTempFolders(root), 1);  // the real folder of ours, without what it links to

    EXPECT_EQ(ReadAll(documents + "/thesis.docx"), "years of work");
    EXPECT_EQ(ReadAll(documents + "/Chapters/one.docx"), "chapter one");
    EXPECT_FALSE(QFileInfo::exists(root + "/tamblor-99999992"));
    if (foreign) {
        EXPECT_TRUE(QFileInfo::exists(root + "/tamblor-99999993/theirs.docx"));
    }
}

// A dead process's folder as a killed session leaves it: its lock file, files of text and a folder of
// a document's own.
void MakeDeadFolder(const QString& folder, int files)
{
    ASSERT_TRUE(QDir().mkpath(folder + "/inner"));
    WriteFile(folder + "/.lock", QByteArray());
    for (int i = 0; i < files; ++i)
        WriteFile(folder + (i % 2 ? "/inner/" : "/") + QString::number(i) + ".docx", "text");
}

// The start's sweep runs on a thread of its own with the same care: the folder of a running process
// (this one's, with the file it uses) and a link named like a dead process's folder stay, with what
// the link leads to; a dead process's folder goes with everything in it.
TEST_F(Reliability, TheStartsSweepBesideTheProgramRemovesOnlyDeadProcessesFolders)
{
    const QString root = folder.file("tmp");
    const QString documents = folder.file("Documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    WriteFile(documents + "/thesis.docx", "years of work");
    ASSERT_NO_FATAL_FAILURE(MakeDeadFolder(root + "/tamblor-99999994", 40));
    ASSERT_TRUE(QFile::link(documents, root + "/tamblor-99999995"));
    ASSERT_TRUE(QFile::link(documents, root + "/tamblor-99999994/inner/linked"));
    const TempRootForTest temp(root);
    const QString mine = KzHelper.GetTempFileName(".docx");
    WriteFile(mine, "in use");

    TDeadProcessTempSweep sweep(root);
    sweep.Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sweep.Finished(); }, 20000));

    EXPECT_FALSE(QFileInfo::exists(root + "/tamblor-99999994"));
    EXPECT_TRUE(QFileInfo(root + "/tamblor-99999995").isSymLink());
    EXPECT_EQ(ReadAll(documents + "/thesis.docx"), "years of work");
    EXPECT_EQ(ReadAll(mine), "in use");
}

// The program ending stops the sweep between two files: a dead process's folder is then either gone
// or still holds its lock file, so the next start still knows it as dead and removes the rest.
TEST_F(Reliability, ASweepStoppedHalfwayLeavesEveryDeadFolderForTheNextStart)
{
    const QString root = folder.file("tmp");
    const QStringList dead = {root + "/tamblor-99999996", root + "/tamblor-99999997", root + "/tamblor-99999998"};
    for (const QString& one : dead)
        ASSERT_NO_FATAL_FAILURE(MakeDeadFolder(one, 1500));
    const int before = FilesUnder(root);
    {
        TDeadProcessTempSweep sweep(root);
        sweep.Start();
        // The program ends once the removal has begun (or is over, on a fast disk).
        EXPECT_TRUE(QTest::qWaitFor([&] { return FilesUnder(root) < before; }, 20000));
    }
    for (const QString& one : dead)
        EXPECT_TRUE(!QFileInfo::exists(one) || QFileInfo::exists(one + "/.lock")) << one.toStdString();

    RemoveDeadProcessTempFolders(root);
    EXPECT_TRUE(QDir(root).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// Run as a second process by the test below: with TAMBLOR_TEMP_ROOT as its temporary folder it
// makes what a backup and an editor make there (a project copy with its journal, an index file, a
// content file), says so, and waits to be killed.
TEST(TempFoldersHelper, DISABLED_MakeTemporaryFilesUntilKilled)
{
    const QByteArray root = qgetenv("TAMBLOR_TEMP_ROOT");
    const QString project = qEnvironmentVariable("TAMBLOR_TEMP_PROJECT");
    if (root.isEmpty() || project.isEmpty())
        GTEST_SKIP();
    qputenv("TMPDIR", root);
    ASSERT_TRUE(CopyDatabaseFile(project, KzHelper.GetTempFileName(".zuprj"), false));
    WriteFile(KzHelper.GetTempFileName(".zuprj-journal"), "journal");
    WriteFile(KzHelper.GetTempFileName(".ini"), "[REV 1]");
    WriteFile(KzHelper.GetTempFileName(".docx"), "content");
    std::printf("READY\n");
    std::fflush(stdout);
    char c = 0;
    while (::read(0, &c, 1) > 0) {
    }
}

TEST_F(Reliability, WhatKilledProcessesLeftIsRemovedAtTheNextStart)
{
    const QString root = folder.file("tmp");
    ASSERT_TRUE(QDir().mkpath(root));
    QObject owner;
    for (int run = 0; run < 3; ++run) {
        QProcess* child = new QProcess(&owner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TAMBLOR_TEMP_ROOT", root);
        env.insert("TAMBLOR_TEMP_PROJECT", file);
        child->setProcessEnvironment(env);
        child->start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=TempFoldersHelper.DISABLED_MakeTemporaryFilesUntilKilled",
                      "--gtest_also_run_disabled_tests"});
        QString said;
        while (!said.contains("READY") && child->waitForReadyRead(20000))
            said += QString::fromUtf8(child->readAllStandardOutput());
        ASSERT_TRUE(said.contains("READY")) << said.toStdString();
        child->kill();  // SIGKILL: nothing of it cleans up
        child->waitForFinished(20000);
    }
    ASSERT_GE(FilesUnder(root), 3 * 4);

    // The next start: a running process's folder (this one's) stays with the files it uses.
    const QByteArray ownTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(root));
    const QString mine = KzHelper.GetTempFileName(".docx");
    WriteFile(mine, "in use");
    EXPECT_EQ(RemoveDeadProcessTempFolders(), 3);
    EXPECT_TRUE(QFile::exists(mine));
    EXPECT_EQ(FilesUnder(root), FilesUnder(ProcessTempFolder())) << "nothing of the killed processes is left";
    qputenv("TMPDIR", ownTemp);
}

}  // namespace

// Killed processes leave nothing in the temporary folder for good: each process keeps its temporary
// files in a folder of its own, and the next start removes the folders of processes that died.
#include "ReliabilityFixture.h"

#include "model/ZuZipBakMgrU.h"
#include "model/util/DiSqliteUtils.h"
#include "model/util/OstrelUtils.h"
#include "model/util/ZuProcessTempU.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <unistd.h>

namespace {

using testutil::Reliability;

void WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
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
        child->kill();   // SIGKILL: nothing of it cleans up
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

#include "model/DocsDbU.h"
#include "model/ZuProjectU.h"
#include "model/ZuZipBakMgrU.h"
#include "platform/vcl/DurableFile.h"

#include "common/TestFolder.h"
#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "platform/vcl/FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr int kKilled = 9;

class BackupLeftovers : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "fast");  // the killed backup runs in a child of this process
        ASSERT_TRUE(db.CreateNewDb(projectFile));
    }
    int Backup()
    {
        TZuZipBakMgr mgr(archive);
        TZuBackupParams params;
        params.ProjectFile = projectFile;
        return mgr.Backup(params);
    }
    // A backup killed once its temporary archive is whole and synced, just before the rename that
    // would put it in place.
    void KilledBeforeTheRename()
    {
        vcl::SetDurableHook([this](vcl::DurableStep step, const QString& path) {
            if (step == vcl::DurableStep::FileSynced && path.startsWith(archive + "."))
                std::_Exit(kKilled);
        });
        Backup();
        std::_Exit(0);
    }
    // Files that only look like a killed backup's, beside the archive: a name of the same shape that
    // no backup made, other archives', someone's notes, and a whole archive someone copied.
    void PlaceLookAlikes()  // run under ASSERT_NO_FATAL_FAILURE
    {
        for (const QString& name : {"Saga.zip.aB3dE9", "Other.zip.aB3dE9", "Saga.zip.notes"})
            folder.write("backups/" + name, QByteArray(4096, 'z'));
        ASSERT_TRUE(QFile::copy(archive, folder.file("backups/Saga.zip.backup")));
    }
    QStringList Files() const { return QDir(folder.file("backups")).entryList(QDir::Files | QDir::Hidden); }

    testutil::TestFolder folder;
    const QString projectFile = folder.file("Saga.zuprj");
    const QString archive = folder.file("backups/Saga.zip");
    TDocsDb db;
};

TEST_F(BackupLeftovers, OfAKilledBackupAreRemovedByTheNextAndNothingElseIs)
{
    ASSERT_EQ(Backup(), 1);
    ASSERT_NO_FATAL_FAILURE(PlaceLookAlikes());
    const QStringList before = Files();
    EXPECT_EXIT(KilledBeforeTheRename(), ::testing::ExitedWithCode(kKilled), "");
    QStringList left = Files();
    for (const QString& name : before)
        left.removeOne(name);
    ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
    EXPECT_EQ(TZuZipBakMgr(folder.file("backups/" + left[0])).GetRevList()->Count(), 2);  // whole, as 17 in 100 were

    ASSERT_EQ(Backup(), 2);
    EXPECT_EQ(Files(), before);
}

TEST_F(BackupLeftovers, AreLeftAloneWhileAnotherBackupWritesThere)
{
    ASSERT_EQ(Backup(), 1);
    EXPECT_EXIT(KilledBeforeTheRename(), ::testing::ExitedWithCode(kKilled), "");
    const QStringList left = Files();
    {
        vcl::FileLock writing;  // another backup holds the folder while it writes
        ASSERT_TRUE(writing.lock(folder.file("backups"), vcl::LockMode::Exclusive));
        ASSERT_EQ(Backup(), 2);
        EXPECT_EQ(Files(), left);
    }
    // Once nobody writes there, the next backup knows it for a killed one's.
    ASSERT_EQ(Backup(), 3);
    EXPECT_EQ(Files(), QStringList{"Saga.zip"});
}

// A revert killed while it restored leaves the revision's copy beside the project under a name of 32
// hexadecimal digits; the next opening removes it, but not one a restore is still making, nor any
// other file.
TEST_F(BackupLeftovers, ARevertKilledLeavesACopyThatTheNextOpeningRemoves)
{
    {
        TZuProject made(projectFile, &db);  // a whole project, as the next opening accepts
        made.CreateDefaultFolders();
        ASSERT_TRUE(ZuApp()->ProjectOperator()->SaveNewProject(nullptr, &made, nullptr));
    }
    db.Close();
    const QString killed = folder.file("0123456789ABCDEF0123456789abcdef.zuprj");
    const QString making = folder.file("FEDCBA9876543210FEDCBA9876543210.zuprj");
    const QStringList others = {folder.file("Other.zuprj"), folder.file("0123456789ABCDEF0123456789abcdef.zip"),
                                folder.file("0123456789ABCDEF0123456789abcde.zuprj")};
    for (const QString& name : QStringList{killed, making} + others)
        ASSERT_TRUE(QFile::copy(projectFile, name));
    vcl::FileLock restoring;  // another restore still writes its copy
    ASSERT_TRUE(restoring.lock(making));

    ASSERT_TRUE(db.Open(projectFile, false));
    TZuProject project(projectFile, &db);
    ZuApp()->ProjectOperator()->LoadProject(nullptr, &project);
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(making));
    for (const QString& name : others)
        EXPECT_TRUE(QFileInfo::exists(name)) << name.toStdString();
}

}  // namespace

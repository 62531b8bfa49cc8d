#include "model/DocsDbU.h"
#include "model/ZuProjectU.h"
#include "model/ZuZipBakMgrU.h"

#include "common/TestFolder.h"
#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "platform/vcl/FileLock.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class BackupLeftovers : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.CreateNewDb(projectFile)); }
    int Backup()
    {
        TZuZipBakMgr mgr(archive);
        TZuBackupParams params;
        params.ProjectFile = projectFile;
        return mgr.Backup(params);
    }
    // What a killed backup leaves beside the archive, and files that only look alike.
    void PlaceFiles()  // run under ASSERT_NO_FATAL_FAILURE
    {
        for (const QString& name : {leftover1, leftover2, otherArchives, notes})
            folder.write("backups/" + name, QByteArray(4096, 'z'));
        ASSERT_TRUE(QFile::copy(archive, folder.file("backups/" + ownCopy)));
    }
    bool Exists(const QString& name) const { return QFileInfo::exists(folder.file("backups/" + name)); }

    testutil::TestFolder folder;
    const QString projectFile = folder.file("Saga.zuprj");
    const QString archive = folder.file("backups/Saga.zip");
    const QString leftover1 = "Saga.zip.aB3dE9", leftover2 = "Saga.zip.Zx81Qq";
    const QString otherArchives = "Other.zip.aB3dE9", notes = "Saga.zip.notes";
    const QString ownCopy = "Saga.zip.backup";  // a whole archive someone copied under a look-alike name
    TDocsDb db;
};

TEST_F(BackupLeftovers, AreRemovedByTheNextBackupAndNothingElseIs)
{
    ASSERT_EQ(Backup(), 1);
    ASSERT_NO_FATAL_FAILURE(PlaceFiles());
    ASSERT_EQ(Backup(), 2);
    EXPECT_FALSE(Exists(leftover1));
    EXPECT_FALSE(Exists(leftover2));
    EXPECT_TRUE(Exists(otherArchives));
    EXPECT_TRUE(Exists(notes));
    EXPECT_TRUE(Exists(ownCopy));
}

TEST_F(BackupLeftovers, OfABackupStillWritingAreLeftAlone)
{
    ASSERT_EQ(Backup(), 1);
    ASSERT_NO_FATAL_FAILURE(PlaceFiles());
    vcl::FileLock writing;  // another backup holds the folder while it writes
    ASSERT_TRUE(writing.lock(folder.file("backups"), vcl::LockMode::Exclusive));
    ASSERT_EQ(Backup(), 2);
    EXPECT_TRUE(Exists(leftover1));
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

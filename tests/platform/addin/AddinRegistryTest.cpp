// The add-in registry: the user's file and the all-users file, and which entry wins.
#include "common/ScriptedEnv.h"

#include "platform/addin/AddinRegistry.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

adx::AddinEntry Entry(const QString& className, const QString& library)
{
    // Each call makes a fresh random class id, so two entries of the same class can be told apart
    // by classId; the name and description are built from the class name.
    return {className, QUuid::createUuid(), library, className + " name", "about " + className};
}

class AddinRegistry : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Both files are deleted after each test so no entry carries over into the next.
        QFile::remove(adx::AddinRegistryFile(false));
        QFile::remove(adx::AddinRegistryFile(true));
    }
};

TEST_F(AddinRegistry, EntriesOfBothFilesAreListedWithTheUsersWinning)
{
    // "Both.Addin" is written to both files; the listing shows it once, taking the user's entry
    // whole (library, class id and description) over the shared one.
    adx::WriteAddinEntry(Entry("Shared.Addin", "/opt/a.so"), true);
    adx::WriteAddinEntry(Entry("Both.Addin", "/opt/shared.so"), true);
    const adx::AddinEntry own = Entry("Both.Addin", "/home/me/own.so");
    adx::WriteAddinEntry(own, false);

    // The all-users file lies under the common application-data folder of the scripted shell.
    EXPECT_TRUE(adx::AddinRegistryFile(true).startsWith(testutil::Shell().specialFolder(vcl::sfCommonAppData)));
    const auto entries = adx::RegisteredAddins();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].className, "Shared.Addin");
    EXPECT_EQ(entries[1].library, "/home/me/own.so");
    EXPECT_EQ(entries[1].classId, own.classId);
    EXPECT_EQ(entries[1].description, "about Both.Addin");
}

TEST_F(AddinRegistry, RewritingAnEntryReplacesItAndRemovingTakesItFromBothFiles)
{
    // Writing the same class twice to the user's file keeps only the later entry, and that entry
    // also shadows the shared one written after it.
    adx::WriteAddinEntry(Entry("One.Addin", "/old.so"), false);
    adx::WriteAddinEntry(Entry("One.Addin", "/new.so"), false);
    adx::WriteAddinEntry(Entry("One.Addin", "/shared.so"), true);
    ASSERT_EQ(adx::RegisteredAddins().size(), 1);
    EXPECT_EQ(adx::RegisteredAddins()[0].library, "/new.so");

    // Removing returns true when an entry was taken from either file and false once there is
    // nothing left to remove.
    EXPECT_TRUE(adx::RemoveAddinEntry("One.Addin"));
    EXPECT_TRUE(adx::RegisteredAddins().isEmpty());
    EXPECT_FALSE(adx::RemoveAddinEntry("One.Addin"));
}

}  // namespace

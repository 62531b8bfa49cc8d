/*
 * Tests KzHelper's message boxes, temporary names and unique-file-name search, using a scripted UI
 * and a throwaway test folder. Confirm and ShowError are checked through the recorded box calls,
 * with answers queued in the order the boxes will ask. Temporary names are GUID hex strings inside
 * a per-process folder under the system temporary folder. For unique names, real files are locked
 * with vcl::FileLock or made read-only, so MakeUniqueFileName treats them as in use and numbers
 * the name until it finds a free one, within a bounded number of tries.
 */
#include "model/util/OstrelUtils.h"

#include "platform/vcl/Exception.h"
#include "platform/vcl/FileLock.h"

#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(KzHelperBoxes, ConfirmAsksWithWarningAndOkCancelUnderTheApplicationTitle)
{
    // Queued answers are used in order: OK answers the first Confirm and Cancel the second.
    testutil::Ui().answer(vcl::mrOk);
    testutil::Ui().answer(vcl::mrCancel);
    EXPECT_TRUE(KzHelper.Confirm("Empty the trash?"));
    EXPECT_FALSE(KzHelper.Confirm("Really?"));
    // The text reaches the box exactly as given: markup and CRLF are not stripped.
    KzHelper.ShowError("Broken <b>file</b>\r\nsecond line");
    const auto& calls = testutil::Ui().calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].text, "Empty the trash?");
    EXPECT_EQ(calls[0].caption, "Tamblor");
    EXPECT_EQ(calls[0].icon, vcl::MsgIcon::Warning);
    EXPECT_EQ(calls[0].buttons, vcl::MsgButtons::OkCancel);
    // ShowError's box is the third recorded call and carries the error icon rather than the
    // warning icon.
    EXPECT_EQ(calls[2].icon, vcl::MsgIcon::Error);
    EXPECT_EQ(calls[2].text, "Broken <b>file</b>\r\nsecond line");
}

TEST(KzHelperTempNames, FreshGuidNamesInTheTemporaryFolder)
{
    const QString a = KzHelper.GetTempFileName(".docx");
    const QString b = KzHelper.GetTempFileName(".docx");
    EXPECT_NE(a, b);
    // in this process's own folder under the temporary folder
    EXPECT_EQ(QFileInfo(a).absolutePath(),
              QDir::tempPath() + QString("/tamblor-%1").arg(QCoreApplication::applicationPid()));
    // 32 upper-case hex digits with no dashes or braces, followed by the extension as passed.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}\\.docx$").match(QFileInfo(a).fileName()).hasMatch())
        << a.toStdString();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(KzHelper.NewGuidStr()).hasMatch());
    // GetTempDir returns the canonical path, with links resolved, and ends with a separator,
    // unlike the file's absolute path.
    EXPECT_EQ(KzHelper.GetTempDir(), QFileInfo(QFileInfo(a).absolutePath()).canonicalFilePath() + "/");
}

class UniqueNames : public ::testing::Test {
protected:
    testutil::TestFolder dir;
    // Each lock is held until the fixture is destroyed, so the locked files stay in use for every
    // check in the test.
    std::vector<std::unique_ptr<vcl::FileLock>> locks;
    QString locked(const QString& name)
    {
        const QString path = dir.write(name, "x");
        locks.push_back(std::make_unique<vcl::FileLock>());
        EXPECT_TRUE(locks.back()->lock(path));
        return path;
    }
};

TEST_F(UniqueNames, FreeOrMissingNamesStayAndLockedOnesAreNumbered)
{
    const QString free = dir.write("Free.docx", "x");
    // A file that exists but is not in use keeps its name, and so does one that does not exist.
    EXPECT_EQ(KzHelper.MakeUniqueFileName(free), free);
    EXPECT_EQ(KzHelper.MakeUniqueFileName(dir.file("Missing.docx")), dir.file("Missing.docx"));
    const QString draft = locked("Draft.docx");
    EXPECT_EQ(KzHelper.MakeUniqueFileName(draft), dir.file("Draft (1).docx"));
    locked("Draft (1).docx");
    // With both Draft.docx and Draft (1).docx locked, the search moves on to (2).
    EXPECT_EQ(KzHelper.MakeUniqueFileName(draft), dir.file("Draft (2).docx"));
}

TEST_F(UniqueNames, OnlyTheFileNameIsNumbered)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("v1.docx"));
    // The folder is named v1.docx so that only the last path part can take the number; Notes has
    // no extension, so ' (1)' goes at its end.
    const QString noExt = locked("v1.docx/Notes");
    EXPECT_EQ(KzHelper.MakeUniqueFileName(noExt), dir.file("v1.docx/Notes (1)"));
    const QString twice = locked("v1.docx/a.docx.docx");
    // Only the last extension is split off: a.docx.docx becomes a.docx (1).docx.
    EXPECT_EQ(KzHelper.MakeUniqueFileName(twice), dir.file("v1.docx/a.docx (1).docx"));
}

TEST_F(UniqueNames, ReadOnlyFilesArePassedOverAndTheSearchIsBounded)
{
    const QString ro = dir.write("Report.txt", "x");
    // Making the file read-only for its owner is enough for IsFileInUse to report it as in use.
    QFile::setPermissions(ro, QFileDevice::ReadOwner);
    EXPECT_TRUE(KzHelper.IsFileInUse(ro));
    EXPECT_EQ(KzHelper.MakeUniqueFileName(ro), dir.file("Report (1).txt"));
    // Making Report (1) through Report (kMaxUniqueTries) read-only leaves no free candidate, so
    // the search throws instead of looping further.
    for (int n = 1; n <= TKzHelper::kMaxUniqueTries; ++n) {
        const QString name = dir.write(QString("Report (%1).txt").arg(n), "x");
        QFile::setPermissions(name, QFileDevice::ReadOwner);
    }
    EXPECT_THROW(KzHelper.MakeUniqueFileName(ro), vcl::Exception);
}

}  // namespace

/*
 * Tests the file helpers reached through KzHelper: copying, moving, deleting, folder emptiness,
 * sizes and times, opening with sharing modes, extensions, name checks, sanitizing, the save
 * dialog and version lookup. Each fixture works in a fresh TestFolder, and a vcl::FileLock holds
 * one file at a time to show how a helper treats a file in use. Save dialog tests script the
 * answer through testutil::Ui() and then read back the call it recorded.
 */
#include "model/util/OstrelUtils.h"

#include "platform/vcl/Exception.h"
#include "platform/vcl/FileLock.h"

#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QByteArray Content(const QString& path)
{
    QFile f(path);
    // The marker keeps a missing file from comparing equal to empty content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Only owner read is left, so any later open for writing fails.
void MakeReadOnly(const QString& path) { QFile::setPermissions(path, QFileDevice::ReadOwner); }

class KzFiles : public ::testing::Test {
protected:
    testutil::TestFolder dir;
    vcl::FileLock lock;
};

TEST_F(KzFiles, CopyKeepsModificationTimeAndNeverReplacesWhatItMayNot)
{
    const QString src = dir.write("src.docx", "new");
    // The date is set first so the check at the end can show that the copy carries the
    // modification time over.
    ASSERT_TRUE(KzHelper.SetFileDateTime(src, vcl::EncodeDateTime(2020, 5, 6, 7, 8, 9)));
    const QString dest = dir.write("dest.docx", "old");

    // With replacing not allowed, an existing destination makes the copy fail and keeps its
    // content.
    EXPECT_FALSE(KzHelper.CopyFile(src, dest, false));
    EXPECT_EQ(Content(dest), "old");
    // A missing source fails even when replacing is allowed.
    EXPECT_FALSE(KzHelper.CopyFile(dir.file("missing"), dir.file("x"), true));
    ASSERT_TRUE(lock.lock(dest));
    EXPECT_FALSE(KzHelper.CopyFile(src, dest, true));  // in use
    lock.unlock();
    EXPECT_TRUE(KzHelper.CopyFile(src, dest, true));
    EXPECT_EQ(Content(dest), "new");
    EXPECT_EQ(QFileInfo(dest).lastModified(), QFileInfo(src).lastModified());
    EXPECT_TRUE(KzHelper.CopyFile(src, dir.file("fresh.docx"), false));
    // The three files are src, dest and fresh.docx; Hidden is included so a dot-named leftover
    // would also be counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);  // no part file left
}

TEST_F(KzFiles, MoveNeverReplacesAndRefusesALockedSource)
{
    const QString a = dir.write("a.txt", "a");
    const QString b = dir.write("b.txt", "b");
    // An existing target is refused, and so, next, is a locked source; after unlocking, the move
    // succeeds and the source is gone.
    EXPECT_FALSE(KzHelper.MoveFile(a, b));
    ASSERT_TRUE(lock.lock(a));
    EXPECT_FALSE(KzHelper.MoveFile(a, dir.file("c.txt")));
    lock.unlock();
    EXPECT_TRUE(KzHelper.MoveFile(a, dir.file("c.txt")));
    EXPECT_EQ(Content(dir.file("c.txt")), "a");
    EXPECT_FALSE(QFile::exists(a));
}

TEST_F(KzFiles, DeleteRaisesUnlessQuietAndFoldersGoDepthFirst)
{
    // A missing file returns false without throwing, even when not quiet.
    EXPECT_FALSE(KzHelper.DeleteFile(dir.file("missing"), false));
    const QString kept = dir.write("kept.txt", "k");
    ASSERT_TRUE(lock.lock(kept));
    // A locked file throws when not quiet and returns false when quiet.
    EXPECT_THROW(KzHelper.DeleteFile(kept, false), vcl::Exception);
    EXPECT_FALSE(KzHelper.DeleteFile(kept, true));
    lock.unlock();
    EXPECT_TRUE(KzHelper.DeleteFile(kept, false));

    ASSERT_TRUE(QDir(dir.path()).mkpath("tree/sub/deeper"));
    dir.write("tree/.hidden", "h");
    dir.write("tree/sub/deeper/f.txt", "f");
    // The tree holds only a hidden file and a nested file, yet counts as not empty.
    EXPECT_FALSE(KzHelper.IsFolderEmpty(dir.file("tree")));
    // With false, a folder that has content is refused; with true its content goes too, but a
    // locked file below makes the call fail and stay in place.
    EXPECT_FALSE(KzHelper.DeleteFolder(dir.file("tree"), false));
    const QString blocked = dir.write("tree/sub/blocked.txt", "b");
    ASSERT_TRUE(lock.lock(blocked));
    EXPECT_FALSE(KzHelper.DeleteFolder(dir.file("tree"), true));
    EXPECT_TRUE(QFile::exists(blocked));
    lock.unlock();
    EXPECT_TRUE(KzHelper.DeleteFolder(dir.file("tree"), true));
    EXPECT_FALSE(QFileInfo::exists(dir.file("tree")));
    // kept.txt was deleted above, so the test folder itself is now empty; a missing folder counts
    // as not empty.
    EXPECT_TRUE(KzHelper.IsFolderEmpty(dir.path()));
    EXPECT_FALSE(KzHelper.IsFolderEmpty(dir.file("missing")));
}

TEST_F(KzFiles, SizesAndTimesOfMissingFilesAreMarked)
{
    const QString f = dir.write("f.bin", "12345");
    EXPECT_EQ(KzHelper.GetFileSize(f), 5);
    // Missing files are marked by size -1 and date 0.0.
    EXPECT_EQ(KzHelper.GetFileSize(dir.file("missing")), -1);
    EXPECT_EQ(KzHelper.GetFileDateTime(dir.file("missing")), 0.0);
    const TDateTime when = vcl::EncodeDateTime(2023, 1, 2, 3, 4, 5, 600);
    ASSERT_TRUE(KzHelper.SetFileDateTime(f, when));
    // Exact equality shows that the 600 ms survive the round trip, while the local times below are
    // compared with a tolerance.
    EXPECT_DOUBLE_EQ(KzHelper.GetFileDateTime(f), when);
    TDateTime created = 0, modified = 0, accessed = 0;
    ASSERT_TRUE(KzHelper.GetLocalFileTimes(f, created, modified, accessed));
    EXPECT_NEAR(modified, when, 1e-8);
    EXPECT_GT(created, 0.0);
    EXPECT_FALSE(KzHelper.GetFileTimes(dir.file("missing"), created, modified, accessed));
    MakeReadOnly(f);
    EXPECT_FALSE(KzHelper.SetFileDateTime(f, when + 1));  // needs the file opened for writing
}

TEST_F(KzFiles, ToLocalTimeRefusesWhatItCannotConvert)
{
    const QDateTime utc(QDate(2024, 7, 1), QTime(12, 0), Qt::UTC);
    // The expected value comes from Qt's own local conversion, so the test holds in any time zone.
    EXPECT_NEAR(KzHelper.ToLocalTime(vcl::FromQDateTime(utc)), vcl::FromQDateTime(utc.toLocalTime()), 1e-9);
    // NaN cannot be converted and throws.
    EXPECT_THROW(KzHelper.ToLocalTime(std::nan("")), vcl::Exception);
}

// first is opened and kept open while second is tried; secondOpens says whether that second open
// should succeed.
struct OpenCase {
    const char* name;
    int first;
    int second;
    bool secondOpens;
};
class OpenModes : public KzFiles, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenModes, SharingDecidesWhetherASecondOpenSucceeds)
{
    const QString f = dir.write("shared.txt", "x");
    const int a = KzHelper.OpenFile(f, GetParam().first);
    ASSERT_NE(a, kInvalidHandle);
    const int b = KzHelper.OpenFile(f, GetParam().second);
    EXPECT_EQ(b != kInvalidHandle, GetParam().secondOpens);
    ::close(a);
    if (b != kInvalidHandle)
        ::close(b);
}

// Only two deny-none opens coexist; an exclusive open on either side, or deny-write followed by
// compat, blocks the second open.
INSTANTIATE_TEST_SUITE_P(
    All, OpenModes,
    ::testing::Values(
        OpenCase{"SharedReadThenSharedWrite", fmOpenRead | fmShareDenyNone, fmOpenReadWrite | fmShareDenyNone, true},
        OpenCase{"SharedReadThenExclusive", fmOpenRead | fmShareDenyNone, fmOpenReadWrite | fmShareExclusive, false},
        OpenCase{"ExclusiveThenRead", fmOpenReadWrite | fmShareExclusive, fmOpenRead | fmShareDenyNone, false},
        OpenCase{"DenyWriteThenCompat", fmOpenWrite | fmShareDenyWrite, fmOpenRead | fmShareCompat, false}),
    testutil::NameBy(&OpenCase::name));

TEST_F(KzFiles, MalformedModesAndReadOnlyWritesGiveTheInvalidHandle)
{
    const QString f = dir.write("f.txt", "x");
    for (const int mode : {0x03, 0x50, 0x04, 0x100})
        EXPECT_EQ(KzHelper.OpenFile(f, mode), kInvalidHandle) << mode;
    EXPECT_EQ(KzHelper.OpenFile(dir.file("missing"), fmOpenRead), kInvalidHandle);
    EXPECT_FALSE(KzHelper.IsFileInUse(dir.file("missing")));
    // An unlocked writable file is not in use, but the same file reports in use once it is
    // read-only.
    EXPECT_FALSE(KzHelper.IsFileInUse(f));
    MakeReadOnly(f);
    EXPECT_EQ(KzHelper.OpenFile(f, fmOpenWrite | fmShareDenyNone), kInvalidHandle);
    EXPECT_TRUE(KzHelper.IsFileInUse(f));
}

struct ExtCase {
    const char* text;
    const char* ext;
};
class FileExts : public ::testing::TestWithParam<ExtCase> {};
TEST_P(FileExts, FromTheLastDotAnywhere) { EXPECT_EQ(KzHelper.ExtractFileExt(GetParam().text), GetParam().ext); }
// The extension starts at the last dot anywhere in the text, so "/home/me/v1.0/Notes" gives
// ".0/Notes"; a leading-dot name gives "" and a trailing dot gives ".".
INSTANTIATE_TEST_SUITE_P(All, FileExts,
                         ::testing::Values(ExtCase{"Draft.docx", ".docx"}, ExtCase{"a.tar.gz", ".gz"},
                                           ExtCase{".hidden", ""}, ExtCase{"noext", ""},
                                           ExtCase{"/home/me/v1.0/Notes", ".0/Notes"}, ExtCase{"trailing.", "."}),
                         testutil::NameBy(&ExtCase::text));

struct NameCase {
    const char* name;
    const char* text;
    bool validName;
    bool validPath;
};
class NameChecks : public ::testing::TestWithParam<NameCase> {};
TEST_P(NameChecks, ValidNamesAndPaths)
{
    EXPECT_EQ(KzHelper.IsValidFileName(GetParam().text), GetParam().validName);
    EXPECT_EQ(KzHelper.IsValidFilePath(GetParam().text), GetParam().validPath);
}
// Two letters fail even when padded with whitespace, while three pass. Colons, backslashes and
// slashes fail as names but pass as paths, and a path wrapped in quotes passes while a quote
// inside one fails. ?, | and tab fail both checks.
INSTANTIATE_TEST_SUITE_P(
    All, NameChecks,
    ::testing::Values(NameCase{"TwoLetters", "ab", false, false}, NameCase{"PaddedTwoLetters", "  ab \t", false, false},
                      NameCase{"ThreeLetters", "abc", true, true}, NameCase{"Colon", "a:b", false, true},
                      NameCase{"DriveRoot", "C:\\", false, true},
                      NameCase{"AbsolutePath", "/home/me/a.zip", false, true},
                      NameCase{"QuotedPath", "\"/tmp/x y\"", false, true},
                      NameCase{"QuoteInsidePath", "/tmp/\"x\"/y", false, false},
                      NameCase{"QuestionMark", "a?b", false, false}, NameCase{"Pipe", "a|b", false, false},
                      NameCase{"Tab", "tab\there", false, false}, NameCase{"Accent", "Chapter 1 \u00E9", true, true}),
    testutil::NameBy(&NameCase::name));

struct SanitizeCase {
    const char* name;
    const char* text;
    const char* replacement;
    // When each is false, a run of invalid characters becomes one replacement; trim strips what is
    // left at the end.
    bool each;
    bool trim;
    const char* result;
};
class Sanitize : public ::testing::TestWithParam<SanitizeCase> {};
TEST_P(Sanitize, InvalidCharactersAreReplaced)
{
    // The seed shows that the result is replaced rather than appended to.
    QString result = "previous";
    KzHelper.SanitizeFileName(GetParam().text, GetParam().replacement, result, GetParam().each, GetParam().trim);
    EXPECT_EQ(result, GetParam().result);
}
// Leading and trailing spaces go even without trim ("  x:y  " gives "x-y"), a name of only dots
// becomes empty, and an empty replacement simply drops the characters.
INSTANTIATE_TEST_SUITE_P(All, Sanitize,
                         ::testing::Values(SanitizeCase{"CollapsedRun", "What??", "_", false, false, "What_"},
                                           SanitizeCase{"EachCharacter", "What??", "_", true, false, "What__"},
                                           SanitizeCase{"EmptyReplacement", "a/b\\c", "", false, false, "abc"},
                                           SanitizeCase{"TrimmedEnd", "01 - Why?", " ", false, true, "01 - Why"},
                                           SanitizeCase{"LeadingSpaces", "  x:y  ", "-", false, false, "x-y"},
                                           SanitizeCase{"OnlyDots", "..", "_", false, true, ""},
                                           SanitizeCase{"ControlCharacter",
                                                        "a\x01"
                                                        "b",
                                                        "_", false, false, "a_b"}),
                         testutil::NameBy(&SanitizeCase::name));

TEST(KzSanitize, StopsOnceLongerThan260)
{
    QString result;
    KzHelper.SanitizeFileName(QString(300, u'x'), "_", result, false, false);
    // The loop stops only after passing 260, so 300 x's give 261 characters.
    EXPECT_EQ(result.size(), 261);
}

class SaveDialog : public ::testing::Test {
protected:
    // The seed lets a cancelled dialog be shown to leave the result untouched.
    QString result = "unchanged";
    bool run(const QString& filter = "Word (*.docx)|*.docx|Text|*.txt")
    {
        TSaveDialogOptions options;
        options.OverwritePrompt = true;
        return KzHelper.SaveFileDialog(filter, "Draft.docx", result, options, true);
    }
};

TEST_F(SaveDialog, TheChosenEntrySetsTheExtension)
{
    // Entries are numbered from 1, so entry 2 is Text and replaces .docx with .txt.
    testutil::Ui().answerFile("/out/Draft.docx", 2);
    ASSERT_TRUE(run());
    EXPECT_EQ(result, "/out/Draft.txt");
    // The dialog receives the filter with "All Files (*.*)|*.*" appended, which makes All Files
    // entry 3.
    EXPECT_EQ(testutil::Ui().lastCall().detail, "Word (*.docx)|*.docx|Text|*.txt|All Files (*.*)|*.*");
    EXPECT_EQ(testutil::Ui().lastCall().text, "Draft.docx");
    testutil::Ui().answerFile("/out/v1.2/Draft", 1);
    ASSERT_TRUE(run());
    // The dot in "v1.2" does not count as an extension here, so .docx is appended.
    EXPECT_EQ(result, "/out/v1.2/Draft.docx");
}

TEST_F(SaveDialog, AllFilesKeepsTheNameAndCancelKeepsTheResult)
{
    // The All Files entry keeps the typed extension.
    testutil::Ui().answerFile("/out/Draft.odt", 3);
    ASSERT_TRUE(run());
    EXPECT_EQ(result, "/out/Draft.odt");
    result = "unchanged";
    testutil::Ui().answerCancel();
    EXPECT_FALSE(run());
    EXPECT_EQ(result, "unchanged");
    testutil::Ui().answerFile("/out/Copy", 1);
    ASSERT_TRUE(run("*.zuprj|*.zuprj"));
    // A single-entry filter appends its pattern's extension to a bare name.
    EXPECT_EQ(result, "/out/Copy.zuprj");
}

TEST(KzFilterExt, PatternOfAnEntryWithoutItsStar)
{
    const QString filter = "Project|*.zuprj|All Files (*.*)|*.*";
    // Indexes start at 1, and an index past the last entry gives "".
    EXPECT_EQ(KzHelper.GetFilterExt(filter, 1), ".zuprj");
    EXPECT_EQ(KzHelper.GetFilterExt(filter, 2), ".*");
    EXPECT_EQ(KzHelper.GetFilterExt(filter, 3), "");
}

TEST(KzFileVersion, ReadFromOurBinariesEmptyElsewhere)
{
    testutil::TestFolder dir;
    // The test binary carries the build version, while a plain file or a missing file gives "".
    EXPECT_EQ(KzHelper.GetFileVersion(QCoreApplication::applicationFilePath()), TAMBLOR_VERSION);
    EXPECT_EQ(KzHelper.GetFileVersion(dir.write("plain.bin", "no resource here")), "");
    EXPECT_EQ(KzHelper.GetFileVersion(dir.file("missing")), "");
}

}  // namespace

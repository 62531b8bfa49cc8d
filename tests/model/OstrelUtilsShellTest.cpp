/*
 * Checks KzHelper's shell-facing helpers against a scripted environment that records each shell
 * and message-box call instead of performing it. Mail links are built as mailto URLs with
 * percent-encoded subject and body, and one recorded target is read back and decoded to prove the
 * round trip. Sending a file by mail is traced through its failure paths: a bad path fails before
 * any shell call, and a scripted mail failure is either silent or reported with an error box and
 * the failure text on the clipboard. Shell opens, file-manager reveals and special-folder lookups
 * are checked the same way.
 */
#include "model/util/MyShellUtils.h"
#include "model/util/OstrelUtils.h"

#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

struct MailCase {
    const char* name;
    const char* subject;
    const char* body;
    const char* link;
};
class MailLinks : public ::testing::TestWithParam<MailCase> {};

TEST_P(MailLinks, SubjectAndBodyArePercentEncoded)
{
    // The address is fixed and only subject and body vary, so each expected link starts with the
    // same mailto prefix.
    KzHelper.MailTo("help@example.org", GetParam().subject, GetParam().body);
    // Exactly one recorded call proves MailTo hands the link to the shell once, and the index-0
    // checks below rely on it.
    ASSERT_EQ(testutil::Shell().calls().size(), 1u);
    EXPECT_EQ(testutil::Shell().calls()[0].kind, vcl::ShellCall::Open);
    EXPECT_EQ(testutil::Shell().calls()[0].target, GetParam().link);
}

// "Nothing" shows that the '?' stays even when subject and body are both empty.
// "ReservedCharacters" shows that '&', '#', '?', ',', '=', '%', spaces and CR LF all become %XX
// escapes, for example '&' as %26 and CRLF as %0D%0A.
INSTANTIATE_TEST_SUITE_P(
    All, MailLinks,
    ::testing::Values(MailCase{"Nothing", "", "", "mailto:help@example.org?"},
                      MailCase{"Subject", "Hi", "", "mailto:help@example.org?subject=Hi"},
                      MailCase{"Body", "", "Text", "mailto:help@example.org?body=Text"},
                      MailCase{
                          "ReservedCharacters", "Q&A #1?", "Hi,\r\nline 2 = 100%",
                          "mailto:help@example.org?subject=Q%26A%20%231%3F&body=Hi%2C%0D%0Aline%202%20%3D%20100%25"}),
    testutil::NameBy(&MailCase::name));

TEST(KzMail, EncodedLinkDecodesToTheOriginalTexts)
{
    const QString body = "Tamblor & you?\r\n#1";
    KzHelper.MailTo("a@b.c", "x", body);
    // QUrlQuery splits the raw query, and FullyDecoded undoes the percent-encoding, so the body
    // with '&', '?', CRLF and '#' must come back unchanged.
    const QUrlQuery query(QUrl(testutil::Shell().calls()[0].target).query());
    EXPECT_EQ(query.queryItemValue("body", QUrl::FullyDecoded), body);
}

TEST(KzMail, SendFileByMailHandsTheFileOnOrReportsTheFailure)
{
    testutil::TestFolder dir;
    const QString file = dir.write("Draft.docx", "x");
    // A path to a missing file and an empty path both return false before any shell call, which is
    // why only one call is counted after the real file.
    EXPECT_FALSE(KzHelper.SendFileByMail(nullptr, dir.file("missing.docx"), true));
    EXPECT_FALSE(KzHelper.SendFileByMail(nullptr, "", true));
    EXPECT_TRUE(KzHelper.SendFileByMail(nullptr, file, true));
    ASSERT_EQ(testutil::Shell().calls().size(), 1u);
    // The mail's subject is the bare file name, without its folder.
    EXPECT_EQ(testutil::Shell().calls()[0].subject, "Draft.docx");

    // From here on, the scripted shell reports the mail as failed with this text.
    testutil::Shell().setMailFailure("xdg-email: no mail program");
    // The last argument chooses whether a failure is reported: with false, the call only returns
    // false and no box is shown.
    EXPECT_FALSE(KzHelper.SendFileByMail(nullptr, file, false));
    EXPECT_TRUE(testutil::Ui().calls().empty());
    // With reporting on, exactly one error box appears and the failure text is put on the
    // clipboard.
    EXPECT_FALSE(KzHelper.SendFileByMail(nullptr, file, true));
    ASSERT_EQ(testutil::Ui().calls().size(), 1u);
    EXPECT_EQ(testutil::Ui().calls()[0].icon, vcl::MsgIcon::Error);
    EXPECT_EQ(testutil::Ui().calls()[0].text, "Failed calling your default email client program. The error message has "
                                              "been copied to your clipboard instead!");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "xdg-email: no mail program");
}

TEST(KzShell, OpenAndShowGoToTheShell)
{
    EXPECT_TRUE(KzHelper.ShellOpen("https://example.org/check-version.php?v=1.0"));
    // ShellOpenA takes bytes, and the single byte 0xE9 is recorded as é, so the bytes are read in
    // a single-byte encoding rather than as UTF-8.
    EXPECT_TRUE(KzHelper.ShellOpenA(QByteArray("/tmp/caf\xE9.docx")));
    KzHelper.ShowInExplorer("/tmp/a.zuprj");
    // After setResult(false), shell calls fail and ShellOpen passes the failure back as false, but
    // the call is still recorded, giving four calls.
    testutil::Shell().setResult(false);
    EXPECT_FALSE(KzHelper.ShellOpen("/nowhere"));
    const auto& calls = testutil::Shell().calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].target, "/tmp/caf\u00E9.docx");
    EXPECT_EQ(calls[2].kind, vcl::ShellCall::ShowInFileManager);
}

TEST(ShellFolders, SpecialFoldersWithoutTrailingSeparator)
{
    // The app-data path follows Qt's writable generic data location, and the documents folder lies
    // under HOME.
    EXPECT_EQ(GetAppDataPath(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    EXPECT_TRUE(GetDocumentsPath().startsWith(qEnvironmentVariable("HOME")));
    // The trailing separator is dropped: '/opt/tamblor/share/' comes back as '/opt/tamblor/share'.
    testutil::Shell().setSpecialFolder(vcl::sfCommonAppData, "/opt/tamblor/share/");
    EXPECT_EQ(GetCommonAppDataPath(), "/opt/tamblor/share");
    // A folder scripted as empty stays an empty string.
    testutil::Shell().setSpecialFolder(vcl::sfDesktop, "");
    EXPECT_EQ(GetDesktopPath(), "");
    // An unknown folder id such as 999 yields an empty string, not an error.
    EXPECT_EQ(GetShellFolderPath(999), "");
}

}  // namespace

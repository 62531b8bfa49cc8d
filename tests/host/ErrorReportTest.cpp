// The error report: the subject and body of the mail that carries a crash report.
#include "KestrovaWorld.h"
#include "host/ErrorReportU.h"
#include "host/ZuAppU.h"
#include "platform/vcl/CrashReporter.h"

#include <gtest/gtest.h>

namespace {

// Builds one call-stack frame. The report prints a frame as unit.class.procedure line# N, so an
// empty class name leaves two dots, as in "main..main line# 7".
vcl::CrashStackEntry Entry(const char* unit, const char* cls, const char* proc, int line)
{
    vcl::CrashStackEntry entry;
    entry.UnitName = unit;
    entry.ClassName = cls;
    entry.ProcedureName = proc;
    entry.Line = line;
    return entry;
}

// The options are held by pointer, so composing the report fills the caller's options object with
// the subject, the message and the address. The time is fixed so every test composes from the same
// moment.
vcl::CrashRecord Record(vcl::CrashReportOptions& options, const QString& message)
{
    vcl::CrashRecord record;
    record.Options = &options;
    record.ExceptionClass = "SIGSEGV";
    record.ExceptionMessage = message;
    record.When = QDateTime(QDate(2026, 3, 4), QTime(10, 30));
    return record;
}

using testutil::KestrovaWorld;

TEST_F(KestrovaWorld, TheReportNamesTheVersionsTheErrorAndTheStackLinesWithDebugDetail)
{
    vcl::CrashReportOptions options;
    options.DefaultEMailMessage = "Thanks.";
    vcl::CrashRecord record = Record(options, "Access violation");
    // The middle, default-built frame has no unit, class or procedure, and the expected message
    // has no line for it: frames with no content are left out.
    record.CallStack = {Entry("PrjTreeViewForm", "TfrmPrjTreeView", "Rebuild", 120), vcl::CrashStackEntry{},
                        Entry("main", "", "main", 7)};

    BuildErrorReport(record);

    const QString caption = ZuApp()->GetVersionCaption();
    EXPECT_TRUE(options.EMailSubject.startsWith("Tamblor Word Add-in (" + caption + ") Error Report At "));
    // Something must follow the subject's "At ", so the part after it cannot be empty.
    EXPECT_FALSE(options.EMailSubject.endsWith("At "));
    QString name;
    module->GetWordVersionName(name);
    // The whole message is compared: blank lines for the user's description, the default text with
    // the version caption, the processor's name and build, the error, and then one line per frame
    // with content. Every line ends in CRLF.
    EXPECT_EQ(options.EMailMessage,
              "Please describe the problem here: \r\n\r\n\r\nThanks. " + caption + "\r\n" + "Word Processor Version: " +
                  name + " (" + app_.build() + ")\r\n\r\n" + "Error Message: Access violation\r\n\r\n\r\n" +
                  "Call Stack: \r\nPrjTreeViewForm.TfrmPrjTreeView.Rebuild line# 120\r\n" + "main..main line# 7\r\n");
    EXPECT_EQ(options.EMailAddress, ZuApp()->GetSupportEmail());
}

TEST(ErrorReport, WithoutTheAddInOrAStackItStillComposesAndEndsWithTheStackHeading)
{
    // This test runs without the fixture, so no add-in module is loaded and the version line falls
    // back to its placeholder with an empty build.
    ASSERT_EQ(AddInModule, nullptr);
    vcl::CrashReportOptions options;
    vcl::CrashRecord record = Record(options, "Bus error");

    BuildErrorReport(record);

    EXPECT_TRUE(options.EMailMessage.contains("Word Processor Version: (the add-in was not loaded) ()"));
    // With no frames, the message ends right after the stack heading.
    EXPECT_TRUE(options.EMailMessage.endsWith("Call Stack: \r\n"));
}

// Both records share one options object. The second composition must replace the message, not
// append to it, which the count of "Please describe" lines also checks.
TEST(ErrorReport, EachReportHoldsItsOwnErrorAndNoEarlierOne)
{
    vcl::CrashReportOptions options;
    vcl::CrashRecord first = Record(options, "first failure");
    BuildErrorReport(first);
    vcl::CrashRecord second = Record(options, "second failure");
    BuildErrorReport(second);

    EXPECT_TRUE(options.EMailMessage.contains("second failure"));
    EXPECT_FALSE(options.EMailMessage.contains("first failure"));
    EXPECT_EQ(options.EMailMessage.count("Please describe the problem here"), 1);
}

TEST(ErrorReport, IsTheCrashReportersComposerWhileAttached)
{
    {
        // The attachment lives only in this block. While it exists, the crash reporter's notify
        // hook composes reports; once it is destroyed, the hook is empty again, as the check after
        // the block shows.
        TZuErrorReportAttachment attachment;
        vcl::CrashReportOptions options;
        vcl::CrashRecord record = Record(options, "x");
        ASSERT_TRUE(vcl::CrashReporter::Notify());
        // Calling the hook as the crash reporter would fills the options through the record's
        // pointer.
        vcl::CrashReporter::Notify()(record);
        EXPECT_TRUE(options.EMailSubject.startsWith("Tamblor Word Add-in"));
    }
    EXPECT_FALSE(vcl::CrashReporter::Notify());
}

}  // namespace

// The crash reporter: a process that dies of a fatal signal or of an exception nobody caught leaves a
// report whose stack, symbolised afterwards, names the function that crashed; the next start offers it.
#include "platform/vcl/CrashReportFile.h"
#include "platform/vcl/CrashReportOffer.h"
#include "platform/vcl/CrashReporter.h"

#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <stdexcept>

// Outside any namespace and never inlined, so the stack names them as they stand here.
__attribute__((noinline)) void CrashReporterTestWritesThroughABadPointer(int* target)
{
    *static_cast<volatile int*>(target) = 42;
}

// The message thrown here is what the report must carry.
[[noreturn]] __attribute__((noinline)) void CrashReporterTestThrows()
{
    throw std::runtime_error("the chapter list is empty");
}

// An exception leaving a function that promised none: nobody can catch it.
__attribute__((noinline)) void CrashReporterTestThrowsWhereNobodyCatches() noexcept { CrashReporterTestThrows(); }

namespace {

// Keeps the stack order, so the list doubles as readable output when an expectation fails.
QStringList ProcedureNames(const vcl::CrashRecord& record)
{
    QStringList names;
    for (const vcl::CrashStackEntry& entry : record.CallStack)
        names << entry.ProcedureName;
    return names;
}

// The one report a dead child left in folder, read and symbolised.
vcl::CrashRecord OnlyReport(const QString& folder)
{
    // PendingReports lists the report files found in the folder.
    const QStringList reports = vcl::CrashReportOffer::PendingReports(folder);
    EXPECT_EQ(reports.size(), 1);
    vcl::CrashRecord record;
    QString error;
    // The short-circuit keeps first() off an empty list; the count check above has already
    // reported that failure.
    EXPECT_TRUE(reports.isEmpty() || vcl::CrashReportFile::Read(reports.first(), record, &error))
        << error.toStdString();
    return record;
}

class CrashReporterTest : public ::testing::Test {
protected:
    // The fast style forks the child from this very test, so it writes into the same folder the
    // parent reads afterwards.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    // Removes the reporter's handlers so they do not stay in place for later tests.
    void TearDown() override { vcl::CrashReporter::Uninstall(); }
    testutil::TestFolder folder;
};

TEST_F(CrashReporterTest, ASegmentationFaultLeavesAReportNamingTheCrashingFunction)
{
    // The child installs the reporter and crashes; the reporter must let it die by the same
    // signal, and the empty pattern accepts any output.
    EXPECT_EXIT(
        {
            vcl::CrashReporter::Install(folder.path());
            CrashReporterTestWritesThroughABadPointer(reinterpret_cast<int*>(16));
        },
        ::testing::KilledBySignal(SIGSEGV), "");

    const vcl::CrashRecord record = OnlyReport(folder.path());
    EXPECT_EQ(record.ExceptionClass, "SIGSEGV");
    EXPECT_TRUE(record.When.isValid());
    ASSERT_FALSE(record.CallStack.isEmpty());
    // The stack starts at the crashing function: the reporter's own frames are left out.
    EXPECT_EQ(record.CallStack.first().ProcedureName, "CrashReporterTestWritesThroughABadPointer");
    // UnitName is the source file's base name without its extension.
    EXPECT_EQ(record.CallStack.first().UnitName, "CrashReporterTest");
    // A positive line shows the frame was symbolised with line information.
    EXPECT_GT(record.CallStack.first().Line, 0);
}

TEST_F(CrashReporterTest, AnUncaughtExceptionLeavesItsClassMessageAndStack)
{
    EXPECT_EXIT(
        {
            vcl::CrashReporter::Install(folder.path());
            CrashReporterTestThrowsWhereNobodyCatches();
        },
        ::testing::KilledBySignal(SIGABRT), "");

    const vcl::CrashRecord record = OnlyReport(folder.path());
    EXPECT_EQ(record.ExceptionClass, "std::runtime_error");
    EXPECT_EQ(record.ExceptionMessage, "the chapter list is empty");
    // Frames of the runtime may sit above this function, so it is looked for anywhere in the
    // stack, and the names are printed if it is missing.
    EXPECT_TRUE(ProcedureNames(record).contains("CrashReporterTestThrowsWhereNobodyCatches"))
        << ProcedureNames(record).join(", ").toStdString();
}

TEST_F(CrashReporterTest, TheNextStartOffersEachReportOnceAndMailsItWhenAsked)
{
    vcl::CrashReporter::Install(folder.path());
    vcl::CrashReporter::Options().EMailAddress = "support@example.org";
    // Writes a report straight away without crashing; a non-empty result means one was written.
    ASSERT_FALSE(vcl::CrashReporter::WriteReportNow("SIGSEGV", "Access violation").isEmpty());
    ASSERT_FALSE(vcl::CrashReporter::WriteReportNow("SIGBUS", "Bus error").isEmpty());
    int composed = 0;
    // Called once for each report offered; it may change the mail subject and body through
    // record.Options.
    vcl::CrashReporter::SetNotify([&composed](vcl::CrashRecord& record) {
        ++composed;
        record.Options->EMailSubject = "Report & more";
        record.Options->EMailMessage = "Line one\r\nError: " + record.ExceptionMessage;
    });
    // Queued answers are used in order: yes to the first report, no to the second.
    testutil::Ui().answer(vcl::mrYes);
    testutil::Ui().answer(vcl::mrNo);

    EXPECT_EQ(vcl::CrashReportOffer::OfferPendingReports(), 2);
    // Cleared before composed goes out of scope, so the lambda is never called with a dangling
    // reference.
    vcl::CrashReporter::SetNotify(nullptr);

    EXPECT_EQ(composed, 2);
    // Only the report answered yes led to a shell call.
    ASSERT_EQ(testutil::Shell().calls().size(), 1u);
    const QUrl link(testutil::Shell().calls().front().target);
    EXPECT_EQ(link.scheme(), "mailto");
    EXPECT_EQ(link.path(), "support@example.org");
    const QUrlQuery query(link);
    // The ampersand must be encoded in the query and come back whole after decoding.
    EXPECT_EQ(query.queryItemValue("subject", QUrl::FullyDecoded), "Report & more");
    EXPECT_TRUE(query.queryItemValue("body", QUrl::FullyDecoded).contains("Error: "));
    // Offered once: the answered reports are gone, sent or not.
    EXPECT_TRUE(vcl::CrashReportOffer::PendingReports(folder.path()).isEmpty());
    EXPECT_EQ(vcl::CrashReportOffer::OfferPendingReports(), 0);
}

TEST_F(CrashReporterTest, AReportStaysWhenNoMailProgramTookIt)
{
    vcl::CrashReporter::Install(folder.path());
    vcl::CrashReporter::WriteReportNow("SIGSEGV", "Access violation");
    // The shell now reports that no program took the link.
    testutil::Shell().setResult(false);
    testutil::Ui().answer(vcl::mrYes);

    vcl::CrashReportOffer::OfferPendingReports();

    // A warning is shown instead, and the report stays to be offered again.
    EXPECT_EQ(testutil::Ui().calls().back().icon, vcl::MsgIcon::Warning);
    EXPECT_EQ(vcl::CrashReportOffer::PendingReports(folder.path()).size(), 1);
}

TEST(CrashReportFile, RefusesWhatIsNotACompleteReport)
{
    testutil::TestFolder folder;
    vcl::CrashRecord record;
    QString error;
    // Plain text without the report header is refused.
    EXPECT_FALSE(vcl::CrashReportFile::Read(folder.write("a.txt", "hello"), record, &error));
    // A file that starts like a report but ends early is refused too, with an error text.
    EXPECT_FALSE(vcl::CrashReportFile::Read(folder.write("b.txt", "TamblorCrashReport 1\ntime 5\nframes 1\n0x10\n"),
                                            record, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A folder anyone could have written: links to a device and to a pipe, a pipe and an oversized file,
// all named like reports. None is read (nothing blocks, nothing fills the memory) and none is offered.
TEST(CrashReportFile, OnlyRegularFilesOfAReportsSizeAreReadOrOffered)
{
    testutil::TestFolder folder;
    const QString pipe = folder.file("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("crash-3.txt")).constData(), 0600), 0);
    // Reading /dev/zero through this link would never end.
    ASSERT_TRUE(QFile::link("/dev/zero", folder.file("crash-1.txt")));
    ASSERT_TRUE(QFile::link(pipe, folder.file("crash-2.txt")));
    QFile big(folder.write("crash-4.txt", "TamblorCrashReport 1\n"));
    // The size is raised to 64 MiB while the file keeps the report header.
    ASSERT_TRUE(big.resize(64LL * 1024 * 1024));
    for (const char* name : {"crash-1.txt", "crash-2.txt", "crash-3.txt", "crash-4.txt"}) {
        vcl::CrashRecord record;
        QString error;
        EXPECT_FALSE(vcl::CrashReportFile::Read(folder.file(name), record, &error)) << name;
        EXPECT_FALSE(error.isEmpty()) << name;
    }
    // Only the oversized regular file is listed; the pipe and both links are skipped.
    EXPECT_EQ(vcl::CrashReportOffer::PendingReports(folder.path()), QStringList{folder.file("crash-4.txt")});
    vcl::CrashReporter::Install(folder.path());
    // The listed file counts as offered, yet no dialog is shown since it cannot be read as a
    // report.
    EXPECT_EQ(vcl::CrashReportOffer::OfferPendingReports(), 1);
    vcl::CrashReporter::Uninstall();
    EXPECT_TRUE(testutil::Ui().calls().empty());  // the oversized one was not a report to offer
}

struct NameCase {
    const char* demangled;
    const char* scope;
    const char* name;
};

class SplitFunctionNames : public ::testing::TestWithParam<NameCase> {};

// The scope ends at the last separator that lies outside argument lists and template brackets; the
// argument list and any trailing const are dropped.
TEST_P(SplitFunctionNames, ScopeAndNameAreSeparatedOutsideArgumentsAndTemplates)
{
    QString scope, name;
    vcl::SplitFunctionName(GetParam().demangled, scope, name);
    EXPECT_EQ(scope, GetParam().scope);
    EXPECT_EQ(name, GetParam().name);
}

// A name with no scope leaves the scope empty, and the scope keeps a leading parenthesised part or
// template arguments whole.
INSTANTIATE_TEST_SUITE_P(
    All, SplitFunctionNames,
    ::testing::Values(NameCase{"word::Document::saveAs(QString const&) const", "word::Document", "saveAs"},
                      NameCase{"main", "", "main"},
                      NameCase{"(anonymous namespace)::Crash(int)", "(anonymous namespace)", "Crash"},
                      NameCase{"std::vector<std::pair<int, int>, std::allocator<int> >::push_back(int&&)",
                               "std::vector<std::pair<int, int>, std::allocator<int> >", "push_back"},
                      NameCase{"TZuApp::GetVersionCaption()", "TZuApp", "GetVersionCaption"}),
    testutil::NameBy(&NameCase::name));

}  // namespace

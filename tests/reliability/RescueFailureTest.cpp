// A rescued copy that cannot be written: the writer is told the file they were given and the system's
// reason (never SQLite's bare words, nor the name of the file in making), and nothing is left behind.
#include "ReliabilityFixture.h"
#include "common/CaseNames.h"
#include "common/FileSizeLimit.h"
#include "common/ScriptedEnv.h"
#include "model/ZuProjectRepairU.h"
#include "model/util/OstrelUtils.h"

#include <QDir>

#include <cerrno>
#include <cstring>

namespace {

struct RescueFailureCase {
    const char* name;
    const char* copy;  // where the copy goes, in the test's folder
    int error;         // the system's reason expected
};

class RescueFailure : public testutil::Reliability, public ::testing::WithParamInterface<RescueFailureCase> {};

TEST_P(RescueFailure, NamesTheFileAndTheSystemsReasonAndLeavesNothing)
{
    const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    const QString copy = folder.file(GetParam().copy);
    QString why;
    {
        testutil::FileSizeLimit full(8192);  // a project of a few pages does not fit
        EXPECT_EQ(db.SaveRescuedCopy(copy, why), TRescuedCopy::Failed);
    }
    EXPECT_TRUE(why.contains(copy)) << why.toStdString();
    EXPECT_TRUE(why.contains(QString::fromLocal8Bit(std::strerror(GetParam().error)))) << why.toStdString();
    EXPECT_FALSE(why.contains(".copying")) << why.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before);
}

INSTANTIATE_TEST_SUITE_P(All, RescueFailure,
                         ::testing::Values(RescueFailureCase{"DiskTakesNoMore", "Novel (rescued).zuprj", EFBIG},
                                           RescueFailureCase{"FolderGone", "gone/Novel (rescued).zuprj", ENOENT}),
                         testutil::NameBy(&RescueFailureCase::name));

using RescuedCopyOffer = testutil::Reliability;

// The writer's word for it: the box names the copy and why.
TEST_F(RescuedCopyOffer, ACopyThatFailsIsToldWithItsReason)
{
    const QString copy = RescuedCopyName(QFileInfo(file));
    testutil::Ui().answer(vcl::mrOk);
    {
        testutil::FileSizeLimit full(8192);
        OfferRescuedCopy(db);
    }
    const QString told = testutil::Ui().lastCall().text;
    EXPECT_TRUE(told.startsWith(GetLangStrFmt("sPrjRescuedCopyFailed", {copy, ""}))) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << told.toStdString();
}

}  // namespace

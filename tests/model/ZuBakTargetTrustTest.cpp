// Where a stored backup target leads, and whether it counts as beside the project: decided on the
// folder the system writes into, never on the path's text, and never in the current folder.
#include "model/ZuBakTargetTrustU.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct TargetCase {
    const char* name;
    const char* target;    // as stored; "@" stands for the test folder
    const char* resolved;  // "@" likewise; "" when it names no file
    bool trusted;          // without any confirmation: beside the project
};

class BakTarget : public ::testing::TestWithParam<TargetCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(folder.path()).mkpath("F"));
        folder.write("F/received.zuprj", "a project from someone else");
        ASSERT_TRUE(QDir(folder.path()).mkpath("Other/deeper"));
        ASSERT_TRUE(QFile::link(folder.file("Other/deeper"), folder.file("F/sub")));
        // The program started elsewhere: a relative target must not lead there.
        ASSERT_TRUE(QDir(folder.path()).mkpath("Started"));
        started_ = QDir::currentPath();
        QDir::setCurrent(folder.file("Started"));
    }
    void TearDown() override { QDir::setCurrent(started_); }
    QString At(const char* text) const
    {
        // The folder itself may lie behind a link (say /tmp): the resolved form is compared.
        return QString(text).replace("@", QDir(folder.path()).canonicalPath());
    }

    testutil::TestFolder folder;
    QString started_;
};

TEST_P(BakTarget, LeadsWhereTheSystemWritesAndIsBesideTheProjectOnlyThere)
{
    const TargetCase& c = GetParam();
    const QString project = At("@/F/received.zuprj");
    EXPECT_EQ(ResolveBakTarget(project, At(c.target)), At(c.resolved));
    EXPECT_EQ(IsBakTargetTrusted(project, At(c.target)), c.trusted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BakTarget,
    ::testing::Values(TargetCase{"BesideTheProject", "@/F/data", "@/F/data", true},
                      TargetCase{"RelativeLiesBesideTheProject", "data", "@/F/data", true},
                      TargetCase{"RelativeInAFolderToBeMade", "backups/Novel.zip", "@/F/backups/Novel.zip", false},
                      // "sub" leads to Other/deeper, so "sub/.." is Other, not F.
                      TargetCase{"UpThroughALinkLeavesTheFolder", "@/F/sub/../escaped.zip", "@/Other/escaped.zip",
                                 false},
                      TargetCase{"UpThroughAFolderNotMadeYet", "@/F/new/../x.zip", "", false},
                      TargetCase{"NoFileName", "@/F/", "", false}, TargetCase{"UpOnly", "@/F/..", "", false},
                      TargetCase{"Empty", "", "", false}),
    testutil::NameBy(&TargetCase::name));

TEST(BakTargetTrust, AConfirmedTargetIsTrustedWhereverItIs)
{
    testutil::TestFolder folder;
    const QString project = folder.file("Novel.zuprj");
    ASSERT_TRUE(QDir(folder.path()).mkpath("Elsewhere"));
    const QString elsewhere = folder.file("Elsewhere/Novel.zip");
    EXPECT_FALSE(IsBakTargetTrusted(project, elsewhere));
    TrustBakTarget(project, "Elsewhere/../Elsewhere/Novel.zip");
    EXPECT_TRUE(IsBakTargetTrusted(project, elsewhere));
}

}  // namespace

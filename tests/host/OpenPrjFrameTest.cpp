// The recent-projects list: which entries show, the filter and its keys, and renaming a project file.
#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"
#include "host/OpenPrjFrame.h"
#include "host/ZuAppU.h"
#include "model/ZuProjectInfoU.h"
#include "model/ZuUserDataU.h"
#include "model/util/OstrelUtils.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class RecentProjects : public ::testing::Test {
protected:
    // The recent list lives in the application's user data and outlasts a test, so it is emptied
    // before and after each one.
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear()
    {
        TZuProjectInfoList& list = ZuApp()->UserData().GetProjectInfoList();
        // The list is loaded first, so entries saved earlier are removed as well. Removing from
        // the end keeps the remaining indices valid.
        list.Load(pskLastClosed, true);
        for (int i = list.Count() - 1; i >= 0; --i)
            list.RemoveInfo(*list.GetItem(i));
    }
    // A project file in the folder (the list names it by its base name), closed at Closed.
    QString Add(const QString& file, double closed, bool onDisk = true)
    {
        // The entry is saved even when no file is written, which gives a project whose file has
        // gone.
        const QString path = folder.file(file);
        if (onDisk)
            folder.write(file, "x");
        TZuProjectInfo info;
        info.FileName = path;
        // This value orders the list, the larger first: Alpha (3) is shown before Beta (1).
        info.LastClosed = closed;
        EXPECT_TRUE(ZuApp()->UserData().GetProjectInfoList().SaveInfo(info));
        return path;
    }
    // The texts of the tree's top-level rows, in display order.
    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < frame.treeOldFiles->topLevelItemCount(); ++i)
            rows << frame.treeOldFiles->topLevelItem(i)->text(0);
        return rows;
    }
    QString Selected() const
    {
        const auto selected = frame.treeOldFiles->selectedItems();
        // Empty when nothing is selected.
        return selected.isEmpty() ? QString() : selected.first()->text(0);
    }

    testutil::TestFolder folder;
    TfraOpenPrj frame;
};

TEST_F(RecentProjects, AnEmptyListShowsTheHintAndMissingFilesAreLeftOutButKept)
{
    // With no entries, the tree is hidden and the hint label is shown.
    frame.ReloadList();
    EXPECT_TRUE(frame.treeOldFiles->isHidden());
    EXPECT_FALSE(frame.lblNoOldFiles->isHidden());

    Add("Alpha.zuprj", 3);
    Add("Gone.zuprj", 2, false);
    Add("Beta.zuprj", 1);
    frame.ReloadList();
    // Gone has no file, so it is not shown, yet it stays in the stored list, which still holds
    // three entries.
    EXPECT_EQ(Rows(), QStringList({"Alpha", "Beta"}));
    EXPECT_FALSE(frame.treeOldFiles->isHidden());
    EXPECT_TRUE(frame.lblNoOldFiles->isHidden());
    EXPECT_EQ(ZuApp()->UserData().GetProjectInfoList().Count(), 3);
}

struct FilterCase {
    const char* name;
    const char* filter;
    QStringList rows;
};

class RecentProjectsFilter : public RecentProjects, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(RecentProjectsFilter, MatchesNameOrFileIgnoringCaseAndSpaces)
{
    Add("Winter Book.zuprj", 3);
    Add("Short Pieces.zuprj", 2);
    frame.ReloadList();
    // The first reload fills the list, and the second applies the filter text set in between.
    frame.edtFilter->setText(GetParam().filter);
    frame.ReloadList();
    EXPECT_EQ(Rows(), GetParam().rows);
    EXPECT_TRUE(frame.treeOldFiles->isVisibleTo(&frame));  // all filtered out: an empty list, not the hint
}

INSTANTIATE_TEST_SUITE_P(All, RecentProjectsFilter,
                         ::testing::Values(FilterCase{"NoFilter", "", {"Winter Book", "Short Pieces"}},
                                           FilterCase{"PaddedLowerCase", "  winter\t", {"Winter Book"}},
                                           FilterCase{"FileNamePart", "PIECES.zu", {"Short Pieces"}},
                                           FilterCase{"NoMatch", "nothing", {}}),
                         testutil::NameBy(&FilterCase::name));

TEST_F(RecentProjects, UpAndDownWrapAroundAndEscClearsTheFilter)
{
    Add("One.zuprj", 3);
    Add("Two.zuprj", 2);
    Add("Three.zuprj", 1);
    // Init gets a null callback, since only the keys are tried here.
    frame.Init(nullptr);
    frame.ReloadList();
    EXPECT_EQ(Selected(), QString("One")) << "the latest project is chosen from the start";
    // Down moves to the next row, and a reload keeps that choice instead of going back to the
    // latest project.
    frame.FilterKey(Qt::Key_Down);
    EXPECT_EQ(Selected(), QString("Two"));
    frame.ReloadList();  // as when the window is activated again
    EXPECT_EQ(Selected(), QString("Two")) << "the writer's choice stays";
    frame.FilterKey(Qt::Key_Up);
    // From Two, the first Up goes to One and the second wraps to the last row, Three. Down from
    // Three wraps back to One.
    frame.FilterKey(Qt::Key_Up);
    EXPECT_EQ(Selected(), QString("Three"));
    frame.FilterKey(Qt::Key_Down);
    EXPECT_EQ(Selected(), QString("One"));

    // A dot cannot stand in the random names of the test folders, which the full file names hold too.
    frame.edtFilter->setText("wo.z");
    // Setting the text narrows the list without a reload, and the single match is selected.
    EXPECT_EQ(Selected(), QString("Two"));
    // Escape empties the filter and reports the key as handled.
    EXPECT_TRUE(frame.FilterKey(Qt::Key_Escape));
    EXPECT_EQ(frame.edtFilter->text(), QString());
}

TEST_F(RecentProjects, EnterHandsTheSelectedProjectToTheCallback)
{
    // Two is added first but with an older time, so One is listed first and only the filter brings
    // Two to the selection.
    const QString two = Add("Two.zuprj", 2);
    Add("One.zuprj", 3);
    QString chosen;
    frame.Init([&](TZuProjectInfo* info) { chosen = info->FileName; });
    frame.edtFilter->setText("two.zu");
    // Return hands the selected entry to the callback given to Init.
    frame.FilterKey(Qt::Key_Return);
    EXPECT_EQ(chosen, two);
}

struct RenameCase {
    const char* name;
    const char* typed;
    bool renamed;
    const char* message;  // the error shown, when one is
};

class RenameProjectFile : public RecentProjects, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameProjectFile, RenamesOnlyToAFreePlainName)
{
    // Book is the only entry, so row 0 is the project being renamed.
    const QString old = Add("Book.zuprj", 1);
    folder.write("Taken.zuprj", "other");
    frame.ReloadList();
    frame.treeOldFiles->setCurrentItem(frame.treeOldFiles->topLevelItem(0));
    // The text answered to the rename prompt.
    testutil::Ui().answerText(GetParam().typed);

    frame.miRenameProjectFileClick();

    // Where a renamed file would go: the typed name plus the project extension, in the same
    // folder.
    const QString target = folder.file(QString(GetParam().typed) + ".zuprj");
    // The old file exists exactly when no rename happened.
    EXPECT_EQ(QFileInfo(old).isFile(), !GetParam().renamed);
    if (GetParam().renamed) {
        EXPECT_TRUE(QFileInfo(target).isFile());
        // The row follows the new name.
        EXPECT_EQ(Rows(), QStringList({GetParam().typed}));
    } else {
        EXPECT_EQ(Rows(), QStringList({"Book"}));
    }
    if (*GetParam().message) {
        // Only the first 20 characters are compared, because the expected text is formatted here
        // with an empty argument, where the shown message names a file.
        EXPECT_TRUE(testutil::Ui().lastCall().text.startsWith(GetLangStrFmt(GetParam().message, {QString()}).left(20)));
    }
    // Taken.zuprj still holds its five bytes, "other".
    EXPECT_EQ(QFile(folder.file("Taken.zuprj")).size(), 5);  // never overwritten
}

INSTANTIATE_TEST_SUITE_P(All, RenameProjectFile,
                         ::testing::Values(RenameCase{"FreeName", "Novel", true, ""},
                                           RenameCase{"OnlyCaseChanged", "book", false, ""},
                                           RenameCase{"TakenName", "Taken", false, "sPrjFileNameTaken"},
                                           RenameCase{"ParentFolder", "../Up", false, "sBadPrjFileName"},
                                           RenameCase{"DotDot", "..", false, "sBadPrjFileName"}),
                         testutil::NameBy(&RenameCase::name));

}  // namespace

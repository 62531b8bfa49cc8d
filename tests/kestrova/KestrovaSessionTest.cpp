// A writer's session with the real plug-in loaded as the word processor loads it, driven through the
// windows as a user drives them: create a project from the welcome page, add two documents in the
// tree, write in each, switch between them, close the project's window, reopen it from the recent
// projects: the tree, the tabs and the text are back.
#include "KestrovaSessionFixture.h"

namespace {

using testutil::KestrovaSession;
using testutil::Settle;

TEST_F(KestrovaSession, AWritersSessionComesBackAsLeft)
{
    ASSERT_NO_FATAL_FAILURE(CreateProject(folder.file("Novel.zuprj")));

    ClickRow("Drafts Folder");
    AddDocument("actAddChild", "One");
    Type("Opening line.");
    ClickRow("Drafts Folder");
    AddDocument("actAddChild", "Two");
    Type("Second chapter.");
    ClickRow("One");
    EXPECT_TRUE(Text().startsWith("Opening line.")) << Text().toStdString();
    ClickRow("Two");
    EXPECT_TRUE(Text().startsWith("Second chapter.")) << Text().toStdString();
    // The keyboard steps through the documents too.
    QTest::keyClick(window(), Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    EXPECT_TRUE(Text().startsWith("Opening line.")) << Text().toStdString();
    QTest::keyClick(window(), Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    EXPECT_TRUE(Text().startsWith("Second chapter.")) << Text().toStdString();
    const QStringList rows = TreeRows();
    const QStringList tabs = Tabs();

    // Closing the project's window closes the project first, saving it.
    const size_t callsBefore = testutil::Ui().calls().size();
    app_.activeDocument()->close();
    Settle();
    ASSERT_EQ(app_.activeDocument(), start_);
    EXPECT_EQ(testutil::Ui().calls().size(), callsBefore) << vcl::Describe(testutil::Ui().lastCall()).toStdString();
    EXPECT_EQ(LeftPaneCaption(), "Tamblor Addin");
    EXPECT_EQ(find<QTreeWidget>("treeOldFiles")->topLevelItem(0)->text(0), "Novel");

    ASSERT_NO_FATAL_FAILURE(OpenRecentProject());
    EXPECT_EQ(TreeRows(), rows);
    EXPECT_EQ(Tabs(), tabs);
    EXPECT_TRUE(Text().startsWith("Second chapter.")) << Text().toStdString();
    ClickRow("One");
    EXPECT_TRUE(Text().startsWith("Opening line.")) << Text().toStdString();
}

}  // namespace

// A writer's session through the project window: open, switch documents, write, open a second tab,
// close with an automatic revision, open again.
#include "PrjWindowWorld.h"

#include "model/DocsDbU.h"

#include <QFileInfo>

using namespace viewtest;

namespace {

class PrjWindowEndToEnd : public PrjWindowWorld {};

QStringList TabDocs(TfrmTabs& tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs.TabCount(); ++i)
        titles << (tabs.DocOfTab(i) ? tabs.DocOfTab(i)->Title : QStringLiteral("-"));
    return titles;
}

TEST_F(PrjWindowEndToEnd, SessionComesBackAsLeft)
{
    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    // A project without saved tabs opens one document tab on the document it shows first.
    EXPECT_EQ(TabDocs(tabs()), QStringList{"Drafts Folder"});

    ClickInTree(Find("One"));
    EXPECT_TRUE(WordText().startsWith("Opening line of chapter one."));
    app.activeDocument()->content().insertAfter(" The storm broke.");
    ClickInTree(Find("Two"));
    EXPECT_TRUE(WordText().startsWith("Second chapter."));
    EXPECT_EQ(TabDocs(tabs()), QStringList{"Two"});
    // The shortcut's message steps back to the document before in the tree.
    vcl::PostMessage(&form(), vcl::WM_USER + 3);
    vcl::DrainPostedMessages();
    EXPECT_EQ(open()->CurrentDoc, Find("One"));
    EXPECT_TRUE(WordText().startsWith("Opening line of chapter one. The storm broke."));
    ClickInTree(Find("Two"));

    tabs().OpenDocTab(Find("One"));
    vcl::DrainPostedMessages();
    EXPECT_EQ(TabDocs(tabs()), (QStringList{"Two", "One"}));
    EXPECT_EQ(open()->CurrentDoc, Find("One"));
    EXPECT_EQ(TreeFocus(), Find("One"));  // the tree follows a selection made elsewhere
    EXPECT_TRUE(WordText().contains("The storm broke."));

    const QString archive = folder.file("Novel-revisions.zip");
    form().DocsDb()->SetOptionBool("bak.auto", true);
    form().DocsDb()->SetOptionStr("bak.target", archive);
    ASSERT_TRUE(form().CloseProject());
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(tabs().TabCount(), 0);
    EXPECT_TRUE(QFileInfo(archive).isFile());
    const vcl::UiCall& alert = testutil::Ui().lastCall();
    EXPECT_EQ(alert.kind, vcl::UiCall::Alert);
    EXPECT_TRUE(alert.text.contains(archive)) << alert.text.toStdString();

    OpenInNewWindow();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(TabDocs(tabs()), (QStringList{"Two", "One"}));
    EXPECT_EQ(tabs().ActiveIndex(), 1);
    EXPECT_EQ(open()->CurrentDoc, Find("One"));
    EXPECT_EQ(TreeFocus(), Find("One"));
    EXPECT_TRUE(WordText().startsWith("Opening line of chapter one. The storm broke.")) << WordText().toStdString();
}

}  // namespace

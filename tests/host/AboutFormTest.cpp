// The about box: what it shows and where its links go.
#include "common/ScriptedEnv.h"
#include "host/AboutForm.h"
#include "host/HoverLinkU.h"
#include "host/ZuAppU.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AboutBox, ShowsTheProductAndVersionAndItsLinksGoToTheShell)
{
    TfrmAbout about;
    EXPECT_EQ(about.lblProdName->text(), ZuApp()->ProductTitle);
    EXPECT_EQ(about.lblVer->text(), ZuApp()->GetVersionCaption());
    EXPECT_EQ(about.lblWeb->text(), ZuApp()->GetWebsiteUrl());

    const size_t before = testutil::Shell().calls().size();
    about.lblWeb->click();
    about.lblEmailSupportAddr->click();
    ASSERT_EQ(testutil::Shell().calls().size(), before + 2);
    EXPECT_EQ(testutil::Shell().calls()[before].target, ZuApp()->GetWebsiteUrl());
    EXPECT_TRUE(testutil::Shell().calls()[before + 1].target.startsWith("mailto:" + ZuApp()->GetSupportEmail()));

    // Without a help file F1 does nothing, and the box stays.
    QTest::keyClick(&about, Qt::Key_F1);
    EXPECT_EQ(about.result(), 0);
    EXPECT_EQ(testutil::Shell().calls().size(), before + 2);
}

}  // namespace

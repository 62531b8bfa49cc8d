// The contact strip: each of its actions hands the right address to the shell.
#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "host/HoverLinkU.h"
#include "host/ZuAppU.h"
#include "model/util/OstrelUtils.h"
#include "host/ContactFrame.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One action of the contact frame and the link it should give the shell. The link is a function so
// that the URL is read from the app when the case runs, not when the case table is built.
struct ContactCase {
    const char* name;
    std::function<void(TfraContact&)> act;
    std::function<QString()> expected;  // the link handed to the shell
};

class ContactActions : public ::testing::TestWithParam<ContactCase> {};

TEST_P(ContactActions, OpenTheirAddressWithTheShell)
{
    TfraContact frame;
    // The shell double keeps its log between actions, so the test counts from its present size and
    // expects exactly one new call.
    const size_t before = testutil::Shell().calls().size();
    GetParam().act(frame);
    ASSERT_EQ(testutil::Shell().calls().size(), before + 1);
    // Both sides are percent-decoded before they are compared, so links that differ only in
    // escaping (for example a space in the mail subject written as %20) still match.
    EXPECT_EQ(QUrl::fromPercentEncoding(testutil::Shell().calls().back().target.toUtf8()),
              QUrl::fromPercentEncoding(GetParam().expected().toUtf8()));
}

INSTANTIATE_TEST_SUITE_P(All, ContactActions,
                         ::testing::Values(ContactCase{"CheckUpdates", [](TfraContact& f) { f.lblCheckUpdatesClick(); },
                                                       [] { return ZuApp()->GetCheckUpdateUrl(); }},
                                           ContactCase{"Faq", [](TfraContact& f) { f.miReadFAQ->trigger(); },
                                                       [] { return ZuApp()->GetFaqUrl(); }},
                                           ContactCase{"Newsletter", [](TfraContact& f) { f.miNewsletter->trigger(); },
                                                       [] { return ZuApp()->GetContactUrl(); }},
                                           ContactCase{"Website", [](TfraContact& f) { f.miVisiteWebsite->trigger(); },
                                                       [] { return ZuApp()->GetWebsiteUrl(); }},
                                           ContactCase{"Forum", [](TfraContact& f) { f.miVisiForum->trigger(); },
                                                       [] { return TfraContact::ForumUrl(); }},
                                           ContactCase{"TellAFriend", [](TfraContact& f) { f.miTellFriend->trigger(); },
                                                       [] {
                                                           // The mail link is made from the support address and
                                                           // the two language strings, joined as the subject
                                                           // and body query parameters of a mailto link.
                                                           return "mailto:" + ZuApp()->GetSupportEmail() +
                                                                  "?subject=" + GetLangStr("sTellFriendEmailSubj") +
                                                                  "&body=" + GetLangStr("sTellFriendEmailBody");
                                                       }}),
                         testutil::NameBy(&ContactCase::name));

TEST(ContactMenu, ShowsItsItemsInOrderWithTheFaqHidden)
{
    TfraContact frame;
    QStringList shown;
    // Each item is written as its text, or "-" for a separator, with "(hidden)" added when it is
    // not visible. Order, separators and visibility are then checked in one list.
    for (QAction* item : frame.pmContact->actions())
        shown << (item->isSeparator() ? QStringLiteral("-") : item->text()) + (item->isVisible() ? "" : "(hidden)");
    // Only the FAQ item and the separator after the newsletter item are hidden. The other items
    // show in this order.
    EXPECT_EQ(shown, QStringList({"&Read the FAQ(hidden)", "&Newsletter", "-(hidden)", "Request &Support By Email",
                                  "Online &Forum", "&Official Website", "-", "&Tell A Friend...", "-",
                                  "&About Tamblor for Word..."}));
}

TEST(ContactMenu, AClickOnTheHeaderOrOnFeedbackOpensTheMenu)
{
    TfraContact frame;
    frame.resize(300, 23);
    frame.show();
    // This point lies halfway between the right edge of the contact label and the left edge of the
    // updates label, at half the header's height, so it is on the header's own background.
    const QPoint between((frame.lblContact->geometry().right() + frame.lblCheckUpdates->geometry().left()) / 2,
                         frame.hdrContact->height() / 2);
    // If a label covered this point, the click below would test that label and not the header.
    ASSERT_EQ(frame.hdrContact->childAt(between), nullptr);  // the header itself, not a link on it
    QTest::mouseClick(frame.hdrContact, Qt::LeftButton, {}, between);
    EXPECT_TRUE(frame.pmContact->isVisible());
    frame.pmContact->close();
    QTest::mouseClick(frame.lblContact, Qt::LeftButton);
    EXPECT_TRUE(frame.pmContact->isVisible());
    frame.pmContact->close();
    // The count is taken so the test can show that the updates link reaches the shell exactly once
    // and leaves the menu closed.
    const size_t before = testutil::Shell().calls().size();
    QTest::mouseClick(frame.lblCheckUpdates, Qt::LeftButton);  // opens its page, not the menu
    EXPECT_EQ(testutil::Shell().calls().size(), before + 1);
    EXPECT_FALSE(frame.pmContact->isVisible());
}

}  // namespace

/*
 * Checks the message queue. PostMessage queues a message that DrainPostedMessages delivers later,
 * in order. SendMessage delivers at once and returns the handler's Result. Deleting the target
 * drops its queued messages, and RegisterWindowMessage gives one number per name regardless of
 * case.
 */
#include "platform/vcl/Messages.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <vector>

namespace {

class Receiver : public QObject {
public:
    std::vector<vcl::TMessage> got;
    // Records every message and sets Result to 42, which SendMessage then returns; other events go
    // on to QObject.
    bool event(QEvent* e) override
    {
        if (auto* m = vcl::AsMessage(e)) {
            got.push_back(*m);
            m->Result = 42;
            return true;
        }
        return QObject::event(e);
    }
};

TEST(Messages, PostedArriveInOrderAfterDrainSentAtOnce)
{
    Receiver r;
    vcl::PostMessage(&r, vcl::WM_USER + 1, 7, 8);
    vcl::PostMessage(&r, vcl::WM_USER + 2);
    EXPECT_TRUE(r.got.empty());
    EXPECT_EQ(vcl::SendMessage(&r, vcl::WM_USER + 3), 42);
    ASSERT_EQ(r.got.size(), 1u);
    vcl::DrainPostedMessages();
    ASSERT_EQ(r.got.size(), 3u);
    EXPECT_EQ(r.got[1].Msg, vcl::WM_USER + 1);
    EXPECT_EQ(r.got[1].WParam, 7);
    EXPECT_EQ(r.got[2].Msg, vcl::WM_USER + 2);
    EXPECT_EQ(vcl::PendingPostedMessages(), 0);
}

TEST(Messages, DeletedTargetDiscardsItsQueue)
{
    auto* r = new Receiver;
    vcl::PostMessage(r, vcl::WM_USER + 1);
    delete r;
    EXPECT_EQ(vcl::PendingPostedMessages(), 0);
}

TEST(RegisteredMessages, SameNameSameNumberWithoutRegardToCase)
{
    const unsigned idle = vcl::RegisterWindowMessage("WM_MOUSEIDLEMESSAGE");
    EXPECT_GE(idle, 0xC000u);
    EXPECT_EQ(vcl::RegisterWindowMessage("wm_mouseidlemessage"), idle);
    EXPECT_NE(vcl::RegisterWindowMessage("WM_OTHER"), idle);
    // Registered numbers start at 0xC000, and an empty name gets 0.
    EXPECT_EQ(vcl::RegisterWindowMessage(""), 0u);
}

}  // namespace

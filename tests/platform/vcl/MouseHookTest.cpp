// The mouse hook chain: order, passing on, keeping a message from its widget, and moves over widgets
// that do not track the mouse.
#include "platform/vcl/MouseHook.h"

#include <QMouseEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the presses that reach it.
class PressTarget : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(MouseHooks, LastInstalledRunsFirstAndCanKeepTheMessageFromTheWidget)
{
    PressTarget target;
    target.resize(50, 50);
    target.show();
    QStringList order;
    bool block = false;
    vcl::HookHandle first = 0;
    first = vcl::SetMouseHook([&](int code, unsigned msg, const QPoint& pos) {
        if (msg == vcl::WM_LBUTTONDOWN)
            order.append("first");
        return vcl::CallNextMouseHook(first, code, msg, pos);
    });
    vcl::HookHandle second = 0;
    second = vcl::SetMouseHook([&](int code, unsigned msg, const QPoint& pos) -> std::intptr_t {
        if (msg == vcl::WM_LBUTTONDOWN)
            order.append("second");
        return block ? 1 : vcl::CallNextMouseHook(second, code, msg, pos);
    });

    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(order, QStringList({"second", "first"}));
    EXPECT_EQ(target.presses, 1);
    block = true;
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(target.presses, 1);

    EXPECT_TRUE(vcl::UnhookMouseHook(second));
    EXPECT_FALSE(vcl::UnhookMouseHook(second));
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(target.presses, 2);
    EXPECT_TRUE(vcl::UnhookMouseHook(first));
}

// The idle tracking of the control under the mouse depends on this: plain moves, without a button and
// over a widget that does not track the mouse, still pass the hooks.
TEST(MouseHooks, SeeMovesOverWidgetsThatDoNotTrackTheMouse)
{
    QWidget target;
    target.resize(50, 50);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    ASSERT_FALSE(target.hasMouseTracking());
    QList<QPoint> moves;
    vcl::HookHandle hook = 0;
    hook = vcl::SetMouseHook([&](int code, unsigned msg, const QPoint& pos) {
        if (code == vcl::HC_ACTION && msg == vcl::WM_MOUSEMOVE)
            moves.append(pos);
        return vcl::CallNextMouseHook(hook, code, msg, pos);
    });
    QTest::mouseMove(&target, QPoint(10, 20));
    vcl::UnhookMouseHook(hook);
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.last(), target.mapToGlobal(QPoint(10, 20)));
}

}  // namespace

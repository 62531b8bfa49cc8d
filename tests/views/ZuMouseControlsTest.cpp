// The link label, page control and panel tell when the mouse-idle hook says the pointer entered or left.
#include "views/ZuMouseControls.h"

#include <gtest/gtest.h>

namespace {

template <typename Control>
QStringList EnterAndLeave()
{
    Control control;
    QStringList log;
    control.OnMouseEnter = [&](QWidget* sender) { log << (sender == &control ? "enter" : "enter from elsewhere"); };
    control.OnMouseLeave = [&](QWidget* sender) { log << (sender == &control ? "leave" : "leave from elsewhere"); };
    EXPECT_TRUE(control.property(kMouseIdleControlProperty).toBool());  // the idle hook tells it
    vcl::SendMessage(&control, CM_MOUSEENTER);
    vcl::SendMessage(&control, CM_MOUSELEAVE);
    control.OnMouseEnter = nullptr;  // unassigned events are skipped
    vcl::SendMessage(&control, CM_MOUSEENTER);
    return log;
}

}  // namespace

TEST(MouseControls, ReportEnterAndLeaveWithThemselvesAsSender)
{
    const QStringList expected{QStringLiteral("enter"), QStringLiteral("leave")};
    EXPECT_EQ(EnterAndLeave<TZuLinkLabel>(), expected);
    EXPECT_EQ(EnterAndLeave<TZuPageControl>(), expected);
    EXPECT_EQ(EnterAndLeave<TZuPanel>(), expected);
}

// The link label, page control and panel tell when the pointer enters and leaves them.
#include "views/ZuMouseControls.h"

#include <QApplication>
#include <QEnterEvent>

#include <gtest/gtest.h>


namespace {

template <typename Control>
QStringList EnterAndLeave()
{
    Control control;
    QStringList log;
    control.OnMouseEnter = [&](QWidget* sender) { log << (sender == &control ? "enter" : "enter from elsewhere"); };
    control.OnMouseLeave = [&](QWidget* sender) { log << (sender == &control ? "leave" : "leave from elsewhere"); };
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&control, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&control, &leave);
    control.OnMouseEnter = nullptr;   // unassigned events are skipped
    QApplication::sendEvent(&control, &enter);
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

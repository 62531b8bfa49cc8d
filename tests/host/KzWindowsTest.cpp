// The routines on windows and controls: child search by class, focus class, centring, redraw.
#include "host/KzWindowsU.h"
#include "model/util/OstrelUtils.h"

#include "platform/vcl/WindowClass.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(KzWindows, ChildSearchGoesDepthFirstAndCanStartAfterAMatch)
{
    QWidget frame;
    auto* panel = new QFrame(&frame);
    auto* first = new QTextEdit(panel);
    first->setObjectName("_WwF");
    auto* second = new QTextEdit(&frame);
    second->setObjectName("_WwF");

    // With the last argument set, the search goes into grandchildren depth first, so the editor
    // inside the panel comes before second. Without it, only the frame's direct children count.
    EXPECT_EQ(TKzWindows::FindChildWindowByClass(&frame, "_WwF", nullptr, true), first);
    EXPECT_EQ(TKzWindows::FindChildWindowByClass(&frame, "_WwF", nullptr, false), second);
    // Starting after the panel skips the panel and everything under it, so the search goes on to
    // second.
    EXPECT_EQ(TKzWindows::FindChildWindowByClass(&frame, "_WwF", panel, true), second);
    EXPECT_EQ(TKzWindows::FindChildWindowByClass(&frame, "QFrame", nullptr, true), panel);
    // An empty class matches any window, so the first direct child, the panel, is returned.
    EXPECT_EQ(TKzWindows::FindChildWindowByClass(&frame, "", nullptr, false), panel);
    // No match gives null.
    EXPECT_EQ(TKzWindows::FindChildWindowByClass(&frame, "OpusApp", nullptr, true), nullptr);
    // Without a class property, the class name is the Qt class name, not the object name.
    EXPECT_EQ(TKzWindows::GetWindowClassName(first), "QTextEdit");

    EXPECT_TRUE(TKzWindows::IsChildOf(first, &frame));
    // A widget is not its own child, and two widgets on separate branches are not children of each
    // other.
    EXPECT_FALSE(TKzWindows::IsChildOf(&frame, &frame));
    EXPECT_FALSE(TKzWindows::IsChildOf(first, second));
    EXPECT_FALSE(TKzWindows::IsChildOf(nullptr, &frame));
}

// Callers look for the word processor's windows by their system class, also while its editor (a
// QTextEdit underneath) has the focus.
TEST(KzWindows, SystemClassPropertyComesBeforeTheQtClass)
{
    QWidget frame;
    frame.setProperty(vcl::kWindowClassProperty, "OpusApp");
    auto* area = new QWidget(&frame);
    area->setProperty(vcl::kWindowClassProperty, "_WwF");
    auto* editor = new QTextEdit(area);
    editor->setProperty(vcl::kWindowClassProperty, "_WwG");
    auto* plain = new QTextEdit(&frame);

    // The property wins over the Qt class wherever it is set, and the search matches it as well.
    // So "QTextEdit" finds only the plain editor, which has no property.
    EXPECT_EQ(TKzWindows::GetWindowClassName(&frame), "OpusApp");
    EXPECT_EQ(TKzWindows::GetWindowClassName(plain), "QTextEdit");
    EXPECT_EQ(TKzWindows::FindChildWindowByClass(&frame, "_WwG", nullptr, true), editor);
    EXPECT_EQ(TKzWindows::FindChildWindowByClass(&frame, "QTextEdit", nullptr, true), plain);
    frame.show();
    // Focus needs an active window, so the frame is shown and activated before the focused class
    // is read.
    QApplication::setActiveWindow(&frame);
    editor->setFocus();
    EXPECT_EQ(TKzWindows::GetFocusedClassName(), "_WwG");
    plain->setFocus();
    EXPECT_EQ(TKzWindows::GetFocusedClassName(), "QTextEdit");
}

TEST(KzWindows, LabelsAreCentredInTheirParentRoundedDown)
{
    // The odd width makes the centring round down: (301 - 100) / 2 = 100.5 becomes 100.
    QWidget board;
    board.resize(301, 200);
    QLabel hint(&board);
    hint.setGeometry(5, 7, 100, 51);
    // Only the horizontal flag is set, so y stays 7. The next call centres vertically: (200 - 51)
    // / 2 = 74.5 becomes 74, and x is kept.
    TKzWindows::CenterLabel(&hint, false, true);
    EXPECT_EQ(hint.pos(), QPoint(100, 7));
    TKzWindows::CenterLabel(&hint, true, false);
    EXPECT_EQ(hint.pos(), QPoint(100, 74));
    QLabel orphan;
    TKzWindows::CenterLabel(&orphan, true, true);  // no parent: nothing to do
    EXPECT_EQ(orphan.pos(), QPoint(0, 0));
}

TEST(KzWindows, RedrawIsSuspendedAndResumed)
{
    QWidget w;
    // Passing true suspends updates and false resumes them, the reverse of Qt's setUpdatesEnabled.
    TKzWindows::SetRedraw(&w, true);
    EXPECT_FALSE(w.updatesEnabled());
    TKzWindows::SetRedraw(&w, false);
    EXPECT_TRUE(w.updatesEnabled());
    // SameRect compares all four values, so a one-pixel difference in height counts as different.
    EXPECT_TRUE(KzHelper.SameRect(QRect(1, 2, 3, 4), QRect(1, 2, 3, 4)));
    EXPECT_FALSE(KzHelper.SameRect(QRect(1, 2, 3, 4), QRect(1, 2, 3, 5)));
}

}  // namespace

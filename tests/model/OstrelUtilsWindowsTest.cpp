#include "model/util/OstrelUtils.h"

#include "platform/vcl/SystemImageList.h"
#include "platform/vcl/WindowClass.h"

#include "common/TestFolder.h"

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

    EXPECT_EQ(KzHelper.FindChildWindowByClass(&frame, "_WwF", nullptr, true), first);
    EXPECT_EQ(KzHelper.FindChildWindowByClass(&frame, "_WwF", nullptr, false), second);
    EXPECT_EQ(KzHelper.FindChildWindowByClass(&frame, "_WwF", panel, true), second);
    EXPECT_EQ(KzHelper.FindChildWindowByClass(&frame, "QFrame", nullptr, true), panel);
    EXPECT_EQ(KzHelper.FindChildWindowByClass(&frame, "", nullptr, false), panel);
    EXPECT_EQ(KzHelper.FindChildWindowByClass(&frame, "OpusApp", nullptr, true), nullptr);
    EXPECT_EQ(KzHelper.GetWindowClassName(first), "QTextEdit");

    EXPECT_TRUE(KzHelper.IsChildOf(first, &frame));
    EXPECT_FALSE(KzHelper.IsChildOf(&frame, &frame));
    EXPECT_FALSE(KzHelper.IsChildOf(first, second));
    EXPECT_FALSE(KzHelper.IsChildOf(nullptr, &frame));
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

    EXPECT_EQ(KzHelper.GetWindowClassName(&frame), "OpusApp");
    EXPECT_EQ(KzHelper.GetWindowClassName(plain), "QTextEdit");
    EXPECT_EQ(KzHelper.FindChildWindowByClass(&frame, "_WwG", nullptr, true), editor);
    EXPECT_EQ(KzHelper.FindChildWindowByClass(&frame, "QTextEdit", nullptr, true), plain);
    frame.show();
    QApplication::setActiveWindow(&frame);
    editor->setFocus();
    EXPECT_EQ(KzHelper.GetFocusedClassName(), "_WwG");
    plain->setFocus();
    EXPECT_EQ(KzHelper.GetFocusedClassName(), "QTextEdit");
}

TEST(KzWindows, LabelsAreCentredInTheirParentRoundedDown)
{
    QWidget board;
    board.resize(301, 200);
    QLabel hint(&board);
    hint.setGeometry(5, 7, 100, 51);
    KzHelper.CenterLabel(&hint, false, true);
    EXPECT_EQ(hint.pos(), QPoint(100, 7));
    KzHelper.CenterLabel(&hint, true, false);
    EXPECT_EQ(hint.pos(), QPoint(100, 74));
    QLabel orphan;
    KzHelper.CenterLabel(&orphan, true, true);   // no parent: nothing to do
    EXPECT_EQ(orphan.pos(), QPoint(0, 0));
}

TEST(KzWindows, TextMeasuresFollowTheFontMetrics)
{
    const QFont font;
    const int oneLine = KzHelper.CalcTextHeight("Ap1", font, 200);
    EXPECT_EQ(oneLine, QFontMetrics(font).height());
    EXPECT_EQ(KzHelper.CalcTextHeight("Ap1\r\nAp2\r\nAp3", font, 200), 3 * oneLine);
    EXPECT_GT(KzHelper.CalcTextHeight("word word word word word word", font, KzHelper.TextWidth(font, "word")), oneLine);
    EXPECT_EQ(KzHelper.TextWidth(font, "abc"), QFontMetrics(font).horizontalAdvance("abc"));
}

TEST(KzWindows, RedrawIsSuspendedAndResumed)
{
    QWidget w;
    KzHelper.SetRedraw(&w, true);
    EXPECT_FALSE(w.updatesEnabled());
    KzHelper.SetRedraw(&w, false);
    EXPECT_TRUE(w.updatesEnabled());
    EXPECT_TRUE(KzHelper.SameRect(QRect(1, 2, 3, 4), QRect(1, 2, 3, 4)));
    EXPECT_FALSE(KzHelper.SameRect(QRect(1, 2, 3, 4), QRect(1, 2, 3, 5)));
}

TEST(KzIcons, OneIndexPerKindOfFileCachedByLowerCasedName)
{
    testutil::TestFolder dir;
    const int docx = KzHelper.ExtIconIndex("Draft.docx");
    EXPECT_GE(docx, 0);
    EXPECT_EQ(KzHelper.ExtIconIndex("DRAFT.DOCX"), docx);
    EXPECT_EQ(KzHelper.ExtIconIndex("/elsewhere/other.docx"), docx);
    EXPECT_NE(KzHelper.ExtIconIndex("notes.txt"), docx);
    EXPECT_EQ(KzHelper.SysIconIndex(dir.file("missing.docx")), -1);
    EXPECT_EQ(KzHelper.SysIconIndex(dir.write("real.txt", "hello")), KzHelper.ExtIconIndex("notes.txt"));
    EXPECT_GE(KzHelper.SysIconIndex(dir.path()), 0);
    EXPECT_FALSE(KzHelper.SystemImages().icon(docx).isNull());
}

}  // namespace

// Registered message numbers, the mouse hook chain and which widgets count as an add-in's.
#include "TestModule.h"

#include "platform/addin/MouseHook.h"
#include "platform/addin/TaskPaneClasses.h"
#include "platform/word/ui/DocumentArea.h"

#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>

using namespace testutil;

namespace {

TEST(RegisteredMessages, SameNameSameNumberWithoutRegardToCase)
{
    // Registration goes by name without regard to case, so both spellings must give one number and
    // another name a different one.
    const unsigned idle = adx::RegisterWindowMessage("WM_MOUSEIDLEMESSAGE");
    // Registered numbers are expected from 0xC000 upward, above the fixed message numbers.
    EXPECT_GE(idle, 0xC000u);
    EXPECT_EQ(adx::RegisterWindowMessage("wm_mouseidlemessage"), idle);
    EXPECT_NE(adx::RegisterWindowMessage("WM_OTHER"), idle);
    // An empty name registers nothing and yields 0.
    EXPECT_EQ(adx::RegisterWindowMessage(""), 0u);
}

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
    // Zeroed first and captured by reference, so the hook reads the handle only after SetMouseHook
    // has returned it and it has been assigned.
    adx::HookHandle first = 0;
    first = adx::SetMouseHook([&](int code, unsigned msg, const QPoint& pos) {
        if (msg == adx::WM_LBUTTONDOWN)
            order.append("first");
        return adx::CallNextMouseHook(first, code, msg, pos);
    });
    adx::HookHandle second = 0;
    second = adx::SetMouseHook([&](int code, unsigned msg, const QPoint& pos) -> std::intptr_t {
        if (msg == adx::WM_LBUTTONDOWN)
            order.append("second");
        // Returning 1 without passing the message on ends the chain here, so the widget never gets
        // the press.
        return block ? 1 : adx::CallNextMouseHook(second, code, msg, pos);
    });

    QTest::mouseClick(&target, Qt::LeftButton);
    // Hooks run newest first: second passes the press to first, which passes it on to the widget.
    EXPECT_EQ(order, QStringList({"second", "first"}));
    EXPECT_EQ(target.presses, 1);
    block = true;
    QTest::mouseClick(&target, Qt::LeftButton);
    EXPECT_EQ(target.presses, 1);

    EXPECT_TRUE(adx::UnhookMouseHook(second));
    // Unhooking a handle that is already removed reports false.
    EXPECT_FALSE(adx::UnhookMouseHook(second));
    QTest::mouseClick(&target, Qt::LeftButton);
    // With second gone, its block flag no longer matters and the press reaches the widget again.
    EXPECT_EQ(target.presses, 2);
    EXPECT_TRUE(adx::UnhookMouseHook(first));
}

class AddinWidgets : public ModuleFixture {};

// A widget counts as the add-in's when it sits in a pane, is laid over the document area or inside
// such a cover, or is a window of its own; the editor, its viewport, the menu bar, the document
// area, the window and null do not.
TEST_F(AddinWidgets, PanesCoversAndOwnWindowsAreTheAddinsTheWordProcessorsAreNot)
{
    addItem({.caption = "P"});
    auto doc = addDocument();
    connect();
    word::ui::WordWindow* window = widgetOf(doc);
    auto* cover = new QLabel("cover");
    // Parented to the document area, among the word processor's widgets, yet it must still count
    // as the add-in's.
    cover->setParent(window->documentArea());
    auto* inCover = new QLabel("inside", cover);
    QWidget own;
    auto* paneChild = module.panes->item(0)->currentInstance()->findChild<QWidget*>();

    const std::pair<const QWidget*, bool> cases[] = {
        {paneChild, true}, {inCover, true}, {cover, true}, {&own, true},
        {window->editor(), false}, {window->editor()->viewport(), false}, {window->menuBar(), false},
        {window->documentArea(), false}, {window, false}, {nullptr, false}};
    for (const auto& [widget, expected] : cases)
        EXPECT_EQ(adx::IsAddinWidget(widget), expected) << (widget ? widget->metaObject()->className() : "null");
}

}  // namespace

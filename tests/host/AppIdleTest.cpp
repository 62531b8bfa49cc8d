// The mouse-idle hook: as the mouse moves, the add-in's controls are told it entered and left them.
#include "host/AppIdle.h"

#include "platform/vcl/WindowClass.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Records the notices it is sent, under its own name.
class NoticeTaker : public QWidget {
public:
    NoticeTaker(const QString& name, QStringList& log, QWidget* parent) : QWidget(parent), log_(log)
    {
        setObjectName(name);
        setProperty(kMouseIdleControlProperty, true);
    }

protected:
    bool event(QEvent* e) override
    {
        if (const vcl::TMessage* m = vcl::AsMessage(e)) {
            if (m->Msg == CM_MOUSEENTER || m->Msg == CM_MOUSELEAVE)
                log_ << objectName() + (m->Msg == CM_MOUSEENTER ? " enter" : " leave");
            return true;
        }
        return QWidget::event(e);
    }

private:
    QStringList& log_;
};

class MouseIdleHook : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 100);
        left = new NoticeTaker("left", log, &window);
        left->setGeometry(0, 0, 100, 100);
        right = new NoticeTaker("right", log, &window);
        right->setGeometry(100, 0, 100, 100);
        document = new QWidget(&window);  // the word processor's own area: not the add-in's
        document->setGeometry(200, 0, 100, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // A move of the mouse onto widget, as the windowing system reports it.
    void MoveOnto(QWidget* widget)
    {
        const QPoint centre = widget->rect().center();
        QCursor::setPos(widget->mapToGlobal(centre));
        QMouseEvent move(QEvent::MouseMove, centre, widget->mapToGlobal(centre), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        vcl::DrainPostedMessages();
    }

    TMouseIdleHook hook;
    QWidget window;
    QStringList log;
    NoticeTaker* left = nullptr;
    NoticeTaker* right = nullptr;
    QWidget* document = nullptr;
};

TEST_F(MouseIdleHook, MovingBetweenControlsSendsOneLeaveToTheOldAndOneEnterToTheNew)
{
    MoveOnto(left);
    MoveOnto(left);
    MoveOnto(right);
    EXPECT_EQ(log, QStringList({"left enter", "left leave", "right enter"}));
}

TEST_F(MouseIdleHook, TheDocumentAreaGetsNothingAndTheNextControlEnteredGetsTheEnter)
{
    MoveOnto(left);
    MoveOnto(document);
    EXPECT_EQ(log, QStringList({"left enter"}));
    MoveOnto(right);
    EXPECT_EQ(log, QStringList({"left enter", "left leave", "right enter"}));
}

TEST_F(MouseIdleHook, AControlThatKeepsItsOwnCaptureGetsNeitherNotice)
{
    right->setProperty(vcl::kWindowClassProperty, "TPTShellTree");
    MoveOnto(left);
    right->grabMouse();
    MoveOnto(right);
    right->releaseMouse();
    // The capture is not the last control: no leave; the capture keeper takes no enter.
    EXPECT_EQ(log, QStringList({"left enter"}));
    EXPECT_TRUE(IsCaptureKeeper(right));
    EXPECT_FALSE(IsCaptureKeeper(left));
}

TEST_F(MouseIdleHook, AFreedControlIsForgottenAndGetsNoLeave)
{
    MoveOnto(left);
    delete left;
    left = nullptr;
    EXPECT_EQ(MouseIdleLastControl(), nullptr);
    MoveOnto(right);
    EXPECT_EQ(log, QStringList({"left enter", "right enter"}));
}

TEST_F(MouseIdleHook, ADisabledControlGetsNoEnter)
{
    right->setEnabled(false);
    MoveOnto(right);
    EXPECT_TRUE(log.isEmpty());
}

}  // namespace

#pragma once
// Mouse gestures as the window system delivers them, for views that handle the raw events.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace viewtest {

// Press, release, double-click, release.
inline void DoubleClick(QWidget* W, const QPoint& At)
{
    QTest::mouseClick(W, Qt::LeftButton, {}, At);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, At, W->mapToGlobal(At), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(W, &dbl);
    QTest::mouseRelease(W, Qt::LeftButton, {}, At);
}

// Press at From, four moves with the left button held, release at To.
inline void Drag(QWidget* W, const QPoint& From, const QPoint& To)
{
    QTest::mousePress(W, Qt::LeftButton, {}, From);
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = From + (To - From) * step / 4;
        QMouseEvent move(QEvent::MouseMove, at, W->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(W, &move);
    }
    QTest::mouseRelease(W, Qt::LeftButton, {}, To);
}

}  // namespace viewtest

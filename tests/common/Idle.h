#pragma once
// Runs the event loop until it has nothing left to do and is about to wait for input, as between a
// user's actions: what the application does when idle (actions brought up to date) has run then.
#include <QAbstractEventDispatcher>
#include <QEventLoop>

namespace testutil {

inline void Idle()
{
    QEventLoop idle;
    // Queued, so that the application's own handlers of the same moment have run before the loop ends.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &idle,
                     &QEventLoop::quit, Qt::QueuedConnection);
    idle.exec();
}

}  // namespace testutil

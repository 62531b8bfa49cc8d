/*
 * Subscribes to logind's PrepareForSleep signal on the system bus and turns its flag into the
 * suspending or resumed signal.
 */
#include "platform/vcl/PowerEvents.h"

#include <QDBusConnection>

namespace vcl {

PowerEvents::PowerEvents(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    // Without a connected system bus, listening_ stays false and only notifySuspend and
    // notifyResume raise the signals.
    if (bus.isConnected())
        listening_ = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                 QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                 this, SLOT(prepareForSleep(bool)));
}

void PowerEvents::prepareForSleep(bool start)
{
    if (start)
        notifySuspend();
    else
        notifyResume();
}

}  // namespace vcl

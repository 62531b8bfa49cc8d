#pragma once
// Handlers of actions and menu items run as the add-in framework runs its own: an error goes to the
// error funnel of the add-in module that owns the sender or, without one, into an error box. No error
// may leave a handler into the event loop, which cannot carry it.
#include <QString>

#include <functional>

class QObject;

void ZuRunGuarded(const QObject* Sender, const QString& Source, const std::function<void()>& Handler);

/*
 * Carries window-style messages through Qt's event system inside one registered event type.
 * Posting hands a heap-allocated MessageEvent to Qt's queue, while sending builds one on the
 * stack, dispatches it at once and reads back the Result that the handler wrote. An atomic counter
 * shared by these functions counts posted events still alive: the constructor raises it and the
 * destructor lowers it. PendingPostedMessages and DrainPostedMessages read it.
 */
#include "platform/vcl/Messages.h"

#include <QCoreApplication>
#include <QHash>

#include <atomic>

namespace vcl {

namespace {
std::atomic<int> g_pending{0};
}

MessageEvent::MessageEvent(const TMessage& msg, bool posted) : QEvent(type()), msg_(msg), posted_(posted)
{
    // Only posted events count. A sent event lives on the stack and leaves the counter alone. Qt
    // deletes a posted event after delivery or when its target is destroyed, and the destructor
    // then lowers the count.
    if (posted_)
        ++g_pending;
}

MessageEvent::~MessageEvent()
{
    if (posted_)
        --g_pending;
}

QEvent::Type MessageEvent::type()
{
    // Registered once, on first use, so every MessageEvent and every AsMessage check share the
    // same type number.
    static const auto t = static_cast<QEvent::Type>(QEvent::registerEventType());
    return t;
}

TMessage* AsMessage(QEvent* event)
{
    if (event == nullptr || event->type() != MessageEvent::type())
        return nullptr;
    return &static_cast<MessageEvent*>(event)->message();
}

unsigned RegisterWindowMessage(const QString& name)
{
    static QHash<QString, unsigned> registered;
    if (name.isEmpty())
        return 0;
    const QString key = name.toLower();
    auto it = registered.find(key);
    if (it == registered.end())
        it = registered.insert(key, 0xC000u + static_cast<unsigned>(registered.size()));
    return *it;
}

void PostMessage(QObject* target, unsigned msg, std::intptr_t wParam, std::intptr_t lParam)
{
    if (target == nullptr)
        return;
    QCoreApplication::postEvent(target, new MessageEvent(TMessage{msg, wParam, lParam, 0}, true));
}

std::intptr_t SendMessage(QObject* target, unsigned msg, std::intptr_t wParam, std::intptr_t lParam)
{
    if (target == nullptr)
        return 0;
    MessageEvent event(TMessage{msg, wParam, lParam, 0}, false);
    QCoreApplication::sendEvent(target, &event);
    // The target's handler writes Result into this event's message through AsMessage; the value is
    // read after sendEvent returns.
    return event.message().Result;
}

int PendingPostedMessages() { return g_pending.load(); }

void DrainPostedMessages(int maxRounds)
{
    for (int round = 0; round < maxRounds; ++round) {
        QCoreApplication::sendPostedEvents();
        // Stops as soon as nothing is pending. A handler that keeps posting holds the count above
        // zero, so the loop runs all maxRounds.
        if (g_pending.load() == 0)
            return;
    }
}

}  // namespace vcl

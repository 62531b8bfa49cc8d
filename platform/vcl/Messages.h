#pragma once
// Window messages between forms: PostMessage queues a message for after the current event,
// SendMessage delivers it at once. A form handles both in its event() override:
//     if (auto* m = vcl::AsMessage(e)) { WndProc(*m); return true; }
// Pointers never travel in a message: post an id and look it up on delivery.
#include <QEvent>
#include <QObject>
#include <QString>

#include <cstdint>

namespace vcl {

constexpr unsigned WM_USER = 0x400;

struct TMessage {
    unsigned Msg = 0;
    std::intptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

class MessageEvent : public QEvent {
public:
    explicit MessageEvent(const TMessage& msg, bool posted);
    ~MessageEvent() override;
    static QEvent::Type type();
    TMessage& message() { return msg_; }

private:
    TMessage msg_;
    bool posted_;
};

// The message an event carries, or nullptr when it is not a message event.
TMessage* AsMessage(QEvent* event);

// The number registered for a message name: the same name (without regard to case) gives the same
// number for the life of the process, from 0xC000 up; 0 for an empty name.
unsigned RegisterWindowMessage(const QString& name);

void PostMessage(QObject* target, unsigned msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
std::intptr_t SendMessage(QObject* target, unsigned msg, std::intptr_t wParam = 0, std::intptr_t lParam = 0);

// Posted messages not yet delivered or discarded (a deleted target discards its queue).
int PendingPostedMessages();

// For tests: delivers posted events until no posted message is left (bounded, so a form that keeps
// re-posting cannot hang a test).
void DrainPostedMessages(int maxRounds = 1000);

}  // namespace vcl

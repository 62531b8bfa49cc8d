/*
 * Relays the module's word-processor application signals to the handlers set on this object. On
 * module connect, each signal is connected to a lambda that looks the handler up at the time of
 * the call, so a handler can be set or cleared at any time. On disconnect the links are cut. If
 * the module has no application object when it connects, nothing is linked.
 */
#include "platform/addin/WordAppEvents.h"

#include "platform/addin/AddinModule.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Window.h"

namespace adx {

WordAppEvents::WordAppEvents(AddinModule* module) : QObject(module), module_(module)
{
    connect(module, &AddinModule::connected, this, &WordAppEvents::attach);
    connect(module, &AddinModule::disconnecting, this, &WordAppEvents::detach);
}

template <class Handler, class... Args>
void WordAppEvents::pass(const char* event, const Handler& handler, Args&&... args)
{
    // An empty handler does nothing, not even a call into the error funnel.
    if (handler)
        module_->guarded(QStringLiteral("Word event %1").arg(QString::fromLatin1(event)),
                         [&] { handler(std::forward<Args>(args)...); });
}

void WordAppEvents::attach()
{
    word::Application* app = module_->wordApp();
    if (app == nullptr)
        return;
    using A = word::Application;
    // Direct connections run each handler inside the emit, before the signal returns; the bool&
    // cancel and saveAsUI arguments rely on this, since the caller reads them after the emit and a
    // queued call could not carry a reference.
    const auto direct = Qt::DirectConnection;
    links_ << connect(
                  app, &A::quitting, this, [this] { pass("Quit", onQuit); }, direct)
           << connect(
                  app, &A::documentChange, this, [this] { pass("DocumentChange", onDocumentChange); }, direct)
           << connect(
                  app, &A::documentOpen, this,
                  [this](const word::DocumentPtr& doc) { pass("DocumentOpen", onDocumentOpen, doc); }, direct)
           << connect(
                  app, &A::documentBeforeClose, this,
                  [this](const word::DocumentPtr& doc, bool& cancel) {
                      // cancel is forwarded as a reference, so whatever the handler writes reaches
                      // the caller, even when it throws afterwards.
                      pass("DocumentBeforeClose", onDocumentBeforeClose, doc, cancel);
                  },
                  direct)
           << connect(
                  app, &A::documentBeforeSave, this,
                  [this](const word::DocumentPtr& doc, bool& saveAsUI, bool& cancel) {
                      pass("DocumentBeforeSave", onDocumentBeforeSave, doc, saveAsUI, cancel);
                  },
                  direct)
           << connect(
                  app, &A::windowActivate, this,
                  [this](const word::DocumentPtr& doc, word::Window* window) {
                      pass("WindowActivate", onWindowActivate, doc, window);
                  },
                  direct)
           << connect(
                  app, &A::windowSelectionChange, this,
                  [this](word::Window* window) { pass("WindowSelectionChange", onWindowSelectionChange, window); },
                  direct);
}

void WordAppEvents::detach()
{
    // Disconnects only the links made in attach, so a later connect starts afresh without doubled
    // handlers.
    for (const auto& link : links_)
        disconnect(link);
    links_.clear();
}

}  // namespace adx

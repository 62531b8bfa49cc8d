#pragma once
// The word processor's application events, passed on to an add-in module's handlers while the module
// is connected. A handler may be set or cleared at any time (clearing detaches it); each runs through
// the module's error funnel, and cancel flags keep what the handler set.
#include <QList>
#include <QObject>

#include <functional>
#include <memory>

namespace word {
class Document;
class Window;
using DocumentPtr = std::shared_ptr<Document>;
}  // namespace word

namespace adx {

class AddinModule;

class WordAppEvents : public QObject {
    Q_OBJECT
public:
    explicit WordAppEvents(AddinModule* module);

    std::function<void()> onQuit;
    std::function<void()> onDocumentChange;
    std::function<void(const word::DocumentPtr& doc)> onDocumentOpen;
    std::function<void(const word::DocumentPtr& doc, bool& cancel)> onDocumentBeforeClose;
    std::function<void(const word::DocumentPtr& doc, bool& saveAsUI, bool& cancel)> onDocumentBeforeSave;
    std::function<void(const word::DocumentPtr& doc, word::Window* window)> onWindowActivate;
    std::function<void(word::Window* window)> onWindowSelectionChange;

private:
    void attach();
    void detach();
    // Runs a set handler through the error funnel.
    template <class Handler, class... Args>
    void pass(const char* event, const Handler& handler, Args&&... args);

    AddinModule* module_;
    QList<QMetaObject::Connection> links_;
};

}  // namespace adx

#pragma once
// A module component that shows itself in every word-processor window while its module is
// connected: it enters each open window when the module connects, each new window as it opens, and
// leaves them all when the module disconnects.
#include <QList>
#include <QObject>

namespace word::ui {
class WordWindow;
}

namespace adx {

class AddinModule;

class WindowComponent : public QObject {
    Q_OBJECT
public:
    explicit WindowComponent(AddinModule* module);
    AddinModule* module() const { return module_; }
    bool isActive() const;

protected:
    virtual void enterWindow(word::ui::WordWindow* window) = 0;
    // The module is disconnecting: the component leaves the window at once.
    virtual void leaveWindow(word::ui::WordWindow* window) = 0;
    // The window is closing; unless overridden, the component leaves it at once.
    virtual void windowClosing(word::ui::WordWindow* window) { leaveWindow(window); }
    // The module is disconnecting and every window has been left.
    virtual void detached() {}

private:
    void attach();
    void detach();

    AddinModule* module_;
    QList<QMetaObject::Connection> links_;
};

}  // namespace adx

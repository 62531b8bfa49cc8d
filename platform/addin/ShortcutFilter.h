#pragma once
// The application key filter behind add-in shortcuts: it sees every key press before any widget of a
// word-processor window does, and claims the ones that a live shortcut matches (also from Qt's own
// shortcut handling, so a menu shortcut on the same keys does not fire as well).
#include <QList>
#include <QObject>

namespace adx {

class Shortcut;

class ShortcutFilter : public QObject {
    Q_OBJECT
public:
    static ShortcutFilter& instance();
    void add(Shortcut* shortcut);
    void remove(Shortcut* shortcut);
    // Every add-in's keys, which go before the window's own wherever the focus is in a word-processor window.
    const QList<Shortcut*>& shortcuts() const { return shortcuts_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ShortcutFilter() = default;
    Shortcut* match(QObject* watched, QEvent* event) const;

    QList<Shortcut*> shortcuts_;
    bool installed_ = false;
};

}  // namespace adx

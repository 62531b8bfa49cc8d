#pragma once
// A keyboard shortcut of an add-in: while its module is connected and handles shortcuts, the keys
// pressed anywhere in a word-processor window (its panes included) run the handler and go no further.
#include <QKeySequence>
#include <QObject>

#include <functional>

namespace adx {

class AddinModule;

class Shortcut : public QObject {
    Q_OBJECT
public:
    Shortcut(AddinModule* module, const QKeySequence& keys);
    ~Shortcut() override;

    AddinModule* module() const { return module_; }
    QKeySequence keys() const { return keys_; }
    // Whether a key press matches and this shortcut is live now.
    bool matches(QKeyCombination pressed) const;

    std::function<void()> onAction;

    // Runs the handler through the module's error funnel.
    void trigger();

private:
    AddinModule* module_;
    QKeySequence keys_;
};

}  // namespace adx

#pragma once
// Tells task panes when the keyboard focus enters or leaves them (their activate, enter and exit events).
#include <QObject>
#include <QPointer>

namespace adx {

class WordTaskPane;

class PaneFocusTracker : public QObject {
    Q_OBJECT
public:
    static void ensureInstalled();

private:
    PaneFocusTracker();
    void focusChanged(QWidget* old, QWidget* now);

    QPointer<WordTaskPane> current_;
};

}  // namespace adx

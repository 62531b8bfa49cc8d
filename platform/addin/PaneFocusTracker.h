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
    // Called by a pane while it is still one: its widget destructor moves the focus away after that,
    // when it could no longer be told apart from a plain widget.
    static void forget(WordTaskPane* pane);

private:
    PaneFocusTracker();
    void focusChanged(QWidget* old, QWidget* now);

    static PaneFocusTracker* instance_;
    QPointer<WordTaskPane> current_;
};

}  // namespace adx

#pragma once
// The word processor's open top-level windows as the add-in framework sees them: in the order they
// were opened, with the application's active one. The window controller keeps it in step with the
// object model, synchronously, so a listener sees a new window already active.
#include <QList>
#include <QObject>

namespace word::ui {

class WordWindow;

class WindowList : public QObject {
    Q_OBJECT
public:
    static WindowList& instance();

    const QList<WordWindow*>& windows() const { return windows_; }
    WordWindow* active() const { return active_; }

    // A window was shown; when makeActive it becomes the active one before anyone hears of it.
    void add(WordWindow* window, bool makeActive = true);
    void remove(WordWindow* window);  // about to be destroyed
    void setActive(WordWindow* window);

signals:
    void windowOpened(word::ui::WordWindow* window);
    void windowClosing(word::ui::WordWindow* window);
    void windowActivated(word::ui::WordWindow* window);

private:
    QList<WordWindow*> windows_;
    WordWindow* active_ = nullptr;
};

}  // namespace word::ui

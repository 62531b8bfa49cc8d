#pragma once
// The controls around a window's text: the formatting bar, the View, Tools, Edit and File commands
// that run WordCommands, the status bar and the notes pane. Shows the caret's formatting and place
// at once, and what needs a walk over the whole text (section, words, notes) after a pause in typing.
#include <QObject>

class QTimer;

namespace word {
class Window;
}

namespace word::ui {

class WordCommands;
class WordWindow;

class WindowControls : public QObject {
    Q_OBJECT
public:
    WindowControls(word::Window& model, WordWindow* window, QObject* parent = nullptr);
    WordCommands* commands() const { return commands_; }
    // The window's text is about to go: nothing is shown any more.
    void detach();

private:
    void wireFormattingBar();
    void wireViewCommands();
    // Tracked changes, comments and the notes pane.
    void wireReviewCommands();
    void insertTable();
    // The caret goes behind the reference of the note or comment with that id.
    void showReference(int id);
    void showCaretState();
    void showWordCount();

    word::Window& model_;
    WordWindow* window_;
    WordCommands* commands_;
    QTimer* wordCountDelay_;
};

}  // namespace word::ui

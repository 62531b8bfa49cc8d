#pragma once
// The widget side of one document window: shows the object model's window in a WordWindow and turns
// what the user does there into calls on the model, which raises the events.
#include "platform/word/WindowFactory.h"
#include "platform/word/ui/WordWindow.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QTimer;

namespace word {
class Window;
}

namespace word::ui {

class WindowControls;
class WordCommands;

class WordWindowView : public QObject, public word::WindowView {
    Q_OBJECT
public:
    explicit WordWindowView(word::Window& window);
    // Takes the window out of the window list (its add-in panes go) and deletes it after the current event.
    ~WordWindowView() override;

    WordWindow* widget() const { return widget_; }
    WordCommands* commands() const;

    void showWindow() override;
    void hideWindow() override;
    void activateWindow() override;
    void focusEditor() override;
    double verticalPercentScrolled() const override;
    void setVerticalPercentScrolled(double percent) override;
    int zoomPercentage() const override;
    void setZoomPercentage(int percent) override;
    void scrollIntoView(int start, int end, bool startFirst) override;
    void selectionMoved(int start, int end) override;
    SaveAnswer askToSave(Document& doc) override;
    QString askSaveAsFileName(Document& doc) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wireCommands();
    void wireEditor();
    bool typeParagraph(const QKeyEvent* key);
    void updateTitle();
    // Runs a user command on the model; an automation error is shown to the user.
    void command(const std::function<void()>& action);
    // Runs a save of the document and tells the user when the format could not hold all of its text.
    void saveCommand(void (word::Document::*save)());
    // Save, SaveAs or Cancel: asked only when saving over the document's file would lose what it held.
    SaveAnswer askToSaveOver(Document& doc);
    // Save, save as another file or cancel.
    SaveAnswer askSaveQuestion(const QString& question);
    void newDocument();
    void openDocument();
    // Adds the shown window to the window list once.
    void join(bool active);

    word::Window& window_;
    QPointer<WordWindow> widget_;
    WindowControls* controls_ = nullptr;  // the bars, the status bar and the notes pane
    bool movingSelection_ = false;
    bool pendingJoin_ = false;
    bool placed_ = false;
};

// The factory the executable registers with the application, so that every visible window gets a widget.
class WordWindowFactory : public word::WindowFactory {
public:
    std::unique_ptr<word::WindowView> createView(word::Window& window) override;
};

}  // namespace word::ui

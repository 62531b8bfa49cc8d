#pragma once
// The hook through which the user interface gives windows their widgets. The application asks the
// registered factory for a view when a window first becomes visible; the view lives until the window
// closes. The model calls the view for what only a widget can do; the view calls back into the model
// for what the user does:
//   - typing edits Document::textDocument() directly (the editor shares it);
//   - a caret move calls Window::setSelectionFromView;
//   - activating the top-level window calls Window::activate;
//   - Save calls Document::save, Save As Document::saveAsFromUser, closing Document::close.
// A view must not delete its widgets synchronously in its destructor when the close came from the
// widget itself (use deleteLater).
#include <QString>

#include <memory>

namespace word {

class Document;
class Window;

// Answers of the prompt before a changed document closes (SaveAs: under another name, when saving over
// the file would lose what it held that the document could not keep).
enum class SaveAnswer { Save, SaveAs, DontSave, Cancel };

class WindowView {
public:
    virtual ~WindowView() = default;

    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    // Raises the top-level window; the model has already made it the active one.
    virtual void activateWindow() = 0;
    // Gives the keyboard focus to the document area.
    virtual void focusEditor() = 0;

    virtual double verticalPercentScrolled() const = 0;
    virtual void setVerticalPercentScrolled(double percent) = 0;
    virtual int zoomPercentage() const = 0;
    virtual void setZoomPercentage(int percent) = 0;
    // Scrolls [start, end) of the main text into view, its start (or else its end) first.
    virtual void scrollIntoView(int start, int end, bool startFirst) = 0;

    // The model moved the selection of the main text.
    virtual void selectionMoved(int start, int end) = 0;

    // Before a changed document closes with PromptToSaveChanges.
    virtual SaveAnswer askToSave(Document& doc) = 0;
    // The file name for Save As; empty when the user cancels.
    virtual QString askSaveAsFileName(Document& doc) = 0;
};

class WindowFactory {
public:
    virtual ~WindowFactory() = default;
    virtual std::unique_ptr<WindowView> createView(Window& window) = 0;
};

}  // namespace word

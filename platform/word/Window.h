#pragma once
// A document's window as the object model sees it: one per document. Without a window factory (or
// while the window is invisible) it keeps scroll position and zoom itself; with one, its view shows
// the document and does what needs a widget.
#include <QObject>

#include <memory>

namespace word {

class Application;
class Document;
class Range;
class Selection;
class WindowView;
struct RangeAnchor;
using DocumentPtr = std::shared_ptr<Document>;

class Window : public QObject {
    Q_OBJECT
public:
    ~Window() override;

    DocumentPtr document();
    bool visible();
    // Showing a window asks the application's window factory for its view.
    void setVisible(bool visible);
    // Makes this the active window (raising windowActivate and documentChange when it was not).
    void activate();
    void setFocus();

    double verticalPercentScrolled();
    void setVerticalPercentScrolled(double percent);
    // Word's View.Zoom.Percentage.
    int zoomPercentage();
    void setZoomPercentage(int percent);
    void scrollIntoView(const Range& range, bool start = true);

    Selection selection();
    // "Document1", or the file name.
    QString caption();

    // ---- for the user interface ----
    WindowView* view() const { return view_.get(); }
    // The user moved the caret in the main text; raises windowSelectionChange.
    void setSelectionFromView(int start, int end);

signals:
    // Not a Word event: the selection moved (by the model or by the view).
    void selectionChanged();

private:
    friend class Application;
    friend class Document;
    friend class Find;
    friend class Range;
    friend class Selection;

    Window(Document& doc, bool visible);
    void enter(const char* operation) const;
    void applyVisible(bool visible);
    void makeActive();
    // Moves the selection and tells view and listeners; story is a StoryType.
    void moveSelection(int story, int section, int start, int end, bool fromView);
    void close();

    Document* doc_;
    bool visible_;
    double scrolled_ = 0;
    int zoom_ = 100;
    std::shared_ptr<RangeAnchor> selection_;
    std::unique_ptr<WindowView> view_;
};

}  // namespace word

/*
 * Implements the object model's window. Each public call first passes its operation name to the
 * document's enter, then reads or sets state kept here, or forwards to the view when there is one.
 * The view is created through the application's window factory the first time the window is shown,
 * and it is dropped by close. Scroll and zoom values are stored here so they exist without a view.
 * The selection is an anchor into the document that changes only through moveSelection, which
 * tells the view, then raises selectionChanged and the application's windowSelectionChange.
 */
#include "platform/word/Window.h"

#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/WindowFactory.h"

#include <QTextDocument>

namespace word {

// The selection starts as an empty anchor at position 0 of the main text, in section 0.
Window::Window(Document& doc, bool visible)
    : doc_(&doc),
      visible_(visible),
      selection_(doc.newAnchor(MainTextStory, 0, 0, 0))
{}

Window::~Window() = default;

void Window::enter(const char* operation) const { doc_->enter(operation); }

DocumentPtr Window::document()
{
    enter("Window.document");
    return doc_->shared_from_this();
}

bool Window::visible()
{
    enter("Window.visible");
    return visible_;
}

void Window::setVisible(bool visible)
{
    enter("Window.setVisible");
    applyVisible(visible);
}

void Window::applyVisible(bool visible)
{
    // Returning early when nothing changes means a view is never created or hidden twice, and
    // leaveWindow is not called again.
    if (visible_ == visible)
        return;
    visible_ = visible;
    if (visible) {
        // The view is created only once. Without a factory the window is marked visible but has no
        // view.
        if (!view_ && doc_->app_->windowFactory())
            view_ = doc_->app_->windowFactory()->createView(*this);
        if (view_)
            view_->showWindow();
        return;
    }
    if (view_)
        view_->hideWindow();
    // Hiding reaches the application's leaveWindow even when there is no view to hide.
    doc_->app_->leaveWindow(this);
}

void Window::activate()
{
    enter("Window.activate");
    makeActive();
}

void Window::makeActive()
{
    if (!visible_)
        throw OleError(OleError::NotAvailable, QStringLiteral("A hidden window cannot be activated."));
    // When another window is active, the application's setActiveWindow does the work and the view
    // is not raised here.
    if (doc_->app_->activeWindow() != this) {
        doc_->app_->setActiveWindow(this);
        return;
    }
    // Already the active window: it still comes to the front.
    if (view_)
        view_->activateWindow();
}

void Window::setFocus()
{
    enter("Window.setFocus");
    if (view_)
        view_->focusEditor();
}

double Window::verticalPercentScrolled()
{
    enter("Window.verticalPercentScrolled");
    // With a view, its own value is returned, so scrolled_ holds only the last value set through
    // the model.
    return view_ ? view_->verticalPercentScrolled() : scrolled_;
}

void Window::setVerticalPercentScrolled(double percent)
{
    enter("Window.setVerticalPercentScrolled");
    // The range 0 to 100 is inclusive. A rejected value leaves both scrolled_ and the view
    // unchanged.
    if (percent < 0 || percent > 100)
        throw OleError(OleError::BadParameter, QStringLiteral("The value is out of range."));
    scrolled_ = percent;
    if (view_)
        view_->setVerticalPercentScrolled(percent);
}

int Window::zoomPercentage()
{
    enter("Window.zoomPercentage");
    return view_ ? view_->zoomPercentage() : zoom_;
}

void Window::setZoomPercentage(int percent)
{
    enter("Window.setZoomPercentage");
    // The range 10 to 500 is inclusive, and the stored zoom_ is kept as the view's starting value.
    if (percent < 10 || percent > 500)
        throw OleError(OleError::BadParameter, QStringLiteral("The value is out of range."));
    zoom_ = percent;
    if (view_)
        view_->setZoomPercentage(percent);
}

void Window::scrollIntoView(const Range& range, bool start)
{
    enter("Window.scrollIntoView");
    if (range.document().get() != doc_)
        throw OleError(OleError::BadParameter, QStringLiteral("The range belongs to another document."));
    // Ranges in headers, footers or other stories are accepted but scroll nothing.
    if (view_ && range.storyType() == MainTextStory)
        view_->scrollIntoView(range.start(), range.end(), start);
}

Selection Window::selection()
{
    enter("Window.selection");
    return Selection(*this);
}

QString Window::caption()
{
    enter("Window.caption");
    return doc_->name();
}

void Window::setSelectionFromView(int start, int end)
{
    enter("Window.setSelectionFromView");
    // The ends are ordered and clamped to the character count, so start 8 and end 3 gives [3, 8),
    // and an end of 99 in a 20-character document gives 20.
    const int length = doc_->textDocument()->characterCount();
    moveSelection(MainTextStory, 0, qBound(0, qMin(start, end), length), qBound(0, qMax(start, end), length), true);
}

void Window::moveSelection(int story, int section, int start, int end, bool fromView)
{
    RangeAnchor& s = *selection_;
    // An unchanged anchor returns before any signal, so repeated caret reports stay silent.
    if (s.story == story && s.section == section && s.start == start && s.end == end)
        return;
    s = RangeAnchor{story, section, start, end};
    // A move that came from the view is not sent back to it.
    if (!fromView && view_ && story == MainTextStory)
        view_->selectionMoved(start, end);
    emit selectionChanged();
    emit doc_->app_->windowSelectionChange(this);
}

void Window::close()
{
    // Destroying the view and clearing visible_ directly bypasses applyVisible, so neither
    // hideWindow nor leaveWindow is called.
    view_.reset();
    visible_ = false;
}

}  // namespace word

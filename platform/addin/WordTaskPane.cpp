/*
 * A task pane widget whose operations mostly pass through its frame, set by createdIn. Before
 * that, they do nothing or return defaults: state Normal, side Left, false from moveTo. Every user
 * handler is fired through fire, which routes its errors to the item's manager under a source made
 * of the class name and event.
 */
#include "platform/addin/WordTaskPane.h"

#include "platform/addin/PaneFocusTracker.h"
#include "platform/addin/PaneFrame.h"
#include "platform/addin/TaskPaneItem.h"
#include "platform/addin/TaskPanesManager.h"
#include "platform/word/ui/WordWindow.h"

#include <QApplication>
#include <QLayout>

namespace adx {

namespace {

// The first widget inside the pane that takes the focus by tabbing, else the pane itself.
QWidget* FocusTarget(WordTaskPane* pane)
{
    // Takes the first qualifying widget in the order findChildren returns them, not the tab chain.
    for (QWidget* w : pane->findChildren<QWidget*>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(pane))
            return w;
    return pane;
}

}  // namespace

// ClickFocus lets the pane itself hold the focus when FocusTarget falls back to it.
WordTaskPane::WordTaskPane(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::ClickFocus); }

WordTaskPane::~WordTaskPane() { PaneFocusTracker::forget(this); }

word::ui::WordWindow* WordTaskPane::hostWindow() const { return word::ui::WordWindow::of(this); }

void WordTaskPane::setCaption(const QString& text)
{
    caption_ = text;
    if (frame_ != nullptr)
        frame_->setCaption(text);
}

RegionState WordTaskPane::regionState() const { return frame_ ? frame_->regionState() : RegionState::Normal; }

void WordTaskPane::setRegionState(RegionState state)
{
    if (frame_ != nullptr)
        frame_->setRegionState(state);
}

PanePosition WordTaskPane::position() const { return frame_ ? frame_->side() : PanePosition::Left; }

bool WordTaskPane::moveTo(PanePosition side)
{
    if (frame_ == nullptr)
        return false;
    const auto& allowed = frame_->settings().allowedPositions;
    // An empty list allows every side.
    if (!allowed.isEmpty() && !allowed.contains(side))
        return false;
    // Moving to the current side succeeds without re-placing the frame.
    if (side != frame_->side()) {
        frame_->setSide(side);
        if (auto* window = hostWindow())
            window->addPaneFrame(side, frame_);
    }
    return true;
}

bool WordTaskPane::isPaneVisible() const
{
    // A minimised pane still counts as visible; only Hidden or not shown does not.
    return frame_ != nullptr && frame_->isShown() && frame_->regionState() != RegionState::Hidden;
}

void WordTaskPane::showPane()
{
    // When the pane is already visible, no show handlers fire.
    if (frame_ == nullptr || isPaneVisible())
        return;
    bool visible = true;
    fire("before show", [&] { onBeforeShow(visible); });
    if (!visible)
        return;
    frame_->setShown(true);
    // Only Hidden is reset to Normal; a minimised pane stays minimised.
    if (frame_->regionState() == RegionState::Hidden)
        frame_->setRegionState(RegionState::Normal);
    fire("show", [this] { onShow(); });
    fire("after show", [this] { onAfterShow(); });
}

void WordTaskPane::hidePane()
{
    if (frame_ != nullptr)
        frame_->setShown(false);
}

void WordTaskPane::activatePane()
{
    showPane();
    // The before-show handler may have kept the pane hidden, in which case there is nothing to
    // activate.
    if (!isPaneVisible())
        return;
    if (frame_->regionState() == RegionState::Minimized) {
        if (frame_->settings().restoreFromMinimizedState)
            frame_->setRegionState(RegionState::Normal);
        else
            frame_->setPeeking(true);
    }
    if (isActivePane())
        return;
    // The top-level window is activated first, so the focus set below lands in the window that
    // takes keyboard input.
    if (QWidget* top = window(); top != nullptr && !top->isActiveWindow())
        top->activateWindow();
    FocusTarget(this)->setFocus(Qt::OtherFocusReason);
}

bool WordTaskPane::isActivePane() const
{
    const QWidget* focus = QApplication::focusWidget();
    // Focus anywhere inside the pane makes it the active pane.
    return focus != nullptr && (focus == this || isAncestorOf(focus));
}

void WordTaskPane::closePane()
{
    fire("close", [this] { onClose(); });
    // onClose fires on every call, even when the pane is already hidden.
    hidePane();
}

void WordTaskPane::userClickedClose()
{
    bool close = true;
    // The handler keeps the pane open by setting close to false.
    fire("close button", [&] { onCloseButtonClick(close); });
    if (close)
        closePane();
}

void WordTaskPane::setHeight(int height)
{
    // Left and right panes are sized by width, so a height applies only to top or bottom panes;
    // setHeight on a left pane does nothing.
    if (frame_ != nullptr && !word::ui::IsVerticalSide(frame_->side()))
        frame_->setExtent(height);
}

void WordTaskPane::setWidth(int width)
{
    if (frame_ != nullptr && word::ui::IsVerticalSide(frame_->side()))
        frame_->setExtent(width);
}

void WordTaskPane::refreshRegion()
{
    if (auto* window = hostWindow(); window != nullptr && window->layout() != nullptr) {
        // invalidate followed by activate recomputes the window's layout now rather than at the
        // next layout event.
        window->layout()->invalidate();
        window->layout()->activate();
    }
}

void WordTaskPane::fire(const char* event, const std::function<void()>& handler)
{
    // For a subclass named NotesPane, the "show" event gives the source "NotesPane show".
    const QString source = QStringLiteral("%1 %2").arg(QString::fromUtf8(metaObject()->className()),
                                                       QString::fromUtf8(event));
    if (item_ != nullptr)
        item_->manager()->guarded(source, handler);
    else
        handler();
}

void WordTaskPane::createdIn(TaskPaneItem* item, PaneFrame* frame)
{
    item_ = item;
    frame_ = frame;
    // A caption set before creation takes precedence over the item's settings caption.
    setCaption(caption_.isEmpty() ? frame->settings().caption : caption_);
    fire("create", [this] { onCreate(); });
}

void WordTaskPane::focusEntered()
{
    // Fires onActivate and then onEnter, in that order, each time the focus enters the pane.
    fire("activate", [this] { onActivate(); });
    fire("enter", [this] { onEnter(); });
}

void WordTaskPane::focusLeft()
{
    fire("exit", [this] { onExit(); });
    // A peek lasts only while the focus stays inside the pane.
    if (frame_ != nullptr && frame_->isPeeking())
        frame_->setPeeking(false);
}

void WordTaskPane::tearDown()
{
    // The flag makes teardown happen once, however many paths reach it.
    if (tornDown_)
        return;
    tornDown_ = true;
    // onClose fires here even if closePane already fired it earlier.
    fire("close", [this] { onClose(); });
    fire("destroy", [this] { onDestroy(); });
}

}  // namespace adx

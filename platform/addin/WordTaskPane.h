#pragma once
// The base of an add-in's task pane: a widget the framework docks in a word-processor window, one
// instance per window and item. Subclasses override the event handlers; every handler runs through
// the add-in's error funnel.
#include "platform/addin/TaskPaneTypes.h"

#include <QWidget>

#include <functional>

namespace word::ui {
class WordWindow;
}

namespace adx {

class PaneFrame;
class TaskPaneItem;

class WordTaskPane : public QWidget {
    Q_OBJECT
public:
    explicit WordTaskPane(QWidget* parent = nullptr);
    ~WordTaskPane() override;

    TaskPaneItem* item() const { return item_; }
    // The word-processor window the pane is docked in.
    word::ui::WordWindow* hostWindow() const;

    QString caption() const { return caption_; }
    void setCaption(const QString& text);

    RegionState regionState() const;
    void setRegionState(RegionState state);
    PanePosition position() const;
    // Moves the pane to another side of its window; false when the item does not allow that side.
    bool moveTo(PanePosition side);

    // Shown in its window, as a pane or as a minimised bar (not when hidden or collapsed).
    bool isPaneVisible() const;
    // Shows the pane (the before-show handler may refuse); a collapsed pane comes back.
    void showPane();
    void hidePane();
    // Shows the pane if need be and gives it the keyboard focus.
    void activatePane();
    // True while the keyboard focus is inside the pane.
    bool isActivePane() const;
    // Closes the pane as its close button would, without asking the close-button handler.
    void closePane();

    // Height of a top or bottom pane, width of a left or right one.
    void setHeight(int height);
    void setWidth(int width);
    // Lays the window's pane regions out again.
    void refreshRegion();

protected:
    // Event handlers, in the order they usually come.
    virtual void onCreate() {}
    virtual void onBeforeShow(bool& visible) { Q_UNUSED(visible); }
    virtual void onShow() {}
    virtual void onAfterShow() {}
    virtual void onActivate() {}
    virtual void onEnter() {}
    virtual void onExit() {}
    // close is true on entry; a handler that clears it keeps the pane open.
    virtual void onCloseButtonClick(bool& close) { Q_UNUSED(close); }
    virtual void onClose() {}
    virtual void onDestroy() {}

private:
    friend class PaneFrame;
    friend class PaneFocusTracker;
    friend class TaskPaneItem;

    // Runs one event handler through the error funnel.
    void fire(const char* event, const std::function<void()>& handler);
    void createdIn(TaskPaneItem* item, PaneFrame* frame);
    void userClickedClose();
    void focusEntered();
    void focusLeft();
    void tearDown();

    TaskPaneItem* item_ = nullptr;
    PaneFrame* frame_ = nullptr;
    QString caption_;
    bool tornDown_ = false;
};

}  // namespace adx

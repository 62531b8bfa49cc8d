#pragma once
// The framework's frame around one docked task pane: the caption header, the pane, the splitter that
// resizes it and the bar it collapses to. It keeps the pane's region state and visibility.
#include "platform/addin/TaskPaneTypes.h"

#include <QWidget>

class QBoxLayout;
class QLabel;

namespace adx {

class WordTaskPane;
class CollapsedBar;
class SplitterHandle;

class PaneFrame : public QWidget {
    Q_OBJECT
public:
    PaneFrame(WordTaskPane* pane, const TaskPaneItemSettings& settings);

    WordTaskPane* pane() const { return pane_; }
    const TaskPaneItemSettings& settings() const { return settings_; }

    PanePosition side() const { return side_; }
    void setSide(PanePosition side);
    RegionState regionState() const { return state_; }
    void setRegionState(RegionState state);
    bool isShown() const { return shown_; }
    void setShown(bool shown);
    // Shows a minimised pane until the focus leaves it, leaving its region state as it is.
    void setPeeking(bool on);
    bool isPeeking() const { return peeking_; }
    bool isExpanded() const { return state_ == RegionState::Normal || peeking_; }

    int extent() const { return extent_; }
    void setExtent(int extent);
    void setCaption(const QString& caption);

private:
    void buildHeader();
    void relayout();
    void applyState();
    void barClicked();
    void splitterClicked();
    void splitterDragged(int delta);
    void headerMenu(const QPoint& pos);

    WordTaskPane* pane_;
    TaskPaneItemSettings settings_;
    PanePosition side_;
    RegionState state_;
    bool shown_ = false;
    bool peeking_ = false;
    int extent_;
    QBoxLayout* box_ = nullptr;
    QWidget* header_ = nullptr;
    QLabel* caption_ = nullptr;
    CollapsedBar* bar_ = nullptr;
    SplitterHandle* splitter_ = nullptr;
};

}  // namespace adx

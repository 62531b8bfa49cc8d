#pragma once
// Settings of a task-pane item and the states a pane's region can be in.
#include "platform/word/ui/PaneSide.h"

#include <QList>
#include <QString>

namespace adx {

using PanePosition = word::ui::PaneSide;

// Normal: the pane is shown. Hidden: it is collapsed to a thin bar at its side. Minimised: it is
// reduced to a bar showing its caption. A click on either bar brings the pane back.
enum class RegionState { Normal = 0, Hidden = 1, Minimized = 2 };

struct TaskPaneItemSettings {
    QString taskPaneClassName = {};  // a class registered with RegisterTaskPaneClass
    QString caption = {};
    PanePosition position = PanePosition::Left;
    QList<PanePosition> allowedPositions = {};  // where the user may move the pane; empty: anywhere
    bool alwaysShowHeader = false;              // caption bar with minimise and close buttons
    bool allowHiddenState = true;               // the user may collapse the pane by clicking its splitter
    RegionState defaultRegionState = RegionState::Normal;
    bool restoreFromMinimizedState = false;    // a click on the minimised bar restores it for good,
                                               // otherwise the pane opens until the focus leaves it
    bool useOfficeThemeForBackground = false;  // the host window's colour instead of the pane's own
    bool splitter = true;                      // the user may resize the pane
    int size = 0;                              // width (left, right) or height (top, bottom); 0: default
};

}  // namespace adx

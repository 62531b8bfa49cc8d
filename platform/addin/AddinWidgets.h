#pragma once
// Which widgets are an add-in's own rather than the word processor's: what a mouse hook asks when
// it tracks the control under the mouse.
#include <QPoint>

class QWidget;

namespace adx {

// A widget inside a task pane, an add-in's widget laid over a document area, or one in a window that
// is not a word-processor window; false for the word processor's own widgets.
bool IsAddinWidget(const QWidget* widget);
// The add-in widget under a point, or nullptr. Without allowDisabled a disabled widget gives its
// nearest enabled ancestor.
QWidget* AddinWidgetAt(const QPoint& globalPos, bool allowDisabled);

}  // namespace adx

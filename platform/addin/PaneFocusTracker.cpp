#include "platform/addin/PaneFocusTracker.h"

#include "platform/addin/WordTaskPane.h"

#include <QApplication>

namespace adx {

namespace {

WordTaskPane* PaneOf(QWidget* w)
{
    for (; w != nullptr; w = w->parentWidget())
        if (auto* pane = qobject_cast<WordTaskPane*>(w))
            return pane;
    return nullptr;
}

}  // namespace

void PaneFocusTracker::ensureInstalled()
{
    static PaneFocusTracker* tracker = nullptr;
    if (tracker == nullptr)
        tracker = new PaneFocusTracker;
}

PaneFocusTracker::PaneFocusTracker() : QObject(qApp)
{
    connect(qApp, &QApplication::focusChanged, this, &PaneFocusTracker::focusChanged);
}

void PaneFocusTracker::focusChanged(QWidget*, QWidget* now)
{
    WordTaskPane* pane = PaneOf(now);
    if (pane == current_)
        return;
    QPointer<WordTaskPane> left = current_;
    current_ = pane;
    if (left && !left->tornDown_)
        left->focusLeft();
    if (pane != nullptr && !pane->tornDown_)
        pane->focusEntered();
}

}  // namespace adx

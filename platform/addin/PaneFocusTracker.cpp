/*
 * A single application-wide tracker finds the task pane holding each newly focused widget. It
 * tells the previous pane that focus left before telling the new one that focus entered. Panes
 * call forget before teardown, so a pane being destroyed is not told anything later.
 */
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

PaneFocusTracker* PaneFocusTracker::instance_ = nullptr;

void PaneFocusTracker::ensureInstalled()
{
    if (instance_ == nullptr)
        instance_ = new PaneFocusTracker;
}

void PaneFocusTracker::forget(WordTaskPane* pane)
{
    if (instance_ != nullptr && instance_->current_ == pane)
        instance_->current_ = nullptr;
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
    // The guarded pointer is null if the previous pane has been deleted since it was recorded;
    // panes marked torn down are skipped.
    QPointer<WordTaskPane> left = current_;
    current_ = pane;
    if (left && !left->tornDown_)
        left->focusLeft();
    if (pane != nullptr && !pane->tornDown_)
        pane->focusEntered();
}

}  // namespace adx

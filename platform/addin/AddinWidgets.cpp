/*
 * Sorts widgets into an add-in's and the word processor's own, and finds an add-in widget under a
 * screen point by walking up parents to a task pane or a document area.
 */
#include "platform/addin/AddinWidgets.h"

#include "platform/addin/WordTaskPane.h"
#include "platform/word/ui/DocumentArea.h"
#include "platform/word/ui/WordWindow.h"

#include <QApplication>

namespace adx {

bool IsAddinWidget(const QWidget* widget)
{
    if (widget == nullptr)
        return false;
    if (word::ui::WordWindow::of(widget) == nullptr)
        return true;
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const WordTaskPane*>(w) != nullptr)
            return true;
        // The nearest task pane or document area decides, and ancestors above it are never looked
        // at.
        if (auto* area = qobject_cast<const word::ui::DocumentArea*>(w))
            return area->isForeignChild(widget);
    }
    return false;
}

QWidget* AddinWidgetAt(const QPoint& globalPos, bool allowDisabled)
{
    QWidget* w = QApplication::widgetAt(globalPos);
    if (!IsAddinWidget(w))
        return nullptr;
    while (!allowDisabled && w != nullptr && !w->isEnabled())
        w = w->parentWidget();
    // Checked again because climbing to enabled ancestors can end at nullptr or at a
    // word-processor widget.
    return IsAddinWidget(w) ? w : nullptr;
}

}  // namespace adx

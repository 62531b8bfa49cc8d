/*
 * Moves the Tab stops inside Area so that they come right after Before, in the order they already
 * had.
 */
#include "host/FocusChainU.h"

#include <QList>
#include <QWidget>

void PlaceInFocusChainAfter(QWidget* Before, QWidget* Area)
{
    if (!Before || !Area)
        return;
    QList<QWidget*> stops;
    // The stops are gathered before any reordering, because setTabOrder changes the chain being
    // walked. The walk ends on coming back round to Before.
    for (QWidget* w = Before->nextInFocusChain(); w && w != Before; w = w->nextInFocusChain())
        if (Area->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            stops << w;
    QWidget* previous = Before;
    for (QWidget* stop : stops) {
        QWidget::setTabOrder(previous, stop);
        previous = stop;
    }
}

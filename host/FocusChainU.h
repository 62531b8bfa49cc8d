#pragma once
// The Tab order of a window follows its screen: a part made after the window was built (a view the
// form creates when a project opens) goes where it is shown, not at the end of the chain.
class QWidget;

// Puts the controls inside Area that Tab reaches, in their order, right after Before.
void PlaceInFocusChainAfter(QWidget* Before, QWidget* Area);

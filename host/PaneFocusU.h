#pragma once
// Keys that move the focus between the parts of a window: F6 and Shift+F6 step through the project
// tree, the tab strip, the shown tab's view and the properties pane (without a project: between the
// welcome page and the document); Ctrl+Tab and Ctrl+Shift+Tab switch tabs; and a pane that is hidden
// while it holds the focus hands the focus to the shown tab's view (without one, to the document), so
// that keys never go to a control the writer cannot see.
class TAddInModule;
class QWidget;

namespace adx {
class WordTaskPane;
}

// The next (Forward) or previous part of the active window that can take the focus gets it.
void CyclePaneFocus(TAddInModule& Module, bool Forward);
// The next or previous tab of the active window's tab strip becomes active, cycling at the ends.
void SwitchTab(TAddInModule& Module, bool Forward);
// Hides Pane; when it held the focus, the focus goes to the shown tab's view (or the project tree,
// or the document).
void HidePaneMovingFocus(TAddInModule& Module, adx::WordTaskPane* Pane);
// The shown tab's view gets the focus; without one, the project tree, else the document. False when
// none can.
bool FocusShownView(TAddInModule& Module);
// Once the project just opened in the active window has settled, its tree takes the focus: the
// window's first control (a ribbon button) or the document under a tab's view must not have it.
void FocusTreeAfterOpen(TAddInModule& Module);
// The first control of Area that Tab reaches; nullptr when none is shown.
QWidget* FirstTabStop(QWidget* Area);

#pragma once
// Every window of the word processor shows where the focus is from the moment it opens. A style draws
// a focused control's frame only in a window where the keyboard has moved the focus (by Tab), which
// leaves a dialog's first control, or a view given the focus by a shortcut key, without a mark.

namespace word::ui {

// Marks each window as it is shown, for the rest of the process; once is enough.
void ShowFocusCuesInEveryWindow();

}  // namespace word::ui

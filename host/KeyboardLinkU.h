#pragma once
// What makes a clickable control usable by keys alone: it takes the focus by Tab, runs on Enter or
// Space, and shows a focus frame while it has the focus.
class QKeyEvent;
class QWidget;

// Tab reaches the control; a click still runs it without moving the focus there.
void MakeKeyboardLink(QWidget& Control);
// Enter, Return or Space without Ctrl, Alt or Meta.
bool IsActivationKey(const QKeyEvent& Event);
// A frame in the highlight colour just inside the control's edge, drawn when it has the focus.
void PaintFocusFrame(QWidget& Control);

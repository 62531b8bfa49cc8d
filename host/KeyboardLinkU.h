#pragma once
// What makes a clickable control usable by keys alone: it takes the focus by Tab, runs on Enter or
// Space, opens its menu on the menu key, and shows a focus frame while it has the focus.
class QEvent;
class QKeyEvent;
class QPainter;
class QPalette;
class QRect;
class QWidget;

// Tab reaches the control; a click still runs it without moving the focus there.
void MakeKeyboardLink(QWidget& Control);
// Enter, Return or Space without Ctrl, Alt or Meta.
bool IsActivationKey(const QKeyEvent& Event);
// The menu key (or Shift+F10), as a key or as the platform's keyboard context-menu request.
bool IsMenuKey(QEvent* Event);
// A frame in the highlight colour just inside the control's edge, drawn when it has the focus.
void PaintFocusFrame(QWidget& Control);
// The same frame just inside Rect, on a painter of the control's (a scroll area's viewport).
void PaintFocusFrame(QPainter& Painter, const QRect& Rect, const QPalette& Palette);

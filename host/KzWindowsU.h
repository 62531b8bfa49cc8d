#pragma once
// The utility routines that work on windows and controls (the widget half of TKzHelper): they need
// Qt Widgets, which the model does not link against.
#include <QString>

class QLabel;
class QWidget;

class TKzWindows {
public:
    static bool IsChildOf(const QWidget* control, const QWidget* ancestor);
    static void SetRedraw(QWidget* control, bool suspend);
    static void CenterLabel(QLabel* label, bool vertically, bool horizontally);
    static int GetFrameWidth();
    // The window's class: the system class it stands in for (vcl::kWindowClassProperty: "OpusApp",
    // "_WwF", "_WwG") when it carries one, else its C++ class name. Such windows carry the class as their
    // object name too, and FindChildWindowByClass matches object names as well.
    static QString GetWindowClassName(const QWidget* window);
    static QString GetFocusedClassName();
    static QWidget* FindChildWindowByClass(QWidget* parent, const QString& classText, QWidget* after, bool recursive);
};

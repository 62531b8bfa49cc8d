/*
 * Static helpers over widget trees: an ancestry test, pausing repaints, centring a label in its
 * parent, and finding a child widget by class text. A widget's class name is the window-class
 * property when that is set, else its Qt meta-class name, cut to 255 characters. The child search
 * starts at a parent's children or at the siblings after a given widget, and goes depth-first when
 * recursive.
 */
#include "host/KzWindowsU.h"

#include "platform/vcl/WindowClass.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QWidget>

namespace {

// Only direct widget children, in the parent's children() order; other QObjects are skipped, and a
// null parent gives an empty list.
QWidgetList ChildWindows(const QWidget* parent)
{
    QWidgetList out;
    if (parent != nullptr)
        for (QObject* child : parent->children())
            if (child->isWidgetType())
                out << static_cast<QWidget*>(child);
    return out;
}

// The siblings after `after`, in their parent's order.
QWidgetList FollowingSiblings(const QWidget* after)
{
    const QWidgetList siblings = ChildWindows(after->parentWidget());
    const qsizetype at = siblings.indexOf(const_cast<QWidget*>(after));
    // A widget missing from its parent's children, or one with no parent, gives an empty list.
    return at < 0 ? QWidgetList() : siblings.mid(at + 1);
}

}  // namespace

bool TKzWindows::IsChildOf(const QWidget* control, const QWidget* ancestor)
{
    if (control == nullptr || ancestor == nullptr)
        return false;
    // The walk starts at the parent, so a control is never its own child.
    for (const QWidget* p = control->parentWidget(); p != nullptr; p = p->parentWidget())
        if (p == ancestor)
            return true;
    return false;
}

void TKzWindows::SetRedraw(QWidget* control, bool suspend)
{
    if (control == nullptr)
        return;
    control->setUpdatesEnabled(!suspend);
    // Turning updates back on repaints at once rather than waiting for the next paint event.
    if (!suspend)
        control->repaint();
}

void TKzWindows::CenterLabel(QLabel* label, bool vertically, bool horizontally)
{
    const QWidget* parent = label != nullptr ? label->parentWidget() : nullptr;
    if (parent == nullptr)
        return;
    // Integer division rounds down: a parent 101 wide and a label 40 wide give left = 30.
    const int left = horizontally ? (parent->width() - label->width()) / 2 : label->x();
    const int top = vertically ? (parent->height() - label->height()) / 2 : label->y();
    label->move(left, top);
}

int TKzWindows::GetFrameWidth() { return QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth); }

QString TKzWindows::GetWindowClassName(const QWidget* window)
{
    if (window == nullptr)
        return {};
    const QString systemClass = window->property(vcl::kWindowClassProperty).toString();
    return (systemClass.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : systemClass).left(255);
}

QString TKzWindows::GetFocusedClassName() { return GetWindowClassName(QApplication::focusWidget()); }

QWidget* TKzWindows::FindChildWindowByClass(QWidget* parent, const QString& classText, QWidget* after, bool recursive)
{
    // When after is given, parent is not used and the search covers only after's later siblings.
    const QWidgetList candidates = after != nullptr ? FollowingSiblings(after) : ChildWindows(parent);
    for (QWidget* w : candidates) {
        // An empty classText matches the first candidate; otherwise a substring of either the
        // class name or the object name is enough.
        if (classText.isEmpty() || GetWindowClassName(w).contains(classText) || w->objectName().contains(classText))
            return w;
        // A candidate's subtree is searched before its next sibling; the nested call passes no
        // after, so it starts from that candidate's first child.
        if (recursive)
            if (QWidget* found = FindChildWindowByClass(w, classText, nullptr, true))
                return found;
    }
    return nullptr;
}

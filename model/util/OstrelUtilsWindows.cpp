// TKzHelper: windows, controls, text measures and file icons.
#include "model/util/OstrelUtils.h"

#include "platform/vcl/SystemImageList.h"
#include "platform/vcl/WindowClass.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QWidget>

#include <climits>

namespace {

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
    return at < 0 ? QWidgetList() : siblings.mid(at + 1);
}

}  // namespace

bool TKzHelper::IsChildOf(const QWidget* control, const QWidget* ancestor)
{
    if (control == nullptr || ancestor == nullptr)
        return false;
    for (const QWidget* p = control->parentWidget(); p != nullptr; p = p->parentWidget())
        if (p == ancestor)
            return true;
    return false;
}

void TKzHelper::SetRedraw(QWidget* control, bool suspend)
{
    if (control == nullptr)
        return;
    control->setUpdatesEnabled(!suspend);
    if (!suspend)
        control->repaint();
}

void TKzHelper::CenterLabel(QLabel* label, bool vertically, bool horizontally)
{
    const QWidget* parent = label != nullptr ? label->parentWidget() : nullptr;
    if (parent == nullptr)
        return;
    const int left = horizontally ? (parent->width() - label->width()) / 2 : label->x();
    const int top = vertically ? (parent->height() - label->height()) / 2 : label->y();
    label->move(left, top);
}

int TKzHelper::CalcTextHeight(const QString& text, const QFont& font, int width)
{
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, INT_MAX / 2), Qt::TextWordWrap, text).height();
}

int TKzHelper::TextWidth(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text); }

void TKzHelper::GetCursorPos(QPoint& point) { point = QCursor::pos(); }

int TKzHelper::GetFrameWidth() { return QApplication::style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth); }

QString TKzHelper::GetWindowClassName(const QWidget* window)
{
    if (window == nullptr)
        return {};
    const QString systemClass = window->property(vcl::kWindowClassProperty).toString();
    return (systemClass.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : systemClass).left(255);
}

QString TKzHelper::GetFocusedClassName() { return GetWindowClassName(QApplication::focusWidget()); }

QWidget* TKzHelper::FindChildWindowByClass(QWidget* parent, const QString& classText, QWidget* after, bool recursive)
{
    const QWidgetList candidates = after != nullptr ? FollowingSiblings(after) : ChildWindows(parent);
    for (QWidget* w : candidates) {
        if (classText.isEmpty() || GetWindowClassName(w).contains(classText) || w->objectName().contains(classText))
            return w;
        if (recursive)
            if (QWidget* found = FindChildWindowByClass(w, classText, nullptr, true))
                return found;
    }
    return nullptr;
}

bool TKzHelper::SameRect(const QRect& a, const QRect& b) { return a == b; }

int TKzHelper::ExtIconIndex(const QString& fileName)
{
    const QString key = fileName.toLower();
    const auto it = IconCache.constFind(key);
    if (it != IconCache.constEnd())
        return it->ImageIndex;
    TFileExtImgIdx entry;
    entry.Ext = key;
    entry.ImageIndex = SystemImages().indexForFileName(fileName);
    IconCache.insert(key, entry);
    return entry.ImageIndex;
}

int TKzHelper::SysIconIndex(const QString& path) { return SystemImages().indexForPath(path); }

vcl::SystemImageList& TKzHelper::SystemImages() { return vcl::SystemImageList::instance(); }

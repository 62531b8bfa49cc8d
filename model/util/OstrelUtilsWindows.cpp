// TKzHelper: text measures, the mouse position and file icons (the routines on windows and
// controls live in host/KzWindowsU).
#include "model/util/OstrelUtils.h"

#include "platform/vcl/SystemImageList.h"

#include <QCursor>
#include <QFontMetrics>

#include <climits>

int TKzHelper::CalcTextHeight(const QString& text, const QFont& font, int width)
{
    // The rectangle is width wide and practically unbounded in height, so text wraps only at width
    // and the height covers every wrapped line.
    return QFontMetrics(font).boundingRect(QRect(0, 0, width, INT_MAX / 2), Qt::TextWordWrap, text).height();
}

int TKzHelper::TextWidth(const QFont& font, const QString& text) { return QFontMetrics(font).horizontalAdvance(text); }

void TKzHelper::GetCursorPos(QPoint& point) { point = QCursor::pos(); }

bool TKzHelper::SameRect(const QRect& a, const QRect& b) { return a == b; }

int TKzHelper::ExtIconIndex(const QString& fileName)
{
    // The cache key is the lower-cased whole name, so names differing only in case share one
    // entry; a miss asks the system image list once and stores its index.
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

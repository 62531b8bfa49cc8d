// Printing the tree: every row that is open, page after page, at the size it has on screen (smaller
// when the columns would not fit the page's width), the header atop each page when asked.
#include "views/ZuStringTreeU.h"

#include <QHeaderView>
#include <QPagedPaintDevice>
#include <QPainter>

bool TZuStringTree::PrintRows(QPagedPaintDevice& Device, bool PrintHeader)
{
    executeDelayedItemsLayout();
    QPainter painter(&Device);
    if (!painter.isActive())
        return false;
    const int width = qMax(1, header()->length());
    const qreal scale = qMin(Device.logicalDpiX() / qreal(logicalDpiX()), Device.width() / qreal(width));
    const int pageHeight = int(Device.height() / scale);
    const int headerHeight = PrintHeader ? header()->height() : 0;
    painter.scale(scale, scale);
    const auto startPage = [&] {
        if (PrintHeader)
            header()->render(&painter, QPoint(), QRegion(0, 0, width, headerHeight));
        return headerHeight;
    };
    int y = startPage();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (QModelIndex row = model()->index(0, 0, rootIndex()); row.isValid(); row = indexBelow(row)) {
        const int height = visualRect(row).height();
        if (y + height > pageHeight && y > headerHeight) {
            Device.newPage();
            y = startPage();
        }
        option.rect = QRect(0, y, width, height);
        drawRow(&painter, option, row);
        y += height;
    }
    return true;
}

/*
 * Run opens a painter on the printer, scales tree pixels to printer pixels and walks the model
 * depth-first from the root, printing each row before its children at one more indent step. y_ is
 * the position on the current page in tree pixels. PrintRow starts a new page when a row would
 * pass pageHeight_, and NewPage prints the header again when one is asked for. pages_ starts at 1
 * for the page the painter opens.
 */
#include "views/ZuTreePrinterU.h"

#include "views/ZuStringTreeU.h"

#include <QHeaderView>
#include <QPainter>
#include <QPrinter>

TZuTreePrinter::TZuTreePrinter(TZuStringTree& Tree, QPrinter& Printer, bool PrintHeader)
    : tree_(Tree),
      printer_(Printer),
      header_(PrintHeader)
{}

int TZuTreePrinter::Run()
{
    QPainter painter(&printer_);
    if (!painter.isActive())
        return 0;  // the printer could not be started
    const QRect page = printer_.pageLayout().paintRectPixels(printer_.resolution());
    const int width = qMax(1, tree_.header()->length());
    // Tree pixels to printer pixels: the whole width on the page, at most at the screen's size.
    const qreal screenToPrinter = printer_.resolution() / qreal(qMax(1, tree_.logicalDpiX()));
    // At 600 dpi from a 96 dpi screen, screenToPrinter is 6.25. A 4800 px page holding a 1000 px
    // tree gives 4.8, so 4.8 is used. A 500 px tree would give 9.6, so it is printed at 6.25.
    const qreal scale = qMin(screenToPrinter, page.width() / qreal(width));
    painter.scale(scale, scale);
    // Page height in tree pixels; at a scale of 4.8, a 6600 px page holds 1375.
    pageHeight_ = int(page.height() / scale);
    painter.setFont(tree_.font());
    if (header_)
        PrintHeader(painter);
    PrintRows(painter, QModelIndex(), 0);
    painter.end();
    return pages_;
}

void TZuTreePrinter::PrintRows(QPainter& Painter, const QModelIndex& Parent, int Depth)
{
    const QAbstractItemModel* model = tree_.model();
    const int rows = model->rowCount(Parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, Parent);
        PrintRow(Painter, index, Depth);
        // Children are printed whether or not their rows are expanded in the view.
        PrintRows(Painter, index, Depth + 1);
    }
}

int TZuTreePrinter::RowHeight(const QModelIndex& Row) const
{
    return tree_.OnMeasureItem ? tree_.OnMeasureItem(Row) : tree_.DefaultNodeHeight;
}

void TZuTreePrinter::NewPage(QPainter& Painter)
{
    printer_.newPage();
    ++pages_;
    y_ = 0;
    if (header_)
        PrintHeader(Painter);
}

void TZuTreePrinter::PrintHeader(QPainter& Painter)
{
    const QHeaderView* header = tree_.header();
    const int height = header->height();
    const QAbstractItemModel* model = tree_.model();
    Painter.save();
    QFont bold = tree_.font();
    bold.setBold(true);
    Painter.setFont(bold);
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        const QRect cell(header->sectionPosition(column), y_, header->sectionSize(column), height);
        Painter.setPen(Qt::gray);
        Painter.drawRect(cell.adjusted(0, 0, -1, -1));
        Painter.setPen(Qt::black);
        Painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         model->headerData(column, Qt::Horizontal).toString());
    }
    Painter.restore();
    y_ += height;
}

void TZuTreePrinter::PrintRow(QPainter& Painter, const QModelIndex& Row, int Depth)
{
    const int height = RowHeight(Row);
    // Breaks only when the row is not first on its page and not right under the header. A row
    // taller than a page is therefore printed as it is rather than starting endless new pages.
    // With pageHeight_ 1375 and y_ 1360, a 20 px row ends at 1380 and goes to a new page.
    if (y_ > 0 && y_ + height > pageHeight_ && !(header_ && y_ == tree_.header()->height()))
        NewPage(Painter);
    const QHeaderView* header = tree_.header();
    QAbstractItemDelegate* delegate = tree_.itemDelegate();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        QRect cell(header->sectionPosition(column), y_, header->sectionSize(column), height);
        // The tree column is indented by Depth + 1 steps, so top-level rows also get one step.
        if (column == tree_.treePosition())
            cell.setLeft(cell.left() + tree_.indentation() * (Depth + 1));
        QStyleOptionViewItem option;
        option.initFrom(&tree_);
        option.rect = cell;
        option.font = tree_.font();
        option.fontMetrics = QFontMetrics(option.font);
        // Only the enabled state is set, so the view's selection and hover do not show in print.
        option.state = QStyle::State_Enabled;
        option.widget = &tree_;
        delegate->paint(&Painter, option, Row.siblingAtColumn(column));
    }
    Painter.save();
    Painter.setPen(Qt::lightGray);
    // A light line along the row's bottom pixel, across the header's full length.
    Painter.drawLine(0, y_ + height - 1, header->length(), y_ + height - 1);
    Painter.restore();
    y_ += height;
}

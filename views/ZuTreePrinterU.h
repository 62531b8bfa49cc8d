#pragma once
// Prints every row of a tree's model (expanded in the view or not) in the order and widths of the
// tree's shown columns, each cell painted by the tree's own delegate, scaled to the page's width and
// cut into pages between rows; the header, when asked for, heads every page.
#include <QModelIndex>

class QPainter;
class QPrinter;
class TZuStringTree;

class TZuTreePrinter {
public:
    TZuTreePrinter(TZuStringTree& Tree, QPrinter& Printer, bool PrintHeader);
    // Prints; the number of pages printed.
    int Run();

private:
    void PrintRows(QPainter& Painter, const QModelIndex& Parent, int Depth);
    void PrintRow(QPainter& Painter, const QModelIndex& Row, int Depth);
    void PrintHeader(QPainter& Painter);
    void NewPage(QPainter& Painter);
    int RowHeight(const QModelIndex& Row) const;

    TZuStringTree& tree_;
    QPrinter& printer_;
    bool header_;
    int pageHeight_ = 0;  // in tree pixels
    int y_ = 0;
    int pages_ = 1;
};

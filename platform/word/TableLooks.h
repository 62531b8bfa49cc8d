#pragma once
// A table's look as files keep it: its width and its columns' widths, its cells' margins and the
// spacing between them, each cell's border lines and shading. They live in Qt's own table and cell properties, so the layout draws them: a table read
// from a file draws the lines its cells carry (collapsed, no grid of its own), a table made here
// keeps the thin grid of a new table.
#include "platform/word/ParagraphBorders.h"

#include <QColor>
#include <QList>
#include <QTextFormat>
#include <QTextLength>

#include <optional>
#include <vector>

class QTextTable;
class QTextTableCell;

namespace word {

// The space a table's cells keep around their text, in points.
struct CellMargins {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const CellMargins&) const = default;
};

// table: QList<double>, the cells' margins a file gave the table (top, left, bottom, right).
inline constexpr int TableCellMarginsProperty = QTextFormat::UserProperty + 0x610;

struct TableLook {
    QTextLength width;                   // variable: as wide as the text
    QList<QTextLength> columns;          // empty: equal columns
    std::optional<CellMargins> margins;  // none: a new table's padding
    double cellSpacing = 0;              // points around each cell, as files give it (half the gap between two)
};

struct CellLook {
    ParagraphBorders lines;  // a side with BorderStyle::None has no line
    QColor shading;          // invalid: none
    bool operator==(const CellLook&) const = default;
};

// Widths in points (fixed lengths) or percent of the text's width.
TableLook TableLookOf(const QTextTable& table);
// Sets the widths and makes the table draw its cells' lines only.
void SetTableLook(QTextTable& table, const TableLook& look);

// The line of a table's own grid (none for a table that draws its cells' lines).
BorderLine GridLineOf(const QTextTable& table);
// The lines the cell shows: its own, else the table's grid.
CellLook CellLookOf(const QTextTable& table, const QTextTableCell& cell);
// Whether the cell carries lines of its own (read from a file), not the table's grid.
bool HasOwnLines(const QTextTableCell& cell);
void SetCellLook(QTextTableCell& cell, const CellLook& look);

// The table's width and each column's in points, the text being textPoints wide (a table of no set
// width takes all of it, columns of no set width share what is left equally).
double TablePoints(const QTextTable& table, double textPoints);
std::vector<double> ColumnPoints(const QTextTable& table, double textPoints);

}  // namespace word

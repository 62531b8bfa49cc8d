/*
 * Converts between the look a file gives a table or cell and the Qt table and cell format
 * properties the layout draws from. Lengths are kept in Qt's units and scaled by PixelsPerPoint at
 * each crossing. The file's four cell margins are also stored whole in TableCellMarginsProperty,
 * next to the per-cell paddings. TablePoints and ColumnPoints read the look back to compute widths
 * in points for a given text width.
 */
#include "platform/word/TableLooks.h"

#include "platform/word/PageFlow.h"

#include <QTextTable>

namespace word {

namespace {

// Qt's per-side cell border properties. All three arrays use the order top, left, bottom, right,
// which is also Side's order, so index i names the same side in each.
constexpr QTextFormat::Property kWidths[4] = {QTextFormat::TableCellTopBorder, QTextFormat::TableCellLeftBorder,
                                              QTextFormat::TableCellBottomBorder, QTextFormat::TableCellRightBorder};
constexpr QTextFormat::Property kStyles[4] = {
    QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellLeftBorderStyle,
    QTextFormat::TableCellBottomBorderStyle, QTextFormat::TableCellRightBorderStyle};
constexpr QTextFormat::Property kBrushes[4] = {
    QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellLeftBorderBrush,
    QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellRightBorderBrush};

// Maps the shared side index 0..3 to a member of lines; any index other than 0, 1 or 2 gives
// right.
BorderLine& Side(ParagraphBorders& lines, int index)
{
    return index == 0 ? lines.top : index == 1 ? lines.left : index == 2 ? lines.bottom : lines.right;
}

// Single, and any other style without a case of its own, draws solid.
QTextFrameFormat::BorderStyle QtStyle(BorderStyle style)
{
    switch (style) {
    case BorderStyle::None:
        return QTextFrameFormat::BorderStyle_None;
    case BorderStyle::Double:
        return QTextFrameFormat::BorderStyle_Double;
    case BorderStyle::Dotted:
        return QTextFrameFormat::BorderStyle_Dotted;
    case BorderStyle::Dashed:
        return QTextFrameFormat::BorderStyle_Dashed;
    default:
        return QTextFrameFormat::BorderStyle_Solid;
    }
}

// Qt's two dot-dash styles have no match and read as Dashed, and any Qt style not listed reads as
// Single, so a round trip can change the style.
BorderStyle StyleOf(QTextFrameFormat::BorderStyle style)
{
    switch (style) {
    case QTextFrameFormat::BorderStyle_None:
        return BorderStyle::None;
    case QTextFrameFormat::BorderStyle_Double:
        return BorderStyle::Double;
    case QTextFrameFormat::BorderStyle_Dotted:
        return BorderStyle::Dotted;
    case QTextFrameFormat::BorderStyle_Dashed:
    case QTextFrameFormat::BorderStyle_DotDash:
    case QTextFrameFormat::BorderStyle_DotDotDash:
        return BorderStyle::Dashed;
    default:
        return BorderStyle::Single;
    }
}

// Only fixed lengths are scaled; percentage and variable lengths pass through unchanged. For
// example, a fixed 72 with scale PixelsPerPoint becomes 72 * PixelsPerPoint.
QTextLength InPoints(const QTextLength& length, double scale)
{
    return length.type() == QTextLength::FixedLength ? QTextLength(QTextLength::FixedLength, length.rawValue() * scale)
                                                     : length;
}

// Each cell's padding: Qt's table has one for all four sides.
void SetCellMargins(QTextTable& table, const CellMargins& margins)
{
    // A cell that spans several grid positions is met at each of them; the check below keeps only
    // its top-left position, so each merged cell is set once.
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue;
            QTextTableCellFormat format = cell.format().toTableCellFormat();
            format.setTopPadding(margins.top * PixelsPerPoint);
            format.setLeftPadding(margins.left * PixelsPerPoint);
            format.setBottomPadding(margins.bottom * PixelsPerPoint);
            format.setRightPadding(margins.right * PixelsPerPoint);
            cell.setFormat(format);
        }
}

}  // namespace

TableLook TableLookOf(const QTextTable& table)
{
    const QTextTableFormat format = table.format();
    TableLook look;
    // Qt holds pixels; dividing by PixelsPerPoint gives the points the look keeps.
    look.width = InPoints(format.width(), 1 / PixelsPerPoint);
    for (const QTextLength& column : format.columnWidthConstraints())
        look.columns.append(InPoints(column, 1 / PixelsPerPoint));
    // The margins are taken only when the property holds exactly four values; otherwise margins
    // stays empty.
    if (const QList<double> margins = format.property(TableCellMarginsProperty).value<QList<double>>();
        margins.size() == 4)
        look.margins = CellMargins{margins[0], margins[1], margins[2], margins[3]};
    // Qt's cell spacing is the whole gap between two cells and the look holds half of it, so it is
    // halved here and doubled back in SetTableLook.
    look.cellSpacing = format.cellSpacing() / PixelsPerPoint / 2;
    return look;
}

void SetTableLook(QTextTable& table, const TableLook& look)
{
    QTextTableFormat format = table.format();
    format.setWidth(InPoints(look.width, PixelsPerPoint));
    QList<QTextLength> columns;
    for (const QTextLength& column : look.columns)
        columns.append(InPoints(column, PixelsPerPoint));
    format.setColumnWidthConstraints(columns);
    // The table's own frame is turned off, so the only lines drawn are those in each cell's
    // format, written by SetCellLook.
    format.setBorder(0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    format.setCellSpacing(look.cellSpacing * 2 * PixelsPerPoint);
    format.setBorderCollapse(look.cellSpacing <= 0);  // cells kept apart draw their own lines
    if (look.margins) {
        const CellMargins& m = *look.margins;
        format.setProperty(TableCellMarginsProperty,
                           QVariant::fromValue(QList<double>{m.top, m.left, m.bottom, m.right}));
        // Qt's single table padding takes the left margin; the per-side values reach each cell
        // through SetCellMargins after the table format is set.
        format.setCellPadding(m.left * PixelsPerPoint);
    }
    table.setFormat(format);
    if (look.margins)
        SetCellMargins(table, *look.margins);
}

BorderLine GridLineOf(const QTextTable& table)
{
    const QTextTableFormat grid = table.format();
    // A border of zero width or of no style means that the table draws no grid, and a default
    // BorderLine is returned.
    if (grid.border() <= 0 || grid.borderStyle() == QTextFrameFormat::BorderStyle_None)
        return {};
    BorderLine line;
    line.style = StyleOf(grid.borderStyle());
    line.width = grid.border() / PixelsPerPoint;
    // A brush with no style gives an invalid color, which SetCellLook treats as no brush to store.
    line.color = grid.borderBrush().style() == Qt::NoBrush ? QColor() : grid.borderBrush().color();
    return line;
}

// Only the top side's style is tested. SetCellLook writes the style properties of all four sides
// together, so a cell it has set carries all of them.
bool HasOwnLines(const QTextTableCell& cell) { return cell.format().hasProperty(QTextFormat::TableCellTopBorderStyle); }

CellLook CellLookOf(const QTextTable& table, const QTextTableCell& cell)
{
    const QTextCharFormat format = cell.format();
    CellLook look;
    if (format.background().style() != Qt::NoBrush)
        look.shading = format.background().color();
    for (int i = 0; i < 4; ++i) {
        BorderLine& line = Side(look.lines, i);
        // HasOwnLines answers for the whole cell, so a cell takes either its own line on all four
        // sides or the grid line on all four.
        if (HasOwnLines(cell)) {
            line.style = StyleOf(QTextFrameFormat::BorderStyle(format.intProperty(kStyles[i])));
            line.width = format.doubleProperty(kWidths[i]) / PixelsPerPoint;
            const QBrush brush = format.brushProperty(kBrushes[i]);
            line.color = brush.style() == Qt::NoBrush ? QColor() : brush.color();
        } else {
            line = GridLineOf(table);
        }
        // A side that draws nothing is reset to a default BorderLine, so it holds no leftover
        // width or color.
        if (line.isNone())
            line = BorderLine{};
    }
    return look;
}

void SetCellLook(QTextTableCell& cell, const CellLook& look)
{
    QTextTableCellFormat format = cell.format().toTableCellFormat();
    if (look.shading.isValid())
        format.setBackground(look.shading);
    else
        format.clearBackground();
    for (int i = 0; i < 4; ++i) {
        // Side takes a non-const reference, so each pass copies look.lines in order to read one
        // side from it.
        ParagraphBorders lines = look.lines;
        const BorderLine& line = Side(lines, i);
        // A side without a line is written as BorderStyle_None with width 0. Qt draws nothing
        // there, and HasOwnLines still finds the style property.
        format.setProperty(kStyles[i], int(line.isNone() ? QTextFrameFormat::BorderStyle_None : QtStyle(line.style)));
        format.setProperty(kWidths[i], line.isNone() ? 0.0 : line.width * PixelsPerPoint);
        // An invalid color removes any brush set earlier instead of leaving it in place.
        if (line.color.isValid())
            format.setProperty(kBrushes[i], QBrush(line.color));
        else
            format.clearProperty(kBrushes[i]);
    }
    cell.setFormat(format);
}

double TablePoints(const QTextTable& table, double textPoints)
{
    const QTextLength width = TableLookOf(table).width;
    // A fixed width above zero is taken as points. A percentage is that share of textPoints, so
    // 50% of 468 gives 234. Any other width, including a fixed 0, takes the whole text width.
    if (width.type() == QTextLength::FixedLength && width.rawValue() > 0)
        return width.rawValue();
    return width.type() == QTextLength::PercentageLength ? textPoints * width.rawValue() / 100 : textPoints;
}

std::vector<double> ColumnPoints(const QTextTable& table, double textPoints)
{
    const double tablePoints = TablePoints(table, textPoints);
    const QList<QTextLength> given = TableLookOf(table).columns;
    // There is always at least one column, so count is never zero in the division below.
    const int count = std::max(1, table.columns());
    std::vector<double> columns(size_t(count), 0.0);
    double set = 0;
    int unset = 0;
    for (int i = 0; i < count; ++i) {
        // value(i) gives a default, variable length past the end of the list, so a column without
        // a constraint counts as unset.
        const QTextLength column = given.value(i);
        columns[size_t(i)] = column.type() == QTextLength::FixedLength        ? column.rawValue()
                             : column.type() == QTextLength::PercentageLength ? column.rawValue() * tablePoints / 100
                                                                              : 0;
        set += columns[size_t(i)];
        unset += columns[size_t(i)] <= 0 ? 1 : 0;
    }
    for (double& column : columns)
        if (column <= 0)
            column = std::max(tablePoints - set, tablePoints / count) / std::max(1, unset);
    return columns;
}

}  // namespace word

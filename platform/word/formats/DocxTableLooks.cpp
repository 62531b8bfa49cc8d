/*
 * Converts a .docx table's look between WordprocessingML elements and the program's TableLook and
 * CellLook. On reading, ReadTableStyleLines resolves every table style's border lines through its
 * basedOn chain, once per styles part. ReadTableLines then lays a table's own w:tblBorders over
 * its style's lines. ReadCellLook picks each cell side from the cell's own line, or else from the
 * table's edge line or inside line, depending on where the cell stands. ReadTableLook turns w:tblW
 * and w:tblGrid into a width and column lengths, and the writers go the other way from a
 * QTextTable, in twips (twentieths of a point).
 */
#include "platform/word/formats/DocxTableLooks.h"

#include "platform/word/formats/DocxFormatting.h"
#include "platform/word/formats/DocxVocabulary.h"
#include "platform/word/formats/XmlPart.h"

#include <QSet>
#include <QTextTable>

namespace word::formats::docx {

namespace {

// Each side's element names, the later ones those of right-to-left-aware files.
constexpr const char* kSides[6][2] = {{"w:top", "w:top"},   {"w:left", "w:start"},      {"w:bottom", "w:bottom"},
                                      {"w:right", "w:end"}, {"w:insideH", "w:insideH"}, {"w:insideV", "w:insideV"}};

// Reads the first count sides, in kSides order, into sides. Both names of a side are tried, and
// the later one found wins, so a file giving both w:left and w:start keeps w:start. A side with no
// element keeps its earlier value, which lets callers layer a table's lines over its style's.
// Passing 4 reads only the outer sides.
void ReadSides(pugi::xml_node borders, std::array<std::optional<BorderLine>, 6>& sides, int count)
{
    for (int i = 0; i < count; ++i)
        for (const char* name : kSides[i])
            if (const pugi::xml_node side = borders.child(name))
                sides[i] = ReadBorderLine(side);
}

// Index 0 to 3 picks top, left, bottom or right; any other index also gives right, so callers pass
// only 0 to 3.
BorderLine& Side(ParagraphBorders& lines, int index)
{
    return index == 0 ? lines.top : index == 1 ? lines.left : index == 2 ? lines.bottom : lines.right;
}

// Reads w:fill as hex RGB, so "FF0000" becomes #FF0000. An empty value, "auto" or a value QColor
// cannot parse gives none.
std::optional<QColor> Fill(pugi::xml_node shd)
{
    const QString fill = xml::Str(shd.attribute("w:fill").value());
    if (fill.isEmpty() || fill == QLatin1String("auto"))
        return std::nullopt;
    const QColor color(QLatin1Char('#') + fill);
    return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
}

// A width as w:tblW or w:tcW says it: twips, or fiftieths of a percent ("5000" or "100%").
QTextLength ReadWidth(pugi::xml_node width)
{
    const std::string type = width.attribute("w:type").value();
    const QString value = xml::Str(width.attribute("w:w").value());
    if (type == "pct") {
        // A trailing % means a plain percentage; otherwise the value is in fiftieths, so "2500"
        // gives 50 percent. The result is capped at 100, and zero or less gives a default
        // (variable) QTextLength.
        const double percent = value.endsWith(u'%') ? value.chopped(1).toDouble() : value.toDouble() / 50;
        return percent > 0 ? QTextLength(QTextLength::PercentageLength, std::min(percent, 100.0)) : QTextLength();
    }
    // In twips, or with no type: "1440" gives 72 points. Types such as "auto" or "nil", and values
    // that are not positive, give a variable length.
    if ((type == "dxa" || type.empty()) && value.toDouble() > 0)
        return QTextLength(QTextLength::FixedLength, value.toDouble() / 20);
    return {};
}

// Twips as w:tblCellSpacing and the sides of w:tblCellMar give them; none for another kind of width.
std::optional<double> ReadTwips(pugi::xml_node width)
{
    const std::string type = width.attribute("w:type").value();
    // A missing element, or one in another unit, gives none. A negative value is raised to zero.
    // The result stays in twips, so callers divide by 20.
    if (!width || !(type == "dxa" || type.empty()))
        return std::nullopt;
    return std::max(0.0, width.attribute("w:w").as_double());
}

void WriteTwips(pugi::xml_node width, double points)
{
    // Points are rounded to whole twips, so 3.6 points is written as 72.
    width.append_attribute("w:w") = qRound64(points * 20);
    width.append_attribute("w:type") = "dxa";
}

// The margins a table gives its cells, on each side the table sets.
std::optional<CellMargins> ReadCellMargins(pugi::xml_node tblCellMar)
{
    // A missing w:tblCellMar gives none. A present one always gives margins, with any side it
    // lacks, or gives in another unit, keeping CellMargins' default.
    if (!tblCellMar)
        return std::nullopt;
    CellMargins margins;
    double* sides[] = {&margins.top, &margins.left, &margins.bottom, &margins.right};
    for (int i = 0; i < 4; ++i)
        for (const char* name : kSides[i])
            if (const std::optional<double> twips = ReadTwips(tblCellMar.child(name)))
                *sides[i] = *twips / 20;
    return margins;
}

}  // namespace

QHash<QString, TableLines> ReadTableStyleLines(const pugi::xml_document& styles)
{
    // Table styles are indexed by id first, so basedOn can point to a style anywhere in the file.
    // A later style with the same id replaces the earlier one.
    QHash<QString, pugi::xml_node> tableStyles;
    for (pugi::xml_node style : styles.document_element().children("w:style"))
        if (std::string(style.attribute("w:type").value()) == "table")
            tableStyles.insert(xml::Str(style.attribute("w:styleId").value()), style);
    QHash<QString, TableLines> lines;
    for (auto it = tableStyles.cbegin(); it != tableStyles.cend(); ++it) {
        std::vector<pugi::xml_node> chain;  // the style, then what it is based on
        QSet<QString> seen;                 // basedOn may loop
        // Follows basedOn upward and stops at a base that is not a table style here (value() gives
        // a null node) or at an id already seen. A loop A to B to A therefore ends after B.
        for (pugi::xml_node style = it.value(); style && !seen.contains(xml::Str(style.attribute("w:styleId").value()));
             style = tableStyles.value(xml::Str(style.child("w:basedOn").attribute("w:val").value()))) {
            seen.insert(xml::Str(style.attribute("w:styleId").value()));
            chain.push_back(style);
        }
        TableLines read;
        // Reads from the deepest base up, so each derived style's sides override its bases' side
        // by side.
        for (auto style = chain.rbegin(); style != chain.rend(); ++style)
            ReadSides(style->child("w:tblPr").child("w:tblBorders"), read.sides, 6);
        lines.insert(it.key(), read);
    }
    return lines;
}

TableLines ReadTableLines(pugi::xml_node tblPr, const QHash<QString, TableLines>& styles)
{
    // A missing or unknown style id starts from a TableLines with no sides.
    TableLines lines = styles.value(xml::Str(tblPr.child("w:tblStyle").attribute("w:val").value()));
    ReadSides(tblPr.child("w:tblBorders"), lines.sides, 6);
    return lines;
}

TableLook ReadTableLook(pugi::xml_node table)
{
    TableLook look;
    QList<double> grid;
    double gridTotal = 0;
    // Grid columns are converted to points; negative widths count as zero.
    for (pugi::xml_node column : table.child("w:tblGrid").children("w:gridCol")) {
        grid.append(std::max(0.0, column.attribute("w:w").as_double() / 20));
        gridTotal += grid.last();
    }
    const pugi::xml_node tblPr = table.child("w:tblPr");
    look.width = ReadWidth(tblPr.child("w:tblW"));
    look.margins = ReadCellMargins(tblPr.child("w:tblCellMar"));
    look.cellSpacing = ReadTwips(tblPr.child("w:tblCellSpacing")).value_or(0) / 20;
    // With no usable w:tblW, the width becomes the grid's sum: columns of 2880 and 1440 twips give
    // 216 points. With no grid, the width is 100 percent.
    if (look.width.type() == QTextLength::VariableLength)
        look.width = gridTotal > 0 ? QTextLength(QTextLength::FixedLength, gridTotal)
                                   : QTextLength(QTextLength::PercentageLength, 100);
    // Without a positive grid total no column lengths are set.
    if (gridTotal <= 0)
        return look;
    // A percentage table gets each column as its share of the grid, so 144 and 72 points of 216
    // become about 66.7 and 33.3 percent. Any other table gets fixed points.
    for (double column : grid)
        look.columns.append(look.width.type() == QTextLength::PercentageLength
                                ? QTextLength(QTextLength::PercentageLength, column * 100 / gridTotal)
                                : QTextLength(QTextLength::FixedLength, column));
    return look;
}

CellLook ReadCellLook(pugi::xml_node tcPr, const TableLines& lines, const std::array<bool, 4>& atEdge)
{
    std::array<std::optional<BorderLine>, 6> own;
    ReadSides(tcPr.child("w:tcBorders"), own, 4);
    CellLook look;
    for (int i = 0; i < 4; ++i) {
        // An edge side takes the table's matching outer line. An inside side takes the line
        // between rows (index 4) for top and bottom, and the line between columns (index 5) for
        // left and right.
        const std::optional<BorderLine>& table = lines.sides[atEdge[i] ? i : (i % 2 == 0 ? 4 : 5)];
        Side(look.lines, i) = own[i] ? *own[i] : table ? *table : BorderLine{};
        // A line that says none is stored as a default BorderLine, the same value as a side with
        // no line from the cell, table or style.
        if (Side(look.lines, i).isNone())
            Side(look.lines, i) = BorderLine{};
    }
    if (const std::optional<QColor> fill = Fill(tcPr.child("w:shd")))
        look.shading = *fill;
    return look;
}

std::vector<double> WriteTableLook(pugi::xml_node tblPr, const QTextTable& table, double textTwips)
{
    const TableLook look = TableLookOf(table);
    pugi::xml_node width = tblPr.append_child("w:tblW");
    // A fixed width is written in twips. Otherwise it is written in fiftieths of a percent, with a
    // variable width written as 100 percent ("5000"); 50 percent becomes "2500".
    if (look.width.type() == QTextLength::FixedLength) {
        width.append_attribute("w:w") = qRound64(look.width.rawValue() * 20);
        width.append_attribute("w:type") = "dxa";
    } else {
        const double percent = look.width.type() == QTextLength::PercentageLength ? look.width.rawValue() : 100;
        width.append_attribute("w:w") = qRound64(percent * 50);
        width.append_attribute("w:type") = "pct";
    }
    // Spacing is written only when it is positive; zero leaves the element out.
    if (look.cellSpacing > 0)
        WriteTwips(tblPr.append_child("w:tblCellSpacing"), look.cellSpacing);
    // The grid of a table made here; none for one that draws its cells' own lines.
    const BorderLine grid = GridLineOf(table);
    pugi::xml_node borders = tblPr.append_child("w:tblBorders");
    // Each of the six sides gets the same grid line, under its left-to-right name.
    for (const auto& side : kSides)
        WriteBorderLine(borders.append_child(side[0]), grid);
    // ColumnPoints is given the text width in points, and its column widths are returned in twips.
    std::vector<double> columns = ColumnPoints(table, textTwips / 20);
    for (double& column : columns)
        column *= 20;
    return columns;
}

void WriteCellMargins(pugi::xml_node tblPr, const QTextTable& table)
{
    const std::optional<CellMargins> margins = TableLookOf(table).margins;
    if (!margins)
        return;
    // All four sides are written, in twips and under the left-to-right names, so a file read with
    // w:start gets w:left back.
    pugi::xml_node tblCellMar = tblPr.append_child("w:tblCellMar");
    const double sides[] = {margins->top, margins->left, margins->bottom, margins->right};
    for (int i = 0; i < 4; ++i)
        WriteTwips(tblCellMar.append_child(kSides[i][0]), sides[i]);
}

void WriteCellLook(pugi::xml_node tcPr, const QTextTable& table, const QTextTableCell& cell)
{
    const CellLook look = CellLookOf(table, cell);
    // Only a cell with its own lines gets w:tcBorders; the others show the table's w:tblBorders.
    if (HasOwnLines(cell)) {
        ParagraphBorders lines = look.lines;
        pugi::xml_node borders = tcPr.append_child("w:tcBorders");
        for (int i = 0; i < 4; ++i)
            WriteBorderLine(borders.append_child(kSides[i][0]), Side(lines, i));
    }
    if (look.shading.isValid()) {
        pugi::xml_node shd = tcPr.append_child("w:shd");
        shd.append_attribute("w:val") = "clear";
        shd.append_attribute("w:color") = "auto";
        // QColor::name() gives "#rrggbb". Dropping the # and upper-casing gives the form Fill
        // reads back: #ff0000 becomes "FF0000".
        xml::SetAttr(shd, "w:fill", look.shading.name().mid(1).toUpper());
    }
}

}  // namespace word::formats::docx

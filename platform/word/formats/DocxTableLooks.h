#pragma once
// A .docx table's look: its width (w:tblW) and columns (w:tblGrid), its cells' margins
// (w:tblCellMar) and spacing (w:tblCellSpacing), border lines from its style,
// its own w:tblBorders and each cell's w:tcBorders, and cells' shading (w:shd).
#include "platform/word/TableLooks.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <vector>

#include <pugixml.hpp>

class QTextTable;
class QTextTableCell;

namespace word::formats::docx {

// The lines a table gives its cells: top, left, bottom, right, between rows, between columns.
struct TableLines {
    std::array<std::optional<BorderLine>, 6> sides;
};

// Each table style's lines (what it is based on underneath), by style id.
QHash<QString, TableLines> ReadTableStyleLines(const pugi::xml_document& styles);
// A table's lines: its style's, its own w:tblBorders over them.
TableLines ReadTableLines(pugi::xml_node tblPr, const QHash<QString, TableLines>& styles);
TableLook ReadTableLook(pugi::xml_node table);
// A cell's look where it stands (at the table's top, left, bottom, right edge or inside).
CellLook ReadCellLook(pugi::xml_node tcPr, const TableLines& lines, const std::array<bool, 4>& atEdge);

// Writes w:tblW, w:tblCellSpacing and the table's own lines into tblPr; gives each column's width in
// twips, the text being textTwips wide.
std::vector<double> WriteTableLook(pugi::xml_node tblPr, const QTextTable& table, double textTwips);
// Writes the margins a table gives its cells (w:tblCellMar), when a file gave it some.
void WriteCellMargins(pugi::xml_node tblPr, const QTextTable& table);
// Writes the cell's own lines and shading into tcPr.
void WriteCellLook(pugi::xml_node tcPr, const QTextTable& table, const QTextTableCell& cell);

}  // namespace word::formats::docx

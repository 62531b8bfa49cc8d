#pragma once
// The tables the RTF reader is in the middle of: a table's size is known only at its end, and a table
// nested in a cell (\itap 2 and deeper) ends inside its outer cell, so each depth collects its own rows
// until something shallower ends them.
#include "platform/word/formats/RtfParagraphs.h"

#include <vector>

namespace word::formats {

class RtfTables {
public:
    // Depths count from 1, a table in the text; deeper ones than the builder keeps are read as the
    // deepest it keeps.
    static int Clamped(int depth);

    // A paragraph of the open cell at that depth; tables deeper than it end first.
    void addParagraph(int depth, const RtfParagraph& paragraph);
    // Whether the open cell at that depth holds anything yet (a table nested in it counts).
    bool cellHolds(int depth) const;
    void endCell(int depth);
    // Ends the row; true when its definition said it is its table's last (\lastrow).
    bool endRow(int depth);

    // Row definitions (\trowd, \trhdr, the cell words up to \cellx) of the table at that depth.
    void beginRowDefinition(int depth);
    void setHeaderRow(int depth);
    RtfRowLook& rowLook(int depth);
    RtfCellDef& pendingCell(int depth);
    void endCellDefinition(int depth, int right);

    // Ends every open table; the outermost goes into the content.
    void flush(ContentBuilder& builder);

private:
    struct Level {
        RtfCell cell;             // the open cell
        QList<RtfCell> rowCells;  // the open row's ended cells
        QList<RtfCellDef> defs;
        RtfCellDef pending;
        bool header = false;
        RtfRowLook look;
        QList<RtfRow> rows;
        bool holdsAnything() const { return !cell.isEmpty() || !rowCells.isEmpty() || !rows.isEmpty(); }
    };

    Level& level(int depth);
    // Ends the tables deeper than depth, each into its outer cell.
    void endDeeper(int depth);
    // The level's rows, a row and cell left open included.
    static QList<RtfRow> TakeRows(Level& level);

    std::vector<Level> levels_;  // [0]: the table in the text
};

}  // namespace word::formats

/*
 * Turns the paragraphs and rows that the RTF reader collected into calls on a ContentBuilder.
 * EmitParagraph opens the paragraph and sets its table-of-contents, list, revision and
 * format-change properties. It then adds each run by kind, setting the builder's revision state
 * before each run and clearing it afterwards. EmitTable first spreads the rows onto one column
 * grid built from every \cellx boundary. It then resolves horizontal and vertical merges into
 * spans and declares the table, its header rows, merges and looks. Finally it enters each starting
 * cell and emits its parts, recursing for nested tables, before endTable closes the table.
 */
#include "platform/word/formats/RtfParagraphs.h"

#include "platform/word/formats/ContentBuilder.h"

#include <algorithm>
#include <vector>

namespace word::formats {

void EmitParagraph(const RtfParagraph& paragraph, ContentBuilder& builder)
{
    builder.beginParagraph(paragraph.style, paragraph.format);
    if (paragraph.toc)
        builder.setParagraphProperty(TableOfContentsProperty, QVariant::fromValue(*paragraph.toc));
    if (paragraph.restartsList)
        builder.restartNumbering(paragraph.listKey, paragraph.list.level);
    if (!paragraph.listKey.isEmpty())
        builder.setParagraphNumbering(paragraph.listKey, paragraph.list, paragraph.listLevels);
    // A paragraph mark's revision is set only outside tables, as the builder's inTable reports it.
    if (paragraph.markRevision && !builder.inTable())
        builder.setParagraphProperty(ParagraphMarkRevisionProperty, QVariant::fromValue(*paragraph.markRevision));
    // RTF names who changed formatting and when, not what it was before.
    if (paragraph.formatChange)
        builder.setParagraphFormatChange(*paragraph.formatChange, std::nullopt);
    // Every run sets the builder's revision and format change before it is added, so a run with
    // none clears whatever the previous run set.
    for (const RtfRun& run : paragraph.runs) {
        builder.setRevision(run.revision);
        builder.setFormatChange(run.formatChange);
        switch (run.kind) {
        case RtfRun::Text:
            builder.addText(run.text, run.format, run.charStyle);
            break;
        case RtfRun::PageBreak:
            builder.addPageBreak(run.format);
            break;
        case RtfRun::Picture:
            builder.addPicture(run.picture, run.width, run.height, run.format);
            break;
        case RtfRun::Note:
            builder.addNote(run.noteKind, run.story, run.format);
            break;
        case RtfRun::CommentStart:
            builder.beginComment(run.text);
            break;
        case RtfRun::CommentEnd:
            builder.endComment(run.text);
            break;
        case RtfRun::Comment:
            builder.addComment(run.text, run.comment, run.format);
            break;
        case RtfRun::BookmarkStart:
            builder.beginBookmark(run.text);
            break;
        case RtfRun::BookmarkEnd:
            builder.endBookmark(run.text);
            break;
        }
    }
    // Cleared after the last run, so content added after this paragraph does not start with this
    // paragraph's last revision.
    builder.setRevision(std::nullopt);
    builder.setFormatChange(std::nullopt);
}

namespace {

// A cell written as one wider cell (its \cellx past other rows' boundaries) covers the grid columns
// between its boundaries: it becomes its first column and merged ones after it. Rows whose cells do
// not all have a boundary stay as they are.
QList<RtfRow> OnCommonGrid(const QList<RtfRow>& rows)
{
    // The grid holds every distinct right boundary of every row, sorted. For example, rows ending
    // at 3000, 6000 and at 2000, 4000, 6000 give 2000, 3000, 4000, 6000.
    std::vector<int> grid;
    for (const RtfRow& row : rows)
        for (const RtfCellDef& def : row.defs)
            grid.push_back(def.right);
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    if (grid.size() > size_t(ContentBuilder::kMaxTableColumns))
        return rows;  // the size check refuses such a table anyway
    QList<RtfRow> spread;
    for (const RtfRow& row : rows) {
        // Rows with fewer definitions than cells, or with no definitions, cannot be placed on the
        // grid and pass through unchanged.
        if (row.defs.size() < row.cells.size() || row.defs.isEmpty()) {
            spread.append(row);
            continue;
        }
        RtfRow out{row.header, {}, {}, row.look};
        int column = 0;
        for (qsizetype i = 0; i < row.defs.size(); ++i) {
            const RtfCellDef& def = row.defs[i];
            // last is the grid index of this cell's own boundary; the loop below fills the columns
            // from the current one up to it.
            const int last = int(std::lower_bound(grid.begin(), grid.end(), def.right) - grid.begin());
            // The first pass always runs, so a cell whose boundary lies behind the current column
            // still gets one column. With grid 2000, 3000, 4000, 6000 and a row defined at 3000
            // and 6000, the first cell fills columns 0 and 1 (the second merged left) and the
            // second fills 2 and 3.
            for (bool first = true; first || column <= last; first = false, ++column) {
                RtfCellDef part = def;
                part.mergesLeft = def.mergesLeft || !first;
                out.defs.append(part);
                // Only the first part keeps the row's content; merged parts get empty cells.
                // value(i) gives an empty cell when the row has fewer cells than definitions.
                out.cells.append(first ? row.cells.value(i) : RtfCell());
            }
        }
        spread.append(out);
    }
    return spread;
}

// The margins of the first row's first cell: on each side its own, else the row's; none when
// neither sets a side.
std::optional<CellMargins> CellMarginsOf(const RtfRow& row)
{
    const RtfSides cell = row.defs.isEmpty() ? RtfSides{} : row.defs.front().padding;
    std::array<double, 4> sides{};
    bool set = false;
    for (int i = 0; i < 4; ++i)
        if (const std::optional<int> twips = cell.twips(i) ? cell.twips(i) : row.look.padding.twips(i)) {
            sides[size_t(i)] = std::max(0, *twips) / 20.0;
            set = true;
        }
    return set ? std::optional<CellMargins>(CellMargins{sides[0], sides[1], sides[2], sides[3]}) : std::nullopt;
}

// The widths the cells' boundaries give (in twips from the row's left edge), when every column has
// one; the cells' margins and spacing as the first row says them.
TableLook TableLookOf(const QList<RtfRow>& rows, int columns)
{
    std::vector<int> grid;
    for (const RtfRow& row : rows)
        for (const RtfCellDef& def : row.defs)
            grid.push_back(def.right);
    std::sort(grid.begin(), grid.end());
    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
    TableLook look;
    look.width = QTextLength(QTextLength::PercentageLength, 100);
    look.margins = CellMarginsOf(rows.front());
    const RtfSides& spacing = rows.front().look.spacing;
    // The spacing takes the row's left side (index 1), else its top, else 0. For example, \trspdl
    // 40 in twips gives 2 points.
    look.cellSpacing = std::max(0, spacing.twips(1).value_or(spacing.twips(0).value_or(0))) / 20.0;
    // Fixed widths are used only when there is exactly one boundary per column and the first lies
    // past the row's left edge; otherwise the table stays at 100 percent width.
    if (int(grid.size()) != columns || grid.front() <= 0)
        return look;
    look.width = QTextLength(QTextLength::FixedLength, grid.back() / 20.0);
    for (size_t i = 0; i < grid.size(); ++i)
        look.columns.append(QTextLength(QTextLength::FixedLength, (grid[i] - (i == 0 ? 0 : grid[i - 1])) / 20.0));
    return look;
}

}  // namespace

void EmitTable(const QList<RtfRow>& given, ContentBuilder& builder)
{
    const QList<RtfRow> rows = OnCommonGrid(given);
    // The column count is the widest row by cells or by definitions after spreading; a table with
    // no rows or no columns emits nothing.
    int columns = 0;
    for (const RtfRow& row : rows)
        columns = std::max<int>(columns, int(std::max(row.cells.size(), row.defs.size())));
    if (rows.isEmpty() || columns == 0)
        return;
    // The size is checked before the builder is touched.
    ContentBuilder::CheckTableSize(rows.size(), columns);
    // The grid position where the cell covering each position starts.
    struct Start {
        int row, column, rowSpan, columnSpan;
    };
    // owner[r][c] is the index into starts of the cell that covers grid position (r, c); it is -1
    // until set.
    std::vector<std::vector<int>> owner(rows.size(), std::vector<int>(columns, -1));
    std::vector<Start> starts;
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const RtfCellDef def = rows[r].defs.value(c);
            // A left merge joins only a cell that started in this same row, and an upward merge
            // only one that started in this same column, so spans stay rectangular. For example,
            // \clvmrg in rows 1 and 2 below a cell at (0, 2) gives that cell rowSpan 3.
            if (def.mergesLeft && c > 0 && owner[r][c - 1] >= 0 && starts[owner[r][c - 1]].row == r) {
                owner[r][c] = owner[r][c - 1];
                starts[owner[r][c]].columnSpan = c - starts[owner[r][c]].column + 1;
            } else if (def.mergesUp && r > 0 && owner[r - 1][c] >= 0 && starts[owner[r - 1][c]].column == c) {
                owner[r][c] = owner[r - 1][c];
                starts[owner[r][c]].rowSpan = r - starts[owner[r][c]].row + 1;
            } else {
                // Anything else starts a new cell with span 1, including a merge flag that has
                // nothing to join and a column past the row's definitions.
                owner[r][c] = int(starts.size());
                starts.push_back({r, c, 1, 1});
            }
        }
    }
    builder.beginTable(int(rows.size()), columns);
    int headerRows = 0;
    // Only a leading run of header rows counts; a header row that follows a plain row does not.
    while (headerRows < rows.size() && rows[headerRows].header)
        ++headerRows;
    builder.setHeaderRows(headerRows);
    for (const Start& start : starts)
        if (start.rowSpan > 1 || start.columnSpan > 1)
            builder.mergeCells(start.row, start.column, start.rowSpan, start.columnSpan);
    builder.setTableLook(TableLookOf(rows, columns));
    // Each cell's lines and shading come from the definition at the cell's start position; the
    // definitions of the positions merged into it are not read.
    for (const Start& start : starts) {
        const RtfCellDef def = rows[start.row].defs.value(start.column);
        builder.setCellLook(start.row, start.column, CellLook{def.lines, def.shading});
    }
    for (const Start& start : starts) {
        builder.enterCell(start.row, start.column);
        // Content is read only from the cell's starting row and column, and a cell with no parts
        // is entered and left empty. A part holding a table recurses into EmitTable while the
        // outer table is still open.
        for (const RtfCellPart& part : rows[start.row].cells.value(start.column)) {
            if (part.table.isEmpty())
                EmitParagraph(part.paragraph, builder);
            else
                EmitTable(part.table, builder);
        }
    }
    builder.endTable();
}

}  // namespace word::formats

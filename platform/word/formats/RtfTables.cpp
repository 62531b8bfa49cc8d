/*
 * Collects RTF table rows at each nesting depth, one Level per depth in levels_, and builds the
 * tables once they are complete. A row's definition is read first: beginRowDefinition, then
 * pendingCell edits, each closed by endCellDefinition. Its paragraphs, cells and rows follow.
 * endRow copies the level's current definitions into the row and keeps them for the following rows
 * until the next beginRowDefinition. When anything at a shallower depth continues, the deeper
 * tables are folded into the outer open cell as a part holding rows. flush emits the outermost
 * table.
 */
#include "platform/word/formats/RtfTables.h"

#include "platform/word/formats/ContentBuilder.h"

#include <algorithm>

namespace word::formats {

int RtfTables::Clamped(int depth) { return std::clamp(depth, 1, ContentBuilder::kMaxTableDepth); }

RtfTables::Level& RtfTables::level(int depth)
{
    // Levels are created on demand. Depth 3 with no levels open yet creates empty levels 1 and 2
    // as well.
    const size_t index = size_t(Clamped(depth)) - 1;
    if (levels_.size() <= index)
        levels_.resize(index + 1);
    return levels_[index];
}

void RtfTables::addParagraph(int depth, const RtfParagraph& paragraph)
{
    // A paragraph at a shallower depth means any deeper tables have ended. They must move into
    // this cell first, so the paragraph follows them.
    endDeeper(depth);
    level(depth).cell.append(RtfCellPart{paragraph, {}});
}

bool RtfTables::cellHolds(int depth) const
{
    const size_t index = size_t(Clamped(depth)) - 1;
    for (size_t i = index; i < levels_.size(); ++i)
        if (i == index ? !levels_[i].cell.isEmpty() : levels_[i].holdsAnything())
            return true;
    return false;
}

void RtfTables::endCell(int depth)
{
    // The nested tables are folded in first, so they stay inside this cell rather than passing to
    // the next one.
    endDeeper(depth);
    Level& l = level(depth);
    l.rowCells.append(std::exchange(l.cell, {}));
}

bool RtfTables::endRow(int depth)
{
    endDeeper(depth);
    Level& l = level(depth);
    // The header flag, definitions and look are copied, not reset, so later rows without their own
    // \trowd reuse them.
    l.rows.append(RtfRow{l.header, l.defs, std::exchange(l.rowCells, {}), l.look});
    return l.look.lastRow;
}

void RtfTables::beginRowDefinition(int depth)
{
    Level& l = level(depth);
    l.defs.clear();
    l.pending = {};
    l.header = false;
    l.look = {};
}

void RtfTables::setHeaderRow(int depth) { level(depth).header = true; }

RtfRowLook& RtfTables::rowLook(int depth) { return level(depth).look; }

RtfCellDef& RtfTables::pendingCell(int depth) { return level(depth).pending; }

void RtfTables::endCellDefinition(int depth, int right)
{
    Level& l = level(depth);
    // right is the \cellx value ending this cell's definition, and the pending cell starts blank
    // for the next one.
    l.pending.right = right;
    l.defs.append(std::exchange(l.pending, {}));
}

QList<RtfRow> RtfTables::TakeRows(Level& level)
{
    if (!level.cell.isEmpty())  // a cell without its \cell: keep what it holds
        level.rowCells.append(std::exchange(level.cell, {}));
    if (!level.rowCells.isEmpty())  // a row without its \row: keep its cells
        level.rows.append(RtfRow{level.header, level.defs, std::exchange(level.rowCells, {}), level.look});
    return std::exchange(level.rows, {});
}

void RtfTables::endDeeper(int depth)
{
    const size_t keep = size_t(Clamped(depth));
    while (levels_.size() > keep) {
        // Since keep is at least 1, the first level is never popped here, and levels_.back()
        // exists after each pop.
        QList<RtfRow> rows = TakeRows(levels_.back());
        levels_.pop_back();
        // A deeper level that held no rows adds nothing to its outer cell.
        if (!rows.isEmpty())
            levels_.back().cell.append(RtfCellPart{{}, std::move(rows)});
    }
}

void RtfTables::flush(ContentBuilder& builder)
{
    if (levels_.empty())
        return;
    // Everything nested is folded down to depth 1 first, so the one table emitted contains all of
    // it.
    endDeeper(1);
    const QList<RtfRow> rows = TakeRows(levels_.front());
    levels_.clear();
    if (!rows.isEmpty())
        EmitTable(rows, builder);
}

}  // namespace word::formats

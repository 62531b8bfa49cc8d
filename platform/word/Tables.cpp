/*
 * Exposes the main text's top-level Qt tables as Table, Rows, Row, Cells and Cell objects. Each
 * holds the document, a QPointer to the table and row and column numbers counted from 0. Every
 * operation passes through LiveTable, which calls enter with the operation's name and raises
 * ObjectDeleted once the table is gone. Public indexes are checked from 1 by CheckIndex, and the
 * 0-based value is stored.
 */
#include "platform/word/Tables.h"

#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/RevisionMarks.h"
#include "platform/word/TextEditing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

namespace word {
namespace {

// A Range over the main text story from start up to, but not including, end, built on a new anchor
// of the document.
Range SpanRange(Document& doc, int start, int end)
{
    return Range(doc.shared_from_this(), doc.newAnchor(MainTextStory, 0, start, end));
}

// A cell of a row added at the end takes the look of the cell above: the cell's own format, and the
// paragraph and mark format of its last paragraph, so text written into it looks like the row's.
void FormatLike(QTextTableCell& cell, const QTextTableCell& above)
{
    cell.setFormat(above.format());
    // The last paragraph of the cell above is the one whose mark ends that cell.
    const QTextBlock mark = above.lastCursorPosition().block();
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setBlockFormat(mark.blockFormat());
    if (mark.position() != above.firstPosition())  // else its mark is the cell's, copied above
        cursor.mergeBlockCharFormat(UnmarkedFormat(mark.charFormat()));
}

}  // namespace

QList<QTextTable*> TopLevelTables(const QTextDocument& text)
{
    QList<QTextTable*> tables;
    // childFrames lists only the root frame's direct children, so tables nested inside cells are
    // not counted.
    for (QTextFrame* frame : text.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.append(table);
    return tables;
}

QTextTable& LiveTable(Document& doc, const QPointer<QTextTable>& table, const char* operation)
{
    doc.enter(operation);
    // The QPointer becomes null once the QTextTable object has been destroyed.
    if (!table)
        throw OleError(OleError::ObjectDeleted, QStringLiteral("The table no longer exists."));
    return *table;
}

Cell::Cell(DocumentPtr doc, QPointer<QTextTable> table, int row, int column)
    : doc_(std::move(doc)),
      table_(table),
      row_(row),
      column_(column)
{}

Range Cell::range()
{
    QTextTable& table = LiveTable(*doc_, table_, "Cell.range");
    const QTextTableCell cell = table.cellAt(row_, column_);
    // cellAt gives an invalid cell when the stored row or column lies outside the table, for
    // example after rows were removed.
    if (!cell.isValid())
        throw OleError(OleError::ObjectDeleted, QStringLiteral("The cell no longer exists."));
    // Adding 1 to the cell's last position makes the end exclusive, so the range includes the
    // end-of-cell mark.
    return SpanRange(*doc_, cell.firstPosition(), cell.lastPosition() + 1);
}

// A row's cell count is the table's column count; merged cells are not subtracted.
int Cells::count() { return LiveTable(*doc_, table_, "Cells.count").columns(); }

Cell Cells::item(int index)
{
    CheckIndex(index, LiveTable(*doc_, table_, "Cells.item").columns());
    return Cell(doc_, table_, row_, index - 1);
}

int Rows::count() { return LiveTable(*doc_, table_, "Rows.count").rows(); }

Row Rows::item(int index)
{
    CheckIndex(index, LiveTable(*doc_, table_, "Rows.item").rows());
    return Row(doc_, table_, index - 1);
}

// add passes a count of 1 straight to the private overload, without the range check done by
// append(int).
Row Rows::add() { return Rows::append(LiveTable(*doc_, table_, "Rows.add"), 1); }

Row Rows::append(int count)
{
    QTextTable& table = LiveTable(*doc_, table_, "Rows.append");
    // The 32767 limit applies to the row total after appending, so a table of 32760 rows can take
    // at most 7 more.
    if (count < 1 || table.rows() + count > 32767)
        throw OleError(OleError::BadParameter, QStringLiteral("The value is out of range."));
    return append(table, count);
}

Row Rows::append(QTextTable& table, int count)
{
    const int first = table.rows();
    // appendRows adds rows of empty cells; the loop below then copies the look of row first - 1
    // into them, column by column.
    table.appendRows(count);
    for (int row = first; row < table.rows(); ++row)
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(row, column);
            // The column test skips grid positions covered by a cell that spans from an earlier
            // column. When the table had no rows, nothing is copied.
            if (cell.column() == column && first > 0)
                FormatLike(cell, table.cellAt(first - 1, column));
        }
    // The returned Row is the first of the new rows.
    return Row(doc_, table_, first);
}

Cell Table::cell(int row, int column)
{
    QTextTable& table = LiveTable(*doc_, table_, "Table.cell");
    CheckIndex(row, table.rows());
    CheckIndex(column, table.columns());
    return Cell(doc_, table_, row - 1, column - 1);
}

Range Table::range()
{
    QTextTable& table = LiveTable(*doc_, table_, "Table.range");
    return SpanRange(*doc_, table.firstPosition(), table.lastPosition() + 1);
}

int Tables::count()
{
    doc_->enter("Tables.count");
    return int(TopLevelTables(*doc_->textDocument()).size());
}

Table Tables::item(int index)
{
    doc_->enter("Tables.item");
    const QList<QTextTable*> tables = TopLevelTables(*doc_->textDocument());
    CheckIndex(index, tables.size());
    return Table(doc_, tables[index - 1]);
}

Table Tables::add(const Range& range, int rows, int columns)
{
    doc_->enter("Tables.add");
    if (range.document() != doc_ || range.storyType() != MainTextStory)
        throw OleError(OleError::BadParameter, QStringLiteral("A table can only be added to the main text."));
    if (rows < 1 || columns < 1 || rows > 32767 || columns > 63)
        throw OleError(OleError::BadParameter, QStringLiteral("The value is out of range."));
    QTextDocument& text = *doc_->textDocument();
    // The start is clamped to the document's last cursor position, so a range ending at the
    // document's end cannot place the table past it.
    const int at = qMin(range.start(), text.characterCount() - 1);
    if (InTable(text, at))
        throw OleError(OleError::NotAvailable, QStringLiteral("A table cannot go into a table."));
    QTextCursor cursor(&text);
    // A single edit block makes removing the range and inserting the table undo as one step.
    cursor.beginEditBlock();
    // The span is removed first and the table is then inserted at the same position, so the table
    // takes the range's place.
    RemoveSpan(text, at, range.end());
    cursor.setPosition(at);
    QTextTable* table = InsertTable(text, at, rows, columns, NewTableFormat());
    cursor.endEditBlock();
    return Table(doc_, table);
}

}  // namespace word

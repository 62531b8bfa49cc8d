/*
 * Carries out the edits of TextEditing.h on a QTextDocument, working in document positions.
 * RemoveSpan splits a span into pieces with Pieces and AppendCellPieces, then deletes them back to
 * front, a whole table through RemoveTable. InsertWordText turns Word's marks into paragraph
 * splits, page breaks and line separators. RemoveSpan, RemoveParagraphs, InsertWordText and
 * InsertTable's join wrap their steps in one edit block, so each undoes as one step.
 */
#include "platform/word/TextEditing.h"

#include "platform/word/RevisionMarks.h"
#include "platform/word/Tables.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTextTableFormat>

#include <algorithm>

namespace word {
namespace {

// One deletion: the positions [from, to) of plain or cell text or, when wholeTable is set, a whole
// table whose bounds RemoveTable reads again.
struct Piece {
    int from = 0;
    int to = 0;
    QTextTable* wholeTable = nullptr;
    bool keepMarkBefore = false;  // the paragraph mark before the table stays
};

void RemoveTable(QTextDocument& text, QTextTable* table, bool keepMarkBefore)
{
    const int first = table->firstPosition();
    const int last = table->lastPosition();
    const QTextBlock after = text.findBlock(last + 1);
    // Read before the deletion, since the blocks around the table change with it; reinserting a
    // block in this format keeps the paragraph before the table apart from the one after.
    const QTextBlockFormat afterFormat = after.blockFormat();
    const QTextCharFormat afterCharFormat = after.charFormat();
    QTextCursor cursor(&text);
    // From just in front of the first cell to just past the last position, so the whole table goes
    // in one removal.
    cursor.setPosition(first - 1);
    cursor.setPosition(last + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (keepMarkBefore)
        cursor.insertBlock(afterFormat, afterCharFormat);
}

// The text of the cells that [start, end) touches, each without its cell mark. The walk starts at
// the cell holding start, so an edit of one cell of a long table does not visit all of them.
void AppendCellPieces(QList<Piece>& pieces, QTextTable& table, int start, int end)
{
    // qMax moves a start in front of the table onto its first cell; an invalid cell falls back to
    // row 0, column 0.
    const QTextTableCell from = table.cellAt(qMax(start, table.firstPosition()));
    const int firstRow = from.isValid() ? from.row() : 0;
    const int firstColumn = from.isValid() ? from.column() : 0;
    for (int r = firstRow; r < table.rows(); ++r)
        for (int c = r == firstRow ? firstColumn : 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;  // a merged cell, taken once where it starts
            // Cells come in document order, so the first one starting at or after end ends the
            // walk.
            if (cell.firstPosition() >= end)
                return;
            const int a = qMax(start, cell.firstPosition());
            // lastPosition is where the cell's mark stands, so the mark stays. Example: a cell
            // from 20 to 25 with [18, 40) gives [20, 25).
            const int b = qMin(end, cell.lastPosition());
            if (a < b)
                pieces.append({a, b});
        }
}

// The pieces of [start, end) that can be deleted, in document order.
QList<Piece> Pieces(const QTextDocument& text, int start, int end)
{
    QList<Piece> pieces;
    int from = start;
    for (QTextTable* table : TopLevelTables(text)) {
        const int first = table->firstPosition();
        const int last = table->lastPosition();
        // Skips tables wholly before start or whose frame starts at or after end.
        if (last < start || first - 1 >= end)
            continue;
        if (from < first - 1)
            pieces.append({from, qMin(end, first - 1)});
        // Only a range holding every position of the table removes it; anything less deletes cell
        // text. keepMarkBefore is set when the range starts at the first cell rather than in front
        // of the table.
        if (start <= first && end > last) {
            pieces.append({first - 1, last + 1, table, start == first});
        } else {
            AppendCellPieces(pieces, *table, start, end);
        }
        from = last + 1;
    }
    if (from < end)
        pieces.append({from, end});
    return pieces;
}

}  // namespace

void RemoveParagraphs(QTextDocument& text, int first, int last)
{
    const QTextBlock from = text.findBlockByNumber(first);
    const QTextBlock to = text.findBlockByNumber(last);
    const QTextBlock after = to.next();
    QTextCursor cursor(&text);
    cursor.beginEditBlock();
    if (!after.isValid()) {
        // The last paragraph cannot go: it is emptied, and the one before it takes its mark.
        cursor.setPosition(from.position() > 0 ? from.position() - 1 : 0);
        cursor.setPosition(to.position() + to.length() - 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.endEditBlock();
        return;
    }
    // Taken before the deletion and set on the remaining block afterwards, so it does not keep a
    // removed paragraph's formatting.
    const QTextBlockFormat format = after.blockFormat();
    const QTextCharFormat charFormat = after.charFormat();
    cursor.setPosition(from.position());
    cursor.setPosition(after.position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setBlockFormat(format);
    cursor.setBlockCharFormat(charFormat);
    cursor.endEditBlock();
}

QTextTable* InsertTable(QTextDocument& text, int position, int rows, int columns, const QTextTableFormat& format)
{
    QTextCursor cursor(&text);
    cursor.setPosition(position);
    // Only a block start right after a plain paragraph mark qualifies; at position 0 or just after
    // a table, the table goes in at the position itself.
    const bool inFrontOfParagraph = cursor.atBlockStart() && position > 0 && !InTable(text, position - 1) &&
                                    text.characterAt(position - 1) == QChar(QChar::ParagraphSeparator);
    if (!inFrontOfParagraph)
        return cursor.insertTable(rows, columns, format);
    // Put after the paragraph before, the table ends that paragraph; the paragraph it was put in
    // front of is left empty behind it and is joined to its text again.
    const QTextBlock paragraph = cursor.block();
    const QTextBlockFormat paragraphFormat = paragraph.blockFormat();
    const QTextCharFormat paragraphCharFormat = paragraph.charFormat();
    cursor.beginEditBlock();
    cursor.setPosition(position - 1);
    QTextTable* table = cursor.insertTable(rows, columns, format);
    QTextCursor join(&text);
    // The empty paragraph behind the table starts at lastPosition() + 1; deleting its mark joins
    // it with the paragraph that stood at position.
    join.setPosition(table->lastPosition() + 1);
    join.deleteChar();
    join.setBlockFormat(paragraphFormat);
    join.setBlockCharFormat(paragraphCharFormat);
    cursor.endEditBlock();
    return table;
}

QTextCursor TextCursor(QTextDocument& text, int start, int end)
{
    // characterCount() includes the final paragraph mark, so clamping to last keeps it out.
    // Example: 11 characters make last 10, and [3, 50) selects [3, 10).
    const int last = text.characterCount() - 1;
    start = qMin(start, last);
    end = qMin(end, last);
    // Drops one trailing cell mark; qMax below keeps a reversed or empty range collapsed at start.
    if (end > start && WordCharAt(text, end - 1) == QChar(CellEndMark))
        --end;
    QTextCursor cursor(&text);
    cursor.setPosition(start);
    cursor.setPosition(qMax(start, end), QTextCursor::KeepAnchor);
    return cursor;
}

QTextCursor ParagraphsCursor(QTextDocument& text, int start, int end)
{
    const int last = text.characterCount() - 1;
    QTextCursor cursor(&text);
    cursor.setPosition(qMin(start, last));
    // Ends on end - 1, the last character inside the range. Example: [0, 6) with a mark at 5 ends
    // on that mark and stays out of the next paragraph.
    cursor.setPosition(qMin(qMax(start, end - 1), last), QTextCursor::KeepAnchor);
    return cursor;
}

bool InTable(const QTextDocument& text, int position)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&text));
    cursor.setPosition(qBound(0, position, text.characterCount() - 1));
    return cursor.currentTable() != nullptr;
}

void SplitParagraph(QTextCursor& cursor, const QList<StyleDefinition>& styles)
{
    // Read before the split, since insertBlock leaves the cursor at the start of the new
    // paragraph.
    const bool atEnd = cursor.atBlockEnd();
    const QString name = cursor.blockFormat().property(ParagraphStyleProperty).toString();
    cursor.insertBlock();
    const StyleDefinition* style = FindStyle(styles, name);
    // The new paragraph keeps the split one's format, so a next style equal to its own (compared
    // without case) needs nothing.
    if (!atEnd || !style || style->next.isEmpty() || style->next.compare(name, Qt::CaseInsensitive) == 0)
        return;
    if (const StyleDefinition* next = FindStyle(styles, style->next)) {
        QTextCursor block(cursor.block());
        ApplyParagraphStyle(block, styles, *next);
    }
}

int InsertWordText(QTextCursor& cursor, const QString& text, const QList<StyleDefinition>& styles)
{
    QString normal = text;
    // "\r\n" is replaced first so it becomes one paragraph mark, not two.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(u'\n', u'\r');
    const int before = cursor.document()->characterCount();
    cursor.beginEditBlock();
    QString run;
    // New text is nobody's tracked change until a caller that tracks changes marks it: it never takes
    // the mark of the deletion or insertion it follows.
    auto flush = [&] {
        // Plain characters are gathered into one insertText call; a mark needing its own edit
        // flushes them first, keeping the order.
        if (!run.isEmpty())
            cursor.insertText(run, UnmarkedFormat(cursor.charFormat()));
        run.clear();
    };
    for (const QChar c : normal) {
        switch (c.unicode()) {
        case ParagraphMark:
            flush();
            SplitParagraph(cursor, styles);
            break;
        case BreakMark:
            flush();
            InsertPageBreak(cursor);
            break;
        case LineBreakMark:
            // Word's line break becomes Qt's in-paragraph line separator.
            run += QChar(QChar::LineSeparator);
            break;
        case CellEndMark:
        case PictureMark:
            break;
        default:
            run += c;
        }
    }
    flush();
    cursor.endEditBlock();
    // Measured from the document's size, so it includes what paragraph splits and page breaks
    // added.
    return cursor.document()->characterCount() - before;
}

int RemoveSpan(QTextDocument& text, int start, int end)
{
    const int before = text.characterCount();
    // Keeps the final paragraph mark; an empty or reversed span removes nothing.
    end = qMin(end, before - 1);
    if (end <= start)
        return 0;
    const QList<Piece> pieces = Pieces(text, start, end);
    QTextCursor edit(&text);
    edit.beginEditBlock();
    // Back to front, so a deletion does not shift the positions of pieces still to go.
    for (auto it = pieces.crbegin(); it != pieces.crend(); ++it) {
        if (it->wholeTable) {
            RemoveTable(text, it->wholeTable, it->keepMarkBefore);
            continue;
        }
        QTextCursor cursor(&text);
        cursor.setPosition(it->from);
        cursor.setPosition(it->to, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    edit.endEditBlock();
    return before - text.characterCount();
}

}  // namespace word

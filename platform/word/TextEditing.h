#pragma once
// Edits of the main text as Word makes them, shared by the members that change text: inserting text
// with Word's marks, splitting paragraphs (the next paragraph takes the style's "next" style), and
// deleting spans that keep cell marks and the final paragraph mark.
#include "platform/word/DocumentContent.h"

#include <QString>

class QTextCursor;
class QTextTable;
class QTextTableFormat;
class QTextDocument;

namespace word {

// Inserts text at the cursor: "\r" (or "\n", "\r\n") ends a paragraph, "\v" is a line break, "\f" a
// page break; cell marks and picture marks are left out. Returns the positions inserted.
int InsertWordText(QTextCursor& cursor, const QString& text, const QList<StyleDefinition>& styles);

// Ends the paragraph at the cursor; at a paragraph's end the new paragraph takes the style's next
// style.
void SplitParagraph(QTextCursor& cursor, const QList<StyleDefinition>& styles);

// Deletes [start, end) except what cannot go: the final paragraph mark and cell marks; a table wholly
// inside goes as a whole, the paragraph marks around it stay apart. Returns the positions removed.
int RemoveSpan(QTextDocument& text, int start, int end);

// Deletes the whole paragraphs from first to last (block numbers); the paragraph after them keeps
// its own formatting.
void RemoveParagraphs(QTextDocument& text, int first, int last);

// Inserts a table at the position. At the start of a paragraph the table goes in front of it, right
// after the paragraph before (only at the very start of the text does an empty paragraph lead).
QTextTable* InsertTable(QTextDocument& text, int position, int rows, int columns, const QTextTableFormat& format);

// A cursor selecting the text of [start, end) for formatting: without the final paragraph mark and
// without a cell mark at its end, which would carry the selection into the next cell.
QTextCursor TextCursor(QTextDocument& text, int start, int end);

// A cursor over the paragraphs that [start, end) touches: a range that ends with a paragraph mark
// does not reach into the paragraph after it.
QTextCursor ParagraphsCursor(QTextDocument& text, int start, int end);

// Whether the position lies in a table.
bool InTable(const QTextDocument& text, int position);

}  // namespace word

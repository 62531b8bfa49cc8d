#pragma once
// Paragraphs and tables as the RTF reader collects them before they go into the content: a table's
// size is known only at its end, so its cells' paragraphs wait until then.
#include "platform/word/DocumentContent.h"
#include "platform/word/ParagraphBorders.h"
#include "platform/word/formats/ListLevels.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <array>
#include <memory>
#include <optional>

namespace word::formats {

class ContentBuilder;

struct RtfRun {
    enum Kind { Text, PageBreak, Picture, Note, CommentStart, CommentEnd, Comment, BookmarkStart, BookmarkEnd };
    Kind kind = Text;
    QString text;  // for comments: the key that ties start, end and reference; for bookmarks: the name
    QTextCharFormat format;
    QString charStyle;
    QByteArray picture;
    double width = 0, height = 0;
    std::shared_ptr<QTextDocument> story;  // a note's or comment's text
    NoteKind noteKind = NoteKind::Footnote;
    CommentBody comment;
    std::optional<Revision> revision;
    std::optional<Revision> formatChange;  // who changed its formatting, and when
};

struct RtfParagraph {
    QString style;
    QTextBlockFormat format;
    QList<RtfRun> runs;
    std::optional<TableOfContentsSettings> toc;
    QString listKey;  // empty: not in a list; else the list override that numbers it
    ListLevel list;
    QHash<int, ListLevel> listLevels;      // every level of its list
    bool restartsList = false;             // its level counts from its start again here
    std::optional<Revision> markRevision;  // of the paragraph's mark
    std::optional<Revision> formatChange;  // who changed the paragraph's formatting, and when
};

// Widths that row and cell words give each side (top, left, bottom, right): a side is set when its
// unit word says twips (3), whether it comes before the width or after it.
struct RtfSides {
    std::array<int, 4> widths{}, units{};
    std::optional<int> twips(int side) const
    {
        return units[size_t(side)] == 3 ? std::optional<int>(widths[size_t(side)]) : std::nullopt;
    }
};

// How a cell of a row definition merges with its neighbours.
struct RtfCellDef {
    bool mergesLeft = false;  // \clmrg: part of the cell on its left
    bool mergesUp = false;    // \clvmrg: part of the cell above
    int right = 0;            // \cellx: where the cell ends, in twips
    ParagraphBorders lines;   // \clbrdrt ... with their line words
    QColor shading;           // \clcbpat; invalid: none
    RtfSides padding;         // \clpadl ... and their units
};

// What a row definition says of the whole table.
struct RtfRowLook {
    RtfSides padding;      // \trpaddl ... and their units: the cells' margins
    RtfSides spacing;      // \trspdl ...: the space around each cell
    bool lastRow = false;  // \lastrow: the table ends with this row
};

struct RtfRow;

// One part of a cell's content: a paragraph, or a table nested in the cell.
struct RtfCellPart {
    RtfParagraph paragraph;
    QList<RtfRow> table;  // not empty: the part is this table
};
using RtfCell = QList<RtfCellPart>;

struct RtfRow {
    bool header = false;  // \trhdr: repeats at the top of each page
    QList<RtfCellDef> defs;
    QList<RtfCell> cells;
    RtfRowLook look;
};

void EmitParagraph(const RtfParagraph& paragraph, ContentBuilder& builder);
// Puts the rows into the content as one table, merged cells merged, nested tables in their cells.
void EmitTable(const QList<RtfRow>& rows, ContentBuilder& builder);

}  // namespace word::formats

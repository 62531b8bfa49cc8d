/*
 * Turns a QTextDocument into a flat series of visitor calls, front to back. WalkContent starts at
 * the root frame; WalkFrameContents hands each block to WalkBlock and each table to WalkTable,
 * which recurses back into WalkFrameContents for every cell. WalkBlock turns a block's fragments
 * into paragraph, object and section-end calls, and WalkFragmentText splits plain text at tabs,
 * line separators and BreakCharacter. ParagraphStyleOf resolves a block's style name against a
 * style list.
 */
#include "platform/word/formats/ContentWalker.h"

#include "platform/word/formats/ContentBuilder.h"

#include <QTextDocument>
#include <QTextFrame>

namespace word::formats {

namespace {

constexpr char16_t kFrameStart = 0xFDD0;  // what Qt stores where a table begins

// The empty block a reader put a table into is the table's, not a paragraph.
bool IsTableStartMarker(const QTextBlock& block)
{
    const QTextDocument* doc = block.document();
    // All three tests must hold: a length of 1 means the block has no text before its end, and the
    // property is what tells the marker apart from an ordinary empty paragraph.
    return block.length() == 1 && doc->characterAt(block.position()) == QChar(kFrameStart) &&
           block.blockFormat().boolProperty(TableStartOnlyProperty);
}

void WalkFragmentText(const QString& text, const QTextCharFormat& format, ContentVisitor& visitor)
{
    qsizetype start = 0;
    // Emits the text between start and end, skipping empty pieces, then moves start past the
    // separator at end. For "a\tb": the tab at 1 flushes "a" and sets start to 2, then the final
    // flush(3) gives "b".
    auto flush = [&](qsizetype end) {
        if (end > start)
            visitor.text(text.mid(start, end - start), format);
        start = end + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\t')) {
            flush(i);
            visitor.tab(format);
        } else if (c == QChar::LineSeparator) {
            flush(i);
            visitor.lineBreak(format);
        } else if (c == QChar(BreakCharacter)) {
            flush(i);
            visitor.pageBreak(format);
        }
    }
    flush(text.size());
}

void WalkBlock(const QTextBlock& block, ContentVisitor& visitor)
{
    visitor.beginParagraph(block);
    bool open = true;  // a section break closes the paragraph; what follows opens the next one
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QString text = fragment.text();
        // Fragments after a section break in the same block start a new paragraph, so begin and
        // end calls stay paired.
        if (!open) {
            visitor.beginParagraph(block);
            open = true;
        }
        if (format.isImageFormat()) {
            // Adjacent object characters with equal formats share one fragment, so each character
            // gets its own call.
            for (qsizetype i = 0; i < text.size(); ++i)
                visitor.picture(format.toImageFormat());
        } else if (format.objectType() == NoteObjectType) {
            for (qsizetype i = 0; i < text.size(); ++i)
                visitor.noteReference(format);
        } else if (format.objectType() == CommentObjectType) {
            for (qsizetype i = 0; i < text.size(); ++i)
                visitor.commentReference(format);
        } else if (format.hasProperty(SectionBreakProperty)) {
            const auto ended = format.property(SectionBreakProperty).value<SectionProperties>();
            // Each break character ends one paragraph. A fragment of two gives end, begin, end,
            // with the next begin left to a later fragment.
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (i > 0)
                    visitor.beginParagraph(block);
                visitor.endParagraph(block, &ended);
            }
            open = false;
        } else {
            WalkFragmentText(text, format, visitor);
        }
    }
    // If the last fragment was a section break, its paragraph was already ended.
    if (open)
        visitor.endParagraph(block, nullptr);
}

void WalkTable(const QTextTable& table, ContentVisitor& visitor);

// The paragraphs and tables of the text or of a cell, from where the iterator stands.
void WalkFrameContents(QTextFrame::iterator it, ContentVisitor& visitor)
{
    for (; !it.atEnd(); ++it) {
        // The iterator yields either a child frame or a block. Frames other than tables are
        // skipped.
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame()))
            WalkTable(*table, visitor);
        else if (it.currentBlock().isValid() && !IsTableStartMarker(it.currentBlock()))
            WalkBlock(it.currentBlock(), visitor);
    }
}

void WalkTable(const QTextTable& table, ContentVisitor& visitor)
{
    visitor.beginTable(table);
    for (int row = 0; row < table.rows(); ++row) {
        visitor.beginRow(table, row);
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // cellAt returns the merged cell that covers the position, so only its top-left
            // position gets the cell's content. For a 2x2 merge at (0,0), (0,1) and (1,1) are
            // skipped and (1,0) is reported as covered.
            if (cell.row() == row && cell.column() == column) {
                visitor.beginCell(cell);
                WalkFrameContents(cell.begin(), visitor);
                visitor.endCell(cell);
            } else if (cell.column() == column) {
                visitor.coveredCell(cell, row);
            }
        }
        visitor.endRow(table, row);
    }
    visitor.endTable(table);
}

}  // namespace

void WalkContent(const QTextDocument& text, ContentVisitor& visitor)
{
    WalkFrameContents(text.rootFrame()->begin(), visitor);
}

QString ParagraphStyleOf(const QTextBlock& block, const QList<StyleDefinition>& styles)
{
    const QString name = block.blockFormat().property(ParagraphStyleProperty).toString();
    // A name that is missing, or that names a character or table style, falls back to Normal.
    if (const StyleDefinition* style = FindStyle(styles, name); style != nullptr && style->type == StyleType::Paragraph)
        return style->name;
    return FindBuiltInStyle(styles, StyleNormal)->name;
}

}  // namespace word::formats

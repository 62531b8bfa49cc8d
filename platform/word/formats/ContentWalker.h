#pragma once
// Walks the main text of a DocumentContent front to back and tells a visitor what it meets:
// paragraphs, runs of text, tabs, line and page breaks, pictures, note and comment references,
// section ends and tables. Every
// writer goes through it, so the QTextDocument's structure is read one way only.
#include "platform/word/DocumentContent.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextTable>

namespace word::formats {

class ContentVisitor {
public:
    virtual ~ContentVisitor() = default;

    virtual void beginParagraph(const QTextBlock& block) = 0;
    // Text without tabs, breaks or pictures.
    virtual void text(const QString& text, const QTextCharFormat& format) = 0;
    virtual void tab(const QTextCharFormat& format) = 0;
    virtual void lineBreak(const QTextCharFormat& format) = 0;
    virtual void pageBreak(const QTextCharFormat& format) = 0;
    virtual void picture(const QTextImageFormat& format) = 0;
    // The reference of a note (NoteIdProperty) or of a comment (CommentIdProperty); writers that
    // have no place for them leave them out.
    virtual void noteReference(const QTextCharFormat&) {}
    virtual void commentReference(const QTextCharFormat&) {}
    // endsSection: the properties of the section that ends with this paragraph, or nullptr.
    virtual void endParagraph(const QTextBlock& block, const SectionProperties* endsSection) = 0;

    virtual void beginTable(const QTextTable& table) = 0;
    virtual void beginRow(const QTextTable& table, int row) = 0;
    // A cell that starts at (row, column); its paragraphs follow.
    virtual void beginCell(const QTextTableCell& cell) = 0;
    virtual void endCell(const QTextTableCell& cell) = 0;
    // A grid position that a cell merged from a row above covers.
    virtual void coveredCell(const QTextTableCell& cell, int row) = 0;
    virtual void endRow(const QTextTable& table, int row) = 0;
    virtual void endTable(const QTextTable& table) = 0;
};

void WalkContent(const QTextDocument& text, ContentVisitor& visitor);

// The paragraph style a block names; the Normal style's name when it names none.
QString ParagraphStyleOf(const QTextBlock& block, const QList<StyleDefinition>& styles);

}  // namespace word::formats

#pragma once
// Run and paragraph properties of a .docx (w:rPr, w:pPr) and Qt's text formats: the properties
// this program keeps, read into a format and written as the difference from a base format, so a
// run or paragraph stores only what its style does not already give it.
#include "platform/word/ParagraphBorders.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <pugixml.hpp>

namespace word::formats::docx {

// What an rPr sets: bold, italic, capitals, strike-through (single or double), font, size, colour,
// highlight, character spacing, underline, raised or lowered.
QTextCharFormat ReadRunProperties(pugi::xml_node rPr);
// Appends a w:rPr (in the schema's element order) with the properties of format that differ from
// base, and the character style when given; nothing when there is nothing to say.
void WriteRunProperties(pugi::xml_node parent, const QTextCharFormat& format, const QTextCharFormat& base,
                        const QString& styleId = {});

// What a pPr sets: alignment, indents, spacing, page break before.
QTextBlockFormat ReadParagraphProperties(pugi::xml_node pPr);
// Writes into pPr (which may already hold w:pStyle) the properties that differ from base.
void WriteParagraphProperties(pugi::xml_node pPr, const QTextBlockFormat& format, const QTextBlockFormat& base);

// One border line (w:top, w:insideH ...): w:val, w:sz in eighths of a point, w:space, w:color.
BorderLine ReadBorderLine(pugi::xml_node side);
void WriteBorderLine(pugi::xml_node side, const BorderLine& line);

}  // namespace word::formats::docx

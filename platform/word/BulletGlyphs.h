#pragma once
// Qt draws a bullet list's marker as a disc, circle or square; a level read from a file has its own
// glyph in its own font (ListBulletProperty, ListBulletFontProperty), which whatever paints the
// laid-out text (the window, the PDF writer) draws in the marker's place.
#include <QString>

class QPainter;
class QRectF;
class QTextDocument;

namespace word {

struct ShownGlyph {
    QString text;
    QString family;  // empty: the paragraph's own font
};

// What to draw for a glyph of a symbol font: files store those fonts' glyphs in the private use
// area (U+F0B7 of Symbol is a bullet), which no font here holds, so they become their Unicode
// look-alikes in the paragraph's font.
ShownGlyph ShownBulletGlyph(const QString& glyph, const QString& family);

// Draws the own glyph of every bullet paragraph that meets clip over Qt's marker (in the document
// layout's coordinates, as the painter is set up for the layout's own drawing).
void PaintBulletGlyphs(QPainter& painter, const QTextDocument& document, const QRectF& clip);

}  // namespace word

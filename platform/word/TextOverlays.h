#pragma once
// What Qt's text layout does not draw and whatever paints laid-out text draws over it: paragraph
// borders, bullets' own glyphs, double strike lines and tab leaders.
class QPainter;
class QRectF;
class QTextDocument;

namespace word {

// Draws them for the paragraphs that meet clip (in the document layout's coordinates, as the
// painter is set up for the layout's own drawing).
void PaintTextOverlays(QPainter& painter, const QTextDocument& document, const QRectF& clip);

}  // namespace word

#pragma once
// Qt draws one strike line at most: the second line of doubly struck text is drawn over the
// laid-out text by whatever paints it (the window, the PDF writer).
class QPainter;
class QRectF;
class QTextDocument;

namespace word {

// Draws two strike lines through every doubly struck character whose paragraph meets clip (in
// the document layout's coordinates, as the painter is set up for the layout's own drawing).
void PaintDoubleStrikes(QPainter& painter, const QTextDocument& document, const QRectF& clip);

}  // namespace word

#pragma once
// Qt lays a tab out as empty space: a tab stop's leader (the dots between a table of contents entry
// and its page number) is drawn over the laid-out text by whatever paints it (the window, the PDF
// writer). A paragraph's right tab stop carries its leader character in the tab's delimiter, which Qt
// reads only for delimiter tabs.
#include <QTextOption>

class QPainter;
class QRectF;
class QTextDocument;

namespace word {

// A right-aligned tab stop at position (in layout units from the paragraph's left edge) with a leader.
QTextOption::Tab RightTabWithLeader(double position, QChar leader = QLatin1Char('.'));

// Draws the leaders of the tabs in every paragraph that meets clip (in the document layout's
// coordinates, as the painter is set up for the layout's own drawing).
void PaintTabLeaders(QPainter& painter, const QTextDocument& document, const QRectF& clip);

}  // namespace word

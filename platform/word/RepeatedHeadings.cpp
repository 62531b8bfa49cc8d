/*
 * Finds a table's heading band in layout coordinates and paints that band again above a continuing
 * page's text. It reuses the document layout's own drawing, clipped to the band.
 */
#include "platform/word/RepeatedHeadings.h"

#include "platform/word/HiddenText.h"
#include "platform/word/TextOverlays.h"

#include <QPainter>
#include <QTextTable>

namespace word {

Band HeadingBand(const QTextDocument& text, const QTextTable& table)
{
    const int rows = table.format().headerRowCount();
    // There is no band when the heading rows would be the whole table.
    if (rows <= 0 || rows >= table.rows())
        return {};
    const double top = text.documentLayout()->frameBoundingRect(const_cast<QTextTable*>(&table)).top();
    return {top, RowExtent(text, table, rows).top};
}

void PaintRepeatedHeading(QPainter& painter, const QTextDocument& text, const PageSlice& page,
                          QAbstractTextDocumentLayout::PaintContext context)
{
    const Band& band = page.heading;
    if (band.height() <= 0)
        return;
    painter.save();
    // Moves band.top to page.top minus the band's height: a band at 100..140 on a page starting at
    // 900 shifts by 760 and is drawn over 860..900.
    painter.translate(0, page.top - band.height() - band.top);
    context.clip = QRectF(context.clip.left(), band.top, context.clip.width(), band.height());
    context.cursorPosition = -1;  // the caret shows where the rows really are
    painter.setClipRect(context.clip, Qt::IntersectClip);
    context.selections.append(HiddenTextSelections(text, context.clip));
    text.documentLayout()->draw(&painter, context);
    PaintTextOverlays(painter, text, context.clip);
    painter.restore();
}

}  // namespace word

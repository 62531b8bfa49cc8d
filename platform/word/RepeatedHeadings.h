#pragma once
// A table's heading rows (QTextTableFormat::headerRowCount) repeat at the top of each page that
// continues the table. The paged layout has no pages: a continuing page leaves room for them at its
// top when the text is cut (PageFlow.h) and the view paints the heading rows' band of the layout
// there again. Heading rows as tall as a page or taller repeat nowhere.
#include "platform/word/PageFlow.h"

#include <QAbstractTextDocumentLayout>

class QPainter;
class QTextTable;

namespace word {

// The band of the layout the table's heading rows fill, from the table's top to its first body
// row's text; empty when the table has no heading rows or nothing below them.
Band HeadingBand(const QTextDocument& text, const QTextTable& table);

// Paints the page's repeated heading rows just above the page's text. The painter maps the layout's
// y to where the page shows it; context is the page's.
void PaintRepeatedHeading(QPainter& painter, const QTextDocument& text, const PageSlice& page,
                          QAbstractTextDocumentLayout::PaintContext context);

}  // namespace word

/*
 * Lays out and paints inline note and comment references as text objects. installOn registers one
 * ReferenceMarks for both object types, and the layout then calls intrinsicSize and drawObject for
 * each reference. Both ask label_ for the text to show at that position.
 */
#include "platform/word/ReferenceMarks.h"

#include "platform/word/DocumentContent.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>

namespace word {

ReferenceMarks::ReferenceMarks(std::function<QString(int, const QTextFormat&)> label, QObject* parent)
    : QObject(parent),
      label_(std::move(label))
{}

QFont ReferenceMarks::markFont(const QTextFormat& format) const
{
    QFont font = format.toCharFormat().font();
    // Seventy percent of the text's size, but at least 4 points: 10 pt gives 7 pt, and 5 pt gives
    // 4 pt.
    font.setPointSizeF(std::max(4.0, font.pointSizeF() * 0.7));
    return font;
}

QSizeF ReferenceMarks::intrinsicSize(QTextDocument*, int posInDocument, const QTextFormat& format)
{
    const QFontMetricsF metrics(markFont(format));
    const QFontMetricsF full(format.toCharFormat().font());
    // The width is the label in the small font plus 1. The height is the full font's ascent, and
    // drawing at the top of that box raises the mark.
    return QSizeF(metrics.horizontalAdvance(label_(posInDocument, format)) + 1, full.ascent());
}

void ReferenceMarks::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int posInDocument,
                                const QTextFormat& format)
{
    painter->save();
    // Comments get a shaded box; notes are drawn on the plain background.
    if (format.objectType() == CommentObjectType)
        painter->fillRect(rect, QColor(255, 236, 160));
    painter->setFont(markFont(format));
    const QTextCharFormat chars = format.toCharFormat();
    painter->setPen(chars.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : chars.foreground().color());
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop, label_(posInDocument, format));
    painter->restore();
}

void ReferenceMarks::installOn(QAbstractTextDocumentLayout* layout, ReferenceMarks* marks)
{
    layout->registerHandler(NoteObjectType, marks);
    layout->registerHandler(CommentObjectType, marks);
}

}  // namespace word

/*
 * Stores a paragraph's borders as a block-format property, and paints each side of them around
 * every paragraph whose box meets the clip rectangle. PenOf turns a border line into a pen, and
 * DrawSide draws one side with it, adding a second line for double borders.
 */
#include "platform/word/ParagraphBorders.h"

#include "platform/word/DocumentContent.h"
#include "platform/word/PageFlow.h"

#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

namespace word {

namespace {

constexpr double kPixelsPerPoint = 96.0 / 72.0;  // the layout's units

QPen PenOf(const BorderLine& line)
{
    // An invalid color falls back to black; the width goes from points to pixels and is doubled
    // for Thick, with at least 1 pixel: 0.5 points gives 0.67 and so becomes 1.
    QPen pen(line.color.isValid() ? line.color : QColor(Qt::black),
             std::max(1.0, line.width * kPixelsPerPoint * (line.style == BorderStyle::Thick ? 2 : 1)));
    pen.setStyle(line.style == BorderStyle::Dotted   ? Qt::DotLine
                 : line.style == BorderStyle::Dashed ? Qt::DashLine
                                                     : Qt::SolidLine);
    // Flat caps stop each line at its end points instead of running past the corner.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// A double line is two lines, one pen width apart, outside the single line's place.
void DrawSide(QPainter& painter, const BorderLine& line, QPointF from, QPointF to, QPointF outward)
{
    if (line.isNone())
        return;
    const QPen pen = PenOf(line);
    painter.setPen(pen);
    painter.drawLine(from, to);
    if (line.style == BorderStyle::Double) {
        // The second line's centre lies two pen widths outward, leaving a gap of one width: a
        // 2-pixel pen puts it 4 pixels out.
        const QPointF step = outward * pen.widthF() * 2;
        painter.drawLine(from + step, to + step);
    }
}

}  // namespace

ParagraphBorders BordersOf(const QTextBlockFormat& format)
{
    // A format without the property yields a default-constructed ParagraphBorders.
    return format.property(ParagraphBordersProperty).value<ParagraphBorders>();
}

void SetBorders(QTextBlockFormat& format, const ParagraphBorders& borders)
{
    // Empty borders remove the property, so the hasProperty test while painting skips those
    // paragraphs entirely.
    if (borders.isEmpty())
        format.clearProperty(ParagraphBordersProperty);
    else
        format.setProperty(ParagraphBordersProperty, QVariant::fromValue(borders));
}

void PaintParagraphBorders(QPainter& painter, const QTextDocument& document, const QRectF& clip)
{
    // save and restore keep the pens set by DrawSide from leaking into the caller's painter.
    painter.save();
    ForEachBlockBetween(document, clip.top(), clip.bottom(), [&](const QTextBlock& block, const QRectF& box) {
        if (!block.blockFormat().hasProperty(ParagraphBordersProperty))
            return;
        const ParagraphBorders b = BordersOf(block.blockFormat());
        // Each side moves outward by its own spacing, converted from points to pixels, so the
        // border stands off from the text.
        const QRectF r = box.adjusted(-b.left.space * kPixelsPerPoint, -b.top.space * kPixelsPerPoint,
                                      b.right.space * kPixelsPerPoint, b.bottom.space * kPixelsPerPoint);
        DrawSide(painter, b.top, r.topLeft(), r.topRight(), QPointF(0, -1));
        DrawSide(painter, b.bottom, r.bottomLeft(), r.bottomRight(), QPointF(0, 1));
        DrawSide(painter, b.left, r.topLeft(), r.bottomLeft(), QPointF(-1, 0));
        DrawSide(painter, b.right, r.topRight(), r.bottomRight(), QPointF(1, 0));
    });
    painter.restore();
}

}  // namespace word

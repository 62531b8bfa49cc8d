/*
 * Draws the second strike line that Qt lacks. For each paragraph that meets the clip rectangle,
 * PaintDoubleStrikes walks its fragments and hands every visible doubly struck one to StrikeTwice
 * as positions inside the block. StrikeTwice then draws two parallel lines across that range on
 * each laid-out line it covers, with pen and colour taken from the fragment's own format.
 */
#include "platform/word/DoubleStrikes.h"

#include "platform/word/CharacterFormats.h"
#include "platform/word/DocumentContent.h"
#include "platform/word/PageFlow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace word {

namespace {

// The two lines through [from, to) of the block (positions inside the block) on each of its lines.
void StrikeTwice(QPainter& painter, const QTextBlock& block, const QPointF& origin, int from, int to,
                 const QTextCharFormat& format)
{
    const QFontMetricsF metrics(format.font());
    // A font whose metrics report a line width under one still gets a one-unit pen, so the strikes
    // never vanish.
    const double width = std::max(1.0, metrics.lineWidth());
    const QColor color = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color();
    painter.setPen(QPen(color, width));
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        // A fragment that wraps is cut to its part on this line; a line it does not reach gives an
        // empty range and is skipped.
        const int start = std::max(from, line.textStart()), end = std::min(to, line.textStart() + line.textLength());
        if (start >= end)
            continue;
        const double baseline = origin.y() + line.y() + line.ascent();
        const double middle = baseline - metrics.strikeOutPos();
        const double x1 = origin.x() + line.cursorToX(start), x2 = origin.x() + line.cursorToX(end);
        // The pair straddles the font's strike-out position: with width 1, one line sits 1 above
        // it and the other 1.5 below.
        for (double y : {middle - width, middle + width * 1.5})
            painter.drawLine(QPointF(x1, y), QPointF(x2, y));
    }
}

}  // namespace

void PaintDoubleStrikes(QPainter& painter, const QTextDocument& document, const QRectF& clip)
{
    painter.save();
    ForEachBlockBetween(document, clip.top(), clip.bottom(), [&](const QTextBlock& block, const QRectF& box) {
        if (!box.intersects(clip))
            return;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!DoubleStrike(fragment.charFormat()) || fragment.charFormat().boolProperty(HiddenTextProperty))
                continue;
            const int from = fragment.position() - block.position();
            StrikeTwice(painter, block, box.topLeft(), from, from + fragment.length(), fragment.charFormat());
        }
    });
    painter.restore();
}

}  // namespace word

#include "platform/word/TabLeaders.h"

#include "platform/word/PageFlow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace word {

namespace {

// The leader of the first right tab stop at or after x, if it has one.
QChar LeaderAfter(const QList<QTextOption::Tab>& tabs, double x)
{
    for (const QTextOption::Tab& tab : tabs)
        if (tab.type == QTextOption::RightTab && tab.position >= x - 0.5)
            return tab.delimiter;
    return {};
}

// Fills the tab at position (inside the block) with its leader, in the look of the text before it.
void FillTab(QPainter& painter, const QTextBlock& block, const QPointF& origin, int position, QChar leader)
{
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout->lineForTextPosition(position);
    if (!line.isValid())
        return;
    const double from = line.cursorToX(position), to = line.cursorToX(position + 1);
    QTextCursor at(block);
    at.setPosition(block.position() + position + 1);
    const QFont font = at.charFormat().font();
    const QFontMetricsF metrics(font);
    const double step = metrics.horizontalAdvance(leader);
    if (step <= 0)
        return;
    painter.setFont(font);
    const double baseline = origin.y() + line.y() + line.ascent();
    // Dots on a grid of their own width, so that the leaders of all entries line up.
    for (double x = std::ceil((from + step / 2) / step) * step; x + step <= to - step / 2; x += step)
        painter.drawText(QPointF(origin.x() + x, baseline), QString(leader));
}

}  // namespace

QTextOption::Tab RightTabWithLeader(double position, QChar leader)
{
    return QTextOption::Tab(position, QTextOption::RightTab, leader);
}

void PaintTabLeaders(QPainter& painter, const QTextDocument& document, const QRectF& clip)
{
    painter.save();
    painter.setPen(Qt::black);
    ForEachBlockBetween(document, clip.top(), clip.bottom(), [&](const QTextBlock& block, const QRectF& box) {
        const QList<QTextOption::Tab> tabs = block.blockFormat().tabPositions();
        if (tabs.isEmpty() || !box.intersects(clip))
            return;
        const QString text = block.text();
        for (int i = int(text.indexOf(QLatin1Char('\t'))); i >= 0; i = int(text.indexOf(QLatin1Char('\t'), i + 1))) {
            const QTextLine line = block.layout()->lineForTextPosition(i);
            const QChar leader = line.isValid() ? LeaderAfter(tabs, line.cursorToX(i + 1)) : QChar();
            if (!leader.isNull() && leader != QLatin1Char(' '))
                FillTab(painter, block, box.topLeft(), i, leader);
        }
    });
    painter.restore();
}

}  // namespace word

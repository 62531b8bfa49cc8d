/*
 * Draws each list level's own bullet glyph over the marker Qt drew. PaintBulletGlyphs walks the
 * blocks that meet the clip and keeps bullet paragraphs that store a glyph. DrawGlyph then covers
 * Qt's marker square with the paragraph background and draws the glyph on the first line's
 * baseline. ShownBulletGlyph turns symbol-font glyphs into Unicode look-alikes drawn in the
 * paragraph's own font.
 */
#include "platform/word/BulletGlyphs.h"

#include "platform/word/DocumentContent.h"
#include "platform/word/PageFlow.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

namespace word {

namespace {

// A symbol-font code as a file stores it, and the Unicode character drawn for it.
struct SymbolGlyph {
    char16_t stored, shown;
};
// Wingdings' glyphs that bullet levels use; Symbol's are Latin-1 (its bullet sits at 0xB7 too).
constexpr SymbolGlyph kWingdings[] = {{0xF0A7, 0x25AA}, {0xF0D8, 0x27A2}, {0xF076, 0x2756}, {0xF0FC, 0x2714},
                                      {0xF06C, 0x25CF}, {0xF06E, 0x25A0}, {0xF071, 0x2751}, {0xF0A8, 0x25FB},
                                      {0xF0E0, 0x27A1}, {0xF09F, 0x2022}};

// Symbol must match whole; any family beginning with Wingdings counts; neither test minds case.
bool IsSymbolFont(const QString& family)
{
    return family.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0 ||
           family.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive);
}

// Where Qt put the bullet's marker: a square of a third of a line before the first line's text, a
// space away from it (as its layout draws it).
QRectF QtMarkerRect(const QTextBlock& block, const QFontMetrics& metrics, const QPointF& origin)
{
    // Only the first line carries the marker.
    const QTextLine first = block.layout()->lineAt(0);
    const QRectF textRect = first.naturalTextRect();
    // Rounded to whole pixels so the rectangle lands where the marker was drawn.
    QPointF pos = origin.toPoint() + textRect.topLeft().toPoint();
    const bool rtl = block.textDirection() == Qt::RightToLeft;
    // In right-to-left text the marker sits past the line's right end.
    if (rtl)
        pos.rx() += textRect.width();
    const double side = metrics.lineSpacing() / 3;
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    // lineSpacing is an int, so the third rounds down. Line spacing 18 and a 5-pixel space give a
    // 6-pixel square from 11 to 5 pixels left of the text, centred on the line height.
    return QRectF(pos, QSizeF(side, side)).translated(rtl ? space : -space - side, metrics.height() / 2.0 - side / 2);
}

void DrawGlyph(QPainter& painter, const QTextBlock& block, const QPointF& origin, const QPaintDevice* device)
{
    const QTextListFormat list = block.textList()->format();
    const ShownGlyph glyph = ShownBulletGlyph(list.stringProperty(ListBulletProperty),
                                              list.stringProperty(ListBulletFontProperty));
    const QTextCharFormat charFormat = block.charFormat();
    // Resolved for the layout's paint device when there is one, so the metrics match the laid-out
    // text.
    QFont textFont = device ? QFont(charFormat.font(), device) : charFormat.font();
    const QFontMetrics textMetrics(textFont);
    const QRectF marker = QtMarkerRect(block, textMetrics, origin);
    const QBrush background = block.blockFormat().background();
    // Painting the marker, grown by a pixel each way, in the paragraph background (white without
    // one) hides Qt's shape.
    painter.fillRect(marker.adjusted(-1, -1, 1, 1), background.style() == Qt::NoBrush ? QBrush(Qt::white) : background);
    QFont glyphFont = textFont;
    // An empty family, as symbol fonts yield, keeps the paragraph's font.
    if (!glyph.family.isEmpty())
        glyphFont.setFamilies({glyph.family});
    const QFontMetricsF glyphMetrics(glyphFont);
    const QTextLine first = block.layout()->lineAt(0);
    const double baseline = origin.y() + first.y() + first.ascent();
    const bool rtl = block.textDirection() == Qt::RightToLeft;
    // The glyph ends at the marker's right edge in left-to-right text and starts at its left edge
    // in right-to-left text.
    const double x = rtl ? marker.left() : marker.right() - glyphMetrics.horizontalAdvance(glyph.text);
    painter.setFont(glyphFont);
    // Black when the text has no colour of its own.
    painter.setPen(charFormat.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                  : charFormat.foreground().color());
    painter.drawText(QPointF(x, baseline), glyph.text);
}

}  // namespace

ShownGlyph ShownBulletGlyph(const QString& glyph, const QString& family)
{
    // Fonts other than Symbol and Wingdings pass through with their own family.
    if (!IsSymbolFont(family))
        return {glyph, family};
    QString shown;
    for (const QChar c : glyph) {
        char16_t code = c.unicode();
        // For Wingdings, a code found in the table is swapped for its look-alike.
        for (const SymbolGlyph& known : kWingdings)
            if (family.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive) && known.stored == code)
                code = known.shown;
        // Codes still in U+F020..U+F0FF drop the 0xF000 offset, so U+F041 becomes U+0041; U+F0B7
        // becomes U+2022 instead.
        if (code >= 0xF020 && code <= 0xF0FF)
            code = code == 0xF0B7 ? 0x2022 : char16_t(code - 0xF000);
        shown += QChar(code);
    }
    // The empty family makes the look-alike draw in the paragraph's font.
    return {shown, QString()};
}

void PaintBulletGlyphs(QPainter& painter, const QTextDocument& document, const QRectF& clip)
{
    // The antialiasing and the font and pen set for each glyph are undone by the restore at the
    // end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPaintDevice* device = document.documentLayout()->paintDevice();
    ForEachBlockBetween(document, clip.top(), clip.bottom(), [&](const QTextBlock& block, const QRectF& box) {
        const QTextList* list = block.textList();
        // Skips blocks outside lists, levels with no stored glyph and blocks with no laid-out
        // lines.
        if (!list || list->format().stringProperty(ListBulletProperty).isEmpty() || block.layout()->lineCount() == 0)
            return;
        // Only these styles have a Qt marker to cover; numbered styles keep Qt's drawing.
        const QTextListFormat::Style style = list->format().style();
        if (style != QTextListFormat::ListDisc && style != QTextListFormat::ListCircle &&
            style != QTextListFormat::ListSquare)
            return;
        DrawGlyph(painter, block, box.topLeft(), device);
    });
    painter.restore();
}

}  // namespace word

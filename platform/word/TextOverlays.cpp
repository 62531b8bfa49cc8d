/*
 * Draws the text decorations Qt's layout leaves out, each helper painting over what earlier ones
 * drew.
 */
#include "platform/word/TextOverlays.h"

#include "platform/word/BulletGlyphs.h"
#include "platform/word/DoubleStrikes.h"
#include "platform/word/ParagraphBorders.h"
#include "platform/word/TabLeaders.h"

namespace word {

void PaintTextOverlays(QPainter& painter, const QTextDocument& document, const QRectF& clip)
{
    PaintParagraphBorders(painter, document, clip);
    PaintBulletGlyphs(painter, document, clip);
    PaintDoubleStrikes(painter, document, clip);
    PaintTabLeaders(painter, document, clip);
}

}  // namespace word

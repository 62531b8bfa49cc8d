/*
 * Marks or unmarks a paragraph as a horizontal rule through Qt's trailing ruler width, whose
 * presence alone is the test.
 */
#include "platform/word/HorizontalRules.h"

#include <QTextLength>

namespace word {

bool IsHorizontalRule(const QTextBlockFormat& format)
{
    return format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

void SetHorizontalRule(QTextBlockFormat& format, bool on)
{
    // 100 percent, so the rule spans the full text width.
    if (on)
        format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                           QTextLength(QTextLength::PercentageLength, 100));
    else
        format.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

}  // namespace word

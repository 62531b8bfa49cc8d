/*
 * Converts a raise in points into Qt's baseline offset, a percentage of the font size, while
 * keeping the points themselves in RaisedProperty.
 */
#include "platform/word/RaisedText.h"

#include "platform/word/DocumentContent.h"

namespace word {

namespace {
constexpr double kUsualPointSize = 12;  // for a run whose size its style gives
}

double RaisedPoints(const QTextCharFormat& format) { return format.doubleProperty(RaisedProperty); }

void SetRaised(QTextCharFormat& format, double points)
{
    if (points == 0) {
        format.clearProperty(RaisedProperty);
        format.clearProperty(QTextFormat::TextBaselineOffset);
        return;
    }
    format.setProperty(RaisedProperty, points);
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : kUsualPointSize;
    // Example: 3 points on 12-point text gives an offset of 25.
    format.setBaselineOffset(points * 100 / size);
}

}  // namespace word

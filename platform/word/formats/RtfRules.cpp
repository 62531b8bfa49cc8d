/*
 * Decides whether a shape read from RTF is a horizontal rule, and writes the group that stands for
 * one. The reader feeds each shape's position words to TakeShapeWord and its named properties to
 * TakeShapeProperty, both filling one ShapeLook. It then asks IsRule once the shape has ended.
 */
#include "platform/word/formats/RtfRules.h"

#include <QString>

#include <cstdlib>

namespace word::formats::rtf {

namespace {

// A shape this thin (80 twips, 4 points) draws a line, not an area.
constexpr int kRuleThickness = 80;

}  // namespace

bool IsRule(const ShapeLook& shape)
{
    // A rule mark or shape type 20 makes a rule whatever the shape's size.
    if (shape.ruleMark || shape.type == 20)
        return true;
    // Edges may come in either order, so sizes are taken as absolute differences.
    const int height = std::abs(shape.bottom - shape.top);
    const int width = std::abs(shape.right - shape.left);
    // A rectangle must be at most 80 twips high and wider than 800. For example, top 0, bottom 60,
    // left 0, right 9000 is a rule. The same shape with right 800 is not, since the width must
    // exceed 800.
    return shape.type == 1 && height <= kRuleThickness && width > 10 * kRuleThickness;
}

bool TakeShapeWord(ShapeLook& shape, const QByteArray& word, int value)
{
    // Only the four position words have a field; any other word leaves the shape unchanged.
    int* target = word == "shpleft"     ? &shape.left
                  : word == "shptop"    ? &shape.top
                  : word == "shpright"  ? &shape.right
                  : word == "shpbottom" ? &shape.bottom
                                        : nullptr;
    if (target)
        *target = value;
    return target != nullptr;
}

bool TakeShapeProperty(ShapeLook& shape, const QString& name, const QString& value)
{
    // A shapeType that is not a number reads as 0, so that shape is never a rule by type.
    if (name == QLatin1String("shapeType"))
        shape.type = value.trimmed().toInt();
    else if (name == QLatin1String("fHorizRule"))
        shape.ruleMark = value.trimmed() == QLatin1String("1");
    else
        return false;
    return true;
}

QByteArray RuleGroup()
{
    // The position is all zeros, so reading this group back makes a rule through fHorizRule alone,
    // not through its size.
    return "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright0\\shpbottom0\\shpfhdr0\\shpbxcolumn\\shpbypara\\shpwr3"
           "\\shpz0{\\sp{\\sn shapeType}{\\sv 1}}{\\sp{\\sn fHorizRule}{\\sv 1}}{\\sp{\\sn fStandardHR}{\\sv 1}}"
           "{\\sp{\\sn fNoShadeHR}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv 10526880}}{\\sp{\\sn fLine}{\\sv 0}}"
           "{\\sp{\\sn pctHR}{\\sv 1000}}{\\sp{\\sn alignHR}{\\sv 1}}{\\sp{\\sn dxHeightHR}{\\sv 30}}}}";
}

}  // namespace word::formats::rtf

#pragma once
// Horizontal rules in RTF: a shape marked as a rule, a drawn line, or a rectangle thin enough to be
// one (as other word processors write a scene break) is read as a rule, and a rule is written as the
// marked shape.
#include <QByteArray>

namespace word::formats::rtf {

// What a shape's words and properties said about it.
struct ShapeLook {
    int type = 0;                                  // shapeType: 1 a rectangle, 20 a line
    bool ruleMark = false;                         // fHorizRule
    int left = 0, top = 0, right = 0, bottom = 0;  // \shpleft ... in twips
};

bool IsRule(const ShapeLook& shape);
// Takes the shape's position words and rule properties; false for any other word or property.
bool TakeShapeWord(ShapeLook& shape, const QByteArray& word, int value);
bool TakeShapeProperty(ShapeLook& shape, const QString& name, const QString& value);

// The group a rule is written as, at the end of its paragraph.
QByteArray RuleGroup();

}  // namespace word::formats::rtf

#pragma once
// A paragraph's border lines (ParagraphBordersProperty of its block format). Qt draws no border
// around a paragraph, so whatever paints the laid-out text (the window, the PDF writer) draws them.
#include <QColor>
#include <QMetaType>
#include <QTextBlockFormat>

class QPainter;
class QRectF;
class QTextDocument;

namespace word {

enum class BorderStyle { None, Single, Double, Dotted, Dashed, Thick };

struct BorderLine {
    BorderStyle style = BorderStyle::None;
    double width = 0.5;  // points
    double space = 0;    // points between the line and the text
    QColor color;        // invalid: automatic
    bool isNone() const { return style == BorderStyle::None; }
    bool operator==(const BorderLine&) const = default;
};

struct ParagraphBorders {
    BorderLine top, left, bottom, right;
    bool isEmpty() const { return top.isNone() && left.isNone() && bottom.isNone() && right.isNone(); }
    bool operator==(const ParagraphBorders&) const = default;
};

ParagraphBorders BordersOf(const QTextBlockFormat& format);
// Sets the borders, or takes the property away when there are none.
void SetBorders(QTextBlockFormat& format, const ParagraphBorders& borders);

// Draws the borders of every paragraph that meets clip (in the document layout's coordinates).
void PaintParagraphBorders(QPainter& painter, const QTextDocument& document, const QRectF& clip);

}  // namespace word

Q_DECLARE_METATYPE(word::ParagraphBorders)

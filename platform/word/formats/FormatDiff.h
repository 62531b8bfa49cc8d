#pragma once
// What a run's or paragraph's format says beyond its base (the look its style gives it): the
// properties a writer must store, in the set of properties the formats keep. Writers of every
// format share it, so they agree on what is direct formatting.
#include "platform/word/ParagraphBorders.h"

#include <QColor>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextOption>

#include <optional>

namespace word::formats {

struct CharDiff {
    std::optional<QString> family;
    std::optional<bool> bold, italic, strikeOut, underline;
    std::optional<double> pointSize;
    std::optional<QColor> color;  // an invalid colour: automatic
    std::optional<QTextCharFormat::VerticalAlignment> verticalAlignment;
    std::optional<QFont::Capitalization> capitalization;
    std::optional<bool> doubleStrike;
    std::optional<QColor> background;  // a highlight or shading colour; invalid: none
    std::optional<double> spacing;     // points
    std::optional<double> raised;      // points above the baseline
    std::optional<bool> rightToLeft, hidden;
};

struct BlockDiff {
    std::optional<Qt::Alignment> alignment;
    std::optional<double> leftMargin, rightMargin, textIndent, topMargin, bottomMargin;
    std::optional<double> lineHeightPercent;
    std::optional<bool> pageBreakBefore;
    std::optional<bool> rightToLeft, keepTogether, keepWithNext;
    std::optional<QColor> shading;  // invalid: none
    std::optional<ParagraphBorders> borders;
    std::optional<QList<QTextOption::Tab>> tabs;
};

// A property counts when the format sets it and the base lacks it or holds another value.
CharDiff DiffChars(const QTextCharFormat& format, const QTextCharFormat& base);
BlockDiff DiffBlocks(const QTextBlockFormat& format, const QTextBlockFormat& base);

}  // namespace word::formats

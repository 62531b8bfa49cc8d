/*
 * Works out, property by property, what a run's or paragraph's format sets beyond its base,
 * filling a CharDiff or BlockDiff whose set fields are what a writer stores. Most properties go
 * through Take: a field is set only when the format has the property and the base lacks it or
 * holds another value. A property only the base sets yields nothing there. The word processor's
 * own switches go through TakeSwitch, where an absent property reads as off, so turning one off
 * against a base that has it on is still recorded.
 */
#include "platform/word/formats/FormatDiff.h"

#include "platform/word/RaisedText.h"

#include "platform/word/CharacterFormats.h"
#include "platform/word/DocumentContent.h"
#include "platform/word/PageFlow.h"

#include <QStringList>

namespace word::formats {

namespace {

// valueDiffers comes from the caller's getters, so a property set to the same value as the base's
// counts as no change.
bool Changes(const QTextFormat& format, const QTextFormat& base, int property, bool valueDiffers)
{
    return format.hasProperty(property) && (!base.hasProperty(property) || valueDiffers);
}

bool IsBold(const QTextCharFormat& format) { return format.fontWeight() >= QFont::Bold; }

QColor ColorOf(const QTextCharFormat& format)
{
    // A foreground with no brush style reads as an invalid colour, the diff's mark for automatic.
    return format.foreground().style() == Qt::NoBrush ? QColor() : format.foreground().color();
}

// Our own switches: missing means off.
void TakeSwitch(std::optional<bool>& slot, const QTextFormat& format, const QTextFormat& base, int property)
{
    // Missing reads as false on both sides: base on and format absent gives false; both absent
    // gives nothing.
    if (format.boolProperty(property) != base.boolProperty(property))
        slot = format.boolProperty(property);
}

template <typename T>
void Take(std::optional<T>& slot, const QTextFormat& format, const QTextFormat& base, int property, T value,
          T baseValue)
{
    if (Changes(format, base, property, value != baseValue))
        slot = value;
}

QColor ShadingOf(const QTextBlockFormat& format)
{
    return format.background().style() == Qt::NoBrush ? QColor() : format.background().color();
}

}  // namespace

CharDiff DiffChars(const QTextCharFormat& format, const QTextCharFormat& base)
{
    CharDiff diff;
    // Only the first family is compared and stored; a format with no families leaves family unset.
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        Take(diff.family, format, base, QTextFormat::FontFamilies, families.first(),
             base.fontFamilies().toStringList().value(0));
    // Weight is reduced to bold or not: 600 against a base of 400 is not bold in either, so
    // nothing is recorded although the values differ.
    Take(diff.bold, format, base, QTextFormat::FontWeight, IsBold(format), IsBold(base));
    Take(diff.italic, format, base, QTextFormat::FontItalic, format.fontItalic(), base.fontItalic());
    Take(diff.strikeOut, format, base, QTextFormat::FontStrikeOut, format.fontStrikeOut(), base.fontStrikeOut());
    Take(diff.underline, format, base, QTextFormat::TextUnderlineStyle, format.fontUnderline(), base.fontUnderline());
    // A size of zero or less means the format holds no usable size, so it is not compared.
    if (format.fontPointSize() > 0)
        Take(diff.pointSize, format, base, QTextFormat::FontPointSize, format.fontPointSize(), base.fontPointSize());
    Take(diff.color, format, base, QTextFormat::ForegroundBrush, ColorOf(format), ColorOf(base));
    // When the base sets a colour and the format leaves it out, the run is recorded as automatic,
    // an invalid colour.
    if (base.hasProperty(QTextFormat::ForegroundBrush) && !format.hasProperty(QTextFormat::ForegroundBrush))
        diff.color = QColor();
    Take(diff.verticalAlignment, format, base, QTextFormat::TextVerticalAlignment, format.verticalAlignment(),
         base.verticalAlignment());
    Take(diff.capitalization, format, base, QTextFormat::FontCapitalization, format.fontCapitalization(),
         base.fontCapitalization());
    if (DoubleStrike(format) != DoubleStrike(base))  // our own property: missing means off
        diff.doubleStrike = DoubleStrike(format);
    Take(diff.background, format, base, QTextFormat::BackgroundBrush, BackgroundOf(format), BackgroundOf(base));
    Take(diff.spacing, format, base, QTextFormat::FontLetterSpacing, CharacterSpacing(format), CharacterSpacing(base));
    Take(diff.raised, format, base, RaisedProperty, RaisedPoints(format), RaisedPoints(base));
    TakeSwitch(diff.rightToLeft, format, base, RightToLeftRunProperty);
    TakeSwitch(diff.hidden, format, base, HiddenTextProperty);
    return diff;
}

BlockDiff DiffBlocks(const QTextBlockFormat& format, const QTextBlockFormat& base)
{
    BlockDiff diff;
    // Only the horizontal bits are compared; vertical alignment flags are masked off on both
    // sides.
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    Take(diff.alignment, format, base, QTextFormat::BlockAlignment, alignment,
         base.alignment() & Qt::AlignHorizontal_Mask);
    Take(diff.leftMargin, format, base, QTextFormat::BlockLeftMargin, format.leftMargin(), base.leftMargin());
    // The paged view's share of a right margin is no indent of the paragraph's (PageFlow.h).
    const double ownRight = OwnRightMargin(format);
    // The right margin is diffed when the paragraph has its own share, when no layout share is
    // set, or when the base sets a right margin. Otherwise a margin made only by the paged view is
    // not written.
    if (ownRight != 0 || !format.hasProperty(LayoutRightMarginProperty) ||
        base.hasProperty(QTextFormat::BlockRightMargin))
        Take(diff.rightMargin, format, base, QTextFormat::BlockRightMargin, ownRight, OwnRightMargin(base));
    Take(diff.textIndent, format, base, QTextFormat::TextIndent, format.textIndent(), base.textIndent());
    Take(diff.topMargin, format, base, QTextFormat::BlockTopMargin, format.topMargin(), base.topMargin());
    Take(diff.bottomMargin, format, base, QTextFormat::BlockBottomMargin, format.bottomMargin(), base.bottomMargin());
    // Only proportional heights are diffed, so lineHeightPercent holds a percentage such as 150,
    // never a fixed height.
    if (format.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        Take(diff.lineHeightPercent, format, base, QTextFormat::LineHeight, format.lineHeight(), base.lineHeight());
    // Only the always-before bit of the break policy is compared; other break flags are ignored.
    const bool breakBefore = format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
    Take(diff.pageBreakBefore, format, base, QTextFormat::PageBreakPolicy, breakBefore,
         bool(base.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore));
    // Left to right is the default everywhere: only a change of direction is written.
    if (const bool rtl = format.layoutDirection() == Qt::RightToLeft;
        rtl != (base.layoutDirection() == Qt::RightToLeft))
        diff.rightToLeft = rtl;
    Take(diff.keepTogether, format, base, QTextFormat::BlockNonBreakableLines, format.nonBreakableLines(),
         base.nonBreakableLines());
    TakeSwitch(diff.keepWithNext, format, base, KeepWithNextProperty);
    // Shading and borders are compared by value with no hasProperty check. A base's shading that
    // the format lacks therefore gives an invalid colour, meaning none.
    if (const QColor shading = ShadingOf(format); shading != ShadingOf(base))
        diff.shading = shading;
    if (const ParagraphBorders borders = BordersOf(format); borders != BordersOf(base))
        diff.borders = borders;
    // Tabs are stored only when the format has some that differ; an empty list never records a
    // change from the base's tabs.
    if (!format.tabPositions().isEmpty() && format.tabPositions() != base.tabPositions())
        diff.tabs = format.tabPositions();
    return diff;
}

}  // namespace word::formats

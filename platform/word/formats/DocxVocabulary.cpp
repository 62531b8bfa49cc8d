/*
 * Defines the number-and-word tables for section and note settings, which are exposed as spans so
 * the reader and writer look up the same pairs. Also holds small readers for on/off elements and
 * values, integer attributes, and lengths inside VML style strings.
 */
#include "platform/word/formats/DocxVocabulary.h"

#include <QRegularExpression>

#include <cstdlib>

namespace word::formats::docx {

namespace {

// The numbers need not follow the order of entries; each pair links a word to its number.
constexpr Term kSectionStartTerms[] = {
    {2, "nextPage"}, {0, "continuous"}, {1, "nextColumn"}, {3, "evenPage"}, {4, "oddPage"}};
constexpr Term kVerticalAlignmentTerms[] = {{0, "top"}, {1, "center"}, {2, "both"}, {3, "bottom"}};
constexpr Term kLineNumberRestartTerms[] = {{2, "continuous"}, {0, "newPage"}, {1, "newSection"}};
constexpr Term kLayoutModeTerms[] = {{0, "default"}, {1, "linesAndChars"}, {2, "lines"}, {3, "snapToChars"}};
constexpr Term kFootnotePositionTerms[] = {{0, "pageBottom"}, {1, "beneathText"}};
constexpr Term kEndnotePositionTerms[] = {{1, "docEnd"}, {0, "sectEnd"}};
// Only these six numbering words are mapped; the numbers 5 to 8 have no word here.
constexpr Term kNoteNumberStyleTerms[] = {{0, "decimal"},     {1, "upperRoman"},  {2, "lowerRoman"},
                                          {3, "upperLetter"}, {4, "lowerLetter"}, {9, "chicago"}};
constexpr Term kNoteNumberingRuleTerms[] = {{0, "continuous"}, {1, "eachSect"}, {2, "eachPage"}};
constexpr Term kProtectionTerms[] = {{2, "forms"}, {0, "trackedChanges"}, {1, "comments"}, {3, "readOnly"}};
constexpr Term kHeaderFooterKindTerms[] = {{0, "default"}, {1, "first"}, {2, "even"}};

}  // namespace

const std::span<const Term> kSectionStart(kSectionStartTerms);
const std::span<const Term> kVerticalAlignment(kVerticalAlignmentTerms);
const std::span<const Term> kLineNumberRestart(kLineNumberRestartTerms);
const std::span<const Term> kLayoutMode(kLayoutModeTerms);
const std::span<const Term> kFootnotePosition(kFootnotePositionTerms);
const std::span<const Term> kEndnotePosition(kEndnotePositionTerms);
const std::span<const Term> kNoteNumberStyle(kNoteNumberStyleTerms);
const std::span<const Term> kNoteNumberingRule(kNoteNumberingRuleTerms);
const std::span<const Term> kProtection(kProtectionTerms);
const std::span<const Term> kHeaderFooterKind(kHeaderFooterKindTerms);

// A missing element is off, and one with no w:val is on (<w:b/>). The values "0", "false", "off"
// and "none" are off; every other value, unknown words included, is on.
bool IsOn(pugi::xml_node element)
{
    if (!element)
        return false;
    const pugi::xml_attribute val = element.attribute("w:val");
    if (!val)
        return true;
    const std::string v = val.value();
    return !(v == "0" || v == "false" || v == "off" || v == "none");
}

// Unlike IsOn, every value other than the three words is off, the empty value included.
bool IsOnValue(const char* value)
{
    const std::string v = value;
    return v == "1" || v == "true" || v == "on";
}

int IntAttr(pugi::xml_node node, const char* name, int fallback)
{
    const char* text = node.attribute(name).value();
    char* end = nullptr;
    const double value = std::strtod(text, &end);                           // files sometimes write "720.0"
    // When no digits are parsed, or the value is out of int range, the fallback is returned; a
    // missing attribute has an empty value, so it also gets the fallback. A fraction is cut toward
    // zero: "-3.7" gives -3.
    if (end == text || !(value >= -2147483648.0 && value <= 2147483647.0))  // NaN fails both
        return fallback;
    return static_cast<int>(value);
}

std::optional<double> VmlStyleLength(const QString& style, const QString& property)
{
    // Matches name:number pairs with an optional unit, each at the start or after a semicolon.
    // Names are only lower-case letters and hyphens, so a value like "auto" is never matched.
    static const QRegularExpression lengths(
        QStringLiteral("(?:^|;)\\s*([a-z-]+)\\s*:\\s*(-?[0-9.]+)\\s*(pt|in|px|cm|mm)?"));
    // The first match of the property wins, and later repeats are ignored.
    for (auto it = lengths.globalMatch(style); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1) != property)
            continue;
        const double value = m.captured(2).toDouble();
        const QString unit = m.captured(3);
        // Converts to points: "0.5in" gives 36, "4px" gives 3, and 2.54 cm gives 72. A value with
        // no unit, or with pt, is taken as points.
        return unit == QLatin1String("in")   ? value * 72
               : unit == QLatin1String("px") ? value * 0.75
               : unit == QLatin1String("cm") ? value * 72 / 2.54
               : unit == QLatin1String("mm") ? value * 72 / 25.4
                                             : value;
    }
    return std::nullopt;
}

}  // namespace word::formats::docx

/*
 * Maps Qt character formats to Word's terms. Highlights are indexes into a fixed table of sixteen
 * colours. Character spacing is points over Qt's absolute letter spacing in pixels. Double strike
 * is a user property. FitCharacterSpacing converts spacing set for 96 dots an inch to another
 * resolution.
 */
#include "platform/word/CharacterFormats.h"

#include "platform/word/DocumentContent.h"
#include "platform/word/OleError.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstring>

namespace word {

namespace {

struct HighlightEntry {
    const char* name;
    QRgb rgb;
};

// By index from 1; the names .docx files use.
constexpr HighlightEntry kHighlights[HighlightColorCount] = {
    {"black", 0x000000},    {"blue", 0x0000FF},       {"cyan", 0x00FFFF},      {"green", 0x00FF00},
    {"magenta", 0xFF00FF},  {"red", 0xFF0000},        {"yellow", 0xFFFF00},    {"white", 0xFFFFFF},
    {"darkBlue", 0x000080}, {"darkCyan", 0x008080},   {"darkGreen", 0x008000}, {"darkMagenta", 0x800080},
    {"darkRed", 0x800000},  {"darkYellow", 0x808000}, {"darkGray", 0x808080},  {"lightGray", 0xC0C0C0}};

// 96 layout pixels per 72 points: 1 pt of spacing is held as about 1.333 px.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// Squared RGB distance; no square root, as it is only compared.
int Distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

}  // namespace

int HighlightOf(const QTextCharFormat& format) { return HighlightIndexOf(BackgroundOf(format)); }

int HighlightIndexOf(const QColor& color)
{
    // Only an exact match counts; rgb() carries full alpha on both sides, so alpha is ignored. An
    // invalid colour ends the loop at once.
    for (int i = 1; color.isValid() && i <= HighlightColorCount; ++i)
        if (color.rgb() == QColor(kHighlights[i - 1].rgb).rgb())
            return i;
    return NoHighlight;
}

QColor BackgroundOf(const QTextCharFormat& format)
{
    // A background with NoBrush counts as none, as SetHighlight(NoHighlight) leaves it.
    if (!format.hasProperty(QTextFormat::BackgroundBrush) || format.background().style() == Qt::NoBrush)
        return {};
    return format.background().color();
}

void SetHighlight(QTextCharFormat& format, int index)
{
    if (index < NoHighlight || index > HighlightColorCount)
        throw OleError(OleError::BadParameter, QStringLiteral("%1 is not a highlight colour.").arg(index));
    if (index == NoHighlight)
        format.setBackground(Qt::NoBrush);
    else
        format.setBackground(HighlightColor(index));
}

int NearestHighlight(const QColor& color)
{
    if (!color.isValid())
        return NoHighlight;
    // Starts at black, and only a strictly nearer colour replaces the best, so ties keep the lower
    // index. 0x000070 is 256 from darkBlue but 12544 from black, so it gets darkBlue.
    int best = 1;
    for (int i = 2; i <= HighlightColorCount; ++i)
        if (Distance(color.rgb(), kHighlights[i - 1].rgb) < Distance(color.rgb(), kHighlights[best - 1].rgb))
            best = i;
    return best;
}

QColor HighlightColor(int index)
{
    return index >= 1 && index <= HighlightColorCount ? QColor(kHighlights[index - 1].rgb) : QColor();
}

const char* HighlightName(int index)
{
    // Indexes outside 1..16, NoHighlight included, give "none".
    return index >= 1 && index <= HighlightColorCount ? kHighlights[index - 1].name : "none";
}

int HighlightFromName(const char* name)
{
    // Case-sensitive: the name must match the table exactly.
    for (int i = 1; i <= HighlightColorCount; ++i)
        if (std::strcmp(name, kHighlights[i - 1].name) == 0)
            return i;
    return NoHighlight;
}

double CharacterSpacing(const QTextCharFormat& format)
{
    // Any other spacing type reads as no spacing.
    if (format.fontLetterSpacingType() != QFont::AbsoluteSpacing)
        return 0;
    return format.fontLetterSpacing() / kPixelsPerPoint;
}

void SetCharacterSpacing(QTextCharFormat& format, double points)
{
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(points * kPixelsPerPoint);
}

void FitCharacterSpacing(QTextDocument& text, double dotsPerInch)
{
    // Gathered before any change, since merging formats splits and joins the fragments being
    // walked.
    QList<std::pair<QTextFragment, double>> spaced;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const double points = CharacterSpacing(it.fragment().charFormat()); points != 0)
                spaced.append({it.fragment(), points});
    for (const auto& [fragment, points] : spaced) {
        QTextCursor cursor(&text);
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        // Points become device pixels: 2 pt at 300 dpi becomes about 8.33 px instead of 2.67 px at
        // 96.
        f.setFontLetterSpacing(points * dotsPerInch / 72.0);
        cursor.mergeCharFormat(f);
    }
}

bool DoubleStrike(const QTextCharFormat& format) { return format.boolProperty(DoubleStrikeProperty); }

void SetDoubleStrike(QTextCharFormat& format, bool on) { format.setProperty(DoubleStrikeProperty, on); }

}  // namespace word

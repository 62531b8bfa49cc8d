/*
 * Translates between OOXML run and paragraph property elements (w:rPr, w:pPr) and Qt's
 * QTextCharFormat and QTextBlockFormat. The readers start from an empty format and set a property
 * only when its element is present, so a result holds just what that element states. The writers
 * take a base format, let DiffChars or DiffBlocks find what differs from it, and append elements
 * only for those properties, in a fixed order. Border and tab helpers serve the paragraph reader
 * and writer, and ReadBorderLine and WriteBorderLine are also offered to other code.
 */
#include "platform/word/formats/DocxFormatting.h"

#include "platform/word/RaisedText.h"

#include "platform/word/DocumentContent.h"

#include "platform/word/CharacterFormats.h"
#include "platform/word/ParagraphBorders.h"

#include "platform/word/formats/DocxVocabulary.h"
#include "platform/word/formats/FormatDiff.h"
#include "platform/word/formats/TabStops.h"
#include "platform/word/formats/XmlPart.h"

#include <QColor>
#include <QStringList>

namespace word::formats::docx {

namespace {

// Some values are listed under two words so that either one reads to the same alignment; when
// writing, WordFor gives back one word for each value.
constexpr Term kAlignmentTerms[] = {{int(Qt::AlignLeft), "left"},         {int(Qt::AlignLeft), "start"},
                                    {int(Qt::AlignHCenter), "center"},    {int(Qt::AlignRight), "right"},
                                    {int(Qt::AlignRight), "end"},         {int(Qt::AlignJustify), "both"},
                                    {int(Qt::AlignJustify), "distribute"}};

// Always appends a new child and never reuses an existing one, so calling it twice for one name
// leaves two elements.
pugi::xml_node Child(pugi::xml_node parent, const char* name) { return parent.append_child(name); }

void ValElement(pugi::xml_node parent, const char* name, const QString& value)
{
    xml::SetAttr(Child(parent, name), "w:val", value);
}

// A bare element means on, so only off gets w:val="0"; bold on is written as <w:b/>.
void OnOffElement(pugi::xml_node parent, const char* name, bool on)
{
    pugi::xml_node node = Child(parent, name);
    if (!on)
        node.append_attribute("w:val") = "0";
}

void ReadUnderline(pugi::xml_node rPr, QTextCharFormat& format)
{
    // Only whether underline is on is kept, as IsOn judges it; no kind of underline is stored.
    if (const pugi::xml_node u = rPr.child("w:u"))
        format.setFontUnderline(IsOn(u));
}

void ReadFont(pugi::xml_node rPr, QTextCharFormat& format)
{
    // pugixml gives an empty string for a missing node or attribute, so the '\0' checks cover an
    // absent w:rFonts as well; w:ascii is preferred and w:hAnsi is the fallback.
    const pugi::xml_node fonts = rPr.child("w:rFonts");
    const char* family = fonts.attribute("w:ascii").value();
    if (*family == '\0')
        family = fonts.attribute("w:hAnsi").value();
    if (*family != '\0')
        format.setFontFamilies(QStringList{xml::Str(family)});
    // w:sz is in half-points: 24 gives 12 points before FileFontSize; zero, negative or missing
    // sizes leave the size unset.
    if (const pugi::xml_node sz = rPr.child("w:sz"); sz && IntAttr(sz, "w:val", 0) > 0)
        format.setFontPointSize(FileFontSize(IntAttr(sz, "w:val", 0) / 2.0));
}

void ReadColor(pugi::xml_node rPr, QTextCharFormat& format)
{
    const pugi::xml_node color = rPr.child("w:color");
    if (!color)
        return;
    const QString value = xml::Str(color.attribute("w:val").value());
    // "auto" clears the foreground so the default text colour applies; any other value is read as
    // hex after a '#', so "FF0000" is red and an invalid value is ignored.
    if (value == QLatin1String("auto"))
        format.clearForeground();
    else if (const QColor c(QLatin1Char('#') + value); c.isValid())
        format.setForeground(c);
}

void ReadVerticalAlignment(pugi::xml_node rPr, QTextCharFormat& format)
{
    const pugi::xml_node va = rPr.child("w:vertAlign");
    if (!va)
        return;
    const std::string v = va.attribute("w:val").value();
    // Any value other than superscript or subscript, such as "baseline", resets the run to normal.
    format.setVerticalAlignment(v == "superscript" ? QTextCharFormat::AlignSuperScript
                                : v == "subscript" ? QTextCharFormat::AlignSubScript
                                                   : QTextCharFormat::AlignNormal);
}

// Small caps and all caps share Qt's capitalization; all caps wins where a run sets both.
void ReadCapitals(pugi::xml_node rPr, QTextCharFormat& format)
{
    const pugi::xml_node caps = rPr.child("w:caps"), smallCaps = rPr.child("w:smallCaps");
    if (caps && IsOn(caps))
        format.setFontCapitalization(QFont::AllUppercase);
    else if (smallCaps && IsOn(smallCaps))
        format.setFontCapitalization(QFont::SmallCaps);
    else if (caps || smallCaps)
        format.setFontCapitalization(QFont::MixedCase);
}

void ReadHighlightAndSpacing(pugi::xml_node rPr, QTextCharFormat& format)
{
    // A highlight shows over any shading; "none" only takes away a highlight the style gave.
    const pugi::xml_node highlight = rPr.child("w:highlight");
    const int index = HighlightFromName(highlight.attribute("w:val").value());
    const QString fill = xml::Str(rPr.child("w:shd").attribute("w:fill").value());
    // The order of the branches fixes precedence: a named highlight first, then a shading fill
    // other than "auto", and last a highlight element with no usable name, which clears the
    // highlight.
    if (index != NoHighlight)
        SetHighlight(format, index);
    else if (const QColor shading(QLatin1Char('#') + fill); fill != QLatin1String("auto") && shading.isValid())
        format.setBackground(shading);
    else if (highlight)
        SetHighlight(format, NoHighlight);
    // The spacing is read only when w:val is present; it is in twips, so 40 gives 2 points.
    if (const pugi::xml_node spacing = rPr.child("w:spacing"); spacing.attribute("w:val"))
        SetCharacterSpacing(format, TwipsToPoints(IntAttr(spacing, "w:val", 0)));
}

// A background in a highlight colour (or none) is written as a highlight, any other as shading.
bool IsShading(const std::optional<QColor>& background)
{
    // A background with no highlight index is written as shading; an invalid colour never counts
    // as shading.
    return background && background->isValid() && HighlightIndexOf(*background) == NoHighlight;
}

// An invalid fill: none (taking away a style's).
void WriteShading(pugi::xml_node parent, const QColor& fill)
{
    pugi::xml_node shd = Child(parent, "w:shd");
    shd.append_attribute("w:val") = "clear";
    shd.append_attribute("w:color") = "auto";
    // The fill is upper-case hex without the '#': #ff8000 becomes "FF8000". An invalid colour
    // writes "auto".
    xml::SetAttr(shd, "w:fill", fill.isValid() ? fill.name().mid(1).toUpper() : QStringLiteral("auto"));
}

void WriteCapitals(pugi::xml_node rPr, QFont::Capitalization capitalization)
{
    // Mixed case writes both w:caps and w:smallCaps as off, so neither setting from a style
    // survives.
    if (capitalization == QFont::AllUppercase || capitalization == QFont::SmallCaps)
        Child(rPr, capitalization == QFont::AllUppercase ? "w:caps" : "w:smallCaps");
    else
        for (const char* name : {"w:caps", "w:smallCaps"})
            OnOffElement(rPr, name, false);
}

}  // namespace

QTextCharFormat ReadRunProperties(pugi::xml_node rPr)
{
    QTextCharFormat format;
    // A null rPr gives an empty format, which sets no property.
    if (!rPr)
        return format;
    if (const pugi::xml_node b = rPr.child("w:b"))
        format.setFontWeight(IsOn(b) ? QFont::Bold : QFont::Normal);
    if (const pugi::xml_node i = rPr.child("w:i"))
        format.setFontItalic(IsOn(i));
    if (const pugi::xml_node strike = rPr.child("w:strike"))
        format.setFontStrikeOut(IsOn(strike));
    if (const pugi::xml_node dstrike = rPr.child("w:dstrike"))
        SetDoubleStrike(format, IsOn(dstrike));
    ReadCapitals(rPr, format);
    ReadHighlightAndSpacing(rPr, format);
    ReadUnderline(rPr, format);
    ReadFont(rPr, format);
    ReadColor(rPr, format);
    ReadVerticalAlignment(rPr, format);
    // w:position is in half-points, so 6 raises the run by 3 points.
    if (const pugi::xml_node position = rPr.child("w:position"))
        SetRaised(format, IntAttr(position, "w:val", 0) / 2.0);
    // Right-to-left and hidden text are stored as custom format properties.
    if (const pugi::xml_node rtl = rPr.child("w:rtl"))
        format.setProperty(RightToLeftRunProperty, IsOn(rtl));
    if (const pugi::xml_node vanish = rPr.child("w:vanish"))
        format.setProperty(HiddenTextProperty, IsOn(vanish));
    return format;
}

void WriteRunProperties(pugi::xml_node parent, const QTextCharFormat& format, const QTextCharFormat& base,
                        const QString& styleId)
{
    // Only properties that differ from base are written, so a run matching its style gives an
    // empty rPr apart from the style reference.
    const CharDiff diff = DiffChars(format, base);
    pugi::xml_node rPr = parent.append_child("w:rPr");
    if (!styleId.isEmpty())
        ValElement(rPr, "w:rStyle", styleId);
    if (diff.family) {
        pugi::xml_node fonts = Child(rPr, "w:rFonts");
        // The one family is written to all three font slots.
        for (const char* slot : {"w:ascii", "w:hAnsi", "w:cs"})
            xml::SetAttr(fonts, slot, *diff.family);
    }
    if (diff.bold)
        OnOffElement(rPr, "w:b", *diff.bold);
    if (diff.italic)
        OnOffElement(rPr, "w:i", *diff.italic);
    if (diff.capitalization)
        WriteCapitals(rPr, *diff.capitalization);
    if (diff.strikeOut)
        OnOffElement(rPr, "w:strike", *diff.strikeOut);
    if (diff.doubleStrike)
        OnOffElement(rPr, "w:dstrike", *diff.doubleStrike);
    if (diff.hidden)
        OnOffElement(rPr, "w:vanish", *diff.hidden);
    if (diff.color)
        ValElement(rPr, "w:color",
                   diff.color->isValid() ? diff.color->name().mid(1).toUpper() : QStringLiteral("auto"));
    if (diff.spacing)
        xml::SetAttr(Child(rPr, "w:spacing"), "w:val", PointsToTwips(*diff.spacing));
    if (diff.raised)
        xml::SetAttr(Child(rPr, "w:position"), "w:val", qRound64(*diff.raised * 2));
    // Sizes go back to half-points: 10.5 points becomes 21.
    if (diff.pointSize)
        xml::SetAttr(Child(rPr, "w:sz"), "w:val", qRound64(*diff.pointSize * 2));
    // IsShading makes highlight and shading exclusive, so at most one of w:highlight and w:shd is
    // written for a background.
    if (diff.background && !IsShading(diff.background))
        ValElement(rPr, "w:highlight", QString::fromLatin1(HighlightName(HighlightIndexOf(*diff.background))));
    if (diff.underline)
        ValElement(rPr, "w:u", *diff.underline ? QStringLiteral("single") : QStringLiteral("none"));
    if (IsShading(diff.background))
        WriteShading(rPr, *diff.background);
    if (diff.verticalAlignment)
        ValElement(rPr, "w:vertAlign",
                   *diff.verticalAlignment == QTextCharFormat::AlignSuperScript ? QStringLiteral("superscript")
                   : *diff.verticalAlignment == QTextCharFormat::AlignSubScript ? QStringLiteral("subscript")
                                                                                : QStringLiteral("baseline"));
    if (diff.rightToLeft)
        OnOffElement(rPr, "w:rtl", *diff.rightToLeft);
    // An rPr with no children is removed, so no empty element is left in the run.
    if (!rPr.first_child())
        parent.remove_child(rPr);
}

namespace {

// Leaders other than these three read as a null QChar, which means no leader.
const std::pair<const char*, char16_t> kLeaders[] = {{"dot", u'.'}, {"hyphen", u'-'}, {"underscore", u'_'}};

// "nil" and "none" both read as no border; a missing or unknown value falls back to single.
constexpr Term kBorderTerms[] = {{int(BorderStyle::Single), "single"}, {int(BorderStyle::Double), "double"},
                                 {int(BorderStyle::Dotted), "dotted"}, {int(BorderStyle::Dashed), "dashed"},
                                 {int(BorderStyle::Thick), "thick"},   {int(BorderStyle::None), "nil"},
                                 {int(BorderStyle::None), "none"}};
// Each row holds the name that is written, then an alternative that is also read. Because w:start
// and w:end are read second, they override w:left and w:right when both are present.
constexpr const char* kBorderSides[][2] = {
    {"w:top", "w:top"}, {"w:left", "w:start"}, {"w:bottom", "w:bottom"}, {"w:right", "w:end"}};

// Index order matches the rows of kBorderSides: 0 top, 1 left, 2 bottom, 3 right.
BorderLine& Side(ParagraphBorders& borders, int index)
{
    return index == 0 ? borders.top : index == 1 ? borders.left : index == 2 ? borders.bottom : borders.right;
}

}  // namespace

// Line styles this program does not draw (waves, thin-thick pairs) are kept as a single line.
BorderLine ReadBorderLine(pugi::xml_node element)
{
    BorderLine line;
    // Line styles not listed in kBorderTerms fall back to single here.
    line.style = BorderStyle(ValueFor(kBorderTerms, element.attribute("w:val").value(), int(BorderStyle::Single)));
    // w:sz is in eighths of a point: the default 4 gives 0.5 and 12 gives 1.5.
    line.width = IntAttr(element, "w:sz", 4) / 8.0;
    line.space = IntAttr(element, "w:space", 0);
    // "auto" or a bad value makes an invalid QColor, so the line keeps its default colour.
    if (const QColor color(QLatin1Char('#') + xml::Str(element.attribute("w:color").value())); color.isValid())
        line.color = color;
    return line;
}

void WriteBorderLine(pugi::xml_node side, const BorderLine& line)
{
    // A line with no border writes only w:val="nil" and returns before any width, space or colour
    // is added.
    side.append_attribute("w:val") = line.isNone() ? "nil" : WordFor(kBorderTerms, int(line.style));
    if (line.isNone())
        return;
    // The width goes back to eighths: 0.75 points becomes 6.
    side.append_attribute("w:sz") = qRound(line.width * 8);
    side.append_attribute("w:space") = qRound(line.space);
    xml::SetAttr(side, "w:color", line.color.isValid() ? line.color.name().mid(1).toUpper() : QStringLiteral("auto"));
}

namespace {

ParagraphBorders ReadBorders(pugi::xml_node pBdr)
{
    ParagraphBorders borders;
    for (int i = 0; i < 4; ++i)
        for (const char* name : kBorderSides[i])
            if (const pugi::xml_node side = pBdr.child(name))
                Side(borders, i) = ReadBorderLine(side);
    return borders;
}

// borders is passed by value because Side needs a non-const reference. All four sides are written,
// so a side that is none is written as "nil" and cancels a style's border on that side.
void WriteBorders(pugi::xml_node pPr, ParagraphBorders borders)
{
    pugi::xml_node pBdr = Child(pPr, "w:pBdr");
    for (int i = 0; i < 4; ++i) {
        WriteBorderLine(Child(pBdr, kBorderSides[i][0]), Side(borders, i));
    }
}

QList<QTextOption::Tab> ReadTabs(pugi::xml_node tabs)
{
    QList<QTextOption::Tab> read;
    for (pugi::xml_node tab : tabs.children("w:tab")) {
        const std::string kind = tab.attribute("w:val").value();
        // "clear" entries and tabs without a position are skipped; kinds other than right, end and
        // center, such as decimal, read as left tabs.
        if (kind == "clear" || !tab.attribute("w:pos"))
            continue;
        QChar leader;
        for (const auto& [word, character] : kLeaders)
            if (std::string(tab.attribute("w:leader").value()) == word)
                leader = QChar(character);
        const QTextOption::TabType type = kind == "right" || kind == "end" ? QTextOption::RightTab
                                          : kind == "center"               ? QTextOption::CenterTab
                                                                           : QTextOption::LeftTab;
        read.append(TabAtTwips(IntAttr(tab, "w:pos", 0), type, leader));
    }
    return read;
}

void WriteTabs(pugi::xml_node pPr, const QList<QTextOption::Tab>& tabs)
{
    pugi::xml_node element = Child(pPr, "w:tabs");
    for (const QTextOption::Tab& tab : tabs) {
        pugi::xml_node stop = element.append_child("w:tab");
        // Only left, right and center kinds are written; a tab's delimiter gets a w:leader only
        // when it is one of the three in kLeaders.
        stop.append_attribute("w:val") = tab.type == QTextOption::RightTab    ? "right"
                                         : tab.type == QTextOption::CenterTab ? "center"
                                                                              : "left";
        for (const auto& [word, character] : kLeaders)
            if (tab.delimiter == QChar(character))
                stop.append_attribute("w:leader") = word;
        xml::SetAttr(stop, "w:pos", TabTwips(tab));
    }
}

}  // namespace

QTextBlockFormat ReadParagraphProperties(pugi::xml_node pPr)
{
    QTextBlockFormat format;
    if (!pPr)
        return format;
    if (const pugi::xml_node jc = pPr.child("w:jc"))
        format.setAlignment(Qt::Alignment(ValueFor(kAlignmentTerms, jc.attribute("w:val").value(), Qt::AlignLeft)));
    if (const pugi::xml_node ind = pPr.child("w:ind")) {
        // w:left is preferred over w:start, and w:right over w:end.
        const char* left = ind.attribute("w:left") ? "w:left" : "w:start";
        const char* right = ind.attribute("w:right") ? "w:right" : "w:end";
        if (ind.attribute(left))
            format.setLeftMargin(TwipsToPoints(IntAttr(ind, left, 0)));
        if (ind.attribute(right))
            format.setRightMargin(TwipsToPoints(IntAttr(ind, right, 0)));
        if (ind.attribute("w:firstLine"))
            format.setTextIndent(TwipsToPoints(IntAttr(ind, "w:firstLine", 0)));
        // w:hanging is read after w:firstLine, so it wins when both are set, and it is stored as a
        // negative indent.
        if (ind.attribute("w:hanging"))
            format.setTextIndent(-TwipsToPoints(IntAttr(ind, "w:hanging", 0)));
    }
    if (const pugi::xml_node spacing = pPr.child("w:spacing")) {
        if (spacing.attribute("w:before"))
            format.setTopMargin(TwipsToPoints(IntAttr(spacing, "w:before", 0)));
        if (spacing.attribute("w:after"))
            format.setBottomMargin(TwipsToPoints(IntAttr(spacing, "w:after", 0)));
        const std::string rule = spacing.attribute("w:lineRule").value();
        // Only automatic spacing is read: w:line is in 240ths of a line, so 360 gives 150%
        // proportional height. Exact and at-least rules leave the height unset.
        if (spacing.attribute("w:line") && (rule.empty() || rule == "auto"))
            format.setLineHeight(IntAttr(spacing, "w:line", 240) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    }
    if (const pugi::xml_node pb = pPr.child("w:pageBreakBefore"))
        format.setPageBreakPolicy(IsOn(pb) ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    if (const pugi::xml_node bidi = pPr.child("w:bidi"))
        format.setLayoutDirection(IsOn(bidi) ? Qt::RightToLeft : Qt::LeftToRight);
    if (const pugi::xml_node keep = pPr.child("w:keepLines"))
        format.setNonBreakableLines(IsOn(keep));
    if (const pugi::xml_node keep = pPr.child("w:keepNext"))
        format.setProperty(KeepWithNextProperty, IsOn(keep));
    if (const pugi::xml_node tabs = pPr.child("w:tabs"))
        format.setTabPositions(ReadTabs(tabs));
    if (const pugi::xml_node pBdr = pPr.child("w:pBdr"))
        SetBorders(format, ReadBorders(pBdr));
    // An empty fill, from a missing w:shd or a missing attribute, leaves the background unset;
    // "auto" or an invalid fill sets NoBrush.
    if (const QString fill = xml::Str(pPr.child("w:shd").attribute("w:fill").value()); !fill.isEmpty()) {
        if (const QColor shading(QLatin1Char('#') + fill); fill != QLatin1String("auto") && shading.isValid())
            format.setBackground(shading);
        else
            format.setBackground(Qt::NoBrush);  // takes away a style's shading
    }
    return format;
}

void WriteParagraphProperties(pugi::xml_node pPr, const QTextBlockFormat& format, const QTextBlockFormat& base)
{
    const BlockDiff diff = DiffBlocks(format, base);
    if (diff.keepWithNext)
        OnOffElement(pPr, "w:keepNext", *diff.keepWithNext);
    if (diff.keepTogether)
        OnOffElement(pPr, "w:keepLines", *diff.keepTogether);
    if (diff.pageBreakBefore)
        OnOffElement(pPr, "w:pageBreakBefore", *diff.pageBreakBefore);
    if (diff.borders)
        WriteBorders(pPr, *diff.borders);
    if (diff.shading)
        WriteShading(pPr, *diff.shading);
    // Tabs are compared with the base directly rather than through the diff, and are written only
    // when the format has some and they differ.
    if (!format.tabPositions().isEmpty() && format.tabPositions() != base.tabPositions())
        WriteTabs(pPr, format.tabPositions());
    if (diff.rightToLeft)
        OnOffElement(pPr, "w:bidi", *diff.rightToLeft);
    if (diff.topMargin || diff.bottomMargin || diff.lineHeightPercent) {
        pugi::xml_node spacing = Child(pPr, "w:spacing");
        if (diff.topMargin)
            xml::SetAttr(spacing, "w:before", PointsToTwips(*diff.topMargin));
        if (diff.bottomMargin)
            xml::SetAttr(spacing, "w:after", PointsToTwips(*diff.bottomMargin));
        if (diff.lineHeightPercent) {
            // Percent goes back to 240ths: 150% becomes 360 with the auto rule.
            xml::SetAttr(spacing, "w:line", qRound64(*diff.lineHeightPercent * 240.0 / 100.0));
            spacing.append_attribute("w:lineRule") = "auto";
        }
    }
    if (diff.leftMargin || diff.rightMargin || diff.textIndent) {
        pugi::xml_node ind = Child(pPr, "w:ind");
        if (diff.leftMargin)
            xml::SetAttr(ind, "w:left", PointsToTwips(*diff.leftMargin));
        if (diff.rightMargin)
            xml::SetAttr(ind, "w:right", PointsToTwips(*diff.rightMargin));
        // A negative indent is written as w:hanging with its size: -18 points becomes a hanging
        // indent of 360 twips.
        if (diff.textIndent)
            xml::SetAttr(ind, *diff.textIndent < 0 ? "w:hanging" : "w:firstLine",
                         PointsToTwips(std::abs(*diff.textIndent)));
    }
    if (diff.alignment)
        ValElement(pPr, "w:jc", QString::fromLatin1(WordFor(kAlignmentTerms, int(*diff.alignment))));
}

}  // namespace word::formats::docx

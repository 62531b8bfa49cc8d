#include "platform/word/formats/DocxFormatting.h"

#include "platform/word/formats/DocxVocabulary.h"
#include "platform/word/formats/XmlPart.h"

#include <QColor>
#include <QStringList>

namespace word::formats::docx {

namespace {

constexpr Term kAlignmentTerms[] = {{int(Qt::AlignLeft), "left"}, {int(Qt::AlignLeft), "start"},
                                    {int(Qt::AlignHCenter), "center"}, {int(Qt::AlignRight), "right"},
                                    {int(Qt::AlignRight), "end"}, {int(Qt::AlignJustify), "both"},
                                    {int(Qt::AlignJustify), "distribute"}};

bool Differs(const QTextFormat& format, const QTextFormat& base, int property)
{
    return format.hasProperty(property) && format.property(property) != base.property(property);
}

pugi::xml_node Child(pugi::xml_node parent, const char* name)
{
    return parent.append_child(name);
}

void ValElement(pugi::xml_node parent, const char* name, const QString& value)
{
    xml::SetAttr(Child(parent, name), "w:val", value);
}

void OnOffElement(pugi::xml_node parent, const char* name, bool on)
{
    pugi::xml_node node = Child(parent, name);
    if (!on)
        node.append_attribute("w:val") = "0";
}

QString ColorWord(const QTextCharFormat& format)
{
    const QBrush brush = format.foreground();
    return brush.style() == Qt::NoBrush ? QStringLiteral("auto") : brush.color().name().mid(1).toUpper();
}

void ReadUnderline(pugi::xml_node rPr, QTextCharFormat& format)
{
    if (const pugi::xml_node u = rPr.child("w:u"))
        format.setFontUnderline(IsOn(u));
}

void ReadFont(pugi::xml_node rPr, QTextCharFormat& format)
{
    const pugi::xml_node fonts = rPr.child("w:rFonts");
    const char* family = fonts.attribute("w:ascii").value();
    if (*family == '\0')
        family = fonts.attribute("w:hAnsi").value();
    if (*family != '\0')
        format.setFontFamilies(QStringList{xml::Str(family)});
    if (const pugi::xml_node sz = rPr.child("w:sz"); sz && IntAttr(sz, "w:val", 0) > 0)
        format.setFontPointSize(IntAttr(sz, "w:val", 0) / 2.0);
}

void ReadColor(pugi::xml_node rPr, QTextCharFormat& format)
{
    const pugi::xml_node color = rPr.child("w:color");
    if (!color)
        return;
    const QString value = xml::Str(color.attribute("w:val").value());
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
    format.setVerticalAlignment(v == "superscript" ? QTextCharFormat::AlignSuperScript
                                : v == "subscript" ? QTextCharFormat::AlignSubScript
                                                   : QTextCharFormat::AlignNormal);
}

}  // namespace

QTextCharFormat ReadRunProperties(pugi::xml_node rPr)
{
    QTextCharFormat format;
    if (!rPr)
        return format;
    if (const pugi::xml_node b = rPr.child("w:b"))
        format.setFontWeight(IsOn(b) ? QFont::Bold : QFont::Normal);
    if (const pugi::xml_node i = rPr.child("w:i"))
        format.setFontItalic(IsOn(i));
    if (const pugi::xml_node strike = rPr.child("w:strike"))
        format.setFontStrikeOut(IsOn(strike));
    ReadUnderline(rPr, format);
    ReadFont(rPr, format);
    ReadColor(rPr, format);
    ReadVerticalAlignment(rPr, format);
    return format;
}

namespace {

// Whether a property of format needs writing: set, and either new to base or of another value.
bool Changes(const QTextFormat& format, const QTextFormat& base, int property, bool valueDiffers)
{
    return format.hasProperty(property) && (!base.hasProperty(property) || valueDiffers);
}

bool IsBold(const QTextCharFormat& format)
{
    return format.fontWeight() >= QFont::Bold;
}

const char* VerticalAlignmentWord(QTextCharFormat::VerticalAlignment alignment)
{
    return alignment == QTextCharFormat::AlignSuperScript ? "superscript"
           : alignment == QTextCharFormat::AlignSubScript ? "subscript"
                                                          : "baseline";
}

}  // namespace

void WriteRunProperties(pugi::xml_node parent, const QTextCharFormat& format, const QTextCharFormat& base,
                        const QString& styleId)
{
    pugi::xml_node rPr = parent.append_child("w:rPr");
    if (!styleId.isEmpty())
        ValElement(rPr, "w:rStyle", styleId);
    const QStringList families = format.fontFamilies().toStringList();
    if (Changes(format, base, QTextFormat::FontFamilies, families != base.fontFamilies().toStringList()) &&
        !families.isEmpty()) {
        pugi::xml_node fonts = Child(rPr, "w:rFonts");
        for (const char* slot : {"w:ascii", "w:hAnsi", "w:cs"})
            xml::SetAttr(fonts, slot, families.first());
    }
    if (Changes(format, base, QTextFormat::FontWeight, IsBold(format) != IsBold(base)))
        OnOffElement(rPr, "w:b", IsBold(format));
    if (Changes(format, base, QTextFormat::FontItalic, format.fontItalic() != base.fontItalic()))
        OnOffElement(rPr, "w:i", format.fontItalic());
    if (Changes(format, base, QTextFormat::FontStrikeOut, format.fontStrikeOut() != base.fontStrikeOut()))
        OnOffElement(rPr, "w:strike", format.fontStrikeOut());
    const bool colorDiffers = ColorWord(format) != ColorWord(base);
    if (Changes(format, base, QTextFormat::ForegroundBrush, colorDiffers) ||
        (base.hasProperty(QTextFormat::ForegroundBrush) && !format.hasProperty(QTextFormat::ForegroundBrush)))
        ValElement(rPr, "w:color", ColorWord(format));
    if (Changes(format, base, QTextFormat::FontPointSize, format.fontPointSize() != base.fontPointSize()) &&
        format.fontPointSize() > 0)
        xml::SetAttr(Child(rPr, "w:sz"), "w:val", qRound64(format.fontPointSize() * 2));
    if (Changes(format, base, QTextFormat::TextUnderlineStyle, format.fontUnderline() != base.fontUnderline()))
        ValElement(rPr, "w:u", format.fontUnderline() ? QStringLiteral("single") : QStringLiteral("none"));
    if (Changes(format, base, QTextFormat::TextVerticalAlignment, format.verticalAlignment() != base.verticalAlignment()))
        ValElement(rPr, "w:vertAlign", QString::fromLatin1(VerticalAlignmentWord(format.verticalAlignment())));
    if (!rPr.first_child())
        parent.remove_child(rPr);
}

QTextBlockFormat ReadParagraphProperties(pugi::xml_node pPr)
{
    QTextBlockFormat format;
    if (!pPr)
        return format;
    if (const pugi::xml_node jc = pPr.child("w:jc"))
        format.setAlignment(Qt::Alignment(ValueFor(kAlignmentTerms, jc.attribute("w:val").value(), Qt::AlignLeft)));
    if (const pugi::xml_node ind = pPr.child("w:ind")) {
        const char* left = ind.attribute("w:left") ? "w:left" : "w:start";
        const char* right = ind.attribute("w:right") ? "w:right" : "w:end";
        if (ind.attribute(left))
            format.setLeftMargin(TwipsToPoints(IntAttr(ind, left, 0)));
        if (ind.attribute(right))
            format.setRightMargin(TwipsToPoints(IntAttr(ind, right, 0)));
        if (ind.attribute("w:firstLine"))
            format.setTextIndent(TwipsToPoints(IntAttr(ind, "w:firstLine", 0)));
        if (ind.attribute("w:hanging"))
            format.setTextIndent(-TwipsToPoints(IntAttr(ind, "w:hanging", 0)));
    }
    if (const pugi::xml_node spacing = pPr.child("w:spacing")) {
        if (spacing.attribute("w:before"))
            format.setTopMargin(TwipsToPoints(IntAttr(spacing, "w:before", 0)));
        if (spacing.attribute("w:after"))
            format.setBottomMargin(TwipsToPoints(IntAttr(spacing, "w:after", 0)));
        const std::string rule = spacing.attribute("w:lineRule").value();
        if (spacing.attribute("w:line") && (rule.empty() || rule == "auto"))
            format.setLineHeight(IntAttr(spacing, "w:line", 240) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    }
    if (const pugi::xml_node pb = pPr.child("w:pageBreakBefore"))
        format.setPageBreakPolicy(IsOn(pb) ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    return format;
}

void WriteParagraphProperties(pugi::xml_node pPr, const QTextBlockFormat& format, const QTextBlockFormat& base)
{
    if (format.pageBreakPolicy() != base.pageBreakPolicy())
        OnOffElement(pPr, "w:pageBreakBefore", format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    const bool before = Differs(format, base, QTextFormat::BlockTopMargin);
    const bool after = Differs(format, base, QTextFormat::BlockBottomMargin);
    const bool line = Differs(format, base, QTextFormat::LineHeight) &&
                      format.lineHeightType() == QTextBlockFormat::ProportionalHeight;
    if (before || after || line) {
        pugi::xml_node spacing = Child(pPr, "w:spacing");
        if (before)
            xml::SetAttr(spacing, "w:before", PointsToTwips(format.topMargin()));
        if (after)
            xml::SetAttr(spacing, "w:after", PointsToTwips(format.bottomMargin()));
        if (line) {
            xml::SetAttr(spacing, "w:line", qRound64(format.lineHeight() * 240.0 / 100.0));
            spacing.append_attribute("w:lineRule") = "auto";
        }
    }
    const bool left = Differs(format, base, QTextFormat::BlockLeftMargin);
    const bool right = Differs(format, base, QTextFormat::BlockRightMargin);
    const bool indent = Differs(format, base, QTextFormat::TextIndent);
    if (left || right || indent) {
        pugi::xml_node ind = Child(pPr, "w:ind");
        if (left)
            xml::SetAttr(ind, "w:left", PointsToTwips(format.leftMargin()));
        if (right)
            xml::SetAttr(ind, "w:right", PointsToTwips(format.rightMargin()));
        if (indent)
            xml::SetAttr(ind, format.textIndent() < 0 ? "w:hanging" : "w:firstLine",
                         PointsToTwips(std::abs(format.textIndent())));
    }
    if (Differs(format, base, QTextFormat::BlockAlignment))
        ValElement(pPr, "w:jc", QString::fromLatin1(WordFor(kAlignmentTerms, int(format.alignment() & Qt::AlignHorizontal_Mask))));
}

}  // namespace word::formats::docx

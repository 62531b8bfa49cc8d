/*
 * IsRuleDrawing decides from a drawing's XML whether it is a horizontal rule, and AppendRuleRun
 * writes one. A holder with any text, VML image or DrawingML picture is never a rule. Otherwise
 * the first VML rect or line found is judged, and only when there is none the DrawingML preset
 * geometry and extent. A rectangle counts when it is at most kRuleThickness points high and more
 * than ten times that wide. The rule that AppendRuleRun writes carries o:hr="t", so it reads back
 * as a rule.
 */
#include "platform/word/formats/DocxRules.h"

#include "platform/word/formats/DocxVocabulary.h"

#include <QString>

#include <cstring>

namespace word::formats::docx {

namespace {

// A shape this thin across (in points) draws a line, not an area.
constexpr double kRuleThickness = 4.0;

// Compares the full qualified name, prefix included, so an element under another prefix does not
// match.
bool Is(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

// A length of a VML style ("height:1.45pt"), in points; -1 when the style does not give it.
double StyleLength(pugi::xml_node shape, const char* property)
{
    // -1 stands for "not given" because the callers only accept lengths of zero or more.
    return VmlStyleLength(QString::fromUtf8(shape.attribute("style").value()), QString::fromLatin1(property))
        .value_or(-1);
}

// A shape holding words or a picture is no rule (LibreOffice gives rules an empty text box).
bool HasContent(pugi::xml_node holder)
{
    return holder.find_node([](pugi::xml_node n) {
        // The search covers the whole subtree. A w:t that is present but empty does not count, so
        // an empty text box still allows a rule.
        return Is(n, "v:imagedata") || Is(n, "a:blip") || (Is(n, "w:t") && *n.text().get() != '\0');
    });
}

bool IsVmlRule(pugi::xml_node shape)
{
    // A shape marked o:hr or any v:line is a rule without checking its size.
    if (std::strcmp(shape.attribute("o:hr").value(), "t") == 0 || Is(shape, "v:line"))
        return true;
    if (!Is(shape, "v:rect"))
        return false;
    const double height = StyleLength(shape, "height");
    // Example: height 1.45pt and width 300pt give a rule, since 1.45 <= 4 and 300 > 40. A style
    // without height gives -1 and fails. A style without width gives -1, which is not above 40.
    return height >= 0 && height <= kRuleThickness && StyleLength(shape, "width") > 10 * kRuleThickness;
}

bool IsDrawingRule(pugi::xml_node holder)
{
    const pugi::xml_node geometry = holder.find_node([](pugi::xml_node n) { return Is(n, "a:prstGeom"); });
    // When there is no a:prstGeom the node is null and prst reads as empty, so neither the line
    // check nor the rect check passes.
    const std::string shape = geometry.attribute("prst").value();
    if (shape == "line" || shape == "straightConnector1")
        return true;
    const pugi::xml_node extent = holder.find_node([](pugi::xml_node n) { return Is(n, "wp:extent"); });
    // The same thresholds as the VML test, in EMU: cy at most 4 points and cx above 40 points. A
    // rect without a wp:extent is not a rule.
    return shape == "rect" && extent && extent.attribute("cy").as_double() <= kRuleThickness * kEmuPerPoint &&
           extent.attribute("cx").as_double() > 10 * kRuleThickness * kEmuPerPoint;
}

}  // namespace

bool IsRuleDrawing(pugi::xml_node holder)
{
    if (HasContent(holder))
        return false;
    // Only the first v:rect or v:line in the subtree is judged, and once VML is found the
    // DrawingML geometry is not consulted.
    if (const pugi::xml_node vml = holder.find_node(
            [](pugi::xml_node n) { return Is(n, "v:rect") || Is(n, "v:line"); }))
        return IsVmlRule(vml);
    return IsDrawingRule(holder);
}

void AppendRuleRun(pugi::xml_node paragraph)
{
    pugi::xml_node pict = paragraph.append_child("w:r").append_child("w:pict");
    pugi::xml_node rect = pict.append_child("v:rect");
    // The v and o prefixes are declared on the rect itself, so the appended fragment does not
    // depend on declarations elsewhere in the part.
    rect.append_attribute("xmlns:v") = "urn:schemas-microsoft-com:vml";
    rect.append_attribute("xmlns:o") = "urn:schemas-microsoft-com:office:office";
    // A 1.5pt height stays within kRuleThickness.
    rect.append_attribute("style") = "width:0;height:1.5pt";
    rect.append_attribute("o:hralign") = "center";
    rect.append_attribute("o:hrstd") = "t";
    rect.append_attribute("o:hr") = "t";
    rect.append_attribute("fillcolor") = "#a0a0a0";
    rect.append_attribute("stroked") = "f";
}

}  // namespace word::formats::docx

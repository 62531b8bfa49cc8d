/*
 * Reads the major and minor Latin typefaces from the theme related to the main part, then walks an
 * XML part and writes the matching typeface as w:ascii on w:rFonts elements that name a theme
 * font. ReadThemeFonts supplies the ThemeFonts that ResolveThemeFonts applies.
 */
#include "platform/word/formats/DocxThemeFonts.h"

#include "platform/word/formats/XmlPart.h"

#include <cstring>

namespace word::formats::docx {

ThemeFonts ReadThemeFonts(const OoxmlPackage& package)
{
    ThemeFonts fonts;
    const QString themePart = package.relatedPart(package.mainPart(), "theme");
    // Without a theme part both names stay empty, which makes ResolveThemeFonts return at once.
    if (themePart.isEmpty())
        return fonts;
    const pugi::xml_document theme = package.xmlPart(themePart);
    const pugi::xml_node scheme = theme.document_element().child("a:themeElements").child("a:fontScheme");
    fonts.major = xml::Str(scheme.child("a:majorFont").child("a:latin").attribute("typeface").value());
    fonts.minor = xml::Str(scheme.child("a:minorFont").child("a:latin").attribute("typeface").value());
    return fonts;
}

void ResolveThemeFonts(pugi::xml_document& part, const ThemeFonts& fonts)
{
    if (fonts.major.isEmpty() && fonts.minor.isEmpty())
        return;
    struct Resolver : pugi::xml_tree_walker {
        const ThemeFonts* fonts = nullptr;
        bool for_each(pugi::xml_node& node) override
        {
            // An element that already has w:ascii keeps its own font.
            if (std::strcmp(node.name(), "w:rFonts") != 0 || node.attribute("w:ascii"))
                return true;
            const char* theme = node.attribute("w:asciiTheme").value();
            // w:asciiTheme is used first; w:hAnsiTheme is used only when w:asciiTheme is missing
            // or empty.
            if (*theme == '\0')
                theme = node.attribute("w:hAnsiTheme").value();
            if (*theme != '\0') {
                // Names starting with "major", such as majorHAnsi, take the major font; any other
                // name takes the minor. An empty chosen font leaves the element as it is.
                const QString& font = std::strncmp(theme, "major", 5) == 0 ? fonts->major : fonts->minor;
                if (!font.isEmpty())
                    xml::SetAttr(node, "w:ascii", font);
            }
            // Returning true keeps the walk going through the whole part.
            return true;
        }
    } resolver;
    resolver.fonts = &fonts;
    part.traverse(resolver);
}

}  // namespace word::formats::docx

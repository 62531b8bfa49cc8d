#pragma once
// Fonts a .docx names through its theme ("minorHAnsi"): made explicit before the parts are read,
// so that the run reader meets plain font names only.
#include "platform/word/formats/OoxmlPackage.h"

#include <pugixml.hpp>

namespace word::formats::docx {

struct ThemeFonts {
    QString major, minor;
};

ThemeFonts ReadThemeFonts(const OoxmlPackage& package);
// Gives every w:rFonts that names a theme font and no font of its own the theme's font.
void ResolveThemeFonts(pugi::xml_document& part, const ThemeFonts& fonts);

}  // namespace word::formats::docx

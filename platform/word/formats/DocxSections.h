#pragma once
// A section's page setup and the .docx section properties (w:sectPr). A few page settings are
// document-wide in a .docx (settings.xml) while Word shows them on every section.
#include "platform/word/DocumentContent.h"

#include <QList>

#include <pugixml.hpp>

namespace word::formats::docx {

struct SharedPageSettings {
    bool mirrorMargins = false;
    bool oddAndEvenPages = false;
    bool twoPagesOnOne = false;
    bool gutterAtTop = false;
};

// On when any section has it on.
SharedPageSettings SharedSettingsOf(const QList<PageSetup>& sections);

// Appends the page setup to sectPr, after any header and footer references it already holds.
void WritePageSetup(pugi::xml_node sectPr, const PageSetup& setup);
PageSetup ReadPageSetup(pugi::xml_node sectPr, const SharedPageSettings& shared);

}  // namespace word::formats::docx

#pragma once
// Bibliography sources of a .docx: a custom XML part holding a b:Sources element, one b:Source per
// source. The content model keeps each source as its own XML text.
#include <QByteArray>
#include <QStringList>

#include <pugixml.hpp>

namespace word::formats::docx {

// The custom XML part for the sources (with every source whose text is not valid XML left out).
QByteArray WriteBibliography(const QStringList& sources);
// Its item properties part, which names the bibliography schema.
QByteArray WriteBibliographyItemProperties();
// The sources of a custom XML part; none when the part is not a bibliography.
QStringList ReadBibliography(const pugi::xml_document& part);

}  // namespace word::formats::docx

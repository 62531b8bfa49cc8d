/*
 * Collects default entries, one per extension, and override entries, one per part name, then
 * writes them as one Types element with all defaults first and each group in the order added.
 */
#include "platform/word/formats/OpcContentTypes.h"

#include "platform/word/formats/XmlPart.h"

namespace word::formats {

void ContentTypes::addDefault(const QString& extension, const QString& type)
{
    // Extensions are compared without regard to case, and the first type given for one is kept:
    // adding "PNG" after "png" does nothing.
    for (const auto& entry : defaults_)
        if (entry.first.compare(extension, Qt::CaseInsensitive) == 0)
            return;
    defaults_.append({extension, type});
}

void ContentTypes::addOverride(const QString& partName, const QString& type)
{
    // Part names are stored with a leading slash, so "word/document.xml" becomes
    // "/word/document.xml"; a part name added twice gets two entries.
    overrides_.append({partName.startsWith(QLatin1Char('/')) ? partName : QLatin1Char('/') + partName, type});
}

QByteArray ContentTypes::toXml() const
{
    pugi::xml_document doc = xml::NewPart();
    pugi::xml_node root = doc.append_child("Types");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/content-types";
    for (const auto& [extension, type] : defaults_) {
        pugi::xml_node node = root.append_child("Default");
        xml::SetAttr(node, "Extension", extension);
        xml::SetAttr(node, "ContentType", type);
    }
    for (const auto& [part, type] : overrides_) {
        pugi::xml_node node = root.append_child("Override");
        xml::SetAttr(node, "PartName", part);
        xml::SetAttr(node, "ContentType", type);
    }
    return xml::Serialize(doc);
}

}  // namespace word::formats

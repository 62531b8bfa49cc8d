/*
 * Maps DocumentProperties fields to the core and extended property parts through tables of element
 * names and member pointers, so reading and writing walk the same lists. The writers emit only
 * non-empty text and valid dates; revision appears only when positive, and TotalTime is always
 * written. The readers overwrite a field only when its element is present and keep the caller's
 * value otherwise, so they can fill in properties that were already set.
 */
#include "platform/word/formats/DocxProperties.h"

#include "platform/word/formats/XmlPart.h"

namespace word::formats::docx {

namespace {

struct TextProperty {
    const char* element;
    // A pointer to a member lets one loop read or write any QString field of DocumentProperties.
    QString DocumentProperties::*field;
};

constexpr TextProperty kCoreTexts[] = {
    {"dc:title", &DocumentProperties::title},          {"dc:subject", &DocumentProperties::subject},
    {"dc:creator", &DocumentProperties::author},       {"cp:keywords", &DocumentProperties::keywords},
    {"dc:description", &DocumentProperties::comments}, {"cp:lastModifiedBy", &DocumentProperties::lastAuthor},
    {"cp:category", &DocumentProperties::category},
};

struct DateProperty {
    const char* element;
    QDateTime DocumentProperties::*field;
};

constexpr DateProperty kCoreDates[] = {
    {"dcterms:created", &DocumentProperties::created},
    {"dcterms:modified", &DocumentProperties::modified},
    {"cp:lastPrinted", &DocumentProperties::lastPrinted},
};

constexpr TextProperty kAppTexts[] = {
    {"Template", &DocumentProperties::templateName},
    {"Manager", &DocumentProperties::manager},
    {"Company", &DocumentProperties::company},
    {"HyperlinkBase", &DocumentProperties::hyperlinkBase},
};

void TextElement(pugi::xml_node root, const char* name, const QString& text)
{
    // Text goes through XmlSafeUtf8 before it is stored.
    root.append_child(name).text().set(xml::XmlSafeUtf8(text).c_str());
}

QDateTime ReadDate(pugi::xml_node node)
{
    // Parsed as ISO 8601 after trimming; text that does not parse gives an invalid date, and a
    // valid one is converted to UTC, so a time at +02:00 moves back two hours.
    QDateTime date = QDateTime::fromString(xml::Str(node.text().get()).trimmed(), Qt::ISODate);
    return date.isValid() ? date.toUTC() : QDateTime();
}

}  // namespace

QByteArray WriteCoreProperties(const DocumentProperties& properties)
{
    pugi::xml_document doc = xml::NewPart();
    pugi::xml_node root = doc.append_child("cp:coreProperties");
    root.append_attribute("xmlns:cp") = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
    root.append_attribute("xmlns:dc") = "http://purl.org/dc/elements/1.1/";
    root.append_attribute("xmlns:dcterms") = "http://purl.org/dc/terms/";
    root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    for (const TextProperty& property : kCoreTexts)
        if (!(properties.*property.field).isEmpty())
            TextElement(root, property.element, properties.*property.field);
    if (properties.revision > 0)
        TextElement(root, "cp:revision", QString::number(properties.revision));
    for (const DateProperty& property : kCoreDates) {
        const QDateTime& date = properties.*property.field;
        if (!date.isValid())
            continue;
        pugi::xml_node node = root.append_child(property.element);
        // Only the dcterms: dates carry the W3CDTF type; cp:lastPrinted is written as plain text.
        if (QByteArray(property.element).startsWith("dcterms:"))
            node.append_attribute("xsi:type") = "dcterms:W3CDTF";
        node.text().set(date.toUTC().toString(Qt::ISODate).toUtf8().constData());
    }
    return xml::Serialize(doc);
}

QByteArray WriteAppProperties(const DocumentProperties& properties)
{
    pugi::xml_document doc = xml::NewPart();
    pugi::xml_node root = doc.append_child("Properties");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
    for (const TextProperty& property : kAppTexts)
        if (!(properties.*property.field).isEmpty())
            TextElement(root, property.element, properties.*property.field);
    // TotalTime is written even when it is zero, and Application always names this program.
    TextElement(root, "TotalTime", QString::number(properties.totalEditingMinutes));
    TextElement(root, "Application", QStringLiteral("Tamblor"));
    return xml::Serialize(doc);
}

void ReadCoreProperties(const pugi::xml_document& part, DocumentProperties& properties)
{
    const pugi::xml_node root = part.document_element();
    for (const TextProperty& property : kCoreTexts)
        if (const pugi::xml_node node = root.child(property.element))
            properties.*property.field = xml::Str(node.text().get());
    for (const DateProperty& property : kCoreDates)
        if (const pugi::xml_node node = root.child(property.element))
            properties.*property.field = ReadDate(node);
    // When cp:revision is absent, the revision already held is kept.
    properties.revision = root.child("cp:revision").text().as_int(properties.revision);
}

void ReadAppProperties(const pugi::xml_document& part, DocumentProperties& properties)
{
    const pugi::xml_node root = part.document_element();
    for (const TextProperty& property : kAppTexts)
        if (const pugi::xml_node node = root.child(property.element))
            properties.*property.field = xml::Str(node.text().get());
    // When TotalTime is absent, the minutes already held are kept.
    properties.totalEditingMinutes = root.child("TotalTime").text().as_int(properties.totalEditingMinutes);
}

}  // namespace word::formats::docx

/*
 * Builds a bibliography custom XML part and its item properties, and reads the sources back out of
 * such a part. Each source travels as a string of XML. Writing parses each string inside a wrapper
 * and copies its elements under one b:Sources root. Reading prints each b:Source element back into
 * a string.
 */
#include "platform/word/formats/DocxBibliography.h"

#include "platform/word/formats/XmlPart.h"

#include <QUuid>

namespace word::formats::docx {

namespace {

const char kBibliographyNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/bibliography";

// Collects pugixml's printed output into a std::string.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

QByteArray WriteBibliography(const QStringList& sources)
{
    pugi::xml_document doc = xml::NewPart();
    pugi::xml_node root = doc.append_child("b:Sources");
    root.append_attribute("xmlns:b") = kBibliographyNs;
    root.append_attribute("xmlns") = kBibliographyNs;
    root.append_attribute("SelectedStyle") = "";
    for (const QString& source : sources) {
        pugi::xml_document parsed;
        // The wrapper declares the b prefix so a source's b: names parse. It also gives a string
        // that holds several elements a single root, and all of them are copied.
        const std::string wrapped = "<b:Sources xmlns:b=\"" + std::string(kBibliographyNs) + "\">" +
                                    xml::XmlSafeUtf8(source) + "</b:Sources>";
        if (!parsed.load_string(wrapped.c_str()))
            continue;  // not XML: Word would refuse the whole part for it
        for (pugi::xml_node node : parsed.document_element().children())
            root.append_copy(node);
    }
    return xml::Serialize(doc);
}

QByteArray WriteBibliographyItemProperties()
{
    pugi::xml_document doc = xml::NewPart();
    pugi::xml_node root = doc.append_child("ds:datastoreItem");
    root.append_attribute("xmlns:ds") = "http://schemas.openxmlformats.org/officeDocument/2006/customXml";
    // A fresh random id on every call, written with braces in upper case.
    xml::SetAttr(root, "ds:itemID", QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    root.append_child("ds:schemaRefs").append_child("ds:schemaRef").append_attribute("ds:uri") = kBibliographyNs;
    return xml::Serialize(doc);
}

QStringList ReadBibliography(const pugi::xml_document& part)
{
    QStringList sources;
    const pugi::xml_node root = part.document_element();
    // The check compares the literal prefixed name, so a part that binds the namespace to another
    // prefix yields no sources.
    if (std::string(root.name()) != "b:Sources")
        return sources;
    for (pugi::xml_node source : root.children("b:Source")) {
        StringWriter writer;
        // Raw format writes no indentation or line breaks, so the string is just the element's
        // markup.
        source.print(writer, "", pugi::format_raw);
        sources.append(QString::fromStdString(writer.out));
    }
    return sources;
}

}  // namespace word::formats::docx

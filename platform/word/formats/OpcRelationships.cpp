/*
 * Reads, builds and writes lists of relationships, matching a type by its last path segment. It
 * also turns a part name into the name of its relationship part, and a relative target into a
 * package part name. A parsed or built Relationships keeps its entries in document or insertion
 * order, and ofType, only and toXml all keep that order.
 */
#include "platform/word/formats/OpcRelationships.h"

#include "platform/word/formats/XmlPart.h"

#include <QStringList>

namespace word::formats {

namespace {

bool IsOfType(const Relationship& rel, const char* type)
{
    // Matching "/" plus the short type stops "customXml" from matching a type that ends in
    // "customXmlProps".
    return rel.type.endsWith(QLatin1Char('/') + QLatin1String(type));
}

QString FullType(const char* type)
{
    const QLatin1String shortType(type);
    // Core properties sit under the package namespace; every other short type is appended to the
    // office-document relationships address.
    if (shortType == QLatin1String(reltype::kCoreProperties))
        return QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties");
    return QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/") + shortType;
}

}  // namespace

Relationships Relationships::parse(const QByteArray& xml, const QString& partName)
{
    Relationships rels;
    const pugi::xml_document doc = xml::Parse(xml, partName);
    // A missing attribute reads as an empty string, so an entry with no Id or no Target is still
    // kept; only a TargetMode of exactly "External" marks it external.
    for (pugi::xml_node node : doc.document_element().children("Relationship")) {
        Relationship rel;
        rel.id = xml::Str(node.attribute("Id").value());
        rel.type = xml::Str(node.attribute("Type").value());
        rel.target = xml::Str(node.attribute("Target").value());
        rel.external = QLatin1String(node.attribute("TargetMode").value()) == QLatin1String("External");
        rels.items_.append(rel);
    }
    return rels;
}

QString Relationships::add(const char* type, const QString& target, bool external)
{
    // Starts at the count plus one and steps past ids already taken: with rId1 and rId3 present
    // the count is 2, so 3 is tried, found taken, and rId4 is returned.
    int n = items_.size() + 1;
    while (byId(QStringLiteral("rId%1").arg(n)))
        ++n;
    Relationship rel{QStringLiteral("rId%1").arg(n), FullType(type), target, external};
    items_.append(rel);
    return rel.id;
}

const Relationship* Relationships::byId(const QString& id) const
{
    for (const Relationship& rel : items_)
        if (rel.id == id)
            return &rel;
    return nullptr;
}

QList<Relationship> Relationships::ofType(const char* type) const
{
    QList<Relationship> found;
    for (const Relationship& rel : items_)
        if (IsOfType(rel, type))
            found.append(rel);
    return found;
}

Relationships Relationships::only(std::initializer_list<const char*> types) const
{
    Relationships kept;
    for (const Relationship& rel : items_)
        for (const char* type : types)
            if (IsOfType(rel, type))
                kept.items_.append(rel);
    return kept;
}

QByteArray Relationships::toXml() const
{
    pugi::xml_document doc = xml::NewPart();
    pugi::xml_node root = doc.append_child("Relationships");
    root.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    for (const Relationship& rel : items_) {
        pugi::xml_node node = root.append_child("Relationship");
        xml::SetAttr(node, "Id", rel.id);
        xml::SetAttr(node, "Type", rel.type);
        xml::SetAttr(node, "Target", rel.target);
        if (rel.external)
            node.append_attribute("TargetMode") = "External";
    }
    return xml::Serialize(doc);
}

QString RelsPartName(const QString& partName)
{
    const qsizetype slash = partName.lastIndexOf(QLatin1Char('/'));
    // With no slash, lastIndexOf gives -1 and the folder is empty, so "" yields "_rels/.rels".
    return partName.left(slash + 1) + QStringLiteral("_rels/") + partName.mid(slash + 1) + QStringLiteral(".rels");
}

QString ResolvePartName(const QString& sourcePart, const QString& target)
{
    QString path = target;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts;
    // A relative target starts from the source part's folder, split into segments; a target
    // starting with "/" starts from the root with no segments.
    if (!path.startsWith(QLatin1Char('/')))
        parts =
            sourcePart.left(sourcePart.lastIndexOf(QLatin1Char('/')) + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("..")) {
            // A ".." that would climb above the root is dropped: ("word/document.xml",
            // "../../x.xml") gives "x.xml". Empty and "." segments are skipped.
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (step != QLatin1String(".")) {
            parts.append(step);
        }
    }
    return parts.join(QLatin1Char('/'));
}

}  // namespace word::formats

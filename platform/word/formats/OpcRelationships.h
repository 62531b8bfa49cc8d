#pragma once
// The relationship parts of a package ("_rels/.rels", "word/_rels/document.xml.rels"): which part
// or address a part refers to by relationship id.
#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>

namespace word::formats {

struct Relationship {
    QString id;
    QString type;    // full type address
    QString target;  // as stored: relative to the source part's folder, or an address when external
    bool external = false;
};

// Relationship types by their last path segment, which transitional and strict packages share.
namespace reltype {
inline constexpr char kOfficeDocument[] = "officeDocument";
inline constexpr char kStyles[] = "styles";
inline constexpr char kSettings[] = "settings";
inline constexpr char kHeader[] = "header";
inline constexpr char kFooter[] = "footer";
inline constexpr char kHyperlink[] = "hyperlink";
inline constexpr char kImage[] = "image";
inline constexpr char kCustomXml[] = "customXml";
inline constexpr char kCustomXmlProps[] = "customXmlProps";
inline constexpr char kCoreProperties[] = "core-properties";
inline constexpr char kExtendedProperties[] = "extended-properties";
}  // namespace reltype

class Relationships {
public:
    // Throws OleError when the part is not valid XML.
    static Relationships parse(const QByteArray& xml, const QString& partName);

    // Adds a relationship with the next free id and returns that id. Types are given by their
    // last segment (reltype); the full address is made here.
    QString add(const char* type, const QString& target, bool external = false);

    const Relationship* byId(const QString& id) const;
    QList<Relationship> ofType(const char* type) const;
    // The relationships of those types, with their ids.
    Relationships only(std::initializer_list<const char*> types) const;
    bool isEmpty() const { return items_.isEmpty(); }
    QByteArray toXml() const;

private:
    QList<Relationship> items_;
};

// The relationship part that belongs to a part: "word/document.xml" -> "word/_rels/document.xml.rels",
// "" (the package) -> "_rels/.rels".
QString RelsPartName(const QString& partName);
// The part a relative target names, seen from the source part: ("word/document.xml", "media/a.png")
// -> "word/media/a.png"; a target starting with "/" is taken from the package root.
QString ResolvePartName(const QString& sourcePart, const QString& target);

}  // namespace word::formats

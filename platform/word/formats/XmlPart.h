#pragma once
// pugixml at the package boundary: parsing a part (with its namespace prefixes made canonical, so
// that the readers can match "w:p" whatever prefix the writer chose), writing one, and the UTF-8
// conversions.
#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <string>

namespace word::formats::xml {

// Throws OleError naming the part when the bytes are not well-formed XML.
pugi::xml_document Parse(const QByteArray& bytes, const QString& partName);
// A new part with its XML declaration.
pugi::xml_document NewPart();
QByteArray Serialize(const pugi::xml_document& doc);

inline QString Str(const pugi::char_t* text) { return QString::fromUtf8(text); }
inline std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }
// Text as XML can hold it: characters XML 1.0 forbids are left out.
std::string XmlSafeUtf8(const QString& text);

// Sets an attribute, adding it when missing.
void SetAttr(pugi::xml_node node, const char* name, const QString& value);
void SetAttr(pugi::xml_node node, const char* name, long long value);

}  // namespace word::formats::xml

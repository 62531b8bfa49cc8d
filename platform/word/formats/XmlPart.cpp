/*
 * Parses package parts with pugixml and rewrites every prefix to a fixed one chosen by its
 * namespace URI, so the readers see stable names. Canonicaliser carries the xmlns declarations in
 * force down the tree, as one shared map per depth. Writing starts from NewPart, puts values in
 * through SetAttr or XmlSafeUtf8, and ends in Serialize. XmlSafeUtf8 filters text for XML 1.0 and
 * reports what it drops to the current TextLossTally.
 */
#include "platform/word/formats/XmlPart.h"

#include "platform/word/formats/TextLoss.h"

#include "platform/word/formats/FormatError.h"

#include <QList>

#include <memory>
#include <unordered_map>
#include <vector>

namespace word::formats::xml {

namespace {

// Namespaces the readers look at, by the prefix they use; strict and transitional names alike.
const std::unordered_map<std::string, std::string>& CanonicalPrefixes()
{
    // Strict and transitional URIs share one prefix, so a reader tests a single name; an empty
    // prefix means the name is written without one.
    static const std::unordered_map<std::string, std::string> table = {
        {"http://schemas.openxmlformats.org/wordprocessingml/2006/main", "w"},
        {"http://purl.oclc.org/ooxml/wordprocessingml/main", "w"},
        {"http://schemas.openxmlformats.org/officeDocument/2006/relationships", "r"},
        {"http://purl.oclc.org/ooxml/officeDocument/relationships", "r"},
        {"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing", "wp"},
        {"http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing", "wp"},
        {"http://schemas.openxmlformats.org/drawingml/2006/main", "a"},
        {"http://purl.oclc.org/ooxml/drawingml/main", "a"},
        {"http://schemas.openxmlformats.org/drawingml/2006/picture", "pic"},
        {"http://purl.oclc.org/ooxml/drawingml/picture", "pic"},
        {"http://schemas.openxmlformats.org/markup-compatibility/2006", "mc"},
        {"http://schemas.openxmlformats.org/officeDocument/2006/math", "m"},
        {"http://purl.oclc.org/ooxml/officeDocument/math", "m"},
        {"urn:schemas-microsoft-com:vml", "v"},
        {"urn:schemas-microsoft-com:office:office", "o"},
        {"http://schemas.openxmlformats.org/package/2006/metadata/core-properties", "cp"},
        {"http://purl.org/dc/elements/1.1/", "dc"},
        {"http://purl.org/dc/terms/", "dcterms"},
        {"http://schemas.openxmlformats.org/officeDocument/2006/bibliography", "b"},
        {"http://purl.oclc.org/ooxml/officeDocument/bibliography", "b"},
        {"http://schemas.openxmlformats.org/package/2006/relationships", ""},
        {"http://schemas.openxmlformats.org/package/2006/content-types", ""},
    };
    return table;
}

using Scope = std::unordered_map<std::string, std::string>;  // prefix ("" = default) -> namespace

// Renames elements and attributes to the canonical prefix of their namespace. Iterative, so that a
// deeply nested hostile part cannot exhaust the stack.
class Canonicaliser : public pugi::xml_tree_walker {
public:
    // Index 0 is the empty scope seen by top-level elements, which pugixml reports at depth 0.
    Canonicaliser() { scopes_.push_back(std::make_shared<Scope>()); }

    bool for_each(pugi::xml_node& node) override
    {
        if (node.type() != pugi::node_element)
            return true;
        // Cutting back to depth+1 discards the scopes left by a finished sibling's subtree, so
        // back() is the parent's scope. For example, a second child at depth 1 resizes to 2 and
        // sees the root's scope again.
        scopes_.resize(static_cast<size_t>(depth()) + 1);
        auto scope = ScopeOf(node, scopes_.back());
        scopes_.push_back(scope);
        Rename(node, *scope, true);
        for (pugi::xml_attribute attr : node.attributes())
            Rename(attr, *scope, false);
        return true;
    }

private:
    static std::shared_ptr<Scope> ScopeOf(pugi::xml_node node, const std::shared_ptr<Scope>& parent)
    {
        std::shared_ptr<Scope> scope = parent;
        for (pugi::xml_attribute attr : node.attributes()) {
            const std::string name = attr.name();
            if (name != "xmlns" && name.rfind("xmlns:", 0) != 0)
                continue;
            // This is copy on write: an element without declarations shares its parent's map, and
            // its first xmlns attribute copies the map once, so the parent is never changed.
            // "xmlns:w" keys the map by "w", and a plain "xmlns" by the empty default key.
            if (scope == parent)
                scope = std::make_shared<Scope>(*parent);
            (*scope)[name == "xmlns" ? std::string() : name.substr(6)] = attr.value();
        }
        return scope;
    }

    template <typename Named>
    static void Rename(Named item, const Scope& scope, bool element)
    {
        const std::string name = item.name();
        if (name == "xmlns" || name.rfind("xmlns:", 0) == 0)
            return;
        const size_t colon = name.find(':');
        if (colon == std::string::npos && !element)
            return;  // unprefixed attributes have no namespace
        // An unprefixed element looks up the default namespace under the empty key. A prefix with
        // no declaration in scope, such as an undeclared "xml:", is left as it is.
        const std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
        const auto uri = scope.find(prefix);
        if (uri == scope.end())
            return;
        const auto canonical = CanonicalPrefixes().find(uri->second);
        if (canonical == CanonicalPrefixes().end() || canonical->second == prefix)
            return;
        const std::string local = colon == std::string::npos ? name : name.substr(colon + 1);
        // For example, "x:p" with x declared as the wordprocessingml main URI becomes "w:p", and
        // "pr:Relationship" under the package relationships URI becomes plain "Relationship".
        item.set_name((canonical->second.empty() ? local : canonical->second + ":" + local).c_str());
    }

    std::vector<std::shared_ptr<Scope>> scopes_;  // [d]: the scope in force for elements at depth d
};

// This is the XML 1.0 Char range: surrogates, U+FFFE, U+FFFF and every control except tab, line
// feed and carriage return fall outside it.
bool XmlAllows(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

struct ByteWriter : pugi::xml_writer {
    QByteArray out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

pugi::xml_document Parse(const QByteArray& bytes, const QString& partName)
{
    pugi::xml_document doc;
    // parse_ws_pcdata_single keeps a whitespace-only text node that is an element's only child, so
    // <w:t> </w:t> keeps its space. encoding_auto reads the encoding from a byte-order mark or the
    // declaration.
    const pugi::xml_parse_result result = doc.load_buffer(
        bytes.constData(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_auto);
    // A part that parses but has no root element, such as one holding only a declaration, is
    // rejected as well.
    if (!result || !doc.document_element())
        ThrowReadError(QStringLiteral("The document is damaged and cannot be read (the part \"%1\" is not valid "
                                      "XML: %2 at offset %3).")
                           .arg(partName, QString::fromUtf8(result.description()))
                           .arg(result.offset));
    Canonicaliser canonicaliser;
    doc.traverse(canonicaliser);
    return doc;
}

pugi::xml_document NewPart()
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    return doc;
}

QByteArray Serialize(const pugi::xml_document& doc)
{
    ByteWriter writer;
    // format_raw adds no indentation or line breaks, so the tree's own text and whitespace are
    // written unchanged.
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.out;
}

std::string XmlSafeUtf8(const QString& text)
{
    // Walked by hand: a conversion to code points would turn half a surrogate pair into U+FFFD.
    QString kept;
    kept.reserve(text.size());
    int dropped = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A high surrogate is kept only together with the low surrogate right after it; either
        // half on its own falls through to the drop branch.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept += c;
            kept += text[++i];
        } else if (!c.isSurrogate() && XmlAllows(c.unicode())) {
            kept += c;
        } else {
            ++dropped;
        }
    }
    if (dropped > 0)
        TextLossTally::Add(dropped);
    return kept.toUtf8().toStdString();
}

void SetAttr(pugi::xml_node node, const char* name, const QString& value)
{
    // Reusing an existing attribute keeps a second one of the same name from being appended.
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr)
        attr = node.append_attribute(name);
    // Filtering here means characters dropped from attribute values are counted just like those
    // dropped from text.
    attr.set_value(XmlSafeUtf8(value).c_str());
}

void SetAttr(pugi::xml_node node, const char* name, long long value)
{
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr)
        attr = node.append_attribute(name);
    attr.set_value(value);
}

}  // namespace word::formats::xml

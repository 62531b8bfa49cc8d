/*
 * Converts Office Math elements between the document tree and standalone markup strings.
 * MathMarkup copies an equation into a document of its own with the math namespace declared on its
 * root. Parsed reads such a string back and accepts it only when its root is m:oMath or
 * m:oMathPara. MarkupText and AppendMath both go through Parsed, so markup that does not parse
 * yields empty text or appends nothing.
 */
#include "platform/word/formats/DocxMath.h"

#include "platform/word/formats/MathLinearForm.h"
#include "platform/word/formats/XmlPart.h"

#include <cstring>
#include <sstream>

namespace word::formats::docx {

namespace {

constexpr const char* kMathNs = "http://schemas.openxmlformats.org/officeDocument/2006/math";

// Compares the full qualified name, so only the prefix "m:" is recognised; the same namespace
// under another prefix does not match.
bool Is(pugi::xml_node node, const char* name) { return std::strcmp(node.name(), name) == 0; }

}  // namespace

bool IsMath(pugi::xml_node node) { return Is(node, "m:oMath") || Is(node, "m:oMathPara"); }

QString MathText(pugi::xml_node math) { return MathLinearForm(math); }

QString MathMarkup(pugi::xml_node math)
{
    pugi::xml_document alone;
    pugi::xml_node copy = alone.append_copy(math);
    // Any existing declaration is removed before one is prepended, so the copy carries exactly one
    // xmlns:m and it comes first.
    copy.remove_attribute("xmlns:m");
    copy.prepend_attribute("xmlns:m") = kMathNs;
    std::ostringstream out;
    // Raw output with no XML declaration gives one line of markup that Parsed can load again as it
    // stands.
    alone.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return QString::fromStdString(out.str());
}

// The node returned belongs to doc, so it stays valid only while the caller's document lives.
static pugi::xml_node Parsed(pugi::xml_document& doc, const QString& markup)
{
    const std::string utf8 = markup.toStdString();
    if (!doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default) || !IsMath(doc.first_child()))
        return {};
    return doc.first_child();
}

QString MarkupText(const QString& markup)
{
    pugi::xml_document doc;
    const pugi::xml_node math = Parsed(doc, markup);
    return math ? MathText(math) : QString();
}

void AppendMath(pugi::xml_node paragraph, const QString& markup)
{
    pugi::xml_document doc;
    if (const pugi::xml_node math = Parsed(doc, markup))
        paragraph.append_copy(math);  // its namespace declared on it: our parts declare only their own
}

}  // namespace word::formats::docx

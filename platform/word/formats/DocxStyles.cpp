/*
 * Writes the styles part from StyleDefinitions and reads it back. Every style is written under the
 * id that StyleIds gives for its lowercase name, and basedOn and next are written as ids. Reading
 * first collects the styles, dropping any whose name repeats. A second pass turns the basedOn and
 * next ids into names, since a style may refer to one that comes later. Built-in styles are
 * written under their file names and read back under the names the program's known styles use. The
 * document defaults' run properties are merged into Normal.
 */
#include "platform/word/formats/DocxStyles.h"

#include "platform/word/formats/DocxFormatting.h"
#include "platform/word/formats/StyleNames.h"
#include "platform/word/formats/DocxVocabulary.h"
#include "platform/word/formats/XmlPart.h"

#include <QSet>

namespace word::formats::docx {

namespace {

// List styles use the word numbering in the file.
constexpr Term kStyleTypeTerms[] = {{int(StyleType::Paragraph), "paragraph"},
                                    {int(StyleType::Character), "character"},
                                    {int(StyleType::Table), "table"},
                                    {int(StyleType::List), "numbering"}};

// These built-in styles are the ones written with w:default.
bool IsDefaultStyle(const StyleDefinition& style)
{
    return style.builtIn == StyleNormal || style.builtIn == StyleDefaultParagraphFont ||
           style.builtIn == StyleNormalTable;
}

void WriteStyle(pugi::xml_node root, const StyleDefinition& style, const QList<StyleDefinition>& styles,
                const QHash<QString, QString>& ids)
{
    pugi::xml_node node = root.append_child("w:style");
    node.append_attribute("w:type") = WordFor(kStyleTypeTerms, int(style.type));
    if (IsDefaultStyle(style))
        node.append_attribute("w:default") = "1";
    // Ids are keyed by lowercase name, matching StyleIds; a name missing from ids gives an empty
    // id.
    xml::SetAttr(node, "w:styleId", ids.value(style.name.toLower()));
    const char* fileName = BuiltInStyleFileName(style.builtIn);
    xml::SetAttr(node.append_child("w:name"), "w:val", fileName ? QString::fromLatin1(fileName) : style.name);
    // basedOn and next are written only when the target style is among styles, so a dangling
    // reference is dropped.
    for (const auto& [element, target] : {std::pair{"w:basedOn", style.basedOn}, std::pair{"w:next", style.next}})
        if (const StyleDefinition* other = FindStyle(styles, target))
            xml::SetAttr(node.append_child(element), "w:val", ids.value(other->name.toLower()));
    node.append_child("w:qFormat");
    if (style.type == StyleType::Paragraph) {
        pugi::xml_node pPr = node.append_child("w:pPr");
        WriteParagraphProperties(pPr, style.blockFormat, QTextBlockFormat());
        // The program's levels 1 to 9 are written as 0 to 8; other values write no outline level.
        if (style.outlineLevel >= 1 && style.outlineLevel <= 9)
            xml::SetAttr(pPr.append_child("w:outlineLvl"), "w:val", style.outlineLevel - 1);
        // An empty w:pPr is removed rather than left in the file.
        if (!pPr.first_child())
            node.remove_child(pPr);
    }
    // Table and list styles are written without run properties.
    if (style.type == StyleType::Paragraph || style.type == StyleType::Character)
        WriteRunProperties(node, style.charFormat, QTextCharFormat());
}

// A built-in style takes the name the known styles give it; any other style keeps its file name.
QString NameInProgram(const QString& fileName, int builtIn, const QList<StyleDefinition>& knownStyles)
{
    if (const StyleDefinition* known = FindBuiltInStyle(knownStyles, builtIn))
        return known->name;
    return fileName;
}

StyleDefinition ReadStyle(pugi::xml_node node, const QList<StyleDefinition>& knownStyles)
{
    StyleDefinition style;
    // An unknown or absent w:type reads as a paragraph style.
    style.type = StyleType(ValueFor(kStyleTypeTerms, node.attribute("w:type").value(), int(StyleType::Paragraph)));
    style.id = xml::Str(node.attribute("w:styleId").value());
    QString fileName = xml::Str(node.child("w:name").attribute("w:val").value());
    if (fileName.isEmpty())
        fileName = style.id;
    style.builtIn = BuiltInStyleFromFileName(fileName);
    const std::string isDefault = node.attribute("w:default").value();
    // A paragraph style marked default becomes Normal whatever its name.
    if (style.type == StyleType::Paragraph && (isDefault == "1" || isDefault == "true" || isDefault == "on"))
        style.builtIn = StyleNormal;
    style.name = NameInProgram(fileName, style.builtIn, knownStyles);
    const pugi::xml_node pPr = node.child("w:pPr");
    style.blockFormat = ReadParagraphProperties(pPr);
    if (const pugi::xml_node level = pPr.child("w:outlineLvl")) {
        // Example: w:val="0" gives level 1. A value of 9, or an absent value (9 + 1), gives 10,
        // which is rejected and leaves the level unset.
        const int outline = IntAttr(level, "w:val", 9) + 1;
        if (outline >= 1 && outline <= 9) {
            style.outlineLevel = outline;
            style.blockFormat.setHeadingLevel(outline);
        }
    }
    style.charFormat = ReadRunProperties(node.child("w:rPr"));
    return style;
}

}  // namespace

// Ids are made unique case-insensitively by appending 2, 3 and so on. Example: with "Heading"
// taken, a second base "heading" becomes "heading2". Two names differing only in case share one
// key, so the later id replaces the earlier.
QHash<QString, QString> StyleIds(const QList<StyleDefinition>& styles)
{
    QHash<QString, QString> ids;
    QSet<QString> taken;
    for (const StyleDefinition& style : styles) {
        const QString base = style.id.isEmpty() ? StyleIdentifier(style.name, QStringLiteral("Style")) : style.id;
        QString id = base;
        for (int n = 2; taken.contains(id.toLower()); ++n)
            id = base + QString::number(n);
        taken.insert(id.toLower());
        ids.insert(style.name.toLower(), id);
    }
    return ids;
}

QByteArray WriteStyles(const QList<StyleDefinition>& styles, const QHash<QString, QString>& ids)
{
    pugi::xml_document doc = xml::NewPart();
    pugi::xml_node root = doc.append_child("w:styles");
    root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    for (const StyleDefinition& style : styles)
        WriteStyle(root, style, styles, ids);
    return xml::Serialize(doc);
}

ReadStylesResult ReadStyles(const pugi::xml_document& part, const QList<StyleDefinition>& knownStyles)
{
    ReadStylesResult result;
    const pugi::xml_node root = part.child("w:styles");
    result.charDefaults = ReadRunProperties(root.child("w:docDefaults").child("w:rPrDefault").child("w:rPr"));
    QHash<QString, QString> basedOnIds, nextIds;
    for (pugi::xml_node node : root.children("w:style")) {
        StyleDefinition style = ReadStyle(node, knownStyles);
        // FindStyle looks through the styles kept so far.
        if (FindStyle(result.styles, style.name) != nullptr)
            continue;  // a second style of one name: the first one holds
        // When two kept styles share an id, insert keeps the later name.
        result.namesById.insert(style.id, style.name);
        basedOnIds.insert(style.name, xml::Str(node.child("w:basedOn").attribute("w:val").value()));
        nextIds.insert(style.name, xml::Str(node.child("w:next").attribute("w:val").value()));
        result.styles.append(style);
    }
    // Resolved only after every style is read, so references to later styles are found; an unknown
    // id gives an empty name.
    for (StyleDefinition& style : result.styles) {
        style.basedOn = result.namesById.value(basedOnIds.value(style.name));
        style.next = result.namesById.value(nextIds.value(style.name));
        if (style.builtIn == StyleNormal) {  // the defaults live on in Normal, which we write
            // The style's own run properties are merged over the document defaults, so where both
            // set a property, Normal's setting holds.
            QTextCharFormat look = result.charDefaults;
            look.merge(style.charFormat);
            style.charFormat = look;
        }
    }
    return result;
}

}  // namespace word::formats::docx

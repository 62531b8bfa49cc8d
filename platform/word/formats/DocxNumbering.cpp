/*
 * Reads numbering.xml into per-instance level formats, per-instance counters and style-derived
 * numbering, and writes lists back. Reading first collects the levels of each w:abstractNum by its
 * id, then copies them for each w:num and applies that instance's start overrides. An instance
 * naming an unknown abstract gets an empty level table. Writing emits one abstract definition and
 * one instance per list, both numbered from 1 in list order, so the list at index i is referred to
 * by numId i+1.
 */
#include "platform/word/formats/DocxNumbering.h"

#include "platform/word/formats/DocxVocabulary.h"
#include "platform/word/formats/XmlPart.h"

#include <QSet>

namespace word::formats::docx {

namespace {

const char kWordNs[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// Every bullet style is written as "bullet" through ListDisc, and "bullet" reads back as ListDisc
// before BulletStyle picks the actual shape.
constexpr Term kNumberFormats[] = {
    {int(QTextListFormat::ListDecimal), "decimal"},        {int(QTextListFormat::ListLowerAlpha), "lowerLetter"},
    {int(QTextListFormat::ListUpperAlpha), "upperLetter"}, {int(QTextListFormat::ListLowerRoman), "lowerRoman"},
    {int(QTextListFormat::ListUpperRoman), "upperRoman"},  {int(QTextListFormat::ListDisc), "bullet"}};

// Picks the shape from the level text: "o" gives a circle, the three listed glyphs give a square,
// and anything else, empty included, gives a disc.
QTextListFormat::Style BulletStyle(const QString& text)
{
    if (text == QLatin1String("o"))
        return QTextListFormat::ListCircle;
    if (text == QStringLiteral("\u25AA") || text == QStringLiteral("\u25A0") || text == QStringLiteral("\uF0A7"))
        return QTextListFormat::ListSquare;
    return QTextListFormat::ListDisc;
}

QHash<int, ListLevel> ReadLevels(pugi::xml_node abstract)
{
    QHash<int, ListLevel> levels;
    for (pugi::xml_node lvl : abstract.children("w:lvl")) {
        ListLevel level;
        // Clamped to 0..8; when two w:lvl elements share an ilvl, insert keeps the later one.
        level.level = std::clamp(IntAttr(lvl, "w:ilvl", 0), 0, 8);
        level.start = IntAttr(lvl.child("w:start"), "w:val", 1);
        const QString text = xml::Str(lvl.child("w:lvlText").attribute("w:val").value());
        // A missing or unlisted numFmt falls back to decimal.
        level.style = QTextListFormat::Style(ValueFor(kNumberFormats, lvl.child("w:numFmt").attribute("w:val").value(),
                                                      int(QTextListFormat::ListDecimal)));
        // "none" is not in the table, so the lookup made it decimal; here it becomes undefined,
        // which skips both branches below, so its level text is not kept.
        if (std::string(lvl.child("w:numFmt").attribute("w:val").value()) == "none") {
            level.style = QTextListFormat::ListStyleUndefined;
        } else if (IsBullet(level.style)) {
            level.style = BulletStyle(text);
            level.bullet = text;
            level.bulletFont = xml::Str(lvl.child("w:rPr").child("w:rFonts").attribute("w:ascii").value());
        } else {
            SplitLevelText(text, level);
            // Set when w:isLgl is present without w:val (an empty value is neither "0" nor
            // "false") or with any other value.
            level.legal = lvl.child("w:isLgl") && xml::Str(lvl.child("w:isLgl").attribute("w:val").value()) != "0" &&
                          xml::Str(lvl.child("w:isLgl").attribute("w:val").value()) != "false";
        }
        levels.insert(level.level, level);
    }
    return levels;
}

}  // namespace

Numbering ReadNumbering(const pugi::xml_document& part)
{
    const pugi::xml_node root = part.document_element();
    QHash<QString, QHash<int, ListLevel>> abstracts;
    // A repeated abstractNumId replaces the levels read for the earlier one.
    for (pugi::xml_node abstract : root.children("w:abstractNum"))
        abstracts.insert(xml::Str(abstract.attribute("w:abstractNumId").value()), ReadLevels(abstract));
    Numbering numbering;
    for (pugi::xml_node num : root.children("w:num")) {
        // value() returns a copy, so the overrides below change only this instance and not other
        // instances of the same abstract list.
        QHash<int, ListLevel> levels = abstracts.value(
            xml::Str(num.child("w:abstractNumId").attribute("w:val").value()));
        for (pugi::xml_node override : num.children("w:lvlOverride")) {
            // Not clamped, but the contains check means an override at ilvl 9 or beyond, or at a
            // level the abstract lacks, is ignored.
            const int at = IntAttr(override, "w:ilvl", 0);
            if (const pugi::xml_node start = override.child("w:startOverride"); start && levels.contains(at))
                levels[at].start = IntAttr(start, "w:val", 1);
        }
        numbering.insert(xml::Str(num.attribute("w:numId").value()), levels);
    }
    return numbering;
}

QHash<QString, NumberingCounter> ReadNumberingCounters(const pugi::xml_document& part)
{
    QHash<QString, NumberingCounter> counters;
    for (pugi::xml_node num : part.document_element().children("w:num")) {
        // Instances with the same abstractNumId get the same group string, so they count on one
        // shared counter.
        NumberingCounter counter{
            QStringLiteral("abstract ") + xml::Str(num.child("w:abstractNumId").attribute("w:val").value()), {}};
        for (pugi::xml_node override : num.children("w:lvlOverride"))
            if (override.child("w:startOverride"))
                counter.restarts.append(std::clamp(IntAttr(override, "w:ilvl", 0), 0, 8));
        counters.insert(xml::Str(num.attribute("w:numId").value()), counter);
    }
    return counters;
}

QHash<QString, StyleNumbering> ReadStyleNumbering(const pugi::xml_document& styles)
{
    QHash<QString, pugi::xml_node> byId;
    for (pugi::xml_node style : styles.document_element().children("w:style"))
        byId.insert(xml::Str(style.attribute("w:styleId").value()), style);
    QHash<QString, StyleNumbering> numbering;
    // For each style, walks it and then its basedOn chain; the first style in the chain with a
    // numId decides. A missing base gives a null node, which ends the walk.
    for (auto it = byId.cbegin(); it != byId.cend(); ++it) {
        QSet<QString> seen;  // basedOn may loop
        for (pugi::xml_node style = it.value(); style && !seen.contains(xml::Str(style.attribute("w:styleId").value()));
             style = byId.value(xml::Str(style.child("w:basedOn").attribute("w:val").value()))) {
            seen.insert(xml::Str(style.attribute("w:styleId").value()));
            const pugi::xml_node numPr = style.child("w:pPr").child("w:numPr");
            // A numPr with only an ilvl does not count, and the search moves on to the base style.
            if (!numPr.child("w:numId"))
                continue;
            numbering.insert(it.key(), {xml::Str(numPr.child("w:numId").attribute("w:val").value()),
                                        IntAttr(numPr.child("w:ilvl"), "w:val", 0)});
            break;
        }
    }
    return numbering;
}

QByteArray WriteNumbering(const QList<ListNumbering>& lists)
{
    pugi::xml_document doc = xml::NewPart();
    pugi::xml_node root = doc.append_child("w:numbering");
    root.append_attribute("xmlns:w") = kWordNs;
    for (int i = 0; i < lists.size(); ++i) {
        pugi::xml_node abstract = root.append_child("w:abstractNum");
        abstract.append_attribute("w:abstractNumId") = i + 1;
        abstract.append_child("w:multiLevelType").append_attribute("w:val") = "hybridMultilevel";
        // Every level numbered, so a paragraph moved to another level stays numbered.
        for (int at = 0; at < 9; ++at) {
            const ListLevel& level = lists[i][at];
            pugi::xml_node lvl = abstract.append_child("w:lvl");
            lvl.append_attribute("w:ilvl") = at;
            lvl.append_child("w:start").append_attribute("w:val") = level.start;
            const bool bullet = IsBullet(level.style);
            lvl.append_child("w:numFmt").append_attribute("w:val") = WordFor(
                kNumberFormats, bullet ? int(QTextListFormat::ListDisc) : int(level.style));
            if (level.legal && !bullet)
                lvl.append_child("w:isLgl");
            xml::SetAttr(lvl.append_child("w:lvlText"), "w:val", bullet ? level.bullet : LevelText(level));
            lvl.append_child("w:lvlJc").append_attribute("w:val") = "left";
            pugi::xml_node ind = lvl.append_child("w:pPr").append_child("w:ind");
            // Twentieths of a point: level 0 is indented 720 (half an inch), level 2 is indented
            // 2160, and the number hangs 360 to the left of the text.
            ind.append_attribute("w:left") = 720 * (at + 1);
            ind.append_attribute("w:hanging") = 360;
            if (bullet && !level.bulletFont.isEmpty()) {
                pugi::xml_node fonts = lvl.append_child("w:rPr").append_child("w:rFonts");
                for (const char* attribute : {"w:ascii", "w:hAnsi", "w:cs"})
                    xml::SetAttr(fonts, attribute, level.bulletFont);
                fonts.append_attribute("w:hint") = "default";
            }
        }
    }
    // Instances come after all abstract definitions, as the numbering schema orders them.
    for (int i = 0; i < lists.size(); ++i) {
        pugi::xml_node num = root.append_child("w:num");
        num.append_attribute("w:numId") = i + 1;
        num.append_child("w:abstractNumId").append_attribute("w:val") = i + 1;
    }
    return xml::Serialize(doc);
}

}  // namespace word::formats::docx

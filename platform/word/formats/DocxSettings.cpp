/*
 * Writes and reads the settings part. WriteSettings appends a fixed sequence of children: the
 * shared page flags, revision tracking, protection, a fixed default tab stop, note options and a
 * compatibility setting. ReadSettings puts revision tracking, protection and note options into
 * content, and returns the page flags, which ReadPageSetup later copies onto every section. A
 * protection type of -1 means none.
 */
#include "platform/word/formats/DocxSettings.h"

#include "platform/word/formats/DocxVocabulary.h"
#include "platform/word/formats/XmlPart.h"

namespace word::formats::docx {

namespace {

void Flag(pugi::xml_node root, const char* name, bool on)
{
    if (on)
        root.append_child(name);
}

void WriteProtection(pugi::xml_node root, int protectionType)
{
    // A negative type means no protection, and no element is written.
    if (protectionType < 0)
        return;
    pugi::xml_node node = root.append_child("w:documentProtection");
    node.append_attribute("w:edit") = WordFor(kProtection, protectionType);
    // Enforcement is always written on, because ReadProtection treats an unenforced element as no
    // protection.
    node.append_attribute("w:enforcement") = "1";
}

int ReadProtection(pugi::xml_node node)
{
    // An unenforced element and an unknown w:edit value both read as -1.
    if (!node || !IsOnValue(node.attribute("w:enforcement").value()))
        return -1;
    return ValueFor(kProtection, node.attribute("w:edit").value(), -1);
}

}  // namespace

QByteArray WriteSettings(const DocumentContent& content, const SharedPageSettings& shared)
{
    pugi::xml_document doc = xml::NewPart();
    pugi::xml_node root = doc.append_child("w:settings");
    root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    Flag(root, "w:mirrorMargins", shared.mirrorMargins);
    Flag(root, "w:gutterAtTop", shared.gutterAtTop);
    Flag(root, "w:trackRevisions", content.trackRevisions);
    WriteProtection(root, content.protectionType);
    // 720 twips, 36 points.
    root.append_child("w:defaultTabStop").append_attribute("w:val") = "720";
    Flag(root, "w:evenAndOddHeaders", shared.oddAndEvenPages);
    Flag(root, "w:printTwoOnOne", shared.twoPagesOnOne);
    WriteNoteOptions(root, "w:footnotePr", content.footnoteOptions, false);
    WriteNoteOptions(root, "w:endnotePr", content.endnoteOptions, true);
    pugi::xml_node compat = root.append_child("w:compat").append_child("w:compatSetting");
    compat.append_attribute("w:name") = "compatibilityMode";
    compat.append_attribute("w:uri") = "http://schemas.microsoft.com/office/word";
    compat.append_attribute("w:val") = "15";
    return xml::Serialize(doc);
}

void WriteNoteOptions(pugi::xml_node root, const char* name, const NoteOptions& options, bool endnotes)
{
    pugi::xml_node node = root.append_child(name);
    // Footnotes and endnotes each use their own position vocabulary, chosen by the endnotes flag.
    node.append_child("w:pos").append_attribute("w:val") = WordFor(endnotes ? kEndnotePosition : kFootnotePosition,
                                                                   options.location);
    node.append_child("w:numFmt").append_attribute("w:val") = WordFor(kNoteNumberStyle, options.numberStyle);
    xml::SetAttr(node.append_child("w:numStart"), "w:val", options.startingNumber);
    node.append_child("w:numRestart").append_attribute("w:val") = WordFor(kNoteNumberingRule, options.numberingRule);
}

// Each child is optional and only the ones present change options, so a later call can override an
// earlier one, as ReadDocx does with the first section after the settings.
void ReadNoteOptions(pugi::xml_node node, NoteOptions& options, bool endnotes)
{
    if (!node)
        return;
    if (const pugi::xml_node pos = node.child("w:pos"))
        options.location = ValueFor(endnotes ? kEndnotePosition : kFootnotePosition, pos.attribute("w:val").value(),
                                    options.location);
    if (const pugi::xml_node format = node.child("w:numFmt"))
        options.numberStyle = ValueFor(kNoteNumberStyle, format.attribute("w:val").value(), options.numberStyle);
    if (const pugi::xml_node start = node.child("w:numStart"))
        options.startingNumber = IntAttr(start, "w:val", options.startingNumber);
    if (const pugi::xml_node restart = node.child("w:numRestart"))
        options.numberingRule = ValueFor(kNoteNumberingRule, restart.attribute("w:val").value(), options.numberingRule);
}

// A part without a w:settings root gives a null root, whose missing children are passed to IsOn,
// ReadProtection and ReadNoteOptions.
SharedPageSettings ReadSettings(const pugi::xml_document& part, DocumentContent& content)
{
    const pugi::xml_node root = part.child("w:settings");
    content.trackRevisions = IsOn(root.child("w:trackRevisions"));
    content.protectionType = ReadProtection(root.child("w:documentProtection"));
    ReadNoteOptions(root.child("w:footnotePr"), content.footnoteOptions, false);
    ReadNoteOptions(root.child("w:endnotePr"), content.endnoteOptions, true);
    SharedPageSettings shared;
    shared.mirrorMargins = IsOn(root.child("w:mirrorMargins"));
    shared.gutterAtTop = IsOn(root.child("w:gutterAtTop"));
    shared.oddAndEvenPages = IsOn(root.child("w:evenAndOddHeaders"));
    shared.twoPagesOnOne = IsOn(root.child("w:printTwoOnOne"));
    return shared;
}

}  // namespace word::formats::docx

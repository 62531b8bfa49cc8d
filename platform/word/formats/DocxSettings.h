#pragma once
// The settings part of a .docx (word/settings.xml): protection, revision tracking, footnote and
// endnote options, and the page settings that are document-wide there.
#include "platform/word/DocumentContent.h"
#include "platform/word/formats/DocxSections.h"

#include <QByteArray>

#include <pugixml.hpp>

namespace word::formats::docx {

QByteArray WriteSettings(const DocumentContent& content, const SharedPageSettings& shared);
// Reads into content what the part holds; returns the document-wide page settings.
SharedPageSettings ReadSettings(const pugi::xml_document& part, DocumentContent& content);
// Appends a w:footnotePr or w:endnotePr (by name) with the options: to the settings, and to each
// section, where other readers take them from.
void WriteNoteOptions(pugi::xml_node parent, const char* name, const NoteOptions& options, bool endnotes);
// Note options from a w:footnotePr or w:endnotePr; what the element leaves out stays as it was.
void ReadNoteOptions(pugi::xml_node node, NoteOptions& options, bool endnotes);

}  // namespace word::formats::docx

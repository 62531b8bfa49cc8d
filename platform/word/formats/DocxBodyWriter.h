#pragma once
// Writes the main text of a DocumentContent as the body of word/document.xml.
#include "platform/word/DocumentContent.h"

#include <QHash>

#include <pugixml.hpp>

#include <functional>

namespace word::formats::docx {

class DocxPackageWriter;

// Fills a w:sectPr for a section: header and footer references first, then the page setup.
using SectionWriter = std::function<void(pugi::xml_node sectPr, const SectionProperties&)>;

void WriteBody(pugi::xml_node body, const DocumentContent& content, const QHash<QString, QString>& styleIds,
               DocxPackageWriter& package, const SectionWriter& writeSection);

// Paragraphs of plain text ("\r" between paragraphs, "\v" or U+2028 line breaks, tabs) in one style,
// as headers and footers hold them.
void AppendPlainParagraphs(pugi::xml_node parent, const QString& text, const QString& styleId);

}  // namespace word::formats::docx

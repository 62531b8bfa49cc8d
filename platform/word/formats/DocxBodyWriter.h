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

// The paragraphs of a header's or footer's text under root.
void WriteStory(pugi::xml_node root, const QTextDocument& text, const DocumentContent& content,
                const QHash<QString, QString>& styleIds, DocxPackageWriter& package);

}  // namespace word::formats::docx

#pragma once
// Reads the body of word/document.xml into a ContentBuilder: paragraphs with their styles and lists,
// runs, links (elements and fields), breaks, pictures, tables, tables of contents, section ends,
// notes, comments and tracked insertions and deletions.
#include "platform/word/DocumentContent.h"
#include "platform/word/formats/DocxNumbering.h"
#include "platform/word/formats/DocxTableLooks.h"
#include "platform/word/formats/OoxmlPackage.h"

#include <QHash>

#include <pugixml.hpp>

#include <functional>

namespace word::formats {
class ContentBuilder;
}

namespace word::formats::docx {

// The properties of the section a w:sectPr describes.
using SectionReader = std::function<SectionProperties(pugi::xml_node sectPr)>;

struct BodyContext {
    const OoxmlPackage& package;
    QHash<QString, QString> styleNamesById;
    SectionReader readSection;
    QHash<QString, pugi::xml_node> footnotes, endnotes, comments;  // by the file's id
    Numbering numbering;
    QHash<QString, StyleNumbering> styleNumbering;  // by style id
    QString part;  // the part whose relationships links and pictures use; empty: the main part
    QHash<QString, TableLines> tableStyleLines;          // by style id
    QHash<QString, NumberingCounter> numberingCounters;  // by numId
};

// Reads the body; its final w:sectPr gives the last section's properties.
void ReadBody(pugi::xml_node body, const BodyContext& context, ContentBuilder& builder);

// Reads the paragraphs and tables under root (a header's or footer's part) into the builder's text.
void ReadStoryPart(pugi::xml_node root, const BodyContext& context, ContentBuilder& builder);

// The text of the paragraphs under root, "\r" between paragraphs, "\v" for line breaks.
QString PlainParagraphsText(pugi::xml_node root);

}  // namespace word::formats::docx

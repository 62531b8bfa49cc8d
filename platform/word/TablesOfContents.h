#pragma once
// Tables of contents built from the heading styles: one paragraph per heading in the TOC style of
// its level, holding the heading's text, a tab and its page number, linked to the heading.
#include "platform/word/Range.h"

#include <memory>

namespace word {

class Document;
using DocumentPtr = std::shared_ptr<Document>;

struct TocOptions {
    bool useHeadingStyles = true;  // without it there is nothing to collect: the table says so
    int upperHeadingLevel = 1;
    int lowerHeadingLevel = 9;
    bool includePageNumbers = true;
    bool useHyperlinks = true;
};

class TableOfContents {
public:
    TableOfContents(DocumentPtr doc, int id) : doc_(std::move(doc)), id_(id) {}
    Range range();
    // Builds the entries anew from the headings and their pages.
    void update();

private:
    DocumentPtr doc_;
    int id_;
};

class TablesOfContents {
public:
    explicit TablesOfContents(DocumentPtr doc) : doc_(std::move(doc)) {}
    int count();
    TableOfContents item(int index);
    // A table of contents in place of the range, in paragraphs of its own.
    TableOfContents add(const Range& range, const TocOptions& options = {});
    // A TocFormat; setting it applies to every table of contents of the document.
    int format();
    void setFormat(int format);

private:
    DocumentPtr doc_;
};

}  // namespace word

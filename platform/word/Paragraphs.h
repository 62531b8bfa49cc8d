#pragma once
// Paragraphs of the main text (every block, table cells included), counted from 1.
#include "platform/word/Range.h"

#include <memory>

namespace word {

class Document;
class Style;
using DocumentPtr = std::shared_ptr<Document>;

class Paragraph {
public:
    explicit Paragraph(Range range) : range_(std::move(range)) {}
    // The paragraph with its mark.
    Range range() const { return range_; }
    Style style() const;
    // 1..9 for a paragraph in a heading style, else 10 (body text), as Word says.
    int outlineLevel() const;

private:
    Range range_;
};

class Paragraphs {
public:
    // The paragraphs that [start, end) touches; end -1: to the end of the document.
    Paragraphs(DocumentPtr doc, int start = 0, int end = -1);
    int count();
    Paragraph item(int index);
    Paragraph first();
    Paragraph last();

private:
    void bounds(int& first, int& last);
    DocumentPtr doc_;
    int start_;
    int end_;
};

}  // namespace word

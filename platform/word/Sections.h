#pragma once
// Sections of a document's main text, counted from 1, with their page setup, headers and footers.
// A section's page setup is read and written as a whole (PageSetup of DocumentContent.h).
#include "platform/word/DocumentContent.h"
#include "platform/word/Range.h"

#include <memory>

namespace word {

class Document;
using DocumentPtr = std::shared_ptr<Document>;

class HeaderFooter {
public:
    HeaderFooter(DocumentPtr doc, int section, int story) : doc_(std::move(doc)), section_(section), story_(story) {}
    // The header's or footer's text as a story of its own (paragraphs split by "\r").
    Range range();
    // Its text with each field as its instruction in braces ("Page {PAGE}"); setting such a text
    // makes each braced instruction a field.
    QString textWithFieldCodes();
    void setTextWithFieldCodes(const QString& text);
    bool exists() { return true; }

    // ---- for the object model: the story of that StoryType in a section's properties ----
    static StoryText& storyOf(SectionProperties& properties, int story);
    static bool isFooterStory(int story);

private:
    DocumentPtr doc_;
    int section_;  // from 0
    int story_;    // a StoryType
};

// A section's headers or its footers: item 1 primary, 2 first page, 3 even pages.
class HeadersFooters {
public:
    HeadersFooters(DocumentPtr doc, int section, bool footers)
        : doc_(std::move(doc)),
          section_(section),
          footers_(footers)
    {}
    int count() { return 3; }
    HeaderFooter item(int index);

private:
    DocumentPtr doc_;
    int section_;
    bool footers_;
};

class Section {
public:
    Section(DocumentPtr doc, int index) : doc_(std::move(doc)), index_(index) {}
    int index() const { return index_; }
    // From the section's start to the end of the paragraph holding its break (the last section:
    // to the end of the document, final paragraph mark included).
    Range range();
    PageSetup pageSetup();
    // Changing the column count recomputes the column width (and gives a spacing of 36 points
    // when there was none), as Word's TextColumns.SetCount does; a single column always takes the
    // width of the text.
    void setPageSetup(const PageSetup& setup);
    HeadersFooters headers();
    HeadersFooters footers();

    // ---- for the object model: the properties of the section with that index from 0 ----
    static SectionProperties propertiesOf(Document& doc, int section);
    static void store(Document& doc, int section, const SectionProperties& properties);
    // The last section's properties, which the document keeps beside its text.
    static void storeLast(Document& doc, const SectionProperties& properties);

private:
    void enter(const char* operation);
    DocumentPtr doc_;
    int index_;  // from 1
};

class Sections {
public:
    explicit Sections(DocumentPtr doc) : doc_(std::move(doc)) {}
    int count();
    Section item(int index);
    Section first();
    Section last();

private:
    DocumentPtr doc_;
};

}  // namespace word

#pragma once
// Statistics of a document's main text and the page layout they need. The rules:
// - words: runs of characters that are neither white space nor Word marks;
// - characters: characters (code points) that are neither white space nor marks;
//   characters with spaces: every character but paragraph, break and cell marks and pictures (a
//   line break "\v" is white space);
// - paragraphs: paragraphs that hold at least one word character;
// - the text of footnotes and endnotes counts with the main text in words, characters and
//   paragraphs (as a word count shows them by default); their reference marks count nowhere;
// - lines and pages: the main text laid out on each section's page (text width and height between
//   the margins, 96 pixels an inch; see PageFlow.h), a page break or a section break that does not start
//   continuously ending its page wherever it stands in its paragraph (the text after it starts the
//   next page; a break that ends the last paragraph leaves that paragraph's mark a page of its own);
//   lines are counted in counted paragraphs; an empty document has one page.
#include "platform/word/DocumentContent.h"
#include "platform/word/PageFlow.h"

#include <QList>

#include <memory>

class QTextDocument;

namespace word {

struct TextStatistics {
    int pages = 1;
    int words = 0;
    int characters = 0;
    int charactersWithSpaces = 0;
    int paragraphs = 0;
    int lines = 0;
};

// The main text laid out for the statistics.
class PageLayout {
public:
    // A copy of the text laid out: the text may change meanwhile.
    explicit PageLayout(const DocumentContent& content);
    // The text's own layout when it is the one a copy would have (ServesStatistics), else a copy; the
    // text must not change while this is used.
    struct OwnLayoutWhenItServes {};
    PageLayout(const DocumentContent& content, OwnLayoutWhenItServes);
    ~PageLayout();
    int pageCount() const;
    // The page (from 1) on which the position lies.
    int pageOf(int position) const;
    // Lines of the paragraphs that hold a word character.
    int lineCount() const;

private:
    void flow(const QList<SectionSpan>& spans);

    std::unique_ptr<QTextDocument> copy_;
    const QTextDocument* layout_;
    QList<PageSlice> pages_;
    QList<int> splitsBefore_;  // positions of the text in front of which the copy has an extra mark
};

// Whether the text's own layout is the one a copy laid out for the statistics would have: no document
// margin, the statistics' width, nothing the copy would change (a break that starts a page, a page-end
// mark, a section's layout margin) and no note or comment reference (its own layout draws their marks,
// a copy does not).
bool ServesStatistics(const DocumentContent& content, const QList<SectionSpan>& spans);
// Gives the text's own layout the statistics' margin and width, so that laying it out serves them too
// (a text no window lays out; a window's paged view gives it the same). Neither the modified flag nor,
// for a text nobody edited yet, the undo stack changes.
void LayOutForStatistics(QTextDocument& text, const QList<SectionSpan>& spans);

TextStatistics ComputeStatistics(const DocumentContent& content);
// The words of a text with Word's marks, by the rule above.
int CountWords(const QString& text);
// The texts counted, by the rule above: the main text, then the notes' bodies in text order.
QList<const QTextDocument*> CountedTexts(const DocumentContent& content);
// The words of the statistics without laying out the pages.
int CountDocumentWords(const DocumentContent& content);

}  // namespace word

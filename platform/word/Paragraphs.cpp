/*
 * Gives 1-based access to the text blocks of the main text that a character span touches, and
 * turns each into a Range running from the block's start to past its paragraph mark. bounds maps
 * the span to first and last block numbers; count and item both recompute it on every call, so
 * they follow edits made in between.
 */
#include "platform/word/Paragraphs.h"

#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/Styles.h"

#include <QTextBlock>
#include <QTextDocument>

namespace word {

Style Paragraph::style() const { return range_.style(); }

int Paragraph::outlineLevel() const
{
    const DocumentPtr doc = range_.document();
    const StyleDefinition* style = FindStyle(doc->data().styles, range_.style().nameLocal());
    // Example: a style whose outlineLevel is 2 gives 2; no matching definition, or a level of 0,
    // gives 10.
    return style && style->outlineLevel > 0 ? style->outlineLevel : 10;
}

Paragraphs::Paragraphs(DocumentPtr doc, int start, int end) : doc_(std::move(doc)), start_(start), end_(end) {}

void Paragraphs::bounds(int& first, int& last)
{
    const QTextDocument& text = *doc_->textDocument();
    const int end = end_ < 0 ? text.characterCount() : end_;
    first = text.findBlock(start_).blockNumber();
    // end - 1 finds the block of the span's last character, and qMax keeps an empty span such as
    // [5, 5) on the block holding start.
    last = text.findBlock(qMax(start_, end - 1)).blockNumber();
    // findBlock gives an invalid block, numbered -1, for a start past the text; both bounds then
    // fall on the last block.
    if (first < 0)
        first = last = text.blockCount() - 1;
}

int Paragraphs::count()
{
    doc_->enter("Paragraphs.count");
    int first = 0, last = 0;
    bounds(first, last);
    return last - first + 1;
}

Paragraph Paragraphs::item(int index)
{
    doc_->enter("Paragraphs.item");
    int first = 0, last = 0;
    bounds(first, last);
    CheckIndex(index, last - first + 1);
    const QTextBlock block = doc_->textDocument()->findBlockByNumber(first + index - 1);
    return Paragraph(
        Range(doc_, doc_->newAnchor(MainTextStory, 0, block.position(), block.position() + block.length())));
}

Paragraph Paragraphs::first() { return item(1); }

Paragraph Paragraphs::last() { return item(count()); }

}  // namespace word

#include "platform/word/TextStatistics.h"

#include "platform/word/NoteContent.h"
#include "platform/word/PageFlow.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace word {
namespace {

bool IsMark(char32_t c)
{
    return c == ParagraphMark || c == BreakMark || c == CellEndMark || c == PictureMark || c == NoteReferenceMark ||
           c == CommentReferenceMark;
}

bool IsWordCharacter(char32_t c)
{
    return !IsMark(c) && c != LineBreakMark && !QChar::isSpace(c);
}

bool HasWordCharacter(const QString& blockText)
{
    for (const char32_t c : blockText.toUcs4())
        if (IsWordCharacter(c) && c != QChar::ObjectReplacementCharacter && c != QChar::LineSeparator)
            return true;
    return false;
}

}  // namespace

PageLayout::PageLayout(const DocumentContent& content) : layout_(content.text->clone())
{
    const QList<SectionSpan> spans = SectionSpans(content);
    layout_->setDocumentMargin(0);
    layout_->setPageSize(QSizeF(LayoutWidth(spans), -1));
    MarkLayoutMargins(*layout_, spans);
    // Every break that starts a page ends its paragraph in the laid-out copy, so that two breaks in
    // one paragraph make two pages; splitsBefore_ maps positions of the text onto the copy.
    QList<int> pageBreaks;
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next()) {
        const QString blockText = block.text();
        for (int i = blockText.indexOf(QChar(BreakCharacter)); i >= 0; i = blockText.indexOf(QChar(BreakCharacter), i + 1))
            if (BreakStartsPage(*content.text, spans, block.position() + i))
                pageBreaks.append(block.position() + i);
    }
    // A window's paged view marks the paragraphs its breaks end with "always after" (no file sets
    // it); this copy splits at the breaks instead, so those marks would count pages twice.
    for (QTextBlock block = layout_->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysAfter);
            QTextCursor(block).setBlockFormat(format);
        }
    // The text after a break starts the next page in the paragraph's own format; a break that ends
    // the last paragraph puts that paragraph's mark on a page of its own.
    QTextCursor edit(layout_.get());
    for (auto it = pageBreaks.crbegin(); it != pageBreaks.crend(); ++it) {
        edit.setPosition(*it);
        const QTextBlockFormat own = edit.blockFormat();
        QTextBlockFormat breakAfter = own;
        breakAfter.setPageBreakPolicy(own.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysAfter);
        edit.setBlockFormat(breakAfter);
        edit.setPosition(*it + 1);
        const bool lastParagraph = !edit.block().next().isValid();
        if (!edit.atBlockEnd() || lastParagraph) {
            QTextBlockFormat after = own;
            after.setPageBreakPolicy(own.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysBefore);
            edit.insertBlock(after);
            splitsBefore_.prepend(*it + 1);
        }
    }
    QList<double> heights;
    for (const SectionSpan& span : spans)
        heights.append(TextHeight(span.properties.pageSetup) * PixelsPerPoint);
    // A position of the copy lies after the extra marks in front of it.
    auto sectionAt = [&](int position) {
        int before = 0;
        while (before < splitsBefore_.size() && splitsBefore_[before] + before < position)
            ++before;
        return SectionAt(spans, position - before);
    };
    pages_ = FlowPages(*layout_, sectionAt, heights);
}

PageLayout::~PageLayout() = default;

int PageLayout::pageCount() const
{
    return int(pages_.size());
}

int PageLayout::pageOf(int position) const
{
    position += int(std::upper_bound(splitsBefore_.cbegin(), splitsBefore_.cend(), position) - splitsBefore_.cbegin());
    return PageAtY(pages_, LayoutY(*layout_, position)) + 1;
}

int PageLayout::lineCount() const
{
    int lines = 0;
    for (QTextBlock block = layout_->begin(); block.isValid(); block = block.next())
        if (HasWordCharacter(block.text()))
            lines += block.layout()->lineCount();
    return lines;
}

int CountWords(const QString& text)
{
    int words = 0;
    bool inWord = false;
    for (const char32_t c : text.toUcs4()) {
        const bool wordCharacter = IsWordCharacter(c);
        if (wordCharacter && !inWord)
            ++words;
        inWord = wordCharacter;
    }
    return words;
}

namespace {

// Words, characters and paragraphs of one text.
void CountText(const QTextDocument& document, TextStatistics& stats)
{
    const QString text = WordText(document, 0, document.characterCount());
    stats.words += CountWords(text);
    for (const char32_t c : text.toUcs4()) {
        if (IsWordCharacter(c))
            ++stats.characters;
        if (!IsMark(c))
            ++stats.charactersWithSpaces;
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (HasWordCharacter(block.text()))
            ++stats.paragraphs;
}

}  // namespace

QList<const QTextDocument*> CountedTexts(const DocumentContent& content)
{
    QList<const QTextDocument*> texts{content.text.get()};
    // Footnotes and endnotes count as the word count shows them by default: with the main text.
    for (const NoteReference& ref : AllNoteReferences(*content.text))
        if (const NoteBody* note = FindNote(content, ref.id))
            texts.append(note->text.get());
    return texts;
}

int CountDocumentWords(const DocumentContent& content)
{
    int words = 0;
    for (const QTextDocument* text : CountedTexts(content))
        words += CountWords(WordText(*text, 0, text->characterCount()));
    return words;
}

TextStatistics ComputeStatistics(const DocumentContent& content)
{
    TextStatistics stats;
    for (const QTextDocument* text : CountedTexts(content))
        CountText(*text, stats);
    const PageLayout layout(content);
    stats.pages = layout.pageCount();
    stats.lines = layout.lineCount();
    return stats;
}

}  // namespace word

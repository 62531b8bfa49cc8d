#include "platform/word/TextStatistics.h"

#include "platform/word/NoteContent.h"
#include "platform/word/PageFlow.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <functional>

namespace word {
namespace {

bool IsMark(char32_t c)
{
    return c == ParagraphMark || c == BreakMark || c == CellEndMark || c == PictureMark || c == NoteReferenceMark ||
           c == CommentReferenceMark;
}

bool IsWordCharacter(char32_t c) { return !IsMark(c) && c != LineBreakMark && !QChar::isSpace(c); }

// Visits each code point of the text, as toUcs4() reads it (a lone surrogate reads as U+FFFD), without
// copying the text; stops when Visit answers false.
template <typename Visit>
void ForEachCodePoint(QStringView text, Visit visit)
{
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isSurrogate(c)) {
            if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
            else
                c = QChar::ReplacementCharacter;
        }
        if (!visit(c))
            return;
    }
}

bool HasWordCharacter(QStringView blockText)
{
    bool found = false;
    ForEachCodePoint(blockText, [&](char32_t c) {
        found = IsWordCharacter(c) && c != QChar::ObjectReplacementCharacter && c != QChar::LineSeparator;
        return !found;
    });
    return found;
}

// Words, characters and characters with spaces of a text, in one pass.
void CountCharacters(QStringView text, TextStatistics& stats)
{
    bool inWord = false;
    ForEachCodePoint(text, [&](char32_t c) {
        const bool wordCharacter = IsWordCharacter(c);
        if (wordCharacter) {
            stats.words += inWord ? 0 : 1;
            ++stats.characters;
        }
        if (!IsMark(c))
            ++stats.charactersWithSpaces;
        inWord = wordCharacter;
        return true;
    });
}

// Visits each paragraph with its text, cut from one copy of the whole text: a paragraph's own text()
// looks its place in the document up again, which grows with the document.
void ForEachParagraph(const QTextDocument& text, const std::function<void(const QTextBlock&, QStringView)>& visit)
{
    const QString all = text.toRawText();
    int position = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        visit(block, QStringView(all).mid(position, block.length() - 1));
        position += block.length();
    }
}

}  // namespace

namespace {

// Lays the copy out as the statistics count: no document margin, the statistics' width, each
// paragraph wrapped at its section's width, and every break that starts a page ending its paragraph,
// so that two breaks in one paragraph make two pages. Returns the positions of the text in front of
// which the copy has an extra paragraph mark.
QList<int> PrepareCopy(QTextDocument& copy, const QTextDocument& text, const QList<SectionSpan>& spans)
{
    copy.setDocumentMargin(0);
    copy.setPageSize(QSizeF(LayoutWidth(spans), -1));
    MarkLayoutMargins(copy, spans);
    QList<int> pageBreaks;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QString blockText = block.text();
        for (int i = blockText.indexOf(QChar(BreakCharacter)); i >= 0;
             i = blockText.indexOf(QChar(BreakCharacter), i + 1))
            if (BreakStartsPage(text, spans, block.position() + i))
                pageBreaks.append(block.position() + i);
    }
    // A window's paged view marks the paragraphs its breaks end with "always after" (no file sets
    // it); this copy splits at the breaks instead, so those marks would count pages twice.
    for (QTextBlock block = copy.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) {
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysAfter);
            QTextCursor(block).setBlockFormat(format);
        }
    // The text after a break starts the next page in the paragraph's own format; a break that ends
    // the last paragraph puts that paragraph's mark on a page of its own.
    QList<int> splitsBefore;
    QTextCursor edit(&copy);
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
            splitsBefore.prepend(*it + 1);
        }
    }
    return splitsBefore;
}

bool IsReference(const QTextFragment& fragment)
{
    const int type = fragment.charFormat().objectType();
    return type == NoteObjectType || type == CommentObjectType;
}

// Whether the paragraph lies in the text's own layout as the statistics count it.
bool ParagraphServes(const QTextDocument& text, const QList<SectionSpan>& spans, const QTextBlock& block,
                     QStringView blockText)
{
    const QTextBlockFormat format = block.blockFormat();
    if ((format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) ||
        format.doubleProperty(LayoutRightMarginProperty) != 0)
        return false;
    for (qsizetype i = blockText.indexOf(QChar(BreakCharacter)); i >= 0;
         i = blockText.indexOf(QChar(BreakCharacter), i + 1))
        if (BreakStartsPage(text, spans, block.position() + int(i)))
            return false;
    if (blockText.contains(QChar::ObjectReplacementCharacter))
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (IsReference(it.fragment()))
                return false;
    return true;
}

}  // namespace

bool ServesStatistics(const DocumentContent& content, const QList<SectionSpan>& spans)
{
    const QTextDocument& text = *content.text;
    if (text.documentMargin() != 0 || text.pageSize() != QSizeF(LayoutWidth(spans), -1) || text.useDesignMetrics() ||
        !UniformWidths(spans) || text.documentLayout()->paintDevice())
        return false;
    bool serves = true;
    ForEachParagraph(text, [&](const QTextBlock& block, QStringView blockText) {
        serves = serves && ParagraphServes(text, spans, block, blockText);
    });
    return serves;
}

void LayOutForStatistics(QTextDocument& text, const QList<SectionSpan>& spans)
{
    const QSizeF size(LayoutWidth(spans), -1);
    UseNoDocumentMargin(text);
    if (text.pageSize() != size)
        text.setPageSize(size);
}

PageLayout::PageLayout(const DocumentContent& content) : copy_(content.text->clone()), layout_(copy_.get())
{
    const QList<SectionSpan> spans = SectionSpans(content);
    splitsBefore_ = PrepareCopy(*copy_, *content.text, spans);
    flow(spans);
}

PageLayout::PageLayout(const DocumentContent& content, OwnLayoutWhenItServes) : layout_(content.text.get())
{
    const QList<SectionSpan> spans = SectionSpans(content);
    if (!ServesStatistics(content, spans)) {
        copy_.reset(content.text->clone());
        layout_ = copy_.get();
        splitsBefore_ = PrepareCopy(*copy_, *content.text, spans);
    }
    flow(spans);
}

void PageLayout::flow(const QList<SectionSpan>& spans)
{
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

int PageLayout::pageCount() const { return int(pages_.size()); }

int PageLayout::pageOf(int position) const
{
    position += int(std::upper_bound(splitsBefore_.cbegin(), splitsBefore_.cend(), position) - splitsBefore_.cbegin());
    return PageAtY(pages_, LayoutY(*layout_, position)) + 1;
}

int PageLayout::lineCount() const
{
    int lines = 0;
    ForEachParagraph(*layout_, [&](const QTextBlock& block, QStringView blockText) {
        if (HasWordCharacter(blockText))
            lines += block.layout()->lineCount();
    });
    return lines;
}

int CountWords(const QString& text)
{
    TextStatistics counted;
    CountCharacters(text, counted);
    return counted.words;
}

namespace {

// Words, characters and paragraphs of one text.
void CountText(const QTextDocument& document, TextStatistics& stats)
{
    CountCharacters(WordText(document, 0, document.characterCount()), stats);
    ForEachParagraph(document, [&](const QTextBlock&, QStringView blockText) {
        if (HasWordCharacter(blockText))
            ++stats.paragraphs;
    });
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
    const PageLayout layout(content, PageLayout::OwnLayoutWhenItServes{});
    stats.pages = layout.pageCount();
    stats.lines = layout.lineCount();
    return stats;
}

}  // namespace word

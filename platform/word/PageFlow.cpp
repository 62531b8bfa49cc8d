#include "platform/word/PageFlow.h"

#include "platform/word/RepeatedHeadings.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>

namespace word {

double OwnRightMargin(const QTextBlockFormat& format)
{
    return format.rightMargin() - format.doubleProperty(LayoutRightMarginProperty);
}

namespace {

double TextWidthPixels(const SectionSpan& span) { return TextWidth(span.properties.pageSetup) * PixelsPerPoint; }

}  // namespace

double LayoutWidth(const QList<SectionSpan>& spans)
{
    double widest = 1;
    for (const SectionSpan& span : spans)
        widest = std::max(widest, TextWidthPixels(span));
    return widest;
}

bool UniformWidths(const QList<SectionSpan>& spans)
{
    return std::all_of(spans.cbegin(), spans.cend(), [&](const SectionSpan& span) {
        return TextWidthPixels(span) == TextWidthPixels(spans.first());
    });
}

int SectionAt(const QList<SectionSpan>& spans, int position)
{
    const auto it = std::upper_bound(spans.cbegin(), spans.cend(), position,
                                     [](int p, const SectionSpan& span) { return p < span.end; });
    return it == spans.cend() ? int(spans.size()) - 1 : int(it - spans.cbegin());
}

double LayoutMarginAt(const QList<SectionSpan>& spans, int position)
{
    if (spans.isEmpty())
        return 0;
    return LayoutWidth(spans) - TextWidthPixels(spans[SectionAt(spans, position)]);
}

QTextBlockFormat WithLayoutMargin(const QTextBlockFormat& format, double margin)
{
    if (format.doubleProperty(LayoutRightMarginProperty) == margin)
        return format;
    QTextBlockFormat marked = format;
    marked.setRightMargin(OwnRightMargin(format) + margin);
    if (margin == 0)
        marked.clearProperty(LayoutRightMarginProperty);
    else
        marked.setProperty(LayoutRightMarginProperty, margin);
    return marked;
}

void MarkLayoutMargins(QTextDocument& text, const QList<SectionSpan>& spans)
{
    QTextCursor cursor(&text);
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        if (QTextCursor(block).currentTable())
            continue;  // a table keeps the layout's width
        const QTextBlockFormat format = block.blockFormat();
        const QTextBlockFormat wanted = WithLayoutMargin(format, LayoutMarginAt(spans, block.position()));
        if (wanted == format)
            continue;
        cursor.setPosition(block.position());
        cursor.setBlockFormat(wanted);
    }
}

void UseNoDocumentMargin(QTextDocument& text)
{
    if (text.documentMargin() == 0)
        return;
    const bool fresh = !text.isUndoAvailable() && !text.isRedoAvailable();
    const bool modified = text.isModified();
    // Qt lays the whole text out again at once, at the old width, when the margin changes, but only
    // as far as it is read when the page size changes: no page size while the margin goes.
    const QSizeF pageSize = text.pageSize();
    text.setPageSize(QSizeF(0, 0));
    text.setDocumentMargin(0);
    text.setPageSize(pageSize);
    if (fresh)
        text.clearUndoRedoStacks();
    text.setModified(modified);
}

namespace {

// Walks the laid-out text top down and starts a page where the next line or row does not fit.
class PageCutter {
public:
    PageCutter(const std::function<int(int)>& sectionAt, const QList<double>& heights)
        : sectionAt_(sectionAt),
          heights_(heights)
    {
        startAt(0, 0);
    }

    // A line or row spanning [y0, y1) that begins at the position.
    void place(double y0, double y1, int position)
    {
        if (y1 > limit_ && y0 > top_)
            cut(y0, position);
    }
    // Ends the page at y; what follows starts the next one.
    void cut(double y, int position)
    {
        pages_.append({top_, y, section_, heading_});
        startAt(y, position);
    }
    QList<PageSlice> finish(double bottom)
    {
        pages_.append({top_, std::max(top_, bottom), section_, heading_});
        return pages_;
    }
    // The heading band that pages starting below it repeat, until the next call.
    void repeat(const Band& heading) { repeating_ = heading; }
    double top() const { return top_; }
    double limit() const { return limit_; }

private:
    void startAt(double y, int position)
    {
        top_ = y;
        section_ = std::clamp(sectionAt_(position), 0, int(heights_.size()) - 1);
        const double height = std::max(1.0, heights_.value(section_, 1));
        const bool repeats = repeating_.height() > 0 && y >= repeating_.bottom && repeating_.height() < height;
        heading_ = repeats ? repeating_ : Band();
        limit_ = top_ + height - heading_.height();
    }

    const std::function<int(int)>& sectionAt_;
    const QList<double>& heights_;
    QList<PageSlice> pages_;
    double top_ = 0, limit_ = 0;
    int section_ = 0;
    Band heading_, repeating_;
};

// A page break in front of a paragraph's text holds a page of its own where the paragraph would
// start at the top of one (after another break, at the start of the text): the text starts the next.
bool StartsWithPageBreak(const QTextBlock& block)
{
    return block.length() > 2 && block.document()->characterAt(block.position()) == QChar(BreakCharacter) &&
           !SectionBreakAt(*block.document(), block.position());
}

void PlaceBlock(const QTextDocument& text, const QTextBlock& block, PageCutter& pages)
{
    const QRectF rect = text.documentLayout()->blockBoundingRect(block);
    const auto policy = block.blockFormat().pageBreakPolicy();
    if (StartsWithPageBreak(block))
        pages.cut(rect.top(), block.position());
    else if ((policy & QTextFormat::PageBreak_AlwaysBefore) && rect.top() > pages.top())
        pages.cut(rect.top(), block.position());
    if (rect.bottom() > pages.limit() && block.layout())
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            const double y = rect.top() + line.y();
            pages.place(y, y + line.height(), block.position() + line.textStart());
        }
    if (policy & QTextFormat::PageBreak_AlwaysAfter)
        pages.cut(rect.bottom(), block.position() + block.length());
}

void PlaceTable(const QTextDocument& text, const QTextTable& table, PageCutter& pages)
{
    double tableBottom = pages.top();
    pages.repeat(HeadingBand(text, table));
    for (int row = 0; row < table.rows(); ++row) {
        const Band extent = RowExtent(text, table, row);
        if (extent.height() >= 0)
            pages.place(extent.top, extent.bottom, table.cellAt(row, 0).firstPosition());
        tableBottom = std::max(tableBottom, extent.bottom);
    }
    pages.repeat({});
    // A break at the start of the paragraph after the table ends the page with the table.
    const QTextBlock last = table.lastCursorPosition().block();
    if (last.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter)
        pages.cut(tableBottom, table.lastPosition() + 1);
}

}  // namespace

QList<PageSlice> FlowPages(const QTextDocument& text, const std::function<int(int)>& sectionAt,
                           const QList<double>& heights)
{
    PageCutter pages(sectionAt, heights);
    for (auto it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const auto* table = qobject_cast<const QTextTable*>(it.currentFrame()))
            PlaceTable(text, *table, pages);
        else if (it.currentBlock().isValid())
            PlaceBlock(text, it.currentBlock(), pages);
    }
    return pages.finish(text.documentLayout()->documentSize().height());
}

Band RowExtent(const QTextDocument& text, const QTextTable& table, int row)
{
    const QAbstractTextDocumentLayout* layout = text.documentLayout();
    Band extent{1e300, -1e300};
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        extent.top = std::min(extent.top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top());
        extent.bottom = std::max(extent.bottom, layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom());
    }
    return extent;
}

int PageAtY(const QList<PageSlice>& pages, double y)
{
    const auto it = std::upper_bound(pages.cbegin(), pages.cend(), y,
                                     [](double at, const PageSlice& page) { return at < page.top; });
    return std::max(0, int(it - pages.cbegin()) - 1);
}

double LayoutY(const QTextDocument& text, int position)
{
    const QTextBlock block = text.findBlock(position);
    if (!block.isValid())
        return 0;
    const QRectF rect = text.documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout() ? block.layout()->lineForTextPosition(position - block.position())
                                          : QTextLine();
    return rect.top() + (line.isValid() ? line.y() : 0);
}

void ForEachBlockBetween(const QTextDocument& text, double top, double bottom,
                         const std::function<void(const QTextBlock&, const QRectF&)>& visit)
{
    const QAbstractTextDocumentLayout* layout = text.documentLayout();
    const int first = layout->hitTest(QPointF(0, top), Qt::FuzzyHit);
    for (QTextBlock block = text.findBlock(qMax(0, first)); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        // In a table a later cell of the row may start higher than this one: go on to the table's end.
        if (rect.top() >= bottom && QTextCursor(block).currentFrame() == text.rootFrame())
            break;
        if (rect.bottom() > top && rect.top() < bottom)
            visit(block, rect);
    }
}

}  // namespace word

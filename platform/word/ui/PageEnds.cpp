#include "platform/word/ui/PageEnds.h"

#include "platform/word/PageFlow.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>

#include <optional>

namespace word::ui {

namespace {

QTextBlockFormat WithBreakAfter(const QTextBlockFormat& format, bool wanted)
{
    if (bool(format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysAfter) == wanted)
        return format;
    QTextBlockFormat marked = format;
    const int policy = format.pageBreakPolicy() & ~QTextFormat::PageBreak_AlwaysAfter;
    marked.setPageBreakPolicy(QTextFormat::PageBreakFlags(policy | (wanted ? QTextFormat::PageBreak_AlwaysAfter : 0)));
    return marked;
}

}  // namespace

PageEnds::PageEnds(QTextDocument* text, Sections sections, QObject* parent)
    : QObject(parent),
      text_(text),
      sections_(std::move(sections))
{
    connect(text_, &QTextDocument::contentsChange, this, &PageEnds::changed);
}

void PageEnds::markAll()
{
    if (!text_)
        return;
    const bool fresh = !text_->isUndoAvailable() && !text_->isRedoAvailable();
    const bool modified = text_->isModified();
    pendingFrom_ = pendingTo_ = -1;
    uniformWidths_ = UniformWidths(sections_());
    mark(0, text_->characterCount());
    // A text nobody has edited yet keeps its empty undo history.
    if (fresh)
        text_->clearUndoRedoStacks();
    text_->setModified(modified);
}

void PageEnds::remarkAll()
{
    if (!text_)
        return;
    pendingFrom_ = pendingTo_ = -1;
    uniformWidths_ = UniformWidths(sections_());
    mark(0, text_->characterCount());
}

void PageEnds::changed(int position, int removed, int added)
{
    if (marking_)
        return;
    // A section break may have gone: the paragraphs after it take another section's width.
    removedText_ = removedText_ || removed > 0;
    const bool wasIdle = pendingFrom_ < 0;
    pendingFrom_ = wasIdle ? position : qMin(pendingFrom_, position);
    pendingTo_ = wasIdle ? position + added : qMax(pendingTo_, position + added);
    if (wasIdle)
        QTimer::singleShot(0, this, &PageEnds::flush);
}

void PageEnds::flush()
{
    if (pendingFrom_ < 0 || !text_)
        return;
    bool whole = removedText_ && !uniformWidths_;
    // A section break's page setup may have changed (an undo brings back the old one): the width of
    // every paragraph of its section may follow.
    if (!whole && holdsBreak(pendingFrom_, pendingTo_)) {
        const bool uniform = UniformWidths(sections_());
        whole = !(uniform && uniformWidths_);
        uniformWidths_ = uniform;
    }
    const int from = whole ? 0 : pendingFrom_, to = whole ? text_->characterCount() : pendingTo_;
    const bool removed = removedText_;
    pendingFrom_ = pendingTo_ = -1;
    removedText_ = false;
    // A page break that stood in front of a paragraph's text may have gone without a mark changing.
    if (!mark(from, to) && removed)
        emit remarked();
}

// Looks at the paragraphs around [from, to): a break's neighbour may have to change as well.
bool PageEnds::mark(int from, int to)
{
    // The sections are looked up only when a break is near: typing elsewhere never needs them.
    std::optional<QList<SectionSpan>> spans;
    auto sections = [&]() -> const QList<SectionSpan>& {
        if (!spans)
            spans = sections_();
        return *spans;
    };
    QTextBlock block = text_->findBlock(qMax(0, from));
    if (block.previous().isValid())
        block = block.previous();
    QTextBlock last = text_->findBlock(qMin(to, text_->characterCount() - 1));
    if (last.next().isValid())
        last = last.next();
    marking_ = true;
    QTextCursor cursor(text_);
    bool editing = false;
    bool breaksNear = false;  // an undo may have brought marks back without a change of size
    for (; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        breaksNear = breaksNear || format.pageBreakPolicy() != QTextFormat::PageBreak_Auto ||
                     block.text().contains(QChar(BreakCharacter));
        QTextBlockFormat wanted = WithBreakAfter(format, endsPage(block, sections));
        // Paragraphs of a section narrower than the widest wrap at their own width.
        if ((!uniformWidths_ || format.hasProperty(LayoutRightMarginProperty)) && !QTextCursor(block).currentTable())
            wanted = WithLayoutMargin(wanted, LayoutMarginAt(sections(), block.position()));
        if (wanted == format)
            continue;
        if (!editing) {
            cursor.joinPreviousEditBlock();
            editing = true;
        }
        cursor.setPosition(block.position());
        cursor.setBlockFormat(wanted);
    }
    if (editing)
        cursor.endEditBlock();
    marking_ = false;
    if (editing || breaksNear)
        emit remarked();
    return editing || breaksNear;
}

bool PageEnds::holdsBreak(int from, int to) const
{
    for (QTextBlock block = text_->findBlock(from); block.isValid() && block.position() <= to; block = block.next())
        if (block.text().contains(QChar(BreakCharacter)))
            return true;
    return false;
}

bool PageEnds::endsPage(const QTextBlock& block, const SpansOnDemand& spans) const
{
    const QString text = block.text();
    for (int i = text.indexOf(QChar(BreakCharacter)); i >= 0; i = text.indexOf(QChar(BreakCharacter), i + 1))
        if ((i > 0 || text.size() == 1) && hasPageBreakAt(block, i, spans()))
            return true;
    // A page break in front of the next paragraph's text ends its page itself (PageFlow.h).
    const QTextBlock next = block.next();
    return next.isValid() && next.length() > 2 && next.text().startsWith(QChar(BreakCharacter)) &&
           SectionBreakAt(*text_, next.position()) && hasPageBreakAt(next, 0, spans());
}

bool PageEnds::hasPageBreakAt(const QTextBlock& block, int offset, const QList<SectionSpan>& spans) const
{
    return BreakStartsPage(*text_, spans, block.position() + offset);
}

}  // namespace word::ui

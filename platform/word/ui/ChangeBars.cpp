#include "platform/word/ui/ChangeBars.h"

#include "platform/word/FormatRevisions.h"
#include "platform/word/RevisionMarks.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include <optional>

namespace word::ui {
namespace {

// The first change the paragraph holds: of its formatting, its mark or its characters.
std::optional<Revision> ChangeIn(const QTextBlock& block)
{
    if (std::optional<Revision> change = FormatRevisionOf(block))
        return change;
    if (std::optional<Revision> change = MarkRevisionOf(block))
        return change;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (std::optional<Revision> change = RevisionOf(format))
            return change;
        if (std::optional<Revision> change = FormatRevisionOf(format))
            return change;
    }
    return std::nullopt;
}

}  // namespace

QList<ChangeBar> ChangeBarsIn(const QTextDocument& text, double top, double bottom)
{
    QList<ChangeBar> bars;
    const QAbstractTextDocumentLayout* layout = text.documentLayout();
    const int first = layout->hitTest(QPointF(0, top), Qt::FuzzyHit);
    for (QTextBlock block = text.findBlock(qMax(0, first)); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        if (rect.top() >= bottom)
            break;
        if (const std::optional<Revision> change = ChangeIn(block))
            bars.append({qMax(top, rect.top()), qMin(bottom, rect.bottom()), AuthorColor(change->author)});
    }
    return bars;
}

}  // namespace word::ui

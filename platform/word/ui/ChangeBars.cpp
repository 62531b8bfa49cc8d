/*
 * Finds, for each paragraph laid out between two heights, whether it holds a tracked change, and
 * turns each such paragraph into a bar clipped to that range and coloured for the change's author.
 * ChangeIn looks in a fixed order: the paragraph's own formatting revision, then its mark's, then
 * each character run's revision and formatting revision. It stops at the first one found, so that
 * change's author alone decides the colour.
 */
#include "platform/word/ui/ChangeBars.h"

#include "platform/word/FormatRevisions.h"
#include "platform/word/PageFlow.h"
#include "platform/word/RevisionMarks.h"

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
    // Each fragment is one run of characters sharing a format, so every run of the paragraph is
    // checked once.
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
    ForEachBlockBetween(text, top, bottom, [&](const QTextBlock& block, const QRectF& rect) {
        // A paragraph that crosses the range is clipped to it: with top 100, bottom 200 and a
        // paragraph from 180 to 230, the bar runs from 180 to 200.
        if (const std::optional<Revision> change = ChangeIn(block))
            bars.append({qMax(top, rect.top()), qMin(bottom, rect.bottom()), AuthorColor(change->author)});
    });
    return bars;
}

}  // namespace word::ui

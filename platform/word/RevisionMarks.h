#pragma once
// Tracked changes in a text: marking inserted and deleted characters, their look, and accepting or
// rejecting them (see DocumentContent.h).
#include "platform/word/DocumentContent.h"

#include <QColor>
#include <QList>

#include <functional>
#include <optional>

class QTextBlock;
class QTextCursor;

namespace word {

// The colour an author's changes show in; the same author always gets the same colour.
QColor AuthorColor(const QString& author);

// The format with the revision and its look; what the look replaces is kept in the revision.
QTextCharFormat MarkedFormat(const QTextCharFormat& format, Revision revision);
// The format without revision and look: the text's own look.
QTextCharFormat UnmarkedFormat(const QTextCharFormat& format);
// Sets each property to its value, or clears it where the value is invalid (it was not set).
void RestoreProperties(QTextFormat& format, const QMap<int, QVariant>& values);
// The format with the values that the Revision in `property` recorded (in its member `values`) put
// back, and without that Revision; the format itself when it holds none.
template <typename Format>
Format RestoredFormat(const Format& format, int property, QMap<int, QVariant> Revision::*values)
{
    const QVariant recorded = format.property(property);
    if (!recorded.canConvert<Revision>())
        return format;
    Format restored = format;
    RestoreProperties(restored, recorded.value<Revision>().*values);
    restored.clearProperty(property);
    return restored;
}
std::optional<Revision> RevisionOf(const QTextCharFormat& format);
// The revision of the paragraph's mark.
std::optional<Revision> MarkRevisionOf(const QTextBlock& block);

// One tracked change: consecutive characters (paragraph marks among them) of the same type, author
// and date.
struct RevisionSpan {
    int start = 0;
    int end = 0;
    Revision revision;
};
QList<RevisionSpan> RevisionSpans(const QTextDocument& text);

// Applies change to each fragment of [start, end) of the text, one fragment at a time.
void ChangeFormats(QTextDocument& text, int start, int end,
                   const std::function<QTextCharFormat(const QTextCharFormat&)>& change);

// Every tracked change of the text front to back: insertions and deletions (RevisionSpans) and
// changes of formatting (FormatRevisions.h); at one place a formatting change comes after the
// insertion or deletion.
QList<RevisionSpan> TrackedChanges(const QTextDocument& text);
// Accepts or rejects one of TrackedChanges of the text as it is.
void SettleRevision(QTextDocument& text, const RevisionSpan& span, bool accept);

// Marks the cursor's selection as inserted or deleted by the author (an edit block of its own).
// Deleting text that is a tracked insertion removes it for good, as it was never there before.
void MarkRevision(QTextCursor& cursor, RevisionType type, const QString& author, const QDateTime& date);
// Accepting keeps an insertion as plain text and removes a deletion's text; rejecting does the
// opposite. The span must be one of RevisionSpans of the text as it is.
void AcceptRevision(QTextDocument& text, const RevisionSpan& span);
void RejectRevision(QTextDocument& text, const RevisionSpan& span);

}  // namespace word

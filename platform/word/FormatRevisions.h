#pragma once
// Tracked changes of formatting: characters or paragraphs whose look was changed while changes were
// tracked. The change is a Revision (type Property or ParagraphProperty) in FormatRevisionProperty
// of the characters or ParagraphFormatRevisionProperty of the paragraph; its `former` holds the
// values the change replaced. Accepting drops the record and keeps the new look; rejecting puts the
// former values back.
#include "platform/word/DocumentContent.h"

#include <QList>

#include <optional>

class QTextBlock;
class QTextDocument;

namespace word {

struct RevisionSpan;

// The formatting change a format records, if any.
std::optional<Revision> FormatRevisionOf(const QTextCharFormat& format);
std::optional<Revision> FormatRevisionOf(const QTextBlock& block);

// A formatting change from `before` to `after` by author at date: the look properties that differ
// (properties of our own are no look and are left out).
Revision FormatChange(const QTextFormat& before, const QTextFormat& after, RevisionType type, const QString& author,
                      const QDateTime& date);
// The format as it was before its recorded change (the format itself when it records none).
QTextCharFormat FormerCharFormat(const QTextCharFormat& format);
QTextBlockFormat FormerBlockFormat(const QTextBlockFormat& format);

// The formatting changes of the text front to back: runs of characters with the same change, and
// paragraphs (their whole text) with one.
QList<RevisionSpan> FormatRevisionSpans(const QTextDocument& text);
// Settles one of those spans: accepting keeps the look, rejecting restores the former one.
void SettleFormatRevision(QTextDocument& text, const RevisionSpan& span, bool accept);

}  // namespace word

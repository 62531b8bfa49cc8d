/*
 * Tracks inserted and deleted text as character-format properties holding a Revision, and tracks
 * paragraph marks as a block-format property. MarkRevision stamps a selection and saves the look
 * it overwrites in the Revision's covered map. RevisionSpans walks the document to gather runs
 * that belong to one change. Accept and Reject settle a run either by removing its text or by
 * restoring its look. TrackedChanges joins these runs with the formatting changes from
 * FormatRevisionSpans, and SettleRevision sends each kind to its own handler.
 */
#include "platform/word/RevisionMarks.h"

#include "platform/word/FormatRevisions.h"

#include <QCryptographicHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace word {
namespace {

// The properties a mark overwrites; their earlier values go into covered so that unmarking can
// restore them.
constexpr int LookProperties[] = {QTextFormat::TextUnderlineStyle, QTextFormat::FontStrikeOut,
                                  QTextFormat::ForegroundBrush};

bool SameChange(const Revision& a, const Revision& b)
{
    // The covered look is ignored, so neighbouring runs that differed only in their look before
    // marking join into one span.
    return a.type == b.type && a.author == b.author && a.date == b.date;
}

}  // namespace

void ChangeFormats(QTextDocument& text, int start, int end,
                   const std::function<QTextCharFormat(const QTextCharFormat&)>& change)
{
    // New formats are computed first and applied afterwards, because setting formats restructures
    // the fragments being walked. Each result of change replaces the old format whole. There is no
    // edit block here; callers wrap the call in one.
    QList<std::tuple<int, int, QTextCharFormat>> pieces;
    for (QTextBlock block = text.findBlock(start); block.isValid() && block.position() < end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(start, f.position()), to = std::min(end, f.position() + f.length());
            if (from < to)
                pieces.append({from, to, change(f.charFormat())});
        }
    QTextCursor cursor(&text);
    for (const auto& [from, to, format] : pieces) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

namespace {

// Sets (or, with no revision, clears) the revision of the paragraph marks in [start, end).
void SetMarkRevisions(QTextDocument& text, int start, int end, const std::optional<Revision>& revision)
{
    QTextCursor cursor(&text);
    // The document's last block is skipped, because its end is the document end rather than a
    // paragraph mark. A block at 10 of length 5 has its mark at 14, which is handled only when 14
    // lies in [start, end).
    for (QTextBlock block = text.findBlock(start); block.isValid() && block.next().isValid(); block = block.next()) {
        const int mark = block.position() + block.length() - 1;
        if (mark >= end)
            break;
        if (mark < start || QTextCursor(block).currentTable())
            continue;  // a table's cells keep their ends
        QTextBlockFormat format = block.blockFormat();
        if (revision)
            format.setProperty(ParagraphMarkRevisionProperty, QVariant::fromValue(*revision));
        else
            format.clearProperty(ParagraphMarkRevisionProperty);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
}

// Removes [start, end); a paragraph whose mark goes takes the look of the paragraph it joins.
void RemoveText(QTextDocument& text, int start, int end)
{
    // Read before the removal, because the block at end merges into the block at start and its
    // format would otherwise be lost.
    QTextBlockFormat joined = text.findBlock(end).blockFormat();
    const bool joins = text.findBlock(start) != text.findBlock(end);
    QTextCursor cursor(&text);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (joins)
        cursor.setBlockFormat(joined);
}

}  // namespace

QColor AuthorColor(const QString& author)
{
    static const QColor palette[] = {QColor(0xB0, 0x1C, 0x1C), QColor(0x1C, 0x4E, 0xB0), QColor(0x1C, 0x8A, 0x3A),
                                     QColor(0x8A, 0x1C, 0xA0), QColor(0xB0, 0x6A, 0x00), QColor(0x00, 0x80, 0x80)};
    // Hashing gives an author the same colour in every run and session; the first byte picks one
    // of the six colours.
    const QByteArray hash = QCryptographicHash::hash(author.toUtf8(), QCryptographicHash::Md5);
    return palette[static_cast<unsigned char>(hash.at(0)) % std::size(palette)];
}

QTextCharFormat MarkedFormat(const QTextCharFormat& format, Revision revision)
{
    // Unmarking first means that re-marking records the original look, not an earlier mark's
    // underline and colour.
    QTextCharFormat marked = UnmarkedFormat(format);
    revision.covered.clear();
    for (const int property : LookProperties)
        revision.covered.insert(property, marked.property(property));
    // Insertions are underlined; deletions and every other type are struck out.
    if (revision.type == RevisionType::Insert)
        marked.setFontUnderline(true);
    else
        marked.setFontStrikeOut(true);
    marked.setForeground(AuthorColor(revision.author));
    marked.setProperty(RevisionProperty, QVariant::fromValue(revision));
    return marked;
}

QTextCharFormat UnmarkedFormat(const QTextCharFormat& format)
{
    return RestoredFormat(format, RevisionProperty, &Revision::covered);
}

void RestoreProperties(QTextFormat& format, const QMap<int, QVariant>& values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.value().isValid())
            format.setProperty(it.key(), it.value());
        else
            format.clearProperty(it.key());
    }
}

std::optional<Revision> RevisionOf(const QTextCharFormat& format)
{
    const QVariant value = format.property(RevisionProperty);
    // An absent property gives an invalid QVariant, which cannot convert, so text without a
    // revision yields nullopt.
    if (!value.canConvert<Revision>())
        return std::nullopt;
    return value.value<Revision>();
}

std::optional<Revision> MarkRevisionOf(const QTextBlock& block)
{
    const QVariant value = block.blockFormat().property(ParagraphMarkRevisionProperty);
    if (!value.canConvert<Revision>())
        return std::nullopt;
    return value.value<Revision>();
}

QList<RevisionSpan> RevisionSpans(const QTextDocument& text)
{
    QList<RevisionSpan> spans;
    auto add = [&](int start, int end, const Revision& revision) {
        // A run extends the last span only when it starts exactly where that span ended and is the
        // same change. For example, an insertion at 3..5 and its paragraph mark at 5 give one
        // span, 3..6.
        if (!spans.isEmpty() && SameChange(spans.last().revision, revision) && spans.last().end == start)
            spans.last().end = end;
        else
            spans.append({start, end, revision});
    };
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (const std::optional<Revision> revision = RevisionOf(f.charFormat()))
                add(f.position(), f.position() + f.length(), *revision);
        }
        const int mark = block.position() + block.length() - 1;
        // Paragraph marks are counted the way SetMarkRevisions writes them: never for the last
        // block and never inside tables.
        if (const std::optional<Revision> revision = MarkRevisionOf(block);
            revision && block.next().isValid() && !QTextCursor(block).currentTable())
            add(mark, mark + 1, *revision);
    }
    return spans;
}

void MarkRevision(QTextCursor& cursor, RevisionType type, const QString& author, const QDateTime& date)
{
    QTextDocument& text = *cursor.document();
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    Revision revision{type, author, date, {}, {}};
    cursor.beginEditBlock();
    if (type == RevisionType::Delete) {
        // Own tracked insertions go for good, back to front so positions stay valid.
        QList<RevisionSpan> inserted;
        // Every overlapping Insert span is collected and clipped to the selection. Prepending
        // makes the list run back to front.
        for (const RevisionSpan& span : RevisionSpans(text))
            if (span.revision.type == RevisionType::Insert && span.start < end && span.end > start)
                inserted.prepend({std::max(start, span.start), std::min(end, span.end), span.revision});
        int remaining = end;
        // Each step marks the text between the insertion and remaining, then removes the
        // insertion. Selecting 0..10 over an insertion at 4..6 marks 6..10, removes 4..6, and
        // finally marks 0..4. Text that already carries a revision keeps it.
        for (const RevisionSpan& span : inserted) {
            ChangeFormats(text, span.end, remaining,
                          [&](const QTextCharFormat& f) { return RevisionOf(f) ? f : MarkedFormat(f, revision); });
            RemoveText(text, span.start, span.end);
            remaining = span.start;
        }
        ChangeFormats(text, start, remaining,
                      [&](const QTextCharFormat& f) { return RevisionOf(f) ? f : MarkedFormat(f, revision); });
        SetMarkRevisions(text, start, remaining, revision);
    } else {
        // Other types mark everything, including text that already has a revision, which is
        // re-marked.
        ChangeFormats(text, start, end, [&](const QTextCharFormat& f) { return MarkedFormat(f, revision); });
        SetMarkRevisions(text, start, end, revision);
    }
    cursor.endEditBlock();
}

namespace {

void Settle(QTextDocument& text, const RevisionSpan& span, RevisionType removed)
{
    QTextCursor block(&text);
    block.beginEditBlock();
    // The span's text is removed when its type is the one being removed. Otherwise its look is
    // restored and its paragraph-mark revisions are cleared. Either way the change is one undo
    // step.
    if (span.revision.type == removed) {
        RemoveText(text, span.start, span.end);
    } else {
        ChangeFormats(text, span.start, span.end, UnmarkedFormat);
        SetMarkRevisions(text, span.start, span.end, std::nullopt);
    }
    block.endEditBlock();
}

}  // namespace

// Accepting removes deletions and keeps insertions; rejecting does the reverse.
void AcceptRevision(QTextDocument& text, const RevisionSpan& span) { Settle(text, span, RevisionType::Delete); }

void RejectRevision(QTextDocument& text, const RevisionSpan& span) { Settle(text, span, RevisionType::Insert); }

namespace {

bool ChangesFormatting(const RevisionSpan& span)
{
    return span.revision.type == RevisionType::Property || span.revision.type == RevisionType::ParagraphProperty;
}

}  // namespace

QList<RevisionSpan> TrackedChanges(const QTextDocument& text)
{
    QList<RevisionSpan> spans = RevisionSpans(text);
    spans.append(FormatRevisionSpans(text));
    std::stable_sort(spans.begin(), spans.end(), [](const RevisionSpan& a, const RevisionSpan& b) {
        // Spans are ordered by start. At the same start, text changes come before formatting ones,
        // and the stable sort keeps the gathered order otherwise.
        return a.start != b.start ? a.start < b.start : !ChangesFormatting(a) && ChangesFormatting(b);
    });
    return spans;
}

void SettleRevision(QTextDocument& text, const RevisionSpan& span, bool accept)
{
    if (ChangesFormatting(span))
        SettleFormatRevision(text, span, accept);
    else
        accept ? AcceptRevision(text, span) : RejectRevision(text, span);
}

}  // namespace word

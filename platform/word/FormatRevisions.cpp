/*
 * Records and settles tracked formatting changes. FormatChange turns a before and an after format
 * into a Revision whose `former` maps each differing look property to its old value, and that
 * Revision lives in FormatRevisionProperty of characters or ParagraphFormatRevisionProperty of a
 * paragraph. FormatRevisionSpans finds those records front to back. SettleFormatRevision takes one
 * span and either drops its record or puts the former values back through RestoredFormat, inside
 * one edit block.
 */
#include "platform/word/FormatRevisions.h"

#include "platform/word/RevisionMarks.h"

#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace word {
namespace {

std::optional<Revision> RevisionIn(const QTextFormat& format, int property)
{
    // An unset property gives an invalid QVariant, which cannot convert, so a format with no
    // record yields nullopt.
    const QVariant value = format.property(property);
    if (!value.canConvert<Revision>())
        return std::nullopt;
    return value.value<Revision>();
}

bool IsLook(int property)
{
    // Only Qt's own properties count as look, minus the object index and type; user properties,
    // the revision records among them, are left out, so a change never records another record.
    return property < QTextFormat::UserProperty && property != QTextFormat::ObjectIndex &&
           property != QTextFormat::ObjectType;
}

}  // namespace

std::optional<Revision> FormatRevisionOf(const QTextCharFormat& format)
{
    return RevisionIn(format, FormatRevisionProperty);
}

std::optional<Revision> FormatRevisionOf(const QTextBlock& block)
{
    return RevisionIn(block.blockFormat(), ParagraphFormatRevisionProperty);
}

Revision FormatChange(const QTextFormat& before, const QTextFormat& after, RevisionType type, const QString& author,
                      const QDateTime& date)
{
    Revision change{type, author, date, {}, {}};
    // Keys come from both formats: a property set only in after was added and one only in before
    // was removed, and either way it differs. For a property only in after, former gets the
    // invalid QVariant that property() returns when unset.
    QSet<int> properties;
    for (const int property : before.properties().keys())
        properties.insert(property);
    for (const int property : after.properties().keys())
        properties.insert(property);
    for (const int property : properties)
        if (IsLook(property) && before.property(property) != after.property(property))
            change.former.insert(property, before.property(property));
    return change;
}

QTextCharFormat FormerCharFormat(const QTextCharFormat& format)
{
    // The look of an insertion or deletion lies over the text's own look: restore under it.
    const std::optional<Revision> marked = RevisionOf(format);
    const QTextCharFormat former = RestoredFormat(UnmarkedFormat(format), FormatRevisionProperty, &Revision::former);
    return marked ? MarkedFormat(former, *marked) : former;
}

QTextBlockFormat FormerBlockFormat(const QTextBlockFormat& format)
{
    return RestoredFormat(format, ParagraphFormatRevisionProperty, &Revision::former);
}

QList<RevisionSpan> FormatRevisionSpans(const QTextDocument& text)
{
    QList<RevisionSpan> spans;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        if (const std::optional<Revision> change = FormatRevisionOf(block))
            spans.append({block.position(), block.position() + block.length(), *change});
        const qsizetype paragraphSpans = spans.size();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const std::optional<Revision> change = FormatRevisionOf(f.charFormat());
            if (!change)
                continue;
            // Runs merge only within this block and never into its paragraph span, because
            // paragraphSpans marks where this block's character runs begin. Adjacent fragments
            // [10,15) and [15,20) with equal changes, split only by some other format difference,
            // become one span [10,20).
            if (spans.size() > paragraphSpans && spans.last().revision == *change && spans.last().end == f.position())
                spans.last().end = f.position() + f.length();
            else
                spans.append({f.position(), f.position() + f.length(), *change});
        }
    }
    return spans;
}

void SettleFormatRevision(QTextDocument& text, const RevisionSpan& span, bool accept)
{
    QTextCursor cursor(&text);
    cursor.beginEditBlock();
    if (span.revision.type == RevisionType::ParagraphProperty) {
        cursor.setPosition(span.start);
        QTextBlockFormat format = cursor.blockFormat();
        if (accept)
            format.clearProperty(ParagraphFormatRevisionProperty);
        else
            format = FormerBlockFormat(format);
        cursor.setBlockFormat(format);
    } else {
        ChangeFormats(text, span.start, span.end, [accept](const QTextCharFormat& format) {
            if (!accept)
                return FormerCharFormat(format);
            QTextCharFormat kept = format;
            kept.clearProperty(FormatRevisionProperty);
            return kept;
        });
    }
    cursor.endEditBlock();
}

}  // namespace word

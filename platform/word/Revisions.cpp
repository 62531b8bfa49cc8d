/*
 * Exposes the tracked changes of a document's main text as an indexed collection whose items look
 * up their change again on every call. Each access enters the document under an operation name and
 * recomputes TrackedChanges, so an item holds only its index from 1 and sees the text as it is at
 * that moment; an index can therefore point at a different change once earlier ones are settled.
 * Settling all changes happens inside one edit block.
 */
#include "platform/word/Revisions.h"

#include "platform/word/Document.h"
#include "platform/word/FormatRevisions.h"
#include "platform/word/OleError.h"
#include "platform/word/RevisionMarks.h"

#include <QTextCursor>
#include <QTextDocument>

namespace word {

RevisionSpan RevisionItem::span(const char* operation)
{
    doc_->enter(operation);
    // Recomputed on every call, so index_ is checked against the current count rather than the
    // count when the item was made.
    const QList<RevisionSpan> spans = TrackedChanges(*doc_->textDocument());
    CheckIndex(index_, spans.size());
    // index_ counts from 1: with three changes, index 3 reads spans[2].
    return spans[index_ - 1];
}

int RevisionItem::type() { return int(span("Revision.type").revision.type); }

QString RevisionItem::author() { return span("Revision.author").revision.author; }

QDateTime RevisionItem::date() { return span("Revision.date").revision.date; }

Range RevisionItem::range()
{
    const RevisionSpan s = span("Revision.range");
    return doc_->range(s.start, s.end);
}

void RevisionItem::accept() { SettleRevision(*doc_->textDocument(), span("Revision.accept"), true); }

void RevisionItem::reject() { SettleRevision(*doc_->textDocument(), span("Revision.reject"), false); }

int Revisions::count()
{
    doc_->enter("Revisions.count");
    return int(TrackedChanges(*doc_->textDocument()).size());
}

RevisionItem Revisions::item(int index)
{
    doc_->enter("Revisions.item");
    // Only the index is checked here; the item finds its change again on each later call.
    CheckIndex(index, TrackedChanges(*doc_->textDocument()).size());
    return RevisionItem(doc_, index);
}

void Revisions::acceptAll() { settleAll("Revisions.acceptAll", true); }

void Revisions::rejectAll() { settleAll("Revisions.rejectAll", false); }

void Revisions::settleAll(const char* operation, bool accept)
{
    doc_->enter(operation);
    QTextDocument& text = *doc_->textDocument();
    QTextCursor block(&text);
    block.beginEditBlock();  // one undo step
    // Formatting first, while every span still covers its own text; then insertions and deletions
    // back to front so positions stay valid.
    for (const RevisionSpan& span : FormatRevisionSpans(text))
        SettleFormatRevision(text, span, accept);
    // Taken after the formatting pass, so these spans describe the text that pass left behind.
    const QList<RevisionSpan> spans = RevisionSpans(text);
    for (auto it = spans.crbegin(); it != spans.crend(); ++it)
        accept ? AcceptRevision(text, *it) : RejectRevision(text, *it);
    block.endEditBlock();
}

}  // namespace word

#include "platform/word/Revisions.h"

#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/RevisionMarks.h"

#include <QTextCursor>
#include <QTextDocument>

namespace word {

RevisionSpan RevisionItem::span(const char* operation)
{
    doc_->enter(operation);
    const QList<RevisionSpan> spans = RevisionSpans(*doc_->textDocument());
    CheckIndex(index_, spans.size());
    return spans[index_ - 1];
}

int RevisionItem::type()
{
    return int(span("Revision.type").revision.type);
}

QString RevisionItem::author()
{
    return span("Revision.author").revision.author;
}

QDateTime RevisionItem::date()
{
    return span("Revision.date").revision.date;
}

Range RevisionItem::range()
{
    const RevisionSpan s = span("Revision.range");
    return doc_->range(s.start, s.end);
}

void RevisionItem::accept()
{
    AcceptRevision(*doc_->textDocument(), span("Revision.accept"));
}

void RevisionItem::reject()
{
    RejectRevision(*doc_->textDocument(), span("Revision.reject"));
}

int Revisions::count()
{
    doc_->enter("Revisions.count");
    return int(RevisionSpans(*doc_->textDocument()).size());
}

RevisionItem Revisions::item(int index)
{
    doc_->enter("Revisions.item");
    CheckIndex(index, RevisionSpans(*doc_->textDocument()).size());
    return RevisionItem(doc_, index);
}

void Revisions::acceptAll()
{
    settleAll("Revisions.acceptAll", true);
}

void Revisions::rejectAll()
{
    settleAll("Revisions.rejectAll", false);
}

void Revisions::settleAll(const char* operation, bool accept)
{
    doc_->enter(operation);
    QTextDocument& text = *doc_->textDocument();
    const QList<RevisionSpan> spans = RevisionSpans(text);
    QTextCursor block(&text);
    block.beginEditBlock();   // one undo step; back to front so positions stay valid
    for (auto it = spans.crbegin(); it != spans.crend(); ++it)
        accept ? AcceptRevision(text, *it) : RejectRevision(text, *it);
    block.endEditBlock();
}

}  // namespace word

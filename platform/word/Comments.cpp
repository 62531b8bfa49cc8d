/*
 * Comment and Comments hold only a shared document and, for a comment, its id, so every call looks
 * the comment up afresh. find enters the document, which throws once it is closed, and then needs
 * two things: a reference mark with the id in the main text, and a body for that id in the side
 * data. A comment missing either one reports itself deleted. Comments counts and indexes only
 * references that have a body, front to back and from 1.
 */
#include "platform/word/Comments.h"

#include "platform/word/Application.h"
#include "platform/word/CommentContent.h"
#include "platform/word/Document.h"
#include "platform/word/OleError.h"

#include <QTextCursor>
#include <QTextDocument>

namespace word {

CommentReference Comment::find(const char* operation)
{
    doc_->enter(operation);
    for (const CommentReference& ref : CommentReferences(*doc_->textDocument()))
        if (ref.id == id_ && FindComment(doc_->data(), id_))
            return ref;
    throw OleError(OleError::ObjectDeleted, QStringLiteral("The comment no longer exists."));
}

QString Comment::author()
{
    find("Comment.author");
    // find is called for its check and its enter; since it returned, FindComment cannot be null
    // here.
    return FindComment(doc_->data(), id_)->author;
}

QString Comment::initial()
{
    find("Comment.initial");
    return FindComment(doc_->data(), id_)->initials;
}

QDateTime Comment::date()
{
    find("Comment.date");
    return FindComment(doc_->data(), id_)->date;
}

Range Comment::scope()
{
    const CommentReference ref = find("Comment.scope");
    // When the comment remarks on nothing, rangeStart equals position, so the scope is empty and
    // sits just before the mark.
    return doc_->range(ref.rangeStart, ref.position);
}

Range Comment::reference()
{
    const CommentReference ref = find("Comment.reference");
    return doc_->range(ref.position, ref.position + 1);
}

QTextDocument* Comment::body()
{
    find("Comment.body");
    return FindComment(doc_->data(), id_)->text.get();
}

QString Comment::text()
{
    const QTextDocument* body = this->body();
    // characterCount includes the body's final paragraph mark, so the text stops before it: a body
    // holding "Hi" has three characters and yields positions 0 to 2.
    return WordText(*body, 0, body->characterCount() - 1);
}

void Comment::setText(const QString& text)
{
    QTextCursor cursor(body());
    cursor.select(QTextCursor::Document);
    QString plain = text;
    // '\r' becomes a paragraph separator, so insertText begins a new paragraph there; '\v' becomes
    // a line break within one.
    plain.replace(QLatin1Char('\r'), QChar::ParagraphSeparator).replace(QLatin1Char('\v'), QChar::LineSeparator);
    cursor.insertText(plain);
    doc_->markChanged();
}

void Comment::remove() { RemoveComment(*doc_->textDocument(), find("Comment.remove")); }

int Comments::count()
{
    doc_->enter("Comments.count");
    int n = 0;
    for (const CommentReference& ref : CommentReferences(*doc_->textDocument()))
        n += FindComment(doc_->data(), ref.id) != nullptr;
    return n;
}

Comment Comments::item(int index)
{
    doc_->enter("Comments.item");
    QList<int> ids;
    for (const CommentReference& ref : CommentReferences(*doc_->textDocument()))
        if (FindComment(doc_->data(), ref.id))
            ids.append(ref.id);
    CheckIndex(index, ids.size());
    return Comment(doc_, ids[index - 1]);
}

Comment Comments::add(const Range& range, const QString& text)
{
    doc_->enter("Comments.add");
    if (range.storyType() != MainTextStory)
        throw OleError(OleError::NotAvailable, QStringLiteral("Comments can be added to the main text only."));
    QTextCursor cursor(doc_->textDocument());
    const int last = doc_->textDocument()->characterCount() - 1;  // the final mark stays after it
    // Both ends are clamped to the final mark: with 11 characters, a range 5 to 20 becomes a
    // selection 5 to 10.
    cursor.setPosition(std::min(range.start(), last));
    cursor.setPosition(std::min(range.end(), last), QTextCursor::KeepAnchor);
    Application& app = doc_->application();
    const int id = InsertComment(
        doc_->data(), cursor, app.userName(), app.userInitials(),
        QDateTime::currentDateTimeUtc().addMSecs(-QDateTime::currentDateTimeUtc().time().msec()));
    doc_->markChanged();
    Comment comment(doc_, id);
    // The body is filled only after the comment exists, since setText reaches it through find.
    if (!text.isEmpty())
        comment.setText(text);
    return comment;
}

}  // namespace word

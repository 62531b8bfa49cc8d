/*
 * Keeps comments in the main text. Each commented stretch carries a list of comment ids in a
 * character property. An object character holding the comment's id marks where the comment is
 * referenced. InsertComment stores the body in the content, tags the selection and adds the mark
 * after it. CommentReferences finds each mark with the position where its range starts;
 * RemoveComment uses both to untag the range and delete the mark.
 */
#include "platform/word/CommentContent.h"
#include "platform/word/ContentTexts.h"

#include "platform/word/NoteContent.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace word {
namespace {

// New formats are collected first and applied afterwards, because setting formats splits and
// merges the fragments being walked.
void SetCommentIds(QTextDocument& text, int start, int end, int id, bool add)
{
    QList<std::tuple<int, int, QTextCharFormat>> pieces;
    for (QTextBlock block = text.findBlock(start); block.isValid() && block.position() < end; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const int from = std::max(start, f.position()), to = std::min(end, f.position() + f.length());
            // Skips fragments outside the range; an empty range changes nothing.
            if (from >= to)
                continue;
            QTextCharFormat format = f.charFormat();
            QList<int> ids = CommentIdsOf(format);
            // Removing before appending keeps an id from being listed twice.
            ids.removeAll(id);
            if (add)
                ids.append(id);
            // An emptied list clears the property instead of storing an empty list.
            if (ids.isEmpty())
                format.clearProperty(CommentRangeProperty);
            else
                format.setProperty(CommentRangeProperty, QVariant::fromValue(ids));
            pieces.append({from, to, format});
        }
    QTextCursor cursor(&text);
    for (const auto& [from, to, format] : pieces) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

}  // namespace

QList<int> CommentIdsOf(const QTextCharFormat& format)
{
    return format.property(CommentRangeProperty).value<QList<int>>();
}

QList<CommentReference> CommentReferences(const QTextDocument& text)
{
    QList<CommentReference> refs;
    // The first position where each id appears in a range property, in document order.
    QHash<int, int> firstSeen;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            for (const int id : CommentIdsOf(format))
                if (!firstSeen.contains(id))
                    firstSeen.insert(id, f.position());
            if (format.objectType() != CommentObjectType)
                continue;
            // Each object character in a fragment is its own reference, so adjacent marks sharing
            // a format still give one entry each.
            for (int p = f.position(); p < f.position() + f.length(); ++p) {
                const int id = format.intProperty(CommentIdProperty);
                // A comment with no tagged text has its range start at its own mark.
                refs.append({p, id, firstSeen.value(id, p)});
            }
        }
    return refs;
}

CommentBody* FindComment(DocumentContent& content, int id)
{
    for (CommentBody& comment : content.comments)
        if (comment.id == id)
            return &comment;
    return nullptr;
}

const CommentBody* FindComment(const DocumentContent& content, int id)
{
    // Shares the search with the non-const overload and hands the result back as const.
    return FindComment(const_cast<DocumentContent&>(content), id);
}

QString CommentInitials(const CommentBody& comment)
{
    if (!comment.initials.isEmpty())
        return comment.initials;
    QString initials;
    // The upper-cased first letter of each space-separated part of the author: "ab cd" gives "AC".
    for (const QString& part : comment.author.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        initials += part.at(0).toUpper();
    return initials;
}

QTextCharFormat CommentReferenceFormat(const QTextCharFormat& base, int id)
{
    QTextCharFormat format = base;
    // The mark takes no range ids or section break from the text around it.
    format.clearProperty(SectionBreakProperty);
    format.clearProperty(CommentRangeProperty);
    format.setObjectType(CommentObjectType);
    format.setProperty(CommentIdProperty, id);
    return format;
}

int InsertComment(DocumentContent& content, QTextCursor& cursor, const QString& author, const QString& initials,
                  const QDateTime& date, std::shared_ptr<QTextDocument> body)
{
    const int id = NextContentObjectId(content);
    // Without a body, an empty one is made in the main text's default font.
    if (!body) {
        body.reset(NewContentText());
        body->setDefaultFont(content.text->defaultFont());
    }
    content.comments.append({id, author, initials, date, std::move(body)});
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    cursor.beginEditBlock();
    // Tags the selection before inserting, so the mark at its end lies outside the tagged stretch.
    SetCommentIds(*content.text, start, end, id, true);
    cursor.setPosition(end);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), CommentReferenceFormat(cursor.charFormat(), id));
    cursor.endEditBlock();
    return id;
}

void RemoveComment(QTextDocument& text, const CommentReference& comment)
{
    QTextCursor cursor(&text);
    cursor.beginEditBlock();
    // Untags from the range start up to the mark, then deletes the one mark character, all in one
    // edit block and so one undo step.
    SetCommentIds(text, comment.rangeStart, comment.position, comment.id, false);
    cursor.setPosition(comment.position);
    cursor.setPosition(comment.position + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.endEditBlock();
}

}  // namespace word

#pragma once
// Comments in a DocumentContent: the range each remarks on, its reference at the range's end and its
// body in the side data (see DocumentContent.h).
#include "platform/word/DocumentContent.h"

#include <QList>

class QTextCursor;

namespace word {

struct CommentReference {
    int position = 0;  // of the reference mark
    int id = 0;
    int rangeStart = 0;  // the first character the comment remarks on (position when none)
};

// The comments' references, front to back.
QList<CommentReference> CommentReferences(const QTextDocument& text);

CommentBody* FindComment(DocumentContent& content, int id);
const CommentBody* FindComment(const DocumentContent& content, int id);

// The comment's initials, or those of its author's name when it has none.
QString CommentInitials(const CommentBody& comment);

// The ids of the comments a character's format lies in.
QList<int> CommentIdsOf(const QTextCharFormat& format);

// Adds a comment on the cursor's selection: its characters get the comment's id, its reference
// goes after them. body empty: an empty text. Returns the id.
int InsertComment(DocumentContent& content, QTextCursor& cursor, const QString& author, const QString& initials,
                  const QDateTime& date, std::shared_ptr<QTextDocument> body = nullptr);
// The format of a comment's reference character.
QTextCharFormat CommentReferenceFormat(const QTextCharFormat& base, int id);

// Removes the comment's reference and its id from the text it remarks on.
void RemoveComment(QTextDocument& text, const CommentReference& comment);

}  // namespace word

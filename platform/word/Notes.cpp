/*
 * Every member of Note re-finds the note by its id through position(), which enters the document
 * under the member's name and throws ObjectDeleted once either the reference in the main text or
 * the body in the side data is gone. Note keeps only the document and the id, and reads everything
 * else fresh on each call. Notes counts and indexes one kind's references in text order, from 1.
 * add puts a new reference and an empty body in place, then fills the body through Note::setText.
 */
#include "platform/word/Notes.h"

#include "platform/word/Document.h"
#include "platform/word/NoteContent.h"
#include "platform/word/OleError.h"

#include <QTextCursor>
#include <QTextDocument>

namespace word {

NoteKind Note::kind()
{
    position("Note.kind");
    // position() runs first, so a deleted note throws before its body is dereferenced; the kind
    // comes from the body, because the reference alone does not carry it.
    return FindNote(doc_->data(), id_)->kind;
}

int Note::position(const char* operation)
{
    doc_->enter(operation);
    // AllNoteReferences lists both kinds, so matching on the id alone finds the note; the body
    // must exist as well for it to count.
    for (const NoteReference& ref : AllNoteReferences(*doc_->textDocument()))
        if (ref.id == id_ && FindNote(doc_->data(), id_))
            return ref.position;
    throw OleError(OleError::ObjectDeleted, QStringLiteral("The note no longer exists."));
}

Range Note::reference()
{
    const int at = position("Note.reference");
    return doc_->range(at, at + 1);
}

QString Note::label()
{
    const int at = position("Note.label");
    // NoteLabels is keyed by reference position; a position without a label gives an empty string.
    return NoteLabels(doc_->data()).value(at);
}

QTextDocument* Note::body()
{
    position("Note.body");
    return FindNote(doc_->data(), id_)->text.get();
}

QString Note::text()
{
    const QTextDocument* body = this->body();
    // characterCount includes the final paragraph mark; stopping one short leaves it out.
    return WordText(*body, 0, body->characterCount() - 1);
}

void Note::setText(const QString& text)
{
    QTextDocument* body = this->body();
    QTextCursor cursor(body);
    cursor.select(QTextCursor::Document);
    QString plain = text;
    // Word's "\r" becomes a paragraph break and "\v" a line break; inserting over the whole
    // selection replaces all the old body text.
    plain.replace(QLatin1Char('\r'), QChar::ParagraphSeparator).replace(QLatin1Char('\v'), QChar::LineSeparator);
    cursor.insertText(plain);
    doc_->markChanged();
}

void Note::remove()
{
    Range mark = reference();
    mark.remove();
}

int Notes::count()
{
    doc_->enter("Notes.count");
    return int(NoteReferences(doc_->data(), kind_).size());
}

Note Notes::item(int index)
{
    doc_->enter("Notes.item");
    const QList<NoteReference> refs = NoteReferences(doc_->data(), kind_);
    CheckIndex(index, refs.size());
    // Indexes count from 1, so index 1 reads refs[0]; CheckIndex throws BadIndex outside 1..count.
    return Note(doc_, refs[index - 1].id);
}

Note Notes::add(Range& range, const QString& text)
{
    doc_->enter("Notes.add");
    if (range.storyType() != MainTextStory)
        throw OleError(OleError::NotAvailable, QStringLiteral("Notes can be added to the main text only."));
    QTextCursor cursor(doc_->textDocument());
    // The clamp keeps the insertion before the final paragraph mark: in a text of 10 characters, a
    // range ending at 10 inserts at 9.
    cursor.setPosition(std::min(range.end(), doc_->textDocument()->characterCount() - 1));  // before the final mark
    const int id = InsertNote(doc_->data(), cursor, kind_, NewNoteText(doc_->data(), kind_));
    doc_->markChanged();
    // After the insertion the cursor sits just past the one-character reference, so the range
    // becomes exactly that character.
    range.setRange(cursor.position() - 1, cursor.position());
    Note note(doc_, id);
    if (!text.isEmpty())
        note.setText(text);
    return note;
}

}  // namespace word

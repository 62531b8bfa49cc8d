#pragma once
// Footnotes and endnotes in a DocumentContent: their references in the main text, their bodies in
// the side data, and the numbers the references show (see DocumentContent.h).
#include "platform/word/DocumentContent.h"

#include <QList>
#include <QString>

class QTextCursor;

namespace word {

// One note reference of the main text, in text order.
struct NoteReference {
    int position = 0;
    int id = 0;
    NoteKind kind = NoteKind::Footnote;
};

// The references of the notes of that kind, front to back.
QList<NoteReference> NoteReferences(const DocumentContent& content, NoteKind kind);
// Both kinds, front to back; the text alone does not tell the kind: a note's body does (kind is left
// Footnote here).
QList<NoteReference> AllNoteReferences(const QTextDocument& text);

// The body of the note with that id, or nullptr.
NoteBody* FindNote(DocumentContent& content, int id);
const NoteBody* FindNote(const DocumentContent& content, int id);

// An empty note text in the document's styles (its paragraphs are in "Footnote Text" or
// "Endnote Text" when the document has those styles, else in Normal).
std::shared_ptr<QTextDocument> NewNoteText(const DocumentContent& content, NoteKind kind);

// Adds a note with the given body to the side data (an id of its own) and puts its reference at the
// cursor. Returns the id.
int InsertNote(DocumentContent& content, QTextCursor& cursor, NoteKind kind, std::shared_ptr<QTextDocument> body);
// The format of a note's reference character.
QTextCharFormat NoteReferenceFormat(const QTextCharFormat& base, int id);

// The label of the n-th note (from 0) under the options' start and number style.
QString NoteNumberText(const NoteOptions& options, int index);
// The label each reference shows, by position, numbered by the kind's options: continuous, again
// from the start in each section, or (footnotes) on each page of the paged layout. byPages false:
// restarting on each page counts on instead (what a layout asking for its marks' sizes can have,
// as finding the pages lays the text out again).
QHash<int, QString> NoteLabels(const DocumentContent& content, bool byPages = true);
// The label of each note by its id, numbered as NoteLabels does without pages (for writers of
// files without pages).
QHash<int, QString> NoteLabelsById(const DocumentContent& content);

// The note bodies' texts as Word gives them, "\r" between paragraphs, the notes of a kind in text
// order, footnotes first.
QString NotesText(const DocumentContent& content);

// The next unused id among notes and comments.
int NextContentObjectId(const DocumentContent& content);

// Gives from's notes and comments ids unused in into (in from's text as well) and moves their
// bodies into into, so that from's text can be put into into's.
void MoveNotesAndComments(DocumentContent& from, DocumentContent& into);

}  // namespace word

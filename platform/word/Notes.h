#pragma once
// Footnotes or endnotes of a document (Document::footnotes(), endnotes()), counted from 1 in the
// order of their references in the main text.
#include "platform/word/Range.h"

#include <memory>

class QTextDocument;

namespace word {

class Document;
using DocumentPtr = std::shared_ptr<Document>;

class Note {
public:
    Note(DocumentPtr doc, int id) : doc_(std::move(doc)), id_(id) {}
    int id() const { return id_; }
    NoteKind kind();
    // The reference mark in the main text (one position).
    Range reference();
    // The number or symbol the reference shows.
    QString label();
    // The note's own text, rich text the window may edit; it belongs to the document.
    QTextDocument* body();
    // Its text with Word's marks, without the final paragraph mark.
    QString text();
    void setText(const QString& text);
    // Deletes the reference, and with it the note.
    void remove();

private:
    int position(const char* operation);
    DocumentPtr doc_;
    int id_;
};

class Notes {
public:
    Notes(DocumentPtr doc, NoteKind kind) : doc_(std::move(doc)), kind_(kind) {}
    int count();
    Note item(int index);
    // Puts a new note's reference at the end of the range (nothing of the range is replaced) with
    // that text as its body; the range then covers the reference.
    Note add(Range& range, const QString& text = QString());

private:
    DocumentPtr doc_;
    NoteKind kind_;
};

}  // namespace word

#pragma once
// The comments of a document (Document::comments()), counted from 1 in the order of their
// references.
#include "platform/word/Range.h"

#include <QDateTime>

#include <memory>

class QTextDocument;

namespace word {

class Document;
using DocumentPtr = std::shared_ptr<Document>;
struct CommentReference;

class Comment {
public:
    Comment(DocumentPtr doc, int id) : doc_(std::move(doc)), id_(id) {}
    int id() const { return id_; }
    QString author();
    QString initial();
    QDateTime date();
    // The text the comment remarks on.
    Range scope();
    // The reference mark after the scope (one position).
    Range reference();
    // The comment's own text, rich text the window may edit; it belongs to the document.
    QTextDocument* body();
    QString text();
    void setText(const QString& text);
    void remove();

private:
    CommentReference find(const char* operation);
    DocumentPtr doc_;
    int id_;
};

class Comments {
public:
    explicit Comments(DocumentPtr doc) : doc_(std::move(doc)) {}
    int count();
    Comment item(int index);
    // A comment by the application's user on the range, with that text.
    Comment add(const Range& range, const QString& text = QString());

private:
    DocumentPtr doc_;
};

}  // namespace word

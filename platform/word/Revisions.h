#pragma once
// The tracked changes of a document's main text (Document::revisions()), counted from 1 front to
// back.
#include "platform/word/Range.h"

#include <QDateTime>

#include <memory>

namespace word {

class Document;
using DocumentPtr = std::shared_ptr<Document>;

class RevisionItem {
public:
    RevisionItem(DocumentPtr doc, int index) : doc_(std::move(doc)), index_(index) {}
    int type();  // a RevisionType value: 1 insertion, 2 deletion
    QString author();
    QDateTime date();
    Range range();
    void accept();
    void reject();

private:
    struct RevisionSpan span(const char* operation);
    DocumentPtr doc_;
    int index_;
};

class Revisions {
public:
    explicit Revisions(DocumentPtr doc) : doc_(std::move(doc)) {}
    int count();
    RevisionItem item(int index);
    void acceptAll();
    void rejectAll();

private:
    void settleAll(const char* operation, bool accept);
    DocumentPtr doc_;
};

}  // namespace word

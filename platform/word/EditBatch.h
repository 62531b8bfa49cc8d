#pragma once
// Many edits of one document laid out once: while a batch is open, the document's text is not laid
// out again after each edit (filling a long table cell by cell would lay the whole table out for
// every cell), but once, when the last open batch closes. Ranges follow every edit as usual.
// A window showing the document may lay it out in between; the result is the same.
#include "platform/word/Document.h"

namespace word {

class EditBatch {
public:
    explicit EditBatch(DocumentPtr doc) : doc_(std::move(doc)) { doc_->beginEditBatch(); }
    ~EditBatch() { doc_->endEditBatch(); }
    EditBatch(const EditBatch&) = delete;
    EditBatch& operator=(const EditBatch&) = delete;

private:
    DocumentPtr doc_;
};

}  // namespace word

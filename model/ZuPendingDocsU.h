#pragma once
// The documents whose writes are pending, kept as their marks are set: a save looks only at them, so
// what it costs grows with what changed, not with the project. The lists hold candidates; a query
// checks each one's marks and where it hangs, and drops those with nothing left to write.
#include <functional>

class TZuDoc;
class TZuDocList;

// A write mark on a document (content, index texts, row, tags) that puts the document on the pending
// list when it is set.
class TZuDirtyMark {
public:
    explicit TZuDirtyMark(TZuDoc* Owner) : owner_(Owner) {}
    TZuDirtyMark(const TZuDirtyMark&) = delete;
    TZuDirtyMark& operator=(const TZuDirtyMark& Other) { return *this = Other.value_; }
    TZuDirtyMark& operator=(bool Value);
    operator bool() const { return value_; }

private:
    TZuDoc* owner_;
    bool value_ = false;
};

namespace ZuPendingDocs {

// A mark of Doc was set.
void NoteDirty(TZuDoc* Doc);
// Doc was made and has no row in a file yet.
void NoteNew(TZuDoc* Doc);
// Doc was given the id of its row, or gave it back: it leaves the never-stored nodes or joins them again.
void NoteId(TZuDoc* Doc);
// Doc goes away.
void Forget(TZuDoc* Doc);

// The marked documents below Top that Keep accepts, in tree order. Candidates with no mark set leave
// the list.
TZuDocList DirtyBelow(const TZuDoc* Top, const std::function<bool(const TZuDoc*)>& Keep);
// The topmost nodes below Top that were never stored, in tree order. Stored ones leave the list.
TZuDocList NewBelow(const TZuDoc* Top);

}  // namespace ZuPendingDocs

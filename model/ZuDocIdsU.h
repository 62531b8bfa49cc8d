#pragma once
// The nodes by their stored id, kept as ids are set, so that finding a document by its id costs the
// same in a project of 50,000 documents as in one of 50. The index holds candidates: a look-up checks
// each one's id and where it hangs, and answers only when exactly one fits.
#include <cstdint>

class TZuDoc;

namespace ZuDocIds {

// Doc was given the id it has now.
void Note(TZuDoc* Doc);
// Doc goes away.
void Forget(TZuDoc* Doc);
// The one node below Top whose id is Id, as the index knows it; nullptr when it knows none or more
// than one (the caller then walks the tree).
TZuDoc* KnownBelow(const TZuDoc* Top, int32_t Id);

}  // namespace ZuDocIds

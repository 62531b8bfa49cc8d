#pragma once
// The row record of the project trees: what a row shows, read from the project's nodes in place.
#include <cstdint>

class TZuDoc;

enum TZuNodeKind : uint8_t {
    nkNone = 0,
    nkDoc = 1,
    nkSearchHit = 2,
    nkAddNewRow = 3,  // multi-column outline only
    nkTotalsRow = 4,  // multi-column outline only
};

struct TZuTreeNodeData {
    TZuNodeKind Kind = nkNone;
    TZuDoc* Doc = nullptr;  // the row's document; for a hit row the document holding the hit
    int HitIndex = -1;      // index in Doc->SearchResults, hit rows only

    bool IsDoc() const { return Kind == nkDoc && Doc; }
    bool IsHit() const { return Kind == nkSearchHit && Doc; }
};

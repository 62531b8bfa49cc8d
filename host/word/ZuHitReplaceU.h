#pragma once
// One hit of the project search found again in a word-processor document and, when asked, replaced:
// the same rules for the Word editor, which then shows the hit, and for a replace in documents no
// editor shows.
#include "model/ZuDocU.h"
#include "platform/word/Range.h"

#include <memory>
#include <optional>

namespace word {
class Document;
}

// TZuSearchReplaceInfo::Where of a hit in the document's text, the only place hits are shown and replaced.
inline constexpr uint8_t kHitInDocText = 8;

struct TZuHitPlace {
    // What became of the hit (Replaced only when a replacement was asked for, and then recorded on the
    // document's own hit as well); None for a hit found and left as it is.
    TZuReplaceOutcome Outcome = TZuReplaceOutcome::None;
    // The hit as it now stands, or the reference of the note holding it; none when not found again.
    std::optional<word::Range> Shown;
    bool InNotes = false;  // the hit lies in a footnote's or endnote's text
};

// Finds Info's hit in WordDoc (the main text, then each note's text, as the index holds them) at its
// place, else at the nearest whole-word, case-sensitive occurrence that is neither deleted as a tracked
// change nor a replacement made already; with Info.Replace it is replaced, keeping the case pattern of
// the text it replaces. Doc's later hits follow the change; a refusal of the word processor is Failed.
TZuHitPlace ReplaceHitIn(const std::shared_ptr<word::Document>& WordDoc, TZuDoc* Doc, const TZuSearchReplaceInfo& Info);

// Records on Doc's own hit what became of the replacement asked for.
void RecordHitOutcome(TZuDoc* Doc, const TZuSearchReplaceInfo& Info, TZuReplaceOutcome Outcome, int Start = 0,
                      int Length = 0);

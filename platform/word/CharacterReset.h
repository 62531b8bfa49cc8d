#pragma once
// Takes a range's own character formatting away: its text shows in its paragraph style's look again.
// Notes, comments and pictures in the range keep theirs, and every text its links and revision marks.
// The paragraph marks the range touches take the style's look too, so that what is typed into an
// empty paragraph shows in it.
#include "platform/word/Range.h"

namespace word {

void ResetCharacterFormatting(const Range& range);

}  // namespace word

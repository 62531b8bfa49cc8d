/*
 * Tallies form a per-thread stack linked through outer_, and Add counts only into the innermost
 * one, never into the tallies around it.
 */
#include "platform/word/formats/TextLoss.h"

namespace word::formats {

namespace {
thread_local TextLossTally* current = nullptr;
}

TextLossTally::TextLossTally() : outer_(current) { current = this; }

TextLossTally::~TextLossTally() { current = outer_; }

void TextLossTally::Add(int characters)
{
    if (current != nullptr)
        current->dropped_ += characters;
}

}  // namespace word::formats

/*
 * Looks up number-word pairs by linear scan in both directions, with the first match winning.
 */
#include "platform/word/formats/TermTable.h"

#include <cstring>

namespace word::formats {

const char* WordFor(std::span<const Term> terms, int value)
{
    for (const Term& term : terms)
        if (term.value == value)
            return term.word;
    // An unknown value gives the first word, so the table must not be empty.
    return terms.front().word;
}

int ValueFor(std::span<const Term> terms, const char* word, int fallback)
{
    // A null word returns the fallback before strcmp is reached.
    if (word == nullptr)
        return fallback;
    for (const Term& term : terms)
        if (std::strcmp(term.word, word) == 0)
            return term.value;
    return fallback;
}

}  // namespace word::formats

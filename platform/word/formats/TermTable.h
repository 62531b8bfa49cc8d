#pragma once
// Tables that pair Word's numbers with the words a file format stores for them, read both ways.
#include <span>

namespace word::formats {

struct Term {
    int value;
    const char* word;
};

// The word for a value; the table's first word when the value is unknown.
const char* WordFor(std::span<const Term> terms, int value);
// The value for a word; fallback when the word is unknown or missing.
int ValueFor(std::span<const Term> terms, const char* word, int fallback);

}  // namespace word::formats

#pragma once
// How one code point reads to the search. Text is compared in its compatibility form (NFKC) with case
// folded, so "ﬁ", "𝐟𝐢" and "FI" read alike; characters that show nothing (soft hyphens, joiners,
// variation selectors) are dropped; punctuation, spaces (the zero-width one too) and symbols separate
// words; an emoji is a word of its own, so it can be searched for. ASCII is left as it stands: the
// index's own tokenizer folds and separates it.
#include <QString>

#include <cstdint>

enum class TZuSearchCharKind : uint8_t {
    Word,       // part of a word, read as Folded
    Separator,  // ends a word
    Ignorable,  // dropped
    Compose,    // reads as several code points: its folded form must be built (FoldForSearch)
};

struct TZuSearchChar {
    TZuSearchCharKind Kind;
    bool Mark;        // a combining mark: it belongs to the character before it
    char32_t Folded;  // for Word
};

// A table lookup for the Basic Multilingual Plane (built once, on first use), worked out for the rest.
TZuSearchChar SearchCharOf(char32_t C);

// True for an emoji or a pictograph: each one is a word by itself.
bool IsEmoji(char32_t C);

// True for a non-ASCII code point that separates words.
bool IsSearchSeparator(char32_t C);
bool IsDefaultIgnorable(char32_t C);

// The compatibility form of Text with case folded (NFKC, folding, NFKC again): what a base
// character with its combining marks reads as. Ignorable characters are not removed here.
QString FoldForSearch(const QString& Text);

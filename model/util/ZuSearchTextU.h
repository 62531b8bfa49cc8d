#pragma once
// The one normaliser of search text. What the full-text index sees of a text and of a query passes
// through it, so both agree: characters take their compatibility form (NFKC: a base with its
// combining accents reads as the precomposed letter, "ﬁ" as "fi") and fold case (all of Unicode, not
// only ASCII); characters that show nothing (soft hyphens, joiners, variation selectors) are dropped;
// Unicode punctuation, spaces, symbols (currency, maths, modifiers, others) separate words as ASCII
// blanks do; runs of CJK characters and of emoji, written without blanks, are cut into one word per
// character so a word inside a run can be found as a phrase. How one code point reads is in
// ZuSearchCharsU.
#include <QString>

#include <string>
#include <string_view>
#include <vector>

// A text as the index sees it, with where each of its UTF-16 units came from in the original.
struct TZuSearchText {
    QString Text;
    // For each unit of Text: the original units [OriginStart, OriginEnd) it stands for. A blank put
    // between two CJK characters stands for nothing (start == end); the units of a base character
    // with its marks all stand for the whole cluster; dropped characters have no unit.
    std::vector<int> OriginStart;
    std::vector<int> OriginEnd;

    // The original range of the normalised range [Start, End), End exclusive.
    int OriginalStart(int Start) const;
    int OriginalEnd(int End) const;
};

// Linear in the text; only clusters with combining marks and characters whose compatibility form
// has several code points are built in a string of their own.
TZuSearchText NormaliseSearchText(const QString& Text);

// The same normalisation for the common case, on UTF-8 and byte for byte: when every character reads
// as one character or separator of the same length in bytes (ASCII, typographic punctuation and
// spaces, letters whose folded form is as long), Out gets the text as the index reads it, aligned
// with Utf8 so that offsets need no mapping; ASCII is left for the tokenizer to fold. Out stays empty
// when nothing changes. Returns false (Out then means nothing) when the text needs
// NormaliseSearchText: combining marks, ignorable characters, CJK, forms of another length, bytes that
// are not UTF-8.
bool NormaliseSearchUtf8Aligned(std::string_view Utf8, std::string& Out);

// A query for the same index: operators, quotes, parentheses, "-" and "*" stay as written; a bare
// word that the normaliser splits into several words ("shadow—ember", a CJK run) becomes a quoted
// phrase so its parts must stand together, as they did in the text.
QString NormaliseSearchQuery(const QString& Query);

#pragma once
// The one normaliser of search text. What the full-text index sees of a text and of a query passes
// through it, so both agree: letters fold case (all of Unicode, not only ASCII), Unicode punctuation,
// symbols and spaces separate words as ASCII blanks do, and runs of CJK characters, written without
// blanks, are cut into one word per character so a word inside a run can be found as a phrase.
#include <QString>

#include <vector>

// A text as the index sees it, with where each of its UTF-16 units came from in the original.
struct TZuSearchText {
    QString Text;
    // For each unit of Text: the original units [OriginStart, OriginEnd) it stands for. A blank put
    // between two CJK characters stands for nothing (start == end).
    std::vector<int> OriginStart;
    std::vector<int> OriginEnd;

    // The original range of the normalised range [Start, End), End exclusive.
    int OriginalStart(int Start) const;
    int OriginalEnd(int End) const;
};

TZuSearchText NormaliseSearchText(const QString& Text);

// A query for the same index: operators, quotes, parentheses, "-" and "*" stay as written; a bare
// word that the normaliser splits into several words ("shadow—ember", a CJK run) becomes a quoted
// phrase so its parts must stand together, as they did in the text.
QString NormaliseSearchQuery(const QString& Query);

/*
 * Gives a replacement the case of the text it replaces. PatternOf reads only the letters of the
 * found text, counting them and the capitals among them, and MatchCasePattern then uppercases the
 * replacement, title-cases its first unit, or returns it unchanged.
 */
#include "model/util/ZuReplaceCaseU.h"

namespace {

enum class CasePattern { AsTyped, Capitalised, AllCaps };

CasePattern PatternOf(const QString& text)
{
    int letters = 0;
    int upper = 0;
    bool firstUpper = false;
    for (const QChar c : text) {
        if (!c.isLetter())
            continue;
        if (letters == 0)
            firstUpper = c.isUpper() || c.isTitleCase();
        ++letters;
        upper += c.isUpper() ? 1 : 0;
    }
    // A single capital is not AllCaps, since at least two letters are needed: "A" found and "word"
    // typed gives "Word", not "WORD".
    if (letters > 1 && upper == letters)
        return CasePattern::AllCaps;
    return firstUpper ? CasePattern::Capitalised : CasePattern::AsTyped;
}

}  // namespace

QString MatchCasePattern(const QString& Found, const QString& Replacement)
{
    switch (PatternOf(Found)) {
    case CasePattern::AllCaps:
        return Replacement.toUpper();
    case CasePattern::Capitalised: {
        // Only a leading letter is capitalised ("4 ports" stays); one beyond the BMP stays as typed.
        QString out = Replacement;
        if (!out.isEmpty() && out.at(0).isLetter())
            out[0] = out.at(0).toTitleCase();
        return out;
    }
    case CasePattern::AsTyped:
        break;
    }
    return Replacement;
}

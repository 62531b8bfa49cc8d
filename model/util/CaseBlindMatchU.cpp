/*
 * Tests whether a text contains the word prepared in the constructor, ignoring case. When both the
 * word and the text are pure ASCII, it compares them in place, lowering each unit as it goes, so
 * no lowered copy of the text is made. Otherwise it lowers the whole text and searches it for the
 * word lowered once in the constructor.
 */
#include "model/util/CaseBlindMatchU.h"

namespace {

bool IsAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

char16_t AsciiLower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit; }

// Both texts ASCII: lowering them is all a case-blind match needs.
bool ContainsAsciiCaseBlind(QStringView text, QStringView sub)
{
    // A word longer than the text makes last negative, so nothing is compared: text "ab", word
    // "abc" gives -1 and false.
    const qsizetype last = text.size() - sub.size();
    for (qsizetype at = 0; at <= last; ++at) {
        qsizetype i = 0;
        while (i < sub.size() && AsciiLower(text[at + i].unicode()) == AsciiLower(sub[i].unicode()))
            ++i;
        if (i == sub.size())
            return true;
    }
    return false;
}

}  // namespace

TCaseBlindMatch::TCaseBlindMatch(const QString& Sub) : sub_(Sub), lowerSub_(Sub.toLower()), asciiSub_(IsAscii(Sub)) {}

bool TCaseBlindMatch::In(const QString& Text) const
{
    if (Text.isEmpty() || sub_.isEmpty())
        return false;
    if (asciiSub_ && IsAscii(Text))
        return ContainsAsciiCaseBlind(Text, sub_);
    return Text.toLower().contains(lowerSub_);
}

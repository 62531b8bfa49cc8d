/*
 * Works out how each code point reads to the search and caches the answer for the Basic
 * Multilingual Plane. WorkOut decides one code point: ASCII passes as a word unchanged, ignorable
 * and separator tests come before any folding, a code point whose simple fold has no decomposition
 * takes that fold directly, and the rest go through FoldForSearch to see whether they fold to one
 * code point or to several. Pack squeezes each answer into 24 bits, so BmpTable can hold all 65536
 * answers, built on the first SearchCharOf call.
 */
#include "model/util/ZuSearchCharsU.h"

#include <QChar>

#include <vector>

bool IsEmoji(char32_t c)
{
    return (c >= 0x1F000 && c <= 0x1FAFF)    // pictographs, emoticons, transport, flags' letters
           || (c >= 0x2600 && c <= 0x27BF);  // miscellaneous symbols and dingbats
}

namespace {

bool IsMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining;
}

// The kind of a code point that its folded form stands for alone.
TZuSearchChar OfFolded(char32_t folded, bool mark)
{
    if (IsDefaultIgnorable(folded))
        return {TZuSearchCharKind::Ignorable, mark, 0};
    if (IsSearchSeparator(folded))
        return {TZuSearchCharKind::Separator, mark, 0};
    return {TZuSearchCharKind::Word, mark, folded};
}

TZuSearchChar WorkOut(char32_t c)
{
    if (c < 0x80)
        return {TZuSearchCharKind::Word, false, c};
    const bool mark = IsMark(c);
    if (IsDefaultIgnorable(c))
        return {TZuSearchCharKind::Ignorable, mark, 0};
    if (IsSearchSeparator(c))
        return {TZuSearchCharKind::Separator, mark, 0};
    const char32_t simple = QChar::toCaseFolded(c);
    // With no decomposition on either side, the simple fold is taken and no string is built; "É"
    // decomposes, so it goes on to FoldForSearch and comes back as the single code point "é".
    if (QChar::decompositionTag(c) == QChar::NoDecomposition &&
        QChar::decompositionTag(simple) == QChar::NoDecomposition)
        return {TZuSearchCharKind::Word, mark, simple};
    const QString folded = FoldForSearch(QString::fromUcs4(&c, 1));
    if (folded.isEmpty())
        return {TZuSearchCharKind::Ignorable, mark, 0};
    // The size test below tells whether this first code point is the whole folded form: "ﬁ" folds
    // to "fi", two units where "f" needs one, so it reads as Compose.
    const char32_t first = folded.at(0).isHighSurrogate() && folded.size() > 1
                               ? QChar::surrogateToUcs4(folded.at(0), folded.at(1))
                               : char32_t(folded.at(0).unicode());
    if (folded.size() == (QChar::requiresSurrogates(first) ? 2 : 1))
        return OfFolded(first, mark);
    return {TZuSearchCharKind::Compose, mark, 0};
}

// Kind in bits 21-22, the mark in bit 23, the folded code point below.
uint32_t Pack(TZuSearchChar c) { return uint32_t(c.Folded) | uint32_t(c.Kind) << 21 | uint32_t(c.Mark) << 23; }

// Masks back what Pack stored: 21 bits of code point (0x10FFFF fits), two of kind and one of mark.
TZuSearchChar Unpack(uint32_t v)
{
    return {TZuSearchCharKind((v >> 21) & 3), ((v >> 23) & 1) != 0, char32_t(v & 0x1FFFFF)};
}

const std::vector<uint32_t>& BmpTable()
{
    // A function-local static is initialised once, and concurrent first calls wait for that single
    // build.
    static const std::vector<uint32_t> table = [] {
        std::vector<uint32_t> t(0x10000);
        for (char32_t c = 0; c < 0x10000; ++c)
            t[c] = Pack(QChar::isSurrogate(c) ? TZuSearchChar{TZuSearchCharKind::Word, false, c} : WorkOut(c));
        return t;
    }();
    return table;
}

}  // namespace

bool IsDefaultIgnorable(char32_t c)
{
    return c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x115F && c <= 0x1160) || (c >= 0x17B4 && c <= 0x17B5) ||
           (c >= 0x180B && c <= 0x180F) || (c >= 0x200C && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
           (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) ||
           (c >= 0xE0000 && c <= 0xE0FFF);
}

bool IsSearchSeparator(char32_t c)
{
    // Tested before the category: most emoji are Symbol_Other and would otherwise separate words.
    if (c < 0x80 || IsEmoji(c))
        return false;
    if (c == 0x20E3)  // the keycap that closes "1️⃣"
        return true;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

TZuSearchChar SearchCharOf(char32_t C)
{
    // Code points beyond the BMP are worked out again on every call.
    if (C < 0x10000)
        return Unpack(BmpTable()[C]);
    return WorkOut(C);
}

QString FoldForSearch(const QString& Text)
{
    // The second NFKC brings back to compatibility form whatever folding changed, so folded text
    // always compares as NFKC.
    return Text.normalized(QString::NormalizationForm_KC).toCaseFolded().normalized(QString::NormalizationForm_KC);
}

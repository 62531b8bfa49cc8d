/*
 * Splits RTF bytes into tokens, one per call to next, with pos_ as the only state between calls.
 * The tokens are group starts and ends, runs of text, and control words with an optional integer
 * parameter. A \'hh escape becomes the control word "'" with the byte's value as its parameter.
 * takeBinary hands over raw bytes from the current position, for data whose length a control word
 * gave.
 */
#include "platform/word/formats/RtfTokenizer.h"

#include <algorithm>
#include <cctype>

namespace word::formats {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Returns -1 for anything that is not a hex digit, which makes the \' escape fail.
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

RtfToken MakeToken(RtfToken::Kind kind, QByteArray word = {}) { return RtfToken{kind, std::move(word), false, 0}; }

RtfToken MakeControl(QByteArray word, bool hasParameter = false, int parameter = 0)
{
    return RtfToken{RtfToken::Control, std::move(word), hasParameter, parameter};
}

}  // namespace

RtfToken RtfTokenizer::next()
{
    while (pos_ < bytes_.size()) {
        const char c = bytes_[pos_];
        if (c == '{') {
            ++pos_;
            return MakeToken(RtfToken::GroupStart);
        }
        if (c == '}') {
            ++pos_;
            return MakeToken(RtfToken::GroupEnd);
        }
        if (c == '\\')
            return controlWord();
        if (c == '\r' || c == '\n' || c == '\0') {  // line ends in RTF are not text
            ++pos_;
            continue;
        }
        const qsizetype start = pos_;
        // A text run stops at a backslash, brace, line end or NUL, so each of these is handled by
        // the loop above on the next call.
        while (pos_ < bytes_.size() && !QByteArray("\\{}\r\n").contains(bytes_[pos_]) && bytes_[pos_] != '\0')
            ++pos_;
        return MakeToken(RtfToken::Text, bytes_.mid(start, pos_ - start));
    }
    return MakeToken(RtfToken::End);
}

RtfToken RtfTokenizer::controlWord()
{
    ++pos_;  // the backslash
    // A backslash as the last byte ends the input.
    if (pos_ >= bytes_.size())
        return MakeToken(RtfToken::End);
    const char c = bytes_[pos_];
    if (!IsLetter(c)) {
        ++pos_;
        // An escaped backslash or brace is ordinary text.
        if (c == '\\' || c == '{' || c == '}')
            return MakeToken(RtfToken::Text, QByteArray(1, c));
        if (c == '\'') {
            const int hi = pos_ < bytes_.size() ? HexValue(bytes_[pos_]) : -1;
            const int lo = pos_ + 1 < bytes_.size() ? HexValue(bytes_[pos_ + 1]) : -1;
            // With bad or missing digits, only the backslash and quote are consumed. The digits
            // that follow are then read as text.
            if (hi < 0 || lo < 0)
                return MakeControl("'", false);
            pos_ += 2;
            return MakeControl("'", true, hi * 16 + lo);
        }
        // A backslash before a line end acts as a paragraph mark.
        if (c == '\r' || c == '\n')
            return MakeControl("par");
        // Other symbols, such as \~ or \*, become one-character control words without a parameter.
        return MakeControl(QByteArray(1, c));
    }
    const qsizetype start = pos_;
    // A word is at most 32 letters; any letters past that are read as the next token.
    while (pos_ < bytes_.size() && IsLetter(bytes_[pos_]) && pos_ - start < 32)
        ++pos_;
    RtfToken token = MakeControl(bytes_.mid(start, pos_ - start));
    bool negative = false;
    // A minus sign counts only when a digit follows it; otherwise it is left for the next token.
    if (pos_ < bytes_.size() && bytes_[pos_] == '-' && pos_ + 1 < bytes_.size() && IsDigit(bytes_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < bytes_.size() && IsDigit(bytes_[pos_])) {
        long long value = 0;
        while (pos_ < bytes_.size() && IsDigit(bytes_[pos_])) {
            // Large values are capped. For example, \fs99999999999 gives 2147483647, and with a
            // minus sign -2147483647.
            value = std::min<long long>(value * 10 + (bytes_[pos_] - '0'), 0x7FFFFFFF);
            ++pos_;
        }
        token.hasParameter = true;
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    // Only one space is consumed: "\b0  x" gives word b with parameter 0, then the text " x".
    if (pos_ < bytes_.size() && bytes_[pos_] == ' ')
        ++pos_;  // the delimiting space belongs to the word
    return token;
}

QByteArray RtfTokenizer::takeBinary(int count)
{
    // A negative count takes nothing, and a count past the end takes only the bytes that remain.
    const qsizetype n = std::clamp<qsizetype>(count, 0, bytes_.size() - pos_);
    const QByteArray data = bytes_.mid(pos_, n);
    pos_ += n;
    return data;
}

}  // namespace word::formats

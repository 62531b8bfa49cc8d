#include "model/util/ZuSearchTextU.h"

#include <QChar>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

bool IsCjk(char32_t c)
{
    return (c >= 0x3040 && c <= 0x30FF)       // Hiragana, Katakana
           || (c >= 0x31F0 && c <= 0x31FF)    // Katakana extensions
           || (c >= 0x3400 && c <= 0x4DBF)    // CJK extension A
           || (c >= 0x4E00 && c <= 0x9FFF)    // CJK unified ideographs
           || (c >= 0xF900 && c <= 0xFAFF)    // compatibility ideographs
           || (c >= 0xFF66 && c <= 0xFF9F)    // half-width Katakana
           || (c >= 0x20000 && c <= 0x3FFFF); // supplementary ideographs
}

// ASCII is left to the index's own tokenizer (it folds and separates ASCII itself); beyond ASCII,
// punctuation and spaces separate words, while letters, digits, marks and symbols belong to them.
bool SeparatesWords(char32_t c)
{
    if (c < 0x80)
        return false;
    return QChar::isPunct(c) || QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format ||
           QChar::category(c) == QChar::Other_Control;
}

bool IsWordUnit(char32_t c) { return c < 0x80 ? QChar::isLetterOrNumber(c) || c == u'_' : !SeparatesWords(c); }

class Builder {
public:
    explicit Builder(TZuSearchText& out) : out_(out) {}

    void put(char32_t c, int start, int end)
    {
        const bool cjk = IsCjk(c);
        if ((cjk || lastCjk_) && !lastBlank_ && !out_.Text.isEmpty() && IsWordUnit(c))
            blank(start, start);
        if (SeparatesWords(c)) {
            for (int i = start; i < end; ++i)
                blank(i, i + 1);   // one blank per unit keeps the lengths alike
            return;
        }
        const char32_t folded = QChar::toCaseFolded(c);
        lastBlank_ = !IsWordUnit(c);
        if (QChar::requiresSurrogates(folded)) {
            unit(QChar(QChar::highSurrogate(folded)), start, end);
            unit(QChar(QChar::lowSurrogate(folded)), start, end);
        } else {
            unit(QChar(char16_t(folded)), start, end);
        }
        lastCjk_ = cjk;
    }

private:
    void blank(int start, int end)
    {
        unit(QChar(u' '), start, end);
        lastBlank_ = true;
        lastCjk_ = false;
    }
    void unit(QChar c, int start, int end)
    {
        out_.Text.append(c);
        out_.OriginStart.push_back(start);
        out_.OriginEnd.push_back(end);
    }

    TZuSearchText& out_;
    bool lastBlank_ = false;
    bool lastCjk_ = false;
};

bool IsOperator(const QString& word)
{
    return word == u"OR" || word == u"AND" || word == u"NOT" || word == u"NEAR" || word.startsWith(u"NEAR/");
}

// True when the index would read the word as more than one word.
bool SplitsIntoWords(const QString& word)
{
    const QStringList parts = NormaliseSearchText(word).Text.split(u' ', Qt::SkipEmptyParts);
    return parts.size() > 1;
}

// Quotes a bare word that splits, keeping a leading "-" and a column filter in front; a trailing "*"
// goes inside, where a phrase accepts it on its last word.
QString QuoteIfSplit(const QString& word)
{
    if (word.isEmpty() || IsOperator(word))
        return word;
    QString core = word;
    QString front;
    if (core.startsWith(u'-') && core.size() > 1) {
        front = QStringLiteral("-");
        core.remove(0, 1);
    }
    const qsizetype colon = core.indexOf(u':');   // a column filter ("Title:word") stays in front
    if (colon > 0 && !core.left(colon).contains(u'"')) {
        front += core.left(colon + 1);
        core.remove(0, colon + 1);
    }
    if (core.contains(u'"') || !SplitsIntoWords(core))
        return word;
    return front + u'"' + core + u'"';
}

}  // namespace

int TZuSearchText::OriginalStart(int Start) const
{
    if (Start <= 0 || OriginStart.empty())
        return 0;
    if (size_t(Start) >= OriginStart.size())
        return OriginEnd.back();
    return OriginStart[size_t(Start)];
}

int TZuSearchText::OriginalEnd(int End) const
{
    if (End <= 0 || OriginEnd.empty())
        return 0;
    return OriginEnd[std::min(size_t(End), OriginEnd.size()) - 1];
}

TZuSearchText NormaliseSearchText(const QString& Text)
{
    TZuSearchText out;
    out.Text.reserve(Text.size() + Text.size() / 8);
    Builder builder(out);
    for (qsizetype i = 0; i < Text.size();) {
        const QChar c = Text.at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < Text.size() && Text.at(i + 1).isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(c, Text.at(i + 1)) : char32_t(c.unicode());
        const int width = pair ? 2 : 1;
        builder.put(code, int(i), int(i) + width);
        i += width;
    }
    return out;
}

QString NormaliseSearchQuery(const QString& Query)
{
    // Control characters (a NUL pasted with a title) mean nothing to a query and would make SQLite
    // refuse it: they separate words like blanks.
    QString query = Query;
    for (QChar& c : query)
        if (c.category() == QChar::Other_Control && !c.isSpace())
            c = u' ';

    // Bare words lie between blanks, quotes and parentheses; quoted phrases are left whole, since the
    // index splits a phrase's words the same way it splits the text.
    QString out;
    QString word;
    bool quoted = false;
    const auto flush = [&] { out += QuoteIfSplit(std::exchange(word, QString())); };
    for (const QChar c : query) {
        if (quoted) {
            out += c;
            quoted = c != u'"';
            continue;
        }
        if (c == u'"' && !word.isEmpty() && word != u"-") {
            word += c;   // a quote inside a word: the word is left as written
            continue;
        }
        if (c == u'"' || c.isSpace() || c == u'(' || c == u')') {
            flush();
            out += c;
            quoted = c == u'"';
            continue;
        }
        word += c;
    }
    flush();
    return out;
}

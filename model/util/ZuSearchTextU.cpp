#include "model/util/ZuSearchTextU.h"

#include "model/util/ZuSearchCharsU.h"

#include <QChar>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

bool IsCjk(char32_t c)
{
    return (c >= 0x3040 && c <= 0x30FF)        // Hiragana, Katakana
           || (c >= 0x31F0 && c <= 0x31FF)     // Katakana extensions
           || (c >= 0x3400 && c <= 0x4DBF)     // CJK extension A
           || (c >= 0x4E00 && c <= 0x9FFF)     // CJK unified ideographs
           || (c >= 0xF900 && c <= 0xFAFF)     // compatibility ideographs
           || (c >= 0xFF66 && c <= 0xFF9F)     // half-width Katakana
           || (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

bool IsWordUnit(char32_t c) { return c < 0x80 ? QChar::isLetterOrNumber(c) || c == u'_' : !IsSearchSeparator(c); }

// Code point and width at i; an unpaired surrogate stands for itself.
char32_t CodePointAt(const QString& text, qsizetype i, int& width)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        width = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    width = 1;
    return c.unicode();
}

class Builder {
public:
    explicit Builder(TZuSearchText& out) : out_(out) {}

    // One code point with no combining mark after it.
    void put(char32_t c, int start, int end)
    {
        if (c < 0x80)
            return word(c >= u'A' && c <= u'Z' ? c + 32 : c, start, end);
        const TZuSearchChar info = SearchCharOf(c);
        switch (info.Kind) {
        case TZuSearchCharKind::Word:
            return word(info.Folded, start, end);
        case TZuSearchCharKind::Separator:
            return separator(start, end);
        case TZuSearchCharKind::Ignorable:
            return;
        case TZuSearchCharKind::Compose:
            return putCluster(QString::fromUcs4(&c, 1), start, end);
        }
    }

    // A base character with the marks and ignorable characters after it; everything it reads as
    // stands for the whole cluster.
    void putCluster(const QString& cluster, int start, int end)
    {
        int width = 0;
        const char32_t base = CodePointAt(cluster, 0, width);
        if (base >= 0x80 && SearchCharOf(base).Kind == TZuSearchCharKind::Separator)
            return separator(start, end);
        QString kept;
        kept.reserve(cluster.size());
        for (qsizetype i = 0; i < cluster.size(); i += width) {
            const char32_t c = CodePointAt(cluster, i, width);
            if (!IsDefaultIgnorable(c))
                kept.append(cluster.mid(i, width));
        }
        const QString folded = FoldForSearch(kept);
        for (qsizetype i = 0; i < folded.size(); i += width) {
            const char32_t c = CodePointAt(folded, i, width);
            if (IsDefaultIgnorable(c))
                continue;
            if (IsSearchSeparator(c))
                separator(start, end);
            else
                word(c, start, end);
        }
    }

private:
    void word(char32_t c, int start, int end)
    {
        const bool cjk = IsCjk(c) || IsEmoji(c);  // a word of one character
        const bool wordUnit = IsWordUnit(c);
        if ((cjk || lastCjk_) && !lastBlank_ && !out_.Text.isEmpty() && wordUnit)
            blank(start, start);
        lastBlank_ = !wordUnit;
        if (QChar::requiresSurrogates(c)) {
            unit(QChar(QChar::highSurrogate(c)), start, end);
            unit(QChar(QChar::lowSurrogate(c)), start, end);
        } else {
            unit(QChar(char16_t(c)), start, end);
        }
        lastCjk_ = cjk;
    }
    void separator(int start, int end)
    {
        for (int i = start; i < end; ++i)
            blank(i, i + 1);  // one blank per unit keeps the lengths alike
    }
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

// The end of the cluster that starts at Start: the combining marks, and ignorable characters among
// or before them, that follow its first code point; Start + Width when there are none.
qsizetype ClusterEnd(const QString& text, qsizetype start, int width)
{
    qsizetype end = start + width;
    qsizetype scan = end;
    while (scan < text.size() && text.at(scan).unicode() >= 0xAD) {
        int w = 0;
        const char32_t c = CodePointAt(text, scan, w);
        const TZuSearchChar info = SearchCharOf(c);
        if (!info.Mark && info.Kind != TZuSearchCharKind::Ignorable)
            break;
        scan += w;
        if (info.Mark)
            end = scan;
    }
    return end;
}

// The code point of valid UTF-8 at I and its width; width 0 for bytes that are not (truncated,
// overlong, a surrogate, beyond Unicode).
char32_t DecodeUtf8(std::string_view s, size_t i, int& width)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    width = 0;
    const int n = (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + size_t(n) > s.size())
        return 0;
    char32_t c = lead & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
        if ((byte(i + size_t(k)) & 0xC0) != 0x80)
            return 0;
        c = c << 6 | (byte(i + size_t(k)) & 0x3F);
    }
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    width = n;
    return c;
}

int Utf8Width(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

void EncodeUtf8(char32_t c, int width, char* out)
{
    static constexpr unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (int k = width - 1; k > 0; --k) {
        out[k] = char(0x80 | (c & 0x3F));
        c >>= 6;
    }
    out[0] = char(lead[width] | c);
}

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
    const qsizetype colon = core.indexOf(u':');  // a column filter ("Title:word") stays in front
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
    out.OriginStart.reserve(size_t(out.Text.capacity()));
    out.OriginEnd.reserve(size_t(out.Text.capacity()));
    Builder builder(out);
    for (qsizetype i = 0; i < Text.size();) {
        int width = 0;
        const char32_t code = CodePointAt(Text, i, width);
        const qsizetype end = ClusterEnd(Text, i, width);
        if (end == i + width)
            builder.put(code, int(i), int(end));
        else
            builder.putCluster(Text.mid(i, end - i), int(i), int(end));
        i = end;
    }
    return out;
}

bool NormaliseSearchUtf8Aligned(std::string_view Utf8, std::string& Out)
{
    Out.clear();
    for (size_t i = 0; i < Utf8.size();) {
        if (static_cast<unsigned char>(Utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        int width = 0;
        const char32_t c = DecodeUtf8(Utf8, i, width);
        if (width == 0 || IsCjk(c) || IsEmoji(c))
            return false;
        const TZuSearchChar info = SearchCharOf(c);
        if (info.Mark)
            return false;
        const bool separator = info.Kind == TZuSearchCharKind::Separator;
        if (!separator &&
            (info.Kind != TZuSearchCharKind::Word || Utf8Width(info.Folded) != width || IsCjk(info.Folded)))
            return false;
        if (separator || info.Folded != c) {
            if (Out.empty())
                Out.assign(Utf8);
            if (separator)
                Out.replace(i, size_t(width), size_t(width), ' ');
            else
                EncodeUtf8(info.Folded, width, Out.data() + i);
        }
        i += size_t(width);
    }
    return true;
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
            word += c;  // a quote inside a word: the word is left as written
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

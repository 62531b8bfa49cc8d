#include "model/DocsDbSearchU.h"

#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int SnippetBefore = 12;
constexpr int SnippetAfter = 20;

bool IsSeparator(QChar c) { return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t'; }

bool IsBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\a' || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

// A snippet is shown on one line: the marks that end a paragraph, a line or a cell become one space,
// so the words on either side stay apart.
QString OnOneLine(const QString& snippet)
{
    QString line;
    line.reserve(snippet.size());
    for (qsizetype i = 0; i < snippet.size(); ++i) {
        if (!IsBreak(snippet.at(i))) {
            line += snippet.at(i);
            continue;
        }
        while (i + 1 < snippet.size() && IsBreak(snippet.at(i + 1)))
            ++i;
        if (!line.endsWith(u' ') && i + 1 < snippet.size() && snippet.at(i + 1) != u' ')
            line += u' ';
    }
    return line;
}

// Drops the partial word (and the blanks after it) from the Before characters in front of a hit.
void TidyFront(QString& snippet, int before)
{
    int first = 0;
    while (first < before && !IsSeparator(snippet.at(first)))
        ++first;
    if (first + 1 >= before)
        return;
    int word = first;
    while (word < before && IsSeparator(snippet.at(word)))
        ++word;
    if (word + 1 < before)
        snippet.remove(0, word);
}

// Drops the partial word (and the blanks before it) from the After characters behind a hit.
void TidyBack(QString& snippet, int after)
{
    const int length = int(snippet.size());
    const int lowest = std::max(0, length - after - 1);
    int last = length - 1;
    while (last >= lowest && !IsSeparator(snippet.at(last)))
        --last;
    if (last < lowest || length - (last + 1) >= after)
        return;
    while (last >= 0 && IsSeparator(snippet.at(last)))
        --last;
    if (length - (last + 1) < after)
        snippet.truncate(last + 1);
}

QString MakeSnippet(const QString& text, int start, int length)
{
    const int before = std::min(SnippetBefore, start);
    const int after = std::clamp(int(text.size()) - start - length, 0, SnippetAfter);
    QString snippet = text.mid(start - before, before + length + after);
    if (start > 0) {
        TidyFront(snippet, before);
        snippet.prepend(QStringLiteral("..."));
    }
    if (start + length + 1 < text.size()) {
        TidyBack(snippet, after);
        snippet.append(QStringLiteral("..."));
    }
    return OnOneLine(snippet);
}

struct Match {
    int Term, Start, End;
};

// Text-column matches in text order; for a phrase, each run of consecutive terms becomes one match
// spanning the whole occurrence.
std::vector<Match> TextMatches(const TFtsOffsets& offsets, bool phrase)
{
    std::vector<Match> matches;
    for (const TFtsOffset& o : offsets) {
        if (o.Column == FtsTextColumn && o.Length > 0)
            matches.push_back({o.Term, o.Start, o.Start + o.Length});
    }
    std::stable_sort(matches.begin(), matches.end(), [](const Match& a, const Match& b) { return a.Start < b.Start; });
    if (!phrase)
        return matches;
    std::vector<Match> occurrences;
    int lastTerm = -2;
    for (const Match& m : matches) {
        if (!occurrences.empty() && m.Term == lastTerm + 1 && m.Start >= occurrences.back().End)
            occurrences.back().End = m.End;
        else
            occurrences.push_back(m);
        lastTerm = m.Term;
    }
    return occurrences;
}

// Text as an earlier hit already holds it, sharing its characters, or a string of its own.
QString SharedSpelling(const TZuSearchResultArray& earlier, QStringView text)
{
    for (auto hit = earlier.crbegin(); hit != earlier.crend(); ++hit)
        if (hit->MatchText == text)
            return hit->MatchText;
    return text.toString();
}

// Marks every occurrence of any spelling in one pass, the longest spelling first where several fit,
// keeping the snippet's own letters and never marking inside a mark.
QString Bold(const QString& context, QStringList spellings)
{
    std::sort(spellings.begin(), spellings.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    QString marked;
    for (qsizetype i = 0; i < context.size();) {
        const auto fits = [&](const QString& s) {
            return !s.isEmpty() && QStringView(context).mid(i, s.size()).compare(s, Qt::CaseInsensitive) == 0;
        };
        const auto found = std::find_if(spellings.cbegin(), spellings.cend(), fits);
        if (found == spellings.cend()) {
            marked += context.at(i++);
            continue;
        }
        marked += QStringLiteral("<b>") + context.mid(i, found->size()) + QStringLiteral("</b>");
        i += found->size();
    }
    return marked;
}

// The query's top-level items: words, quoted phrases (with what sticks to them) and groups, split at
// blanks outside quotes and parentheses.
QStringList QueryItems(const QString& query)
{
    QStringList items;
    QString item;
    bool quoted = false;
    int depth = 0;
    for (const QChar c : query) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'(')
            ++depth;
        else if (!quoted && c == u')')
            --depth;
        if (c.isSpace() && !quoted && depth <= 0) {
            if (!item.isEmpty())
                items << std::exchange(item, QString());
            continue;
        }
        item += c;
    }
    if (!item.isEmpty())
        items << item;
    return items;
}

bool IsNegated(const QString& item) { return item.size() > 1 && item.startsWith(u'-'); }

bool IsNear(const QString& item) { return item == u"NEAR" || item.startsWith(u"NEAR/"); }

// Groups, AND and binary NOT exist only in the enhanced syntax: a query using them is left as written.
bool WritesEnhancedSyntax(const QStringList& items)
{
    return std::any_of(items.cbegin(), items.cend(), [](const QString& item) {
        return item == u"AND" || item == u"NOT" || item.startsWith(u'(') || item.startsWith(u"-(");
    });
}

// Each "-" that starts a term outside quotes becomes "NOT ", in place.
QString MinusToNot(const QString& query)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < query.size(); ++i) {
        const QChar c = query.at(i);
        if (c == u'"')
            quoted = !quoted;
        const bool termStart = i == 0 || query.at(i - 1).isSpace() || query.at(i - 1) == u'(';
        const bool termFollows = i + 1 < query.size() && !query.at(i + 1).isSpace();
        out += c == u'-' && !quoted && termStart && termFollows ? QStringLiteral("NOT ") : QString(c);
    }
    return out;
}

// A query in the standard syntax: there OR binds closer than the implicit AND ("a b OR c" is a and
// (b or c)), NEAR closer still, and "-x" excludes x wherever it stands.
struct TStandardQuery {
    QList<QStringList> Groups;  // each group's alternatives are joined by OR; the groups are ANDed
    QStringList Excluded;
};

TStandardQuery ReadStandard(const QStringList& items)
{
    TStandardQuery q;
    QString pending;  // an OR or NEAR waiting for its right-hand item
    for (const QString& item : items) {
        if (IsNegated(item)) {
            q.Excluded << item.mid(1);
        } else if ((item == u"OR" || IsNear(item)) && !q.Groups.isEmpty() && pending.isEmpty()) {
            pending = item;
        } else if (pending == u"OR") {
            q.Groups.last() << item;
            pending.clear();
        } else if (!pending.isEmpty()) {
            q.Groups.last().last() += u' ' + std::exchange(pending, QString()) + u' ' + item;
        } else {
            q.Groups << QStringList{item};
        }
    }
    if (!pending.isEmpty())  // a dangling operator stays, for SQLite to report
        q.Groups << QStringList{pending};
    return q;
}

// The same query in the enhanced syntax: OR groups in parentheses where other terms stand beside
// them, every exclusion as "NOT x" after what it excludes from.
QString WriteEnhanced(const TStandardQuery& q)
{
    const auto grouped = [](const QString& text, bool needed) { return needed ? u'(' + text + u')' : text; };
    QStringList ands;
    for (const QStringList& alternatives : q.Groups)
        ands << grouped(alternatives.join(QStringLiteral(" OR ")), q.Groups.size() > 1 && alternatives.size() > 1);
    const bool compound = q.Groups.size() > 1 || (!q.Groups.isEmpty() && q.Groups[0].size() > 1);
    QString query = grouped(ands.join(u' '), compound && !q.Excluded.isEmpty());
    for (const QString& item : q.Excluded)
        query += (query.isEmpty() ? QStringLiteral("NOT ") : QStringLiteral(" NOT ")) + item;
    return query;
}

}  // namespace

QString RewriteFtsQuery(const QString& MatchExpr)
{
    const QStringList items = QueryItems(MatchExpr);
    return WritesEnhancedSyntax(items) ? MinusToNot(MatchExpr) : WriteEnhanced(ReadStandard(items));
}

TZuSearchResultArray BuildSearchHits(const QString& FtsText, const TFtsOffsets& Offsets, bool Phrase)
{
    const std::vector<Match> matches = TextMatches(Offsets, Phrase);
    TZuSearchResultArray hits;
    hits.reserve(qsizetype(matches.size()));
    for (const Match& m : matches) {
        TZuSearchReplaceInfo hit;
        hit.Where = 8;
        hit.Start = m.Start;
        hit.CutAt = m.Start;
        hit.Length = m.End - m.Start;
        hit.Term = m.Term;
        hit.MatchText = SharedSpelling(hits, QStringView(FtsText).mid(hit.Start, hit.Length));
        hit.Index = uint16_t(hits.size());
        hits.append(hit);
    }
    return hits;
}

QString SearchHitSnippet(const QString& Text, const TZuSearchResultArray& Hits, int Index, bool Phrase)
{
    if (Index < 0 || Index >= Hits.size() || Text.isEmpty())
        return {};
    const TZuSearchReplaceInfo& hit = Hits.at(Index);
    const QString snippet = MakeSnippet(Text, hit.CutAt, hit.Length);
    if (!Phrase)
        return Bold(snippet, {hit.MatchText});
    // Every occurrence of the phrase is marked in every snippet.
    QStringList spellings;
    for (const TZuSearchReplaceInfo& other : Hits)
        spellings.append(other.MatchText);
    return Bold(snippet, spellings);
}

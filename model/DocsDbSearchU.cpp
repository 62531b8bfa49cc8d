#include "model/DocsDbSearchU.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

constexpr int SnippetBefore = 12;
constexpr int SnippetAfter = 20;

bool IsSeparator(QChar c) { return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t'; }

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
    return snippet;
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

// Marks every occurrence of any spelling in one pass, the longest spelling first where several fit,
// keeping the snippet's own letters and never marking inside a mark.
QString Bold(const QString& context, QStringList spellings)
{
    std::sort(spellings.begin(), spellings.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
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

}  // namespace

QString RewriteFtsQuery(const QString& MatchExpr)
{
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < MatchExpr.size(); ++i) {
        const QChar c = MatchExpr.at(i);
        if (c == u'"')
            quoted = !quoted;
        const bool termStart = i == 0 || MatchExpr.at(i - 1).isSpace() || MatchExpr.at(i - 1) == u'(';
        const bool termFollows = i + 1 < MatchExpr.size() && !MatchExpr.at(i + 1).isSpace();
        if (c == u'-' && !quoted && termStart && termFollows)
            out += QStringLiteral("NOT ");
        else
            out += c;
    }
    return out;
}

TZuSearchResultArray BuildSearchHits(const QString& FtsText, const TFtsOffsets& Offsets, bool Phrase)
{
    TZuSearchResultArray hits;
    for (const Match& m : TextMatches(Offsets, Phrase)) {
        TZuSearchReplaceInfo hit;
        hit.Where = 8;
        hit.Start = m.Start;
        hit.Length = m.End - m.Start;
        hit.Term = m.Term;
        hit.MatchText = FtsText.mid(hit.Start, hit.Length);
        hit.Context = MakeSnippet(FtsText, hit.Start, hit.Length);
        hit.Index = uint16_t(hits.size());
        hits.append(hit);
    }
    if (!Phrase) {
        for (TZuSearchReplaceInfo& hit : hits)
            hit.Context = Bold(hit.Context, {hit.MatchText});
        return hits;
    }
    // Every occurrence of the phrase is marked in every snippet.
    QStringList spellings;
    for (const TZuSearchReplaceInfo& hit : hits)
        spellings.append(hit.MatchText);
    for (TZuSearchReplaceInfo& hit : hits)
        hit.Context = Bold(hit.Context, spellings);
    return hits;
}

#include "views/PrjMgrSearchFilterU.h"

#include "model/DocsDbU.h"
#include "model/ZuDocU.h"
#include "model/util/OstrelUtils.h"

bool IsBarePrefix(const QString& Text)
{
    const QString text = Text.trimmed();
    return text.size() >= 4 && text.indexOf(u':') == text.size() - 1;
}

void TZuSearchFilter::Collect(TZuDoc* Root)
{
    docs_.clear();
    if (Root)
        CollectBelow(Root);
}

void TZuSearchFilter::CollectBelow(TZuDoc* Parent)
{
    for (TZuDoc* child = Parent->FirstChild; child; child = child->NextSibling) {
        CollectBelow(child);
        // A node never stored has no id to be found by: it stays as it is.
        if (child->GetDocId() >= 0)
            docs_.push_back(child);
    }
}

// The nodes lie apart in memory and a pass touches every one of them: what the next ones are
// asked is fetched while this one is tested, in two steps (a node, then the title it points to).
void TZuSearchFilter::FetchAhead(int Index) const
{
    constexpr size_t kTitleAhead = 8;
    constexpr size_t kNodeAhead = 16;
    const size_t at = size_t(Index);
    if (at + kNodeAhead < docs_.size()) {
        const TZuDoc* node = docs_[at + kNodeAhead];
        __builtin_prefetch(node);
        __builtin_prefetch(&node->Title);
        // The flags, the hits and the text they were cut from lie at the node's end.
        const char* end = reinterpret_cast<const char*>(node) + sizeof(TZuDoc);
        for (const char* line = reinterpret_cast<const char*>(&node->Visible); line < end; line += 64)
            __builtin_prefetch(line);
    }
    if (at + kTitleAhead < docs_.size())
        __builtin_prefetch(docs_[at + kTitleAhead]->Title.constData());
}

void TZuSearchFilter::Apply(int Index, const QString& Text, bool& Failed)
{
    FetchAhead(Index);
    TZuDoc* doc = docs_.at(size_t(Index));
    // The compiled output stays hidden until it is first compiled, whatever is searched for.
    const bool neverShown = doc->DocType == dtPrjExport && !doc->Visible && doc->MatchesFilter;
    if (neverShown) {
        doc->ClearSearchResults();
        return;
    }
    Match(doc, Text, Failed);
    doc->Visible = doc->MatchesFilter || doc->HasVisibleChildren();
}

void TZuSearchFilter::Prepare(const QString& Text, bool& Failed)
{
    // A failure is cleared by the box when the text changes; the index is then asked again.
    if (prepared_ && prepared_->text == Text && prepared_->failed == Failed)
        return;
    prepared_.emplace(TPrepared{Text, TCaseBlindMatch(Text), {}, Failed});
    if (Text.isEmpty() || Failed)
        return;
    try {
        prepared_->indexed = db_->MatchingDocIds(Text, true);
    } catch (const std::exception&) {
        Failed = prepared_->failed = true;
    }
}

void TZuSearchFilter::Match(TZuDoc* Doc, const QString& Text, bool& Failed)
{
    Prepare(Text, Failed);
    if (Text.isEmpty() || Failed) {
        Doc->MatchesFilter = true;
        Doc->ClearSearchResults();
        return;
    }
    const bool byTitle = prepared_->title.In(Doc->Title);
    // A document the index matches gets its hits also after a title match: they are then this
    // search's, never an earlier one's, so that what a replace changes is what the tree lists.
    if (!prepared_->indexed.contains(Doc->GetDocId())) {
        Doc->ClearSearchResults();
        Doc->MatchesFilter = byTitle;
        return;
    }
    try {
        const bool byIndex = db_->DocMatches(Doc, Text, true);
        Doc->MatchesFilter = byTitle || byIndex;
    } catch (const std::exception&) {
        Failed = true;
        Doc->MatchesFilter = true;
        Doc->ClearSearchResults();
    }
}

void TZuSearchFilter::Run(TZuDoc* Root, const QString& Text, bool& Failed)
{
    Collect(Root);
    for (int i = 0; i < Count(); ++i)
        Apply(i, Text, Failed);
}

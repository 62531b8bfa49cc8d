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

void TZuSearchFilter::Apply(int Index, const QString& Text, bool& Failed)
{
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

void TZuSearchFilter::Match(TZuDoc* Doc, const QString& Text, bool& Failed)
{
    if (Text.isEmpty() || Failed) {
        Doc->MatchesFilter = true;
        Doc->ClearSearchResults();
        return;
    }
    const bool byTitle = KzHelper.ContainsText(Doc->Title, Text, false);
    try {
        // Asked also after a title match: the document's hits are then this search's, never an
        // earlier one's, so that what a replace changes is what the tree lists.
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

#include "views/PrjMgrSearchFilterU.h"

#include "model/DocsDbU.h"
#include "model/ZuDocU.h"
#include "model/util/OstrelUtils.h"

#include <functional>

bool IsBarePrefix(const QString& Text)
{
    const QString text = Text.trimmed();
    return text.size() >= 4 && text.indexOf(u':') == text.size() - 1;
}

void TZuSearchFilter::Collect(TZuDoc* Root)
{
    ids_.clear();
    docs_.clear();
    std::function<void(TZuDoc*)> visit = [&](TZuDoc* Parent) {
        for (TZuDoc* child = Parent->FirstChild; child; child = child->NextSibling) {
            visit(child);
            // A node never stored has no id to be found by: it stays as it is.
            const int32_t id = child->GetDocId();
            if (id < 0)
                continue;
            ids_.append(id);
            docs_.insert(id, child);
        }
    };
    if (Root)
        visit(Root);
}

void TZuSearchFilter::Apply(int Index, const QString& Text, bool& Failed)
{
    TZuDoc* doc = docs_.value(ids_.at(Index));
    if (!doc)
        return;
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

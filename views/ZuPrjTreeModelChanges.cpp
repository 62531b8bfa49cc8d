// Telling the views how the tree changed: the kept child lists are brought in line with the tree,
// parent by parent from the root down, one move, insert or removal at a time, so that the kept lists
// always are what the views were told.
#include "views/ZuPrjTreeModelU.h"

#include "model/ZuDocU.h"

#include <unordered_set>

void TZuPrjTreeModel::ApplyTreeChanges()
{
    if (!root_ || cleared_ || !children_.count(root_))
        return;  // nothing shown yet: the first read finds the tree as it is
    KeepMoveTargets(root_);
    std::vector<Placed> done;
    PlaceChildren(root_, done);
    // What is left beyond each list's length has no row any more (trashed into a hidden place,
    // hidden, or freed with its parent's subtree).
    for (const Placed& placed : done) {
        const size_t kept = children_.at(placed.parent).size();
        if (kept > placed.count)
            Remove(placed.parent, placed.count, kept - placed.count);
    }
    ForgetUnplaced(done);
    UpdateExtraRows();
}

TZuPrjTreeModel::DocList TZuPrjTreeModel::VisibleChildren(const TZuDoc* Doc)
{
    DocList kids;
    for (TZuDoc* c = Doc->GetFirstVisibleChild(); c; c = c->GetNextVisibleSibling())
        kids.push_back(c);
    return kids;
}

// A shown document moved into a parent whose list no view has read: that list and the lists above
// it up to a kept one are read now, without it, so that it arrives there as a move. Only documents
// reached from the root are touched: a kept one that left the tree may be freed.
void TZuPrjTreeModel::KeepMoveTargets(TZuDoc* Parent)
{
    for (TZuDoc* c = Parent->GetFirstVisibleChild(); c; c = c->GetNextVisibleSibling()) {
        auto kept = parentOf_.find(c);
        if (kept != parentOf_.end() && kept->second != Parent && !children_.count(Parent))
            KeepChain(Parent);
        KeepMoveTargets(c);
    }
}

void TZuPrjTreeModel::KeepChain(TZuDoc* Parent)
{
    std::vector<TZuDoc*> chain;
    for (TZuDoc* d = Parent; !children_.count(d); d = d->Parent)
        chain.push_back(d);  // the root is kept, so the walk ends there
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        ChildrenOf(*it);
}

void TZuPrjTreeModel::PlaceChildren(TZuDoc* Parent, std::vector<Placed>& Done)
{
    const DocList wanted = VisibleChildren(Parent);
    for (size_t i = 0; i < wanted.size(); ++i) {
        const DocList& kept = children_.at(Parent);
        if (i < kept.size() && kept[i] == wanted[i])
            continue;
        if (parentOf_.count(wanted[i])) {
            BringTo(Parent, i, wanted[i]);
            continue;
        }
        // A run of documents no view has seen goes in as one range.
        size_t end = i + 1;
        while (end < wanted.size() && !parentOf_.count(wanted[end]))
            ++end;
        InsertNew(Parent, i, DocList(wanted.begin() + long(i), wanted.begin() + long(end)));
        i = end - 1;
    }
    Done.push_back({Parent, wanted.size()});
    for (TZuDoc* child : wanted)
        if (children_.count(child))
            PlaceChildren(child, Done);
}

// Doc, shown elsewhere (or further down in Parent's list), moves to Pos in Parent's list.
void TZuPrjTreeModel::BringTo(TZuDoc* Parent, size_t Pos, TZuDoc* Doc)
{
    TZuDoc* from = parentOf_.at(Doc);
    const size_t fromPos = size_t(rowOf_.at(Doc));
    const int sourceRow = FirstDocRow(from) + int(fromPos);
    if (!beginMoveRows(RowIndex(from), sourceRow, sourceRow, RowIndex(Parent), FirstDocRow(Parent) + int(Pos))) {
        // Not a move Qt can tell (it cannot happen while the kept lists are a tree): go and come back.
        Remove(from, fromPos, 1);
        InsertNew(Parent, Pos, {Doc});
        return;
    }
    DocList& source = children_.at(from);
    source.erase(source.begin() + long(fromPos));
    Renumber(from, fromPos);
    DocList& target = children_.at(Parent);
    target.insert(target.begin() + long(Pos), Doc);
    parentOf_[Doc] = Parent;
    Renumber(Parent, Pos);
    endMoveRows();
}

void TZuPrjTreeModel::InsertNew(TZuDoc* Parent, size_t Pos, const DocList& Docs)
{
    const int first = FirstDocRow(Parent) + int(Pos);
    beginInsertRows(RowIndex(Parent), first, first + int(Docs.size()) - 1);
    DocList& kept = children_.at(Parent);
    kept.insert(kept.begin() + long(Pos), Docs.begin(), Docs.end());
    for (TZuDoc* doc : Docs)
        parentOf_[doc] = Parent;
    Renumber(Parent, Pos);
    endInsertRows();
}

void TZuPrjTreeModel::Remove(TZuDoc* Parent, size_t Pos, size_t Count)
{
    const int first = FirstDocRow(Parent) + int(Pos);
    beginRemoveRows(RowIndex(Parent), first, first + int(Count) - 1);
    DocList& kept = children_.at(Parent);
    const DocList gone(kept.begin() + long(Pos), kept.begin() + long(Pos + Count));
    kept.erase(kept.begin() + long(Pos), kept.begin() + long(Pos + Count));
    Renumber(Parent, Pos);
    for (TZuDoc* doc : gone) {
        parentOf_.erase(doc);
        rowOf_.erase(doc);
        ForgetBelow(doc);
    }
    endRemoveRows();
}

// Drops what was kept below a row that went: only pointers are used, the nodes may be freed.
void TZuPrjTreeModel::ForgetBelow(const TZuDoc* Doc)
{
    hits_.erase(Doc);
    auto found = children_.find(Doc);
    if (found == children_.end())
        return;
    const DocList kids = std::move(found->second);
    children_.erase(found);
    for (TZuDoc* kid : kids) {
        parentOf_.erase(kid);
        rowOf_.erase(kid);
        ForgetBelow(kid);
    }
}

// Lists read on the way that no row came to show are dropped: they are read again when needed.
void TZuPrjTreeModel::ForgetUnplaced(const std::vector<Placed>& Done)
{
    std::unordered_set<const TZuDoc*> placed;
    for (const Placed& p : Done)
        placed.insert(p.parent);
    std::vector<const TZuDoc*> stale;
    for (const auto& [parent, kids] : children_)
        if (!placed.count(parent))
            stale.push_back(parent);
    for (const TZuDoc* parent : stale) {
        auto found = children_.find(parent);
        if (found == children_.end())
            continue;
        for (TZuDoc* kid : found->second) {
            auto at = parentOf_.find(kid);
            if (at != parentOf_.end() && at->second == parent) {
                parentOf_.erase(at);
                rowOf_.erase(kid);
            }
        }
        children_.erase(found);
    }
}

// The owner's own rows follow the documents at the top level; their number may change with them,
// and totals move with every change below the root.
void TZuPrjTreeModel::UpdateExtraRows()
{
    if (extraRows_ < 0)
        return;  // not asked yet
    const int docs = int(children_.at(root_).size());
    const int wanted = cells_ ? qMax(0, cells_->GetRootChildCount() - docs) : 0;
    if (wanted > extraRows_) {
        beginInsertRows({}, docs + extraRows_, docs + wanted - 1);
        extraRows_ = wanted;
        endInsertRows();
    } else if (wanted < extraRows_) {
        beginRemoveRows({}, docs + wanted, docs + extraRows_ - 1);
        extraRows_ = wanted;
        endRemoveRows();
    }
    ExtraRowsChanged();
}

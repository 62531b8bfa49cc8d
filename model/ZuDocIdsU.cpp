#include "model/ZuDocIdsU.h"

#include "model/ZuDocU.h"

#include <QHash>
#include <QMultiHash>

namespace {

// Documents live on the GUI thread only; the nodes of every open project share the index (each
// project numbers its own, so an id may stand for a node of each).
QMultiHash<int32_t, TZuDoc*>& ById()
{
    static QMultiHash<int32_t, TZuDoc*> docs;
    return docs;
}

// The id each node was noted under, to take it out again whatever its id is by then.
QHash<TZuDoc*, int32_t>& NotedAs()
{
    static QHash<TZuDoc*, int32_t> ids;
    return ids;
}

bool HangsBelow(const TZuDoc* doc, const TZuDoc* top)
{
    for (const TZuDoc* p = doc->Parent; p != nullptr; p = p->Parent)
        if (p == top)
            return true;
    return false;
}

}  // namespace

namespace ZuDocIds {

void Note(TZuDoc* Doc)
{
    const int32_t id = Doc->GetDocId();
    const auto noted = NotedAs().find(Doc);
    if (noted != NotedAs().end()) {
        if (noted.value() == id)
            return;
        ById().remove(noted.value(), Doc);
        NotedAs().erase(noted);
    }
    if (id < 0)
        return;
    ById().insert(id, Doc);
    NotedAs().insert(Doc, id);
}

void Forget(TZuDoc* Doc)
{
    const auto noted = NotedAs().constFind(Doc);
    if (noted == NotedAs().cend())
        return;
    ById().remove(noted.value(), Doc);
    NotedAs().erase(noted);
}

TZuDoc* KnownBelow(const TZuDoc* Top, int32_t Id)
{
    TZuDoc* found = nullptr;
    for (auto it = ById().constFind(Id); it != ById().cend() && it.key() == Id; ++it) {
        TZuDoc* doc = it.value();
        if (doc->GetDocId() != Id || !HangsBelow(doc, Top))
            continue;
        if (found != nullptr)
            return nullptr;  // two fit: only the walk knows which comes first
        found = doc;
    }
    return found;
}

}  // namespace ZuDocIds

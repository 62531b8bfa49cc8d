#include "model/ZuPendingDocsU.h"

#include "model/ZuDocU.h"

#include <QHash>
#include <QList>

#include <algorithm>

namespace {

// Documents live on the GUI thread only; the candidates of every open project share one list.
QHash<TZuDoc*, bool>& Dirty()
{
    static QHash<TZuDoc*, bool> docs;
    return docs;
}

QHash<TZuDoc*, bool>& New()
{
    static QHash<TZuDoc*, bool> docs;
    return docs;
}

// A list emptied by its purge gives its room back: walking a hash costs its capacity, and a large
// import or Replace All marks thousands of documents at once, so a list left at that size would make
// every later save cost that many again.
void Shrink(QHash<TZuDoc*, bool>& docs)
{
    if (docs.capacity() > 64 && docs.size() < docs.capacity() / 8)
        docs.squeeze();
}

bool AnyMark(const TZuDoc* doc) { return doc->ContentDirty || doc->FtsPropsDirty || doc->RowDirty || doc->TagsDirty; }

bool HangsBelow(const TZuDoc* doc, const TZuDoc* top)
{
    for (const TZuDoc* p = doc->Parent; p != nullptr; p = p->Parent)
        if (p == top)
            return true;
    return false;
}

// Doc hangs below Top with no node between them that was never stored either (that one is stored with
// its whole subtree).
bool TopmostNewBelow(const TZuDoc* doc, const TZuDoc* top)
{
    for (const TZuDoc* p = doc->Parent; p != nullptr; p = p->Parent) {
        if (p == top)
            return true;
        if (p->IsNew())
            return false;
    }
    return false;
}

// The node's place among its siblings, from the root down.
QList<int> TreePath(const TZuDoc* doc)
{
    QList<int> path;
    for (; doc->Parent != nullptr; doc = doc->Parent) {
        int index = 0;
        for (const TZuDoc* s = doc->PrevSibling; s != nullptr; s = s->PrevSibling)
            ++index;
        path.prepend(index);
    }
    return path;
}

void SortInTreeOrder(TZuDocList& docs)
{
    if (docs.size() < 2)
        return;
    QList<std::pair<QList<int>, TZuDoc*>> keyed;
    keyed.reserve(docs.size());
    for (TZuDoc* doc : docs)
        keyed.append({TreePath(doc), doc});
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < docs.size(); ++i)
        docs[i] = keyed[i].second;
}

}  // namespace

TZuDirtyMark& TZuDirtyMark::operator=(bool Value)
{
    value_ = Value;
    if (Value)
        ZuPendingDocs::NoteDirty(owner_);
    return *this;
}

namespace ZuPendingDocs {

void NoteDirty(TZuDoc* Doc) { Dirty().insert(Doc, true); }

void NoteNew(TZuDoc* Doc) { New().insert(Doc, true); }

void NoteId(TZuDoc* Doc)
{
    if (Doc->IsRoot())
        return;
    // A node loaded from a file leaves at once, so the list never holds the project.
    if (Doc->IsNew())
        NoteNew(Doc);
    else
        New().remove(Doc);
}

void Forget(TZuDoc* Doc)
{
    Dirty().remove(Doc);
    New().remove(Doc);
}

TZuDocList DirtyBelow(const TZuDoc* Top, const std::function<bool(const TZuDoc*)>& Keep)
{
    TZuDocList found;
    for (auto it = Dirty().begin(); it != Dirty().end();) {
        TZuDoc* doc = it.key();
        if (!AnyMark(doc)) {
            it = Dirty().erase(it);
            continue;
        }
        if (HangsBelow(doc, Top) && Keep(doc))
            found.Add(doc);
        ++it;
    }
    Shrink(Dirty());
    SortInTreeOrder(found);
    return found;
}

TZuDocList NewBelow(const TZuDoc* Top)
{
    TZuDocList found;
    for (auto it = New().begin(); it != New().end();) {
        TZuDoc* doc = it.key();
        if (!doc->IsNew()) {
            it = New().erase(it);
            continue;
        }
        if (TopmostNewBelow(doc, Top))
            found.Add(doc);
        ++it;
    }
    Shrink(New());
    SortInTreeOrder(found);
    return found;
}

}  // namespace ZuPendingDocs

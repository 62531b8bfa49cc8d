#pragma once
// One pass of the project manager's search filter over a project tree: every document and folder
// below the root, children before their parent, is matched by its title or by the project's
// full-text index (one query for the whole pass, which also records each document's hits), and
// shown when it matches or has a shown child. The pass lists the nodes once: a caller that lets other
// work run between two documents ends the pass when a node is freed meanwhile.
#include <QString>

#include <vector>

class IDocsDb;
class TZuDoc;

// A trimmed text of at least 4 characters whose first ":" is its last ("tag:"): a field prefix
// alone, which filters nothing.
bool IsBarePrefix(const QString& Text);

class TZuSearchFilter {
public:
    explicit TZuSearchFilter(IDocsDb* Db) : db_(Db) {}

    // Lists Root's descendants in post-order.
    void Collect(TZuDoc* Root);
    int Count() const { return int(docs_.size()); }
    // Filters the Index-th document by Text; Failed is set when the index rejects Text, and while it
    // is set every document matches.
    void Apply(int Index, const QString& Text, bool& Failed);
    // The whole pass at once (no other work in between).
    void Run(TZuDoc* Root, const QString& Text, bool& Failed);

private:
    void Match(TZuDoc* Doc, const QString& Text, bool& Failed);
    void CollectBelow(TZuDoc* Parent);

    IDocsDb* db_;
    std::vector<TZuDoc*> docs_;   // in post-order
};

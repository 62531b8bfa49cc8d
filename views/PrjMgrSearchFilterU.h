#pragma once
// One pass of the project manager's search filter over a project tree: every document and folder
// below the root, children before their parent, is matched by its title or by the project's
// full-text index (one query for the whole pass, which also records each document's hits), and
// shown when it matches or has a shown child. Only the documents the index matches are asked for
// their hits, so a rare word costs its hits and a look at every title. The pass lists the nodes
// once: a caller that lets other work run between two documents ends the pass when a node is freed
// meanwhile, and calls Resumed, as the file may have changed.
#include "model/util/CaseBlindMatchU.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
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
    // Other work ran since the last Apply: the index is asked again.
    void Resumed() { prepared_.reset(); }
    // The whole pass at once (no other work in between).
    void Run(TZuDoc* Root, const QString& Text, bool& Failed);

private:
    // What a pass asks of every node, found once per text.
    struct TPrepared {
        QString text;
        TCaseBlindMatch title;
        QSet<int32_t> indexed;  // the documents the index matches
        bool failed;            // the index rejected the text
    };
    void FetchAhead(int Index) const;
    void Prepare(const QString& Text, bool& Failed);
    void Match(TZuDoc* Doc, const QString& Text, bool& Failed);
    void CollectBelow(TZuDoc* Parent);

    IDocsDb* db_;
    std::vector<TZuDoc*> docs_;  // in post-order
    std::optional<TPrepared> prepared_;
};

#pragma once
// A small project tree for tests: a root that frees its nodes, and a one-line way to add a node.
#include "model/ZuDocU.h"

namespace testutil {

class DocTree {
public:
    DocTree() : root_(new TZuDoc(nullptr)) {}
    ~DocTree()
    {
        root_->FreeChildren(true);
        delete root_;
    }
    DocTree(const DocTree&) = delete;
    DocTree& operator=(const DocTree&) = delete;

    TZuDoc* root() const { return root_; }

    // Appends a node of the kind as Parent's last child (the root's when Parent is nil).
    TZuDoc* Add(TZuDoc* parent, TZuDocType kind, const QString& title = {}, int words = 0)
    {
        parent = parent ? parent : root_;
        auto* doc = new TZuDoc(root_);
        doc->SetDocType(kind);
        doc->Title = title;
        doc->WordCount = words;
        parent->AddChild(doc, parent->GetLastChild());
        return doc;
    }

    // Titles of Parent's children in order, joined by ",".
    static QString Children(const TZuDoc* parent)
    {
        QStringList titles;
        for (TZuDoc* doc = parent->FirstChild; doc; doc = doc->NextSibling)
            titles << doc->Title;
        return titles.join(u',');
    }

private:
    TZuDoc* root_;
};

inline QString Titles(const TZuDocList& list)
{
    QStringList titles;
    for (const TZuDoc* doc : list)
        titles << doc->Title;
    return titles.join(u',');
}

}  // namespace testutil

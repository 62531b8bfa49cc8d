#include "model/ZuPendingDocsU.h"

#include "DocTree.h"

#include <gtest/gtest.h>

using testutil::DocTree;
using testutil::Titles;

namespace {

// The never-stored nodes follow the ids: a node given its row's id leaves them, one whose id a rollback
// gave back joins them again, so that the next save stores it.
TEST(PendingDocs, NeverStoredNodesFollowTheirIds)
{
    DocTree tree;
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts, "Drafts");
    TZuDoc* scene = tree.Add(drafts, dtDocument, "scene");
    EXPECT_EQ(Titles(ZuPendingDocs::NewBelow(tree.root())), "Drafts");  // the topmost: it is stored whole

    drafts->SetDocId(1);
    scene->SetDocId(2);
    EXPECT_EQ(Titles(ZuPendingDocs::NewBelow(tree.root())), "");
    scene->SetDocId(-1);  // a rollback gave it back
    EXPECT_EQ(Titles(ZuPendingDocs::NewBelow(tree.root())), "scene");
    scene->SetDocId(3);
    EXPECT_EQ(Titles(ZuPendingDocs::NewBelow(tree.root())), "");
}

}  // namespace

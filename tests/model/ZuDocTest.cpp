/*
 * Unit tests for the project tree node type TZuDoc and its list type TZuDocList, built on the
 * DocTree helper that creates a root and adds typed, titled nodes under a chosen parent.
 * Parameterised tables check kind predicates, allowed and refused moves, automatic synopses and
 * copy file names. Plain tests cover sibling linking, visible-only navigation, ordered searches,
 * dirty-document tracking, word counts, metadata JSON, temporary files and property copying. Each
 * test builds its own tree, so no state is shared between tests. Titles and DocTree::Children turn
 * node lists into comma-joined titles, so expected orders read as strings.
 */
#include "model/ZuDocU.h"

#include "DocTree.h"
#include "common/CaseNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <stdexcept>

using testutil::DocTree;
using testutil::Titles;

namespace {

// --- kinds ----------------------------------------------------------------------------------------

struct KindCase {
    // Case name, used by NameBy to label the generated test.
    const char* name;
    // The kind given to a fresh top-level node.
    TZuDocType kind;
    // Expected answers, in order: IsFolder, IsFolderKind, IsSystemKind, IsUserItem, CanTrash and
    // CanDrag(true).
    bool folder, folderKind, system, user, canTrash, canDrag;
};
class DocKinds : public ::testing::TestWithParam<KindCase> {};

// Every predicate is asked of the same node, so one row pins down the whole profile of a kind.
TEST_P(DocKinds, KindTestsAgree)
{
    DocTree tree;
    TZuDoc* doc = tree.Add(nullptr, GetParam().kind);
    EXPECT_EQ(doc->IsFolder(), GetParam().folder);
    EXPECT_EQ(doc->IsFolderKind(), GetParam().folderKind);
    EXPECT_EQ(doc->IsSystemKind(), GetParam().system);
    EXPECT_EQ(doc->IsUserItem(), GetParam().user);
    EXPECT_EQ(doc->CanTrash(), GetParam().canTrash);
    EXPECT_EQ(doc->CanDrag(true), GetParam().canDrag);
    // A node's extension is "folder" exactly for the kinds the table marks as folders.
    EXPECT_EQ(doc->Ext == "folder", GetParam().folder);
}

// The rows show that built-in folders such as Drafts and Inbox count as folder kinds but not user
// items and cannot be trashed. A UserFolder is a folder and a user item but not a folder kind.
// Trash, Reserved and PrjExport cannot be dragged.
INSTANTIATE_TEST_SUITE_P(All, DocKinds,
                         ::testing::Values(KindCase{"Document", dtDocument, false, false, false, true, true, true},
                                           KindCase{"Drafts", dtDrafts, true, true, false, false, false, true},
                                           KindCase{"Research", dtResearch, true, true, false, false, true, true},
                                           KindCase{"Notes", dtNotes, true, true, false, false, true, true},
                                           KindCase{"Inbox", dtInbox, true, true, false, false, false, true},
                                           KindCase{"Trash", dtTrash, true, true, false, false, false, false},
                                           KindCase{"Reserved", dtReserved, false, false, true, false, false, false},
                                           KindCase{"PrjExport", dtPrjExport, false, false, true, false, false, false},
                                           KindCase{"UserFolder", dtUserFolder, true, false, false, true, true, true}),
                         testutil::NameBy(&KindCase::name));

// The root reports -1 from GetDocId even after its DocId field is set to 7. It is level 0, is its
// own top-level ancestor, and cannot be dragged.
TEST(DocNode, NewRootReportsNoIdAndIsItsOwnTopLevel)
{
    DocTree tree;
    TZuDoc* root = tree.root();
    root->DocId = 7;
    EXPECT_EQ(root->GetDocId(), -1);
    EXPECT_TRUE(root->IsRoot());
    EXPECT_EQ(root->DocType, dtProjectRoot);
    EXPECT_EQ(root->GetTopLevelAncestor(), root);
    EXPECT_EQ(root->GetLevel(nullptr), 0);
    EXPECT_FALSE(root->CanDrag(false));
}

// The flag given to CanDrag decides whether being inside the trash counts. A document two levels
// under Trash is refused with true and allowed with false. The Trash node itself is not "in the
// trash".
TEST(DocNode, NodesInTheTrashCannotBeDraggedWhenAsked)
{
    DocTree tree;
    TZuDoc* trash = tree.Add(nullptr, dtTrash);
    TZuDoc* doc = tree.Add(tree.Add(trash, dtUserFolder), dtDocument);
    EXPECT_TRUE(doc->IsInTrash());
    EXPECT_FALSE(trash->IsInTrash());
    EXPECT_FALSE(doc->CanDrag(true));
    EXPECT_TRUE(doc->CanDrag(false));
}

// --- building and moving --------------------------------------------------------------------------

TEST(DocTreeLinks, AddChildPlacesFirstOrAfterAndDetachKeepsTheRest)
{
    // Nodes made with new TZuDoc(root) begin unlinked. AddChild with a nil anchor puts the child
    // first, so adding b and then a gives a,b, and InsertAfter then places c after b.
    DocTree tree;
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts);
    auto* a = new TZuDoc(tree.root());
    auto* b = new TZuDoc(tree.root());
    auto* c = new TZuDoc(tree.root());
    a->Title = "a", b->Title = "b", c->Title = "c";
    drafts->AddChild(b, nullptr);
    drafts->AddChild(a, nullptr);
    b->InsertAfter(c);
    EXPECT_EQ(DocTree::Children(drafts), "a,b,c");
    // c is third among its siblings, so its zero-based index is 2.
    EXPECT_EQ(c->GetIndex(), 2);

    // Detaching the first child makes b the first child with no PrevSibling. It also clears a's
    // parent, so a's index becomes -1.
    a->Detach();
    EXPECT_EQ(DocTree::Children(drafts), "b,c");
    EXPECT_EQ(b->PrevSibling, nullptr);
    EXPECT_EQ(a->Parent, nullptr);
    EXPECT_EQ(a->GetIndex(), -1);
    // Once detached, a no longer belongs to the tree, so the test deletes it itself.
    delete a;
}

// The anchor inNotes is not a child of drafts, so AddChild throws std::runtime_error. The checks
// below show that no links were changed before the throw.
TEST(DocTreeLinks, AddChildAfterAStrangerThrowsAndChangesNothing)
{
    DocTree tree;
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts);
    TZuDoc* notes = tree.Add(nullptr, dtNotes);
    TZuDoc* inNotes = tree.Add(notes, dtDocument, "n");
    TZuDoc* inDrafts = tree.Add(drafts, dtDocument, "d");
    auto* orphan = new TZuDoc(tree.root());
    EXPECT_THROW(drafts->AddChild(orphan, inNotes), std::runtime_error);
    EXPECT_EQ(orphan->Parent, nullptr);
    EXPECT_EQ(DocTree::Children(drafts), "d");
    EXPECT_EQ(inDrafts->NextSibling, nullptr);
    EXPECT_EQ(inNotes->NextSibling, nullptr);
    delete orphan;
}

// A tree with every kind of target, built fresh for each move case.
struct MoveTree {
    // This must be the first member, because the default member initialisers below run in
    // declaration order and each one calls tree.Add.
    DocTree tree;
    // Layout: root holds Drafts, Notes, Output and Reserved. Drafts holds doc, doc2 and folder,
    // and doc holds child.
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts, "Drafts");
    TZuDoc* doc = tree.Add(drafts, dtDocument, "doc");
    TZuDoc* child = tree.Add(doc, dtDocument, "child");
    TZuDoc* doc2 = tree.Add(drafts, dtDocument, "doc2");
    TZuDoc* folder = tree.Add(drafts, dtUserFolder, "folder");
    TZuDoc* notes = tree.Add(nullptr, dtNotes, "Notes");
    TZuDoc* output = tree.Add(nullptr, dtPrjExport, "Output");
    TZuDoc* reserved = tree.Add(nullptr, dtReserved, "Reserved");
};

struct MoveCase {
    const char* name;
    // The members are pointers to members, so one static table can pick nodes out of the fresh
    // MoveTree built for each case.
    TZuDoc* MoveTree::*node;
    TZuDoc* MoveTree::*newParent;    // nullptr member = the root
    TZuDoc* MoveTree::*insertAfter;  // nullptr member = nil
    bool allowed;
};
class DocMoves : public ::testing::TestWithParam<MoveCase> {};

// CanMoveTo and MoveTo must agree on every case. A refused move must leave the node under its old
// parent with the old parent's children in the same order, captured before the move.
TEST_P(DocMoves, RefusedMovesChangeNothing)
{
    MoveTree t;
    const MoveCase& c = GetParam();
    TZuDoc* node = t.*c.node;
    TZuDoc* newParent = c.newParent ? t.*c.newParent : t.tree.root();
    TZuDoc* insertAfter = c.insertAfter ? t.*c.insertAfter : nullptr;
    TZuDoc* oldParent = node->Parent;
    const QString before = DocTree::Children(oldParent);

    EXPECT_EQ(node->CanMoveTo(newParent, insertAfter), c.allowed);
    EXPECT_EQ(node->MoveTo(newParent, insertAfter), c.allowed);
    if (c.allowed) {
        EXPECT_EQ(node->Parent, newParent);
        // An accepted move puts the node right after insertAfter, or first when insertAfter is
        // nil.
        EXPECT_EQ(node->PrevSibling, insertAfter);
    } else {
        EXPECT_EQ(node->Parent, oldParent);
        EXPECT_EQ(DocTree::Children(oldParent), before);
    }
}

// The two "SamePlace" cases would leave doc2 where it already is, after doc, so they are refused.
// SystemFolderToTopLevel is allowed because Notes moves from after Drafts to the front.
// AfterANodeOfAnotherParent is refused because child sits under doc, not Notes.
INSTANTIATE_TEST_SUITE_P(
    All, DocMoves,
    ::testing::Values(MoveCase{"SamePlaceAfterItself", &MoveTree::doc2, &MoveTree::drafts, &MoveTree::doc2, false},
                      MoveCase{"SamePlaceAfterPrevious", &MoveTree::doc2, &MoveTree::drafts, &MoveTree::doc, false},
                      MoveCase{"UnderOwnDescendant", &MoveTree::drafts, &MoveTree::child, nullptr, false},
                      MoveCase{"UnderItself", &MoveTree::doc, &MoveTree::doc, nullptr, false},
                      MoveCase{"DocumentToTopLevel", &MoveTree::doc, nullptr, nullptr, false},
                      MoveCase{"SystemFolderUnderDocument", &MoveTree::notes, &MoveTree::doc2, nullptr, false},
                      MoveCase{"UnderCompiledOutput", &MoveTree::doc2, &MoveTree::output, nullptr, false},
                      MoveCase{"UnderReservedKind", &MoveTree::folder, &MoveTree::reserved, nullptr, false},
                      MoveCase{"AfterANodeOfAnotherParent", &MoveTree::doc2, &MoveTree::notes, &MoveTree::child, false},
                      MoveCase{"UserFolderUnderDocument", &MoveTree::folder, &MoveTree::doc, &MoveTree::child, true},
                      MoveCase{"DocumentUnderDocument", &MoveTree::doc2, &MoveTree::doc, nullptr, true},
                      MoveCase{"DocumentToFront", &MoveTree::doc2, &MoveTree::drafts, nullptr, true},
                      MoveCase{"SystemFolderToTopLevel", &MoveTree::notes, nullptr, nullptr, true}),
    testutil::NameBy(&MoveCase::name));

// The tree here is Drafts, then doc, then an unnamed child. Only doc is given content, written as
// an empty file.
TEST(DocTreeLinks, FreeChildrenFreesTheWholeSubtreeAndItsFiles)
{
    DocTree tree;
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts);
    TZuDoc* doc = tree.Add(drafts, dtDocument);
    tree.Add(doc, dtDocument);
    doc->Ext = ".docx";
    const QString content = doc->GetContentFileName();
    // The QFile object is a temporary, so the file is created and closed at once.
    QFile(content).open(QIODevice::WriteOnly);
    // The folder path is read before freeing, because the node is gone afterwards.
    const QString docFolder = doc->GetDocTempFolder();
    ASSERT_TRUE(QFileInfo::exists(content));
    // Freeing with true removes every node below Drafts. It also deletes doc's content file and
    // its temporary folder.
    EXPECT_TRUE(drafts->FreeChildren(true));
    EXPECT_EQ(drafts->FirstChild, nullptr);
    EXPECT_FALSE(QFileInfo::exists(content));
    EXPECT_FALSE(QFileInfo::exists(docFolder));
}

// --- navigation -----------------------------------------------------------------------------------

TEST(DocNavigation, InboxIsVisibleOnlyWithChildren)
{
    // An Inbox counts as visible only while it has at least one child.
    DocTree tree;
    TZuDoc* inbox = tree.Add(nullptr, dtInbox);
    EXPECT_FALSE(inbox->IsVisible());
    tree.Add(inbox, dtDocument);
    EXPECT_TRUE(inbox->IsVisible());
}

TEST(DocNavigation, VisibleWalksSkipHiddenNodes)
{
    DocTree tree;
    // The empty Inbox and the Output node are hidden, so Drafts is the root's only visible child.
    // Inside Drafts, only a and b are visible among a, hidden, b and hiddenLast.
    TZuDoc* inbox = tree.Add(nullptr, dtInbox, "Inbox");
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts, "Drafts");
    TZuDoc* a = tree.Add(drafts, dtDocument, "a");
    TZuDoc* hidden = tree.Add(drafts, dtDocument, "hidden");
    TZuDoc* b = tree.Add(drafts, dtDocument, "b");
    TZuDoc* hiddenLast = tree.Add(drafts, dtDocument, "hiddenLast");
    hidden->Visible = hiddenLast->Visible = false;
    TZuDoc* output = tree.Add(nullptr, dtPrjExport, "Output");
    output->Visible = false;

    TZuDoc* root = tree.root();
    EXPECT_EQ(root->GetFirstVisibleChild(), drafts);
    // Passing false includes hidden nodes, so the first child is the hidden Inbox.
    EXPECT_EQ(root->GetFirstChild(false), inbox);
    EXPECT_EQ(root->GetLastVisibleChild(), drafts);
    EXPECT_EQ(root->GetChildCount(true), 1);
    EXPECT_EQ(root->GetChildCount(false), 3);
    // Visible positions skip hidden nodes: b is visible child 1 but sibling index 2, and visible
    // position 2 does not exist.
    EXPECT_EQ(drafts->GetVisibleChild(1), b);
    EXPECT_EQ(drafts->GetVisibleChild(2), nullptr);
    EXPECT_EQ(drafts->GetLastVisibleChild(), b);
    EXPECT_EQ(a->GetNextVisibleSibling(), b);
    EXPECT_EQ(b->GetPrevVisibleSibling(), a);
    EXPECT_EQ(b->GetVisibleIndex(), 1);
    EXPECT_EQ(b->GetIndex(), 2);
    // With true, the count covers the whole visible subtree (Drafts, a and b, so 3). With false,
    // it counts only direct visible children (1).
    EXPECT_EQ(root->GetVisibleChildCount(true), 3);
    EXPECT_EQ(root->GetVisibleChildCount(false), 1);
    // Output is a hidden PrjExport node, so the PrjExport mask matches.
    EXPECT_TRUE(root->HasHiddenOfKinds(DocTypeBit(dtPrjExport)));
    EXPECT_TRUE(root->HasHiddenOfKinds(DocTypeBit(dtNotes)));  // hidden documents deeper down

    TZuDocList following;
    // The following visible siblings of a are just b, because hidden and hiddenLast are skipped.
    // The call returns true because it found something.
    EXPECT_TRUE(a->GetFollowingSiblings(following));
    EXPECT_EQ(Titles(following), "b");
}

TEST(DocNavigation, SelectionNeighbourPrefersNextThenPreviousThenParent)
{
    // The neighbour is the next visible sibling, then the previous one, then the parent.
    DocTree tree;
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts);
    TZuDoc* a = tree.Add(drafts, dtDocument);
    TZuDoc* b = tree.Add(drafts, dtDocument);
    EXPECT_EQ(a->GetSelectionNeighbour(false), b);
    EXPECT_EQ(b->GetSelectionNeighbour(false), a);
    a->Visible = false;
    EXPECT_EQ(b->GetSelectionNeighbour(false), drafts);
    // With true, the parent fallback is not used, so a lone visible child gets nullptr.
    EXPECT_EQ(b->GetSelectionNeighbour(true), nullptr);
}

TEST(DocNavigation, OutlineNumberAndLevel)
{
    // Root holds a hidden Inbox and Drafts. Drafts holds a hidden document, a visible one and
    // "second", and second holds a grandchild.
    DocTree tree;
    TZuDoc* inbox = tree.Add(nullptr, dtInbox);  // hidden while empty
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts);
    TZuDoc* hidden = tree.Add(drafts, dtDocument);
    hidden->Visible = false;
    tree.Add(drafts, dtDocument);
    TZuDoc* second = tree.Add(drafts, dtDocument);
    TZuDoc* grandchild = tree.Add(second, dtDocument);
    // Counting visible nodes only, Drafts is the first top-level entry and second is its second
    // child, giving "1.2". Counting all nodes, they are 2 and 3, joined by the given separator
    // "-".
    EXPECT_EQ(second->GetOutlineNumber(true, "."), "1.2");
    EXPECT_EQ(second->GetOutlineNumber(false, "-"), "2-3");
    // The level counts steps from the root (Drafts 1, second 2, grandchild 3). Passing drafts
    // measures from there instead.
    EXPECT_EQ(grandchild->GetLevel(nullptr), 3);
    EXPECT_EQ(grandchild->GetLevel(drafts), 2);
    EXPECT_EQ(grandchild->GetTopLevelAncestor(), drafts);
    EXPECT_TRUE(grandchild->IsDescendantOf(drafts, true));
    // With false, a grandchild is not counted as a descendant of drafts.
    EXPECT_FALSE(grandchild->IsDescendantOf(drafts, false));
    EXPECT_FALSE(inbox->IsDescendantOf(drafts, true));
}

// --- searches -------------------------------------------------------------------------------------

struct SearchTree {
    // Layout: root holds Drafts and Trash. Drafts holds chapter (a user folder containing scene)
    // and outline. Trash holds trashed.
    DocTree tree;
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts, "Drafts");
    TZuDoc* chapter = tree.Add(drafts, dtUserFolder, "chapter");
    TZuDoc* scene = tree.Add(chapter, dtDocument, "scene");
    TZuDoc* outline = tree.Add(drafts, dtDocument, "outline");
    TZuDoc* trash = tree.Add(nullptr, dtTrash, "Trash");
    TZuDoc* trashed = tree.Add(trash, dtDocument, "trashed");
};

TEST(DocSearches, OrdersAndKindFilters)
{
    SearchTree t;
    TZuDoc* root = t.tree.root();
    TZuDocList post, pre, none, visible;
    // The flag true gives post-order (children before their parent), while GetDescendantsOfKinds
    // gives pre-order filtered by a kind bit mask.
    root->GetDescendants(post, true, 0);
    EXPECT_EQ(Titles(post), "scene,chapter,outline,Drafts,trashed,Trash");
    root->GetDescendantsOfKinds(pre, true, DocTypeBit(dtDocument) | DocTypeBit(dtUserFolder));
    EXPECT_EQ(Titles(pre), "chapter,scene,outline,trashed");
    // An empty kind mask matches nothing, and the call returns false.
    EXPECT_FALSE(root->GetDescendantsOfKinds(none, true, 0));
    t.chapter->Visible = false;
    // Hiding chapter also drops scene, so the visible walk skips hidden branches whole.
    root->GetVisibleDescendantsOfKinds(visible, true, DocTypeBit(dtDocument));
    EXPECT_EQ(Titles(visible), "outline,trashed");

    // The last argument decides whether documents in the trash count: 2 without trashed, 3 with
    // it.
    EXPECT_EQ(root->CountDocsOfKind(dtDocument, true, false), 2);
    EXPECT_EQ(root->CountDocsOfKind(dtDocument, true, true), 3);
    t.scene->DocId = 12;
    EXPECT_EQ(root->FindById(12, true), t.scene);
    // scene is a grandchild of the root, so it is found only when the second argument is true.
    EXPECT_EQ(root->FindById(12, false), nullptr);
    EXPECT_EQ(t.scene->GetTrash(), t.trash);
}

// Finding by id answers as the walk in tree order does, whatever happened to the ids and nodes since
// they were stored: the index behind it only saves the walk.
TEST(DocSearches, FindByIdFollowsIdsNodesAndProjects)
{
    // Two separate projects, each with its own root.
    DocTree one, other;
    TZuDoc* drafts = one.Add(nullptr, dtDrafts, "Drafts");
    TZuDoc* scene = one.Add(drafts, dtDocument, "scene");
    TZuDoc* later = one.Add(nullptr, dtUserFolder, "later");
    TZuDoc* elsewhere = other.Add(nullptr, dtDocument, "elsewhere");
    scene->SetDocId(5);
    // Ids are local to a tree: each project finds its own node under the same id.
    elsewhere->SetDocId(5);  // each project numbers its own
    EXPECT_EQ(one.root()->FindById(5, true), scene);
    EXPECT_EQ(other.root()->FindById(5, true), elsewhere);
    EXPECT_EQ(later->FindById(5, true), nullptr);  // only below the node asked

    scene->SetDocId(6);
    EXPECT_EQ(one.root()->FindById(5, true), nullptr);
    EXPECT_EQ(one.root()->FindById(6, true), scene);
    // Setting the field directly must still be seen by FindById, just as a SetDocId change is.
    scene->DocId = 7;  // given without SetDocId
    EXPECT_EQ(one.root()->FindById(6, true), nullptr);
    EXPECT_EQ(one.root()->FindById(7, true), scene);

    // After the move, drafts no longer finds scene and later does.
    ASSERT_TRUE(scene->MoveTo(later, nullptr));
    EXPECT_EQ(drafts->FindById(7, true), nullptr);
    EXPECT_EQ(later->FindById(7, true), scene);

    // With the id 7 on both drafts and scene, the search returns drafts, which comes first in
    // pre-order (drafts before later).
    drafts->SetDocId(7);  // two alike: the first in tree order, as the walk finds it
    EXPECT_EQ(one.root()->FindById(7, true), drafts);
    // Deleting the detached scene must not leave it findable under later.
    scene->Detach();
    delete scene;
    EXPECT_EQ(one.root()->FindById(7, true), drafts);
    EXPECT_EQ(later->FindById(7, true), nullptr);
}

TEST(DocSearches, CompileFilterSkipsExcludedAndHiddenBranches)
{
    SearchTree t;
    // extra is excluded from output and outline is hidden. The default filter leaves both out, so
    // its VisibleDocsOnly and ExplicitlyIncludedOnly both start true.
    TZuDoc* extra = t.tree.Add(t.chapter, dtDocument, "extra");
    extra->IncludedInOutput = false;
    t.outline->Visible = false;
    TZuCompileOptions filter;
    TZuDocList both, neither;
    t.drafts->GetFilteredDescendants(both, filter, true);
    EXPECT_EQ(Titles(both), "chapter,scene");
    filter.VisibleDocsOnly = filter.ExplicitlyIncludedOnly = false;
    t.drafts->GetFilteredDescendants(neither, filter, true);
    // With both filters off, all four come back in pre-order.
    EXPECT_EQ(Titles(neither), "chapter,scene,extra,outline");
    t.chapter->IncludedInOutput = false;
    filter.ExplicitlyIncludedOnly = true;
    // Once chapter is excluded, only the hidden outline could match. That works while hidden nodes
    // are allowed and fails once VisibleDocsOnly is set again, because an excluded folder also
    // hides its whole branch.
    EXPECT_TRUE(t.drafts->HasFilteredDescendants(filter, true));
    filter.VisibleDocsOnly = true;
    EXPECT_FALSE(t.drafts->HasFilteredDescendants(filter, true));
}

TEST(DocSearches, DirtyDocsLeaveOutFoldersAndSystemKinds)
{
    SearchTree t;
    TZuDoc* output = t.tree.Add(nullptr, dtPrjExport, "output");
    // A user folder and a PrjExport node are marked dirty as well, to show that both are left out.
    // The trashed document is still reported.
    for (TZuDoc* doc : {t.chapter, t.scene, output, t.trashed})
        doc->ContentDirty = true;
    TZuDocList dirty;
    t.tree.root()->GetDirtyDocs(dirty);
    EXPECT_EQ(Titles(dirty), "scene,trashed");
}

// The marked documents are kept as they are marked, not found by a walk: the list must still answer
// only for the tree asked, in tree order, and forget what was cleared, moved out or freed.
TEST(DocSearches, DirtyDocsFollowMarksMovesAndFrees)
{
    SearchTree t;
    DocTree other;
    TZuDoc* elsewhere = other.Add(nullptr, dtDocument, "elsewhere");
    // first and gone are added after outline, so the tree-order list places them between scene and
    // trashed.
    TZuDoc* first = t.tree.Add(t.drafts, dtDocument, "first");
    TZuDoc* gone = t.tree.Add(t.drafts, dtDocument, "gone");
    // They are marked out of tree order, and one node is in the other project, so the result
    // cannot come from the order of marking.
    for (TZuDoc* doc : {elsewhere, gone, t.trashed, first, t.scene})
        doc->ContentDirty = true;
    const auto dirtyTitles = [&t] {
        TZuDocList dirty;
        t.tree.root()->GetDirtyDocs(dirty);
        return Titles(dirty);
    };
    EXPECT_EQ(dirtyTitles(), "scene,first,gone,trashed");
    // Deleting gone and clearing scene's flag must both remove them from the list.
    gone->Detach();
    delete gone;
    t.scene->ContentDirty = false;
    EXPECT_EQ(dirtyTitles(), "first,trashed");
    // A detached node drops out, and it comes back when relinked under Drafts, now at the front.
    first->Detach();
    EXPECT_EQ(dirtyTitles(), "trashed");
    t.drafts->AddChild(first, nullptr);
    EXPECT_EQ(dirtyTitles(), "first,trashed");
    TZuDocList below;
    // The other project's root reports only its own dirty node.
    other.root()->GetDirtyDocs(below);
    EXPECT_EQ(Titles(below), "elsewhere");
}

// --- counts and targets ---------------------------------------------------------------------------

TEST(DocCounts, FoldersSumTheirVisibleSubtree)
{
    // Drafts holds doc (100 words, with a 10-word subdoc), folder (holding a 1000-word document)
    // and a hidden 5-word document.
    DocTree tree;
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts);
    TZuDoc* doc = tree.Add(drafts, dtDocument, "doc", 100);
    tree.Add(doc, dtDocument, "subdoc", 10);
    TZuDoc* folder = tree.Add(drafts, dtUserFolder, "folder");
    tree.Add(folder, dtDocument, "in folder", 1000);
    TZuDoc* hidden = tree.Add(drafts, dtDocument, "hidden", 5);
    hidden->Visible = false;

    // 100 + 10 + 1000 = 1110. The hidden 5 words are not counted.
    EXPECT_EQ(drafts->GetWordCount(), 1110);
    EXPECT_EQ(drafts->SumWordCount(false), 1100);  // child folders always, child documents' children not
    // A document reports only its own 100 words, not its subdoc's 10.
    EXPECT_EQ(doc->GetWordCount(), 100);

    doc->TargetWordCount = 500;
    // With no target of its own, Drafts takes 500 from its child's target. Its own target of 2000
    // then replaces that.
    EXPECT_EQ(drafts->GetTargetWordCount(), 500);
    drafts->TargetWordCount = 2000;
    EXPECT_EQ(drafts->GetTargetWordCount(), 2000);
    EXPECT_FALSE(drafts->IsWordTargetReached());
    drafts->TargetWordCount = 1110;
    // The target counts as reached when the count equals it: 1110 against 1110.
    EXPECT_TRUE(drafts->IsWordTargetReached());
    EXPECT_FALSE(folder->IsWordTargetReached());  // no target at all
}

// --- text, files and metadata ---------------------------------------------------------------------

struct SynopsisCase {
    // Case name, used by NameBy to label the generated test.
    const char* name;
    QString text;
    int length;
    bool ellipsis;
    // Left empty when only the length and ending are checked.
    QString synopsis;  // checked when given
};
class AutoSynopsis : public ::testing::TestWithParam<SynopsisCase> {};

TEST_P(AutoSynopsis, TakesTheFirstCharactersWithParagraphsJoinedByASpace)
{
    DocTree tree;
    TZuDoc* doc = tree.Add(nullptr, dtDocument);
    doc->FtsText = GetParam().text;
    // The synopsis is built from FtsText. The expected lengths include the "..." suffix when
    // ellipsis is true.
    doc->AutoSynopsis();
    EXPECT_EQ(doc->Synopsis.size(), GetParam().length);
    EXPECT_EQ(doc->Synopsis.endsWith("..."), GetParam().ellipsis);
    // No line break characters may remain in the synopsis.
    EXPECT_FALSE(doc->Synopsis.contains('\n') || doc->Synopsis.contains('\r'));
    if (!GetParam().synopsis.isEmpty()) {
        EXPECT_EQ(doc->Synopsis, GetParam().synopsis);
    }
}

// CrLf and Lf carry the same visible runs, yet expect 198 without dots and 203 with dots, so a
// CRLF pair counts differently from a single LF. The Paragraphs case shows that repeated breaks,
// trailing spaces and vertical tabs all collapse to single spaces.
INSTANTIATE_TEST_SUITE_P(
    All, AutoSynopsis,
    ::testing::Values(
        SynopsisCase{"CrLf", QString(50, 'a') + "\r\n" + QString(50, 'b') + "\r\n" + QString(196, 'c'), 198, false, {}},
        SynopsisCase{"Lf", QString(50, 'a') + "\n" + QString(50, 'b') + "\n" + QString(198, 'c'), 203, true, {}},
        SynopsisCase{"Long", QString(200, 'x'), 203, true, {}},
        SynopsisCase{"TrimmedEnds", "\t  short \r\n", 5, false, "short"},
        SynopsisCase{"Paragraphs", "Chapter One\rIt was late. \r\rWe forget.\vThe end", 43, false,
                     "Chapter One It was late. We forget. The end"}),
    testutil::NameBy(&SynopsisCase::name));

// A synopsis that is already set is not replaced by one built from the text.
TEST(DocText, AutoSynopsisKeepsAWrittenSynopsis)
{
    DocTree tree;
    TZuDoc* doc = tree.Add(nullptr, dtDocument);
    doc->Synopsis = "mine";
    doc->FtsText = "text";
    doc->AutoSynopsis();
    EXPECT_EQ(doc->Synopsis, "mine");
}

TEST(DocText, MetaDataRoundTripIsCompactOrderedAndAsciiOnly)
{
    // With false, GetMetaData only reads: on an empty store it returns null and writes nothing.
    // With true, it stores "{}".
    DocTree tree;
    TZuDoc* doc = tree.Add(nullptr, dtDocument);
    EXPECT_TRUE(doc->GetMetaData(false).is_null());
    EXPECT_TRUE(doc->MetaData.isEmpty());
    nlohmann::ordered_json json = doc->GetMetaData(true);
    EXPECT_EQ(doc->MetaData, "{}");
    json["zeta"] = 1;
    json["alpha"] = "Caf\xc3\xa9 \xf0\x9d\x84\x9e";
    doc->SetMetaData(json);
    EXPECT_EQ(doc->MetaData, R"({"zeta":1,"alpha":"Caf\u00e9 \ud834\udd1e"})");
    EXPECT_EQ(doc->GetMetaData(false), json);
    // Stored text that parses but is not a JSON object reads back as null.
    doc->MetaData = "[1,2]";  // not an object
    EXPECT_TRUE(doc->GetMetaData(false).is_null());
}

TEST(DocText, BreakBeforeNamesFallBackToNoBreak)
{
    EXPECT_EQ(BreakBeforeName(bbSecBrNextPg), "Section Break - Next Page");
    // A value outside the named breaks falls back to "No Break".
    EXPECT_EQ(BreakBeforeName(TZuBreakBefore(9)), "No Break");
}

TEST(DocText, SetDocTypeGivesFoldersTheirExtension)
{
    DocTree tree;
    TZuDoc* doc = tree.Add(nullptr, dtDocument);
    doc->Ext = ".docx";
    // A non-folder kind keeps the extension, while a folder kind replaces it with "folder".
    doc->SetDocType(dtPrjExport);
    EXPECT_EQ(doc->Ext, ".docx");
    doc->SetDocType(dtUserFolder);
    EXPECT_EQ(doc->Ext, "folder");
}

TEST(DocText, ANewContentTimeIsAlsoTheModifiedTime)
{
    DocTree tree;
    TZuDoc* doc = tree.Add(nullptr, dtDocument);
    doc->ModifiedTime = 10;
    // The argument 0 leaves ModifiedTime unchanged. A non-zero time sets both the content time and
    // ModifiedTime.
    doc->SetFileContentModifiedTime(0);  // unchanged: nothing moves
    EXPECT_EQ(doc->ModifiedTime, 10);
    doc->SetFileContentModifiedTime(20);
    EXPECT_EQ(doc->FileContentModifiedTime, 20);
    EXPECT_EQ(doc->ModifiedTime, 20);
}

TEST(DocFiles, TemporaryNamesAreGuidsInTheTemporaryFolder)
{
    DocTree tree;
    // The content file lives in a per-process folder, named from a prefix and the process id,
    // directly inside the system temporary directory. Its name is 32 upper-case hex digits
    // followed by the extension.
    TZuDoc* doc = tree.Add(nullptr, dtDocument);
    doc->Ext = ".docx";
    const QString name = doc->GetContentFileName();
    EXPECT_EQ(QFileInfo(name).dir().dirName(), QString("tamblor-%1").arg(QCoreApplication::applicationPid()));
    EXPECT_EQ(QFileInfo(QFileInfo(name).absolutePath()).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}\\.docx$").match(QFileInfo(name).fileName()).hasMatch());
    // The name is chosen once and then reused, and the document's temporary folder exists by the
    // time it is asked for.
    EXPECT_EQ(doc->GetContentFileName(), name);  // made once
    EXPECT_TRUE(QFileInfo(doc->GetDocTempFolder()).isDir());
}

struct NamedCopyCase {
    const char* name;
    QString title, ext, expected;
};
class NamedCopies : public ::testing::TestWithParam<NamedCopyCase> {};

// The copy sits in the document's temporary folder. FindByNamedCopy maps its path back to the
// node.
TEST_P(NamedCopies, TitlesBecomeSafeFileNamesFoundAgain)
{
    DocTree tree;
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts);
    TZuDoc* doc = tree.Add(drafts, dtDocument, GetParam().title);
    doc->Ext = GetParam().ext;
    const QString path = doc->GetNamedCopyPath();
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(doc->GetDocTempFolder()).absoluteFilePath());
    const QString fileName = QFileInfo(path).fileName();
    if (GetParam().expected.isEmpty()) {
        EXPECT_LE(fileName.toUtf8().size(), 255);
        EXPECT_TRUE(fileName.endsWith(GetParam().ext));
    } else {
        EXPECT_EQ(fileName, GetParam().expected);
    }
    EXPECT_EQ(tree.root()->FindByNamedCopy(path, true), doc);
    QStringList files{"/elsewhere/x.docx", path};
    // DocsFromFileList returns the nodes it recognises and removes their paths from the list it
    // was given, leaving the unknown one.
    const TZuDocList found = tree.root()->DocsFromFileList(files, true);
    EXPECT_EQ(found.size(), 1);
    EXPECT_EQ(files, QStringList{"/elsewhere/x.docx"});
}

// Slashes, backslashes and NUL become underscores. An empty extension or ".desktop" becomes
// ".txt", ".doc" becomes ".docx", and an empty title becomes "Untitled".
INSTANTIATE_TEST_SUITE_P(
    All, NamedCopies,
    ::testing::Values(NamedCopyCase{"Plain", "Chapter 1", ".docx", "Chapter 1.docx"},
                      NamedCopyCase{"Slashes", "a/b\\c", ".docx", "a_b_c.docx"},
                      // Without content at hand, the extension is what the stored one stands for: ".doc" holds what
                      // ".docx" does here, and one we never write (".desktop" a file manager would run) is text.
                      NamedCopyCase{"Nul", QString("a") + QChar(0) + "b", ".doc", "a_b.docx"},
                      NamedCopyCase{"DotDot", "..", "", "__.txt"},  // apart from ".", and visible
                      NamedCopyCase{"Empty", "", "", "Untitled.txt"},
                      NamedCopyCase{"Launcher", "desk", ".desktop", "desk.txt"},
                      NamedCopyCase{"LongAstral", QString(200, 'x') + QString::fromUtf8("𝄞").repeated(40), ".docx",
                                    ""}),
    testutil::NameBy(&NamedCopyCase::name));

TEST(DocFiles, NamedCopyIsUpToDateWhenItsTimeMatchesTheContent)
{
    DocTree tree;
    TZuDoc* doc = tree.Add(nullptr, dtDocument, "Draft");
    doc->Ext = ".txt";
    // With neither file present the copy is stale. With a copy present and no content file, it
    // counts as current.
    EXPECT_FALSE(doc->IsNamedCopyUpToDate());  // no copy, no content
    QFile(doc->GetNamedCopyPath()).open(QIODevice::WriteOnly);
    EXPECT_TRUE(doc->IsNamedCopyUpToDate());  // a copy and no content file
    QFile content(doc->GetContentFileName());
    content.open(QIODevice::WriteOnly);
    content.write("x");
    content.close();
    // The copy is stamped 90 seconds back, while the content was just written, so the copy is
    // older and stale.
    const QDateTime stamp = QDateTime::currentDateTime().addSecs(-60);
    QFile copy(doc->GetNamedCopyPath());
    copy.open(QIODevice::ReadWrite);
    copy.setFileTime(stamp.addSecs(-30), QFileDevice::FileModificationTime);
    copy.close();
    EXPECT_FALSE(doc->IsNamedCopyUpToDate());
    // Giving the content the same stamp as the copy makes it count as up to date again.
    content.open(QIODevice::ReadWrite);
    content.setFileTime(stamp.addSecs(-30), QFileDevice::FileModificationTime);
    content.close();
    EXPECT_TRUE(doc->IsNamedCopyUpToDate());
}

TEST(DocFiles, KnownContentFilesAreRemovedFromAFileList)
{
    DocTree tree;
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts);
    TZuDoc* doc = tree.Add(drafts, dtDocument);
    // The upper-cased path still matches, so content file names are compared without regard to
    // case.
    QStringList files{"/tmp/other.docx", doc->GetContentFileName().toUpper()};
    EXPECT_TRUE(tree.root()->RemoveKnownFiles(files));
    EXPECT_EQ(files, QStringList{"/tmp/other.docx"});
    // The method returns false when nothing was removed. An empty file name matches no node.
    EXPECT_FALSE(tree.root()->RemoveKnownFiles(files));
    EXPECT_EQ(tree.root()->FindByContentFile("", true), nullptr);
}

// --- copying --------------------------------------------------------------------------------------

TEST(DocCopy, AssignDocPropsCopiesPropertiesAndContent)
{
    DocTree tree;
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts);
    // Set on Drafts so that the copy, built outside Drafts, can show it still reports the
    // template.
    drafts->SetTemplateFile("/t/novel.dotx");
    TZuDoc* source = tree.Add(drafts, dtDocument, "Draft", 42);
    source->DocId = 5;
    source->Ext = ".docx";
    source->ImportedFrom = "/x.doc";
    source->Tags = {TZuTag{1, "red", 0}};
    source->ShownBefore = true;
    source->CreatedTime = 100;
    // A source with a stored id whose content was never extracted cannot be copied, and
    // AssignDocProps throws std::runtime_error.
    EXPECT_THROW(TZuDoc(tree.root()).AssignDocProps(*source), std::runtime_error);  // never extracted

    QFile content(source->GetContentFileName());
    content.open(QIODevice::WriteOnly);
    content.write("body");
    content.close();
    source->SetContentExtracted(true);
    TZuDoc copy(tree.root());
    ASSERT_TRUE(copy.AssignDocProps(*source));
    EXPECT_EQ(copy.Title, "Draft");
    EXPECT_EQ(copy.WordCount, 42);
    // The copy's ModifiedTime equals the source's CreatedTime of 100. ImportedFrom, Tags and
    // ShownBefore are not carried over.
    EXPECT_EQ(copy.ModifiedTime, 100);
    EXPECT_TRUE(copy.ImportedFrom.isEmpty());
    EXPECT_TRUE(copy.Tags.isEmpty());
    EXPECT_FALSE(copy.ShownBefore);
    EXPECT_EQ(copy.TemplateFile(), "/t/novel.dotx");  // detached copy keeps the folder's setting
    // The copy gets its own content file with the same bytes and is marked extracted and dirty, so
    // the copy's content is marked as needing to be written.
    EXPECT_TRUE(copy.ContentExtracted && copy.ContentDirty);
    EXPECT_NE(copy.GetContentFileName(), source->GetContentFileName());
    QFile copied(copy.GetContentFileName());
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "body");
}

TEST(DocCopy, NewSourcesAndStoredFoldersNeedNoContent)
{
    DocTree tree;
    // fresh has no stored id. folder has id 3 but is a folder.
    TZuDoc* fresh = tree.Add(nullptr, dtDocument, "fresh");
    TZuDoc* folder = tree.Add(nullptr, dtUserFolder, "folder");
    folder->DocId = 3;
    TZuDoc freshCopy(tree.root()), folderCopy(tree.root());
    // A never-stored source copies without extraction and leaves the copy dirty. A stored folder
    // copies with its kind and is not dirty.
    EXPECT_TRUE(freshCopy.AssignDocProps(*fresh));
    EXPECT_TRUE(freshCopy.ContentDirty);
    EXPECT_TRUE(folderCopy.AssignDocProps(*folder));
    EXPECT_FALSE(folderCopy.ContentDirty);
    EXPECT_EQ(folderCopy.DocType, dtUserFolder);
}

TEST(DocCopy, StoredSourceWithoutContentGivesACopyWithoutContent)
{
    // Stored and marked extracted, but no content file was ever written.
    DocTree tree;
    TZuDoc* source = tree.Add(nullptr, dtDocument, "never written");
    source->DocId = 8;
    source->SetContentExtracted(true);  // extraction found no content
    TZuDoc copy(tree.root());
    // The copy succeeds, is not dirty, and no temporary content file is created for it.
    EXPECT_TRUE(copy.AssignDocProps(*source));
    EXPECT_FALSE(copy.ContentDirty);
    EXPECT_FALSE(copy.IsTempContentFileExisting());
}

// --- search hits and tags -------------------------------------------------------------------------

TEST(DocHits, ShiftMovesHitsFromAnIndexOn)
{
    // Two hits, starting at 5 and 10.
    DocTree tree;
    TZuDoc* doc = tree.Add(nullptr, dtDocument);
    doc->SearchResults = {TZuSearchReplaceInfo{}, TZuSearchReplaceInfo{}};
    doc->SearchResults[0].Start = 5;
    doc->SearchResults[1].Start = 10;
    // The shift applies from the given index on. Index 2 is past both hits, so nothing moves,
    // while index 1 moves only the second hit: 10 - 4 = 6.
    doc->ShiftSearchResults(2, 3);
    EXPECT_EQ(doc->SearchResults[1].Start, 10);
    doc->ShiftSearchResults(1, -4);
    EXPECT_EQ(doc->SearchResults[0].Start, 5);
    EXPECT_EQ(doc->SearchResults[1].Start, 6);
    EXPECT_TRUE(tree.root()->HasSearchResultsBelow());
    // Hits on a hidden document do not count for the ancestor query.
    doc->Visible = false;
    EXPECT_FALSE(tree.root()->HasSearchResultsBelow());
}

TEST(DocLists, ListQueries)
{
    DocTree tree;
    TZuDoc* drafts = tree.Add(nullptr, dtDrafts, "Drafts");
    TZuDoc* doc = tree.Add(drafts, dtDocument, "A");
    TZuDoc* folder = tree.Add(drafts, dtUserFolder, "B");
    // An empty list passes AllUserItems. A list holding the system folder Drafts fails it.
    EXPECT_TRUE(TZuDocList{}.AllUserItems());
    EXPECT_TRUE((TZuDocList{doc, folder}.AllUserItems()));
    EXPECT_FALSE((TZuDocList{doc, drafts}.AllUserItems()));
    EXPECT_TRUE((TZuDocList{doc, drafts}.ContainsKind(dtDrafts)));
    // The named copy paths are joined by CRLF, in list order.
    const QString paths = TZuDocList{doc, folder}.GetNamedCopyPaths();
    EXPECT_EQ(paths, doc->GetNamedCopyPath() + "\r\n" + folder->GetNamedCopyPath());
}

}  // namespace

#include "TreeWorld.h"

#include "views/ZuPrjTreeControllerBaseU.h"

#include <QLoggingCategory>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using testutil::TreeWorld;

// Any complaint of Qt's model tester fails the test (the world's tester watches from Show() on).
using PrjTreeModel = TreeWorld;

// Hits at the given places of Text, as the search cuts them.
void GiveHits(TZuDoc* doc, const QString& text, const std::vector<std::pair<int, int>>& places)
{
    doc->FtsText = text;
    TZuSearchResultArray hits;
    for (const auto& [start, length] : places) {
        TZuSearchReplaceInfo info;
        info.Start = info.CutAt = start;
        info.Length = length;
        info.MatchText = text.mid(start, length);
        info.Index = uint16_t(hits.size());
        hits.append(info);
    }
    doc->SetSearchHits(hits, false);
}

TEST_F(PrjTreeModel, HitsComeFirstAndEveryChangeKeepsTheModelConsistent)
{
    TZuDoc* chapter = AddStored(Drafts(), "Chapter", true);
    TZuDoc* scene = AddStored(chapter, "Scene");
    TZuDoc* other = AddStored(Drafts(), "Other");
    GiveHits(chapter, "hit two", {{0, 3}, {4, 3}});
    Show();

    EXPECT_EQ(
        Outline(),
        "Drafts Folder[Chapter[<b>hit</b> two...,...hit <b>two</b>,Scene],Other]|Research Folder|Notes Folder|Trash");
    const QModelIndex hit = model().index(1, 0, Row(chapter));
    const TZuTreeNodeData data = model().NodeData(hit);
    EXPECT_EQ(data.Kind, nkSearchHit);
    EXPECT_EQ(data.Doc, chapter);
    EXPECT_EQ(data.HitIndex, 1);
    EXPECT_EQ(hit.parent(), Row(chapter));
    EXPECT_EQ(Row(scene).row(), 2);
    EXPECT_EQ(Row(chapter).siblingAtColumn(0).data(StaticTextRole).toString(), "(2)");
    EXPECT_TRUE(tree().isExpanded(Row(chapter)));  // a document with hits opens

    op.MoveDoc(nullptr, project.get(), &db, other, chapter, Drafts(), scene, other->PrevSibling, true, true);
    EXPECT_EQ(
        Outline(),
        "Drafts Folder[Chapter[<b>hit</b> two...,...hit <b>two</b>,Scene,Other]]|Research Folder|Notes Folder|Trash");
    op.MoveDocToTrash(nullptr, project.get(), &db, scene);
    EXPECT_EQ(
        Outline(),
        "Drafts Folder[Chapter[<b>hit</b> two...,...hit <b>two</b>,Other]]|Research Folder|Notes Folder|Trash[Scene]");
    ASSERT_TRUE(op.EmptyTrash(project.get()));
    Settle();
    EXPECT_EQ(Outline(),
              "Drafts Folder[Chapter[<b>hit</b> two...,...hit <b>two</b>,Other]]|Research Folder|Notes Folder|Trash");
    auto* page = new TZuDoc(project->Root);  // the project's tree owns it once it is filed
    page->Title = "Loose page";
    ASSERT_TRUE(op.AddDocToInbox(project.get(), page));
    EXPECT_EQ(Outline(),
              "Inbox[Loose page]|Drafts Folder[Chapter[<b>hit</b> two...,...hit <b>two</b>,Other]]|Research Folder|"
              "Notes Folder|Trash");
    view->AfterProjectClosed(project.get(), false);
    EXPECT_EQ(model().rowCount(), 0);
    view->Rebuild();
    EXPECT_EQ(model().rowCount(), 5);
}

}  // namespace

namespace {

using PrjTreeModelChanges = testutil::TreeWorld;

// Titles of every row below Parent, as "A[B,C]|D", read through the model's own index().
QString Shape(const TZuPrjTreeModel& model, const QModelIndex& parent = {})
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        QString text = model.NodeData(node).Doc->Title;
        if (model.rowCount(node) > 0)
            text += "[" + Shape(model, node) + "]";
        rows << text;
    }
    return rows.join(parent.isValid() ? "," : "|");
}

// Several links changed before the model hears of them, into lists no view read yet, a parent and
// its child changing places: the rows told as ranges end as a fresh read finds the tree, and a row
// kept by a view follows its document.
TEST_F(PrjTreeModelChanges, KeptRowsEndAsAFreshReadOfTheTree)
{
    TZuDoc* part = AddStored(Drafts(), "Part", true);
    TZuDoc* a = AddStored(part, "A", true);
    TZuDoc* b = AddStored(part, "B", true);
    TZuDoc* b1 = AddStored(b, "B1");
    TZuDoc* c = AddStored(Drafts(), "C");
    TZuPrjTreeModel kept(1, nullptr);
    kept.SetRootDoc(project->Root);
    const QPersistentModelIndex cRow(kept.IndexOfDoc(c));  // Part's and B's rows were never read
    ASSERT_TRUE(cRow.isValid());
    QSignalSpy resets(&kept, &QAbstractItemModel::modelAboutToBeReset);
    std::unique_ptr<QAbstractItemModelTester> tester;

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"into a list never read", [&] { ASSERT_TRUE(c->MoveTo(b, b1)); }},
        {"two moves and a hidden row at once",
         [&] {
             ASSERT_TRUE(b->MoveTo(Drafts(), nullptr));
             ASSERT_TRUE(a->MoveTo(b, c));
             b1->Visible = false;
         }},
        {"a child becomes its parent's parent",
         [&] {
             ASSERT_TRUE(a->MoveTo(Drafts(), nullptr));
             ASSERT_TRUE(b->MoveTo(a, nullptr));
         }},
        {"a new folder takes a shown document",
         [&] {
             auto* folder = new TZuDoc(project->Root);  // the project's tree owns it once it is linked
             folder->Title = "New";
             folder->DocType = dtUserFolder;
             Drafts()->AddChild(folder, Drafts()->GetLastChild());
             ASSERT_TRUE(c->MoveTo(folder, nullptr));
         }},
        {"the Inbox shows with its first document, a hidden row comes back",
         [&] {
             auto* page = new TZuDoc(project->Root);
             page->Title = "Page";
             project->GetInbox()->AddChild(page, nullptr);
             b1->Visible = true;
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        kept.ApplyTreeChanges();
        TZuPrjTreeModel fresh(1, nullptr);
        fresh.SetRootDoc(project->Root);
        EXPECT_EQ(Shape(kept), Shape(fresh));
        EXPECT_EQ(QModelIndex(cRow), kept.IndexOfDoc(c));
        EXPECT_EQ(kept.NodeData(cRow).Doc, c);
        if (!tester)  // from here on every list is read: Qt's tester walks all rows
            tester = std::make_unique<QAbstractItemModelTester>(
                &kept, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    EXPECT_EQ(resets.count(), 0);
}

}  // namespace

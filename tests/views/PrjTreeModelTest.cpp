#include "TreeWorld.h"

#include "common/ModelTestFailures.h"
#include "views/ZuPrjTreeControllerBaseU.h"

#include <QAbstractItemModelTester>
#include <QLoggingCategory>

#include <utility>
#include <vector>

namespace {

using testutil::TreeWorld;

// Any complaint of Qt's model tester fails the test.
class PrjTreeModel : public TreeWorld {
protected:
    testutil::ModelTestFailures failures;
};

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
    QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Warning);

    EXPECT_EQ(Outline(), "Drafts Folder[Chapter[<b>hit</b> two...,...hit <b>two</b>,Scene],Other]|Research Folder|Notes Folder|Trash");
    const QModelIndex hit = model().index(1, 0, Row(chapter));
    const TZuTreeNodeData data = model().NodeData(hit);
    EXPECT_EQ(data.Kind, nkSearchHit);
    EXPECT_EQ(data.Doc, chapter);
    EXPECT_EQ(data.HitIndex, 1);
    EXPECT_EQ(hit.parent(), Row(chapter));
    EXPECT_EQ(Row(scene).row(), 2);
    EXPECT_EQ(Row(chapter).siblingAtColumn(0).data(StaticTextRole).toString(), "(2)");
    EXPECT_TRUE(tree().isExpanded(Row(chapter)));   // a document with hits opens

    op.MoveDoc(nullptr, project.get(), &db, other, chapter, Drafts(), scene, other->PrevSibling, true, true);
    EXPECT_EQ(Outline(), "Drafts Folder[Chapter[<b>hit</b> two...,...hit <b>two</b>,Scene,Other]]|Research Folder|Notes Folder|Trash");
    op.MoveDocToTrash(nullptr, project.get(), &db, scene);
    EXPECT_EQ(Outline(), "Drafts Folder[Chapter[<b>hit</b> two...,...hit <b>two</b>,Other]]|Research Folder|Notes Folder|Trash[Scene]");
    ASSERT_TRUE(op.EmptyTrash(project.get()));
    Settle();
    EXPECT_EQ(Outline(), "Drafts Folder[Chapter[<b>hit</b> two...,...hit <b>two</b>,Other]]|Research Folder|Notes Folder|Trash");
    auto* page = new TZuDoc(project->Root);   // the project's tree owns it once it is filed
    page->Title = "Loose page";
    ASSERT_TRUE(op.AddDocToInbox(project.get(), page));
    EXPECT_EQ(Outline(), "Inbox[Loose page]|Drafts Folder[Chapter[<b>hit</b> two...,...hit <b>two</b>,Other]]|Research Folder|"
                         "Notes Folder|Trash");
    view->AfterProjectClosed(project.get(), false);
    EXPECT_EQ(model().rowCount(), 0);
    view->Rebuild();
    EXPECT_EQ(model().rowCount(), 5);
}

}  // namespace

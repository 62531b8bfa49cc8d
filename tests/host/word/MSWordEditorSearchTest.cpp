// Hits of the project's full-text search shown and replaced in the working document.
#include "host/word/MSWordEditorForm.h"

#include "WordEditorFixture.h"
#include "platform/word/Selection.h"
#include "platform/word/Tables.h"
#include "platform/word/Window.h"

namespace {

using testutil::WordEditorFixture;

// Drafts/One holds a table and an astral character before its later hits.
class SearchHits : public WordEditorFixture {
protected:
    void SetUp() override
    {
        WordEditorFixture::SetUp();
        const auto withHits = [](const word::DocumentPtr& doc) {
            doc->content().insertBefore(
                QStringLiteral("Intro: the cat sat.\r\rAfter it: \U0001D11E cat, dog and cat."));
            const int tableAt = int(QStringLiteral("Intro: the cat sat.\r").size());
            word::Table table = doc->tables().add(doc->range(tableAt, tableAt), 1, 2);
            table.cell(1, 1).range().setText("cat");
            table.cell(1, 2).range().setText("dog");
        };
        StoreContent(one, MakeDocx("hits.docx", {}, withHits));
        OpenEditor(one);
    }

    // The hits of Expr in One, found through the project file's index.
    TZuSearchResultArray Search(const QString& expr)
    {
        EXPECT_TRUE(editor->SaveDoc());
        EXPECT_TRUE(op.SaveDirtyDocs(project.get(), nullptr, true));
        EXPECT_TRUE(db.DocMatches(one, expr, true));
        return one->SearchResults;
    }
    word::Selection Selection() { return blank->activeWindow()->selection(); }
    // What became of each of One's hits asked to be replaced, in order.
    QList<TZuReplaceOutcome> Outcomes() const
    {
        QList<TZuReplaceOutcome> out;
        for (const TZuSearchReplaceInfo& hit : one->SearchResults)
            out << hit.Outcome;
        return out;
    }
    static TZuSearchReplaceInfo Replacing(TZuSearchReplaceInfo hit, const QString& with)
    {
        hit.Replace = true;
        hit.ReplaceWith = with;
        return hit;
    }
};

TEST_F(SearchHits, EachHitIsSelectedWhereTheIndexPutsIt)
{
    const TZuSearchResultArray hits = Search("cat");
    ASSERT_EQ(hits.size(), 4);  // in the intro, in the table, twice after the astral character
    for (const TZuSearchReplaceInfo& hit : hits) {
        editor->ShowSearchResult(one, hit);
        EXPECT_EQ(Selection().start(), hit.Start);
        EXPECT_EQ(Selection().text(), "cat");
    }
}

TEST_F(SearchHits, ReplacingEveryHitInOrderShiftsTheLaterOnes)
{
    Search("cat");
    for (int i = 0; i < one->GetSearchResultCount(); ++i)
        editor->ShowSearchResult(one, Replacing(one->SearchResults.at(i), "tiger"));
    EXPECT_FALSE(WorkingText().contains("cat"));
    EXPECT_EQ(WorkingText().count("tiger"), 4);
    const int shifted = one->SearchResults.at(1).Start;
    EXPECT_EQ(Outcomes(), QList<TZuReplaceOutcome>(4, TZuReplaceOutcome::Replaced));
    EXPECT_EQ(Search("tiger").at(1).Start, shifted);
}

// While changes are tracked each old word stays, marked deleted, before its replacement: every hit is
// still replaced, each recorded where its new text stands, and that text is what is selected.
TEST_F(SearchHits, WithChangesTrackedEachReplacementIsRecordedWhereItsNewTextStands)
{
    Search("cat");
    blank->setTrackRevisions(true);
    for (int i = 0; i < one->GetSearchResultCount(); ++i) {
        editor->ShowSearchResult(one, Replacing(one->SearchResults.at(i), "tiger"));
        EXPECT_EQ(Selection().text(), "tiger") << i;
    }
    EXPECT_EQ(Outcomes(), QList<TZuReplaceOutcome>(4, TZuReplaceOutcome::Replaced));
    for (const TZuSearchReplaceInfo& hit : one->SearchResults)
        EXPECT_EQ(blank->range(hit.Start, hit.Start + hit.Length).text(), "tiger") << hit.Index;
    EXPECT_EQ(WorkingText().count("tiger"), 4);
}

// Text typed before the hits since the search moves them: each is found again around its place, shown
// and replaced, and the later hits move with it. A hit whose text is gone is left and recorded so.
TEST_F(SearchHits, EditedTextIsFoundAgainAroundItsPlaceAndWhatIsGoneIsRecorded)
{
    const TZuSearchResultArray hits = Search("cat OR dog");  // cat cat dog cat dog cat
    ASSERT_EQ(hits.size(), 6);
    ASSERT_EQ(hits.at(3).MatchText, "cat");
    blank->content().insertBefore("Prelude. ");
    const QString text = WorkingText();
    const int thirdCat = int(text.indexOf("cat", text.indexOf("cat", text.indexOf("cat") + 1) + 1));
    editor->ShowSearchResult(one, hits.at(3));
    EXPECT_EQ(Selection().start(), thirdCat);

    for (int i = 0; i < one->GetSearchResultCount(); ++i)
        editor->ShowSearchResult(one, Replacing(one->SearchResults.at(i), i == 5 ? "lynx" : "tiger"));
    EXPECT_EQ(WorkingText().count("tiger"), 5);
    EXPECT_FALSE(WorkingText().contains("cat")) << WorkingText().toStdString();
    EXPECT_EQ(WorkingText().count("lynx"), 1);
    EXPECT_EQ(Outcomes(), QList<TZuReplaceOutcome>(6, TZuReplaceOutcome::Replaced));

    const TZuSearchResultArray tigers = Search("tiger");
    blank->range(tigers.at(0).Start, tigers.at(0).Start + 5).setText("puma");
    editor->ShowSearchResult(one, Replacing(tigers.at(0), "cat"));
    EXPECT_EQ(one->SearchResults.at(0).Outcome, TZuReplaceOutcome::Replaced);  // the next tiger, found instead
    const TZuSearchResultArray left = Search("tiger");
    for (const TZuSearchReplaceInfo& hit : left)
        blank->range(hit.Start, hit.Start + 5).setText("bear!");
    editor->ShowSearchResult(one, Replacing(left.at(0), "cat"));
    EXPECT_EQ(one->SearchResults.at(0).Outcome, TZuReplaceOutcome::TextGone);
    EXPECT_EQ(WorkingText().count("cat"), 1);  // the one made above, and no other
}

TEST_F(SearchHits, AReplacementWordRefusesIsRecordedAndShiftsNothing)
{
    const TZuSearchResultArray hits = Search("cat");
    app.faults().failNext("Range.setText");
    editor->ShowSearchResult(one, Replacing(hits.at(0), "tiger"));
    EXPECT_FALSE(WorkingText().contains("tiger"));
    EXPECT_EQ(one->SearchResults.at(1).Start, hits.at(1).Start);
    EXPECT_EQ(one->SearchResults.at(0).Outcome, TZuReplaceOutcome::Failed);
}

}  // namespace

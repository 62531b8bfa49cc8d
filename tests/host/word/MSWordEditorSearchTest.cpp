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
            doc->content().insertBefore(QStringLiteral("Intro: the cat sat.\r\rAfter it: \U0001D11E cat, dog and cat."));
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
    int Warnings() const
    {
        int n = 0;
        for (const vcl::UiCall& call : testutil::Ui().calls())
            n += call.kind == vcl::UiCall::Alert && call.alert == vcl::AlertKind::Warning &&
                 call.text.startsWith("Some matches were not replaced");
        return n;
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
    ASSERT_EQ(hits.size(), 4);   // in the intro, in the table, twice after the astral character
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
    EXPECT_EQ(Search("tiger").at(1).Start, shifted);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(SearchHits, EditedTextIsSearchedAgainCountingOnlyHitsOfTheSameText)
{
    const TZuSearchResultArray hits = Search("cat OR dog");   // cat cat dog cat dog cat
    int thirdCat = -1;
    for (int i = 0, cats = 0; i < hits.size() && thirdCat < 0; ++i)
        if (hits.at(i).MatchText == "cat" && ++cats == 3)
            thirdCat = i;
    ASSERT_EQ(thirdCat, 3);
    blank->content().insertBefore("Prelude. ");
    QList<bool> screenUpdating;
    QObject::connect(&app, &word::Application::screenUpdatingChanged, &app, [&](bool on) { screenUpdating << on; });

    editor->ShowSearchResult(one, hits.at(thirdCat));
    EXPECT_EQ(screenUpdating, (QList<bool>{false, true}));
    const QString text = WorkingText();
    const int expected = text.indexOf("cat", text.indexOf("cat", text.indexOf("cat") + 1) + 1);
    EXPECT_EQ(Selection().start(), expected);

    editor->ShowSearchResult(one, Replacing(hits.at(thirdCat), "tiger"));
    EXPECT_FALSE(WorkingText().contains("tiger"));
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(SearchHits, AReplacementWordRefusesIsReportedAndShiftsNothing)
{
    const TZuSearchResultArray hits = Search("cat");
    app.faults().failNext("Range.setText");
    editor->ShowSearchResult(one, Replacing(hits.at(0), "tiger"));
    EXPECT_FALSE(WorkingText().contains("tiger"));
    EXPECT_EQ(one->SearchResults.at(1).Start, hits.at(1).Start);
    EXPECT_EQ(Warnings(), 1);
}

}  // namespace

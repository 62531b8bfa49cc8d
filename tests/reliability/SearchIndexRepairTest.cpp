// A search index that was damaged, changed by another program or dropped is built again from the
// documents' stored texts, with a word to the writer; a failing index write never keeps a text from
// being saved.
#include "ReliabilityFixture.h"

#include "common/ScriptedEnv.h"
#include "model/DocsDbSchemaU.h"

#include <sqlite3.h>

namespace {

class SearchIndexRepair : public testutil::Reliability {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(Reliability::SetUp());
        Type(one, "salt and pepper");
        ASSERT_TRUE(op.SaveDirtyDocs(project.get(), nullptr, true));
        oneId = one->GetDocId();
        project.reset();
        db.Close();
        testutil::Ui().reset();
    }
    // The editor's save leaves the content and its index text.
    static void Type(TZuDoc* doc, const QString& text)
    {
        WriteContent(doc, text.toUtf8());
        doc->FtsText = text;
    }
    // Opens the file as the project manager does: the integrity check runs once the tree is shown.
    void OpenAsTheProjectManager()
    {
        db.DeferIntegrityCheck();
        ASSERT_TRUE(db.Open(file, false));
        project = std::make_unique<TZuProject>(file, &db);
        ASSERT_TRUE(op.LoadProject(nullptr, project.get()));
        db.StartIntegrityCheck();
        EXPECT_FALSE(db.FinishIntegrityCheck()) << "the file itself is sound";
        one = project->Root->FindById(oneId, true);
        ASSERT_NE(one, nullptr);
    }
    static void ExpectToldOnce()
    {
        ASSERT_EQ(testutil::Ui().calls().size(), 1u);
        EXPECT_TRUE(testutil::Ui().calls().front().text.contains("search index"))
            << testutil::Ui().calls().front().text.toStdString();
    }
    int32_t oneId = -1;
};

// Garbage in the index's word lists, which SQLite's own check passes.
TEST_F(SearchIndexRepair, DamagedWordListsAreBuiltAgainAndEveryEditIsSaved)
{
    Raw(file, "update DocsFTS_segdir set root = X'FFFFFFFFFFFFFFFF0102030405060708'");
    ASSERT_EQ(RawNumber(file, "select count(*) from pragma_integrity_check where integrity_check = 'ok'"), 1);
    ASSERT_NO_FATAL_FAILURE(OpenAsTheProjectManager());
    ExpectToldOnce();
    EXPECT_TRUE(db.DocMatches(one, "salt", true));
    for (int i = 1; i <= 20; ++i) {
        Type(one, QString("edit %1 of the pepper").arg(i));
        EXPECT_TRUE(op.SaveDirtyDocs(project.get(), nullptr, true));
    }
    EXPECT_EQ(testutil::Ui().calls().size(), 1u) << "no edit failed";
    auto stored = Reload();
    TZuDoc* doc = stored->project->Root->FindById(oneId, true);
    EXPECT_EQ(StoredContent(stored->project.get(), doc), "edit 20 of the pepper");
    EXPECT_TRUE(stored->db.DocMatches(doc, "pepper", true));
    EXPECT_FALSE(stored->db.DocMatches(doc, "salt", true));
}

TEST_F(SearchIndexRepair, AFailingIndexWriteNeverKeepsTheTextFromBeingSaved)
{
    ASSERT_TRUE(db.Open(file, false));
    project = std::make_unique<TZuProject>(file, &db);
    ASSERT_TRUE(op.LoadProject(nullptr, project.get()));
    one = project->Root->FindById(oneId, true);
    FailOnce("update DocsFTS set Title", SQLITE_CORRUPT);
    Type(one, "written while the index fails");
    EXPECT_TRUE(op.SaveDirtyDocs(project.get(), nullptr, true));
    ExpectToldOnce();
    auto stored = Reload();
    TZuDoc* doc = stored->project->Root->FindById(oneId, true);
    EXPECT_EQ(StoredContent(stored->project.get(), doc), "written while the index fails");
    EXPECT_TRUE(stored->db.DocMatches(doc, "index", true)) << "built again from the stored text";
}

// Another program rewrote one document's index text (its guard taken away to do it): the rebuild takes
// the text from the document, so the words it wrote are not found and the document's are.
TEST_F(SearchIndexRepair, AnIndexChangedElsewhereTakesEachTextFromItsDocument)
{
    Raw(file, QString("drop trigger DocsFTS_written_elsewhere_update; update DocsFTS set [Text] = 'zzzunique' "
                      "where rowid = %1")
                  .arg(oneId));
    ASSERT_NO_FATAL_FAILURE(OpenAsTheProjectManager());
    ExpectToldOnce();
    EXPECT_FALSE(db.DocMatches(one, "zzzunique", true));
    EXPECT_TRUE(db.DocMatches(one, "salt", true));
}

TEST_F(SearchIndexRepair, ADroppedIndexIsBuiltAgainFromTheDocuments)
{
    Raw(file, "drop table DocsFTS");
    ASSERT_NO_FATAL_FAILURE(OpenAsTheProjectManager());
    ExpectToldOnce();
    EXPECT_EQ(Titles(project->GetDraftsFolder()).size(), 2);
    EXPECT_TRUE(db.DocMatches(one, "pepper", true));
    EXPECT_EQ(StoredContent(project.get(), one), "salt and pepper");
}

}  // namespace

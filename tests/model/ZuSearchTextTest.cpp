#include "model/DocsDbSchemaU.h"
#include "model/DocsDbU.h"
#include "model/util/SqliteDb.h"
#include "model/util/ZuSearchTextU.h"
#include "model/util/ZuSearchTokenizerU.h"

#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Words beside typographic punctuation, non-breaking spaces, capitals beyond ASCII and CJK runs (one
// after an ideograph beyond the BMP).
const QString Story = QString::fromUtf8(
    "She said \u201cwhisper\u201d twice. A shadow\u2014ember glowed, then ember\u2026 and \u00abmarsh\u00bb "
    "lights. I don\u2019t know. Ten\u00a0lanterns. CAF\u00c9 NOIR. \u6211\u4f4f\u5728\u6771\u4eac\u90fd\u5fc3\u3002 "
    "\U0001D11Eclef. \U00020BB7\u91ce\u5bb6.");

TEST(SearchText, FoldsCaseSeparatesWordsAndMapsBack)
{
    const QString text = QString::fromUtf8("\u00c9T\u00c9\u2014\u6771\u4eac x");
    const TZuSearchText n = NormaliseSearchText(text);
    EXPECT_EQ(n.Text, QString::fromUtf8("\u00e9t\u00e9 \u6771 \u4eac x"));
    // "京" sits at 5 in the normalised text and at 4 in the original; the blank put between the two
    // ideographs stands for nothing.
    EXPECT_EQ(n.OriginalStart(6), 5);
    EXPECT_EQ(n.OriginalEnd(7), 6);
    EXPECT_EQ(n.OriginalStart(0), 0);
    EXPECT_EQ(n.OriginalEnd(int(n.Text.size())), int(text.size()));
}

struct QueryCase {
    const char* name;
    const char* query;
    const char* sent;
};

class SearchQuery : public ::testing::TestWithParam<QueryCase> {};

TEST_P(SearchQuery, WordsTheIndexSplitsBecomePhrasesAndSyntaxStays)
{
    EXPECT_EQ(NormaliseSearchQuery(QString::fromUtf8(GetParam().query)), QString::fromUtf8(GetParam().sent));
}

INSTANTIATE_TEST_SUITE_P(All, SearchQuery, ::testing::Values(
    QueryCase{"OrStays", "lazy OR fox", "lazy OR fox"},
    QueryCase{"DashJoinedWords", "shadow\u2014ember", "\"shadow\u2014ember\""},
    QueryCase{"CurlyApostropheNegated", "-don\u2019t cat*", "-\"don\u2019t\" cat*"},
    QueryCase{"CjkPrefix", "\u6771\u4eac*", "\"\u6771\u4eac*\""},
    QueryCase{"CjkPhrase", "\"\u6771\u4eac\" (a OR b)", "\"\u6771\u4eac\" (a OR b)"},
    QueryCase{"StraightApostrophe", "it's", "it's"},
    QueryCase{"ColumnFilter", "Title:shadow\u2014ember", "Title:\"shadow\u2014ember\""},
    QueryCase{"UpperAccent", "CAF\u00c9", "CAF\u00c9"}),
    testutil::NameBy(&QueryCase::name));

class SearchIndex : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.Open(folder.file("s.zuprj"), true)); }
    TZuDoc* Store(const QString& text)
    {
        auto* doc = new TZuDoc(project.Root);
        doc->SetDocType(dtDocument);
        doc->Title = "Story";
        doc->FtsText = text;
        doc->ContentDirty = true;
        project.Root->AddChild(doc, project.Root->GetLastChild());
        db.BeginTransaction();
        EXPECT_TRUE(db.SaveDoc(doc, false, &project, -1));
        db.Commit();
        return doc;
    }
    void ExpectFound(TZuDoc* doc, const char* query, const char* matched)
    {
        ASSERT_TRUE(db.DocMatches(doc, QString::fromUtf8(query), true)) << query;
        ASSERT_FALSE(doc->SearchResults.isEmpty()) << query;
        const TZuSearchReplaceInfo& hit = doc->SearchResults.first();
        EXPECT_EQ(doc->FtsText.mid(hit.Start, hit.Length), QString::fromUtf8(matched)) << query;
        EXPECT_EQ(hit.MatchText, QString::fromUtf8(matched)) << query;
    }

    int IndexVersion()
    {
        sqlite::Database raw(folder.file("s.zuprj"));
        raw.open(sqlite::Database::OpenMode::ReadOnly);
        sqlite::Statement st = raw.prepare(ReadSearchIndexVersionSql());
        return st.step() ? st.columnInt(0) : -1;
    }

    testutil::TestFolder folder;
    TDocsDb db;
    TZuProject project{folder.file("s.zuprj"), &db};
};

TEST_F(SearchIndex, FindsWordsBesidePunctuationInAnyCaseAndInsideCjkRuns)
{
    TZuDoc* doc = Store(Story);
    const struct {
        const char* query;
        const char* matched;
    } cases[] = {
        {"whisper", "whisper"}, {"shadow", "shadow"}, {"ember", "ember"}, {"marsh", "marsh"},
        {"don\u2019t", "don\u2019t"}, {"ten", "Ten"}, {"lanterns", "lanterns"},
        {"caf\u00e9", "CAF\u00c9"}, {"\u6771\u4eac", "\u6771\u4eac"}, {"\u90fd\u5fc3", "\u90fd\u5fc3"},
        {"shadow\u2014ember", "shadow\u2014ember"}, {"\U0001D11Eclef", "clef"},
        {"\u91ce\u5bb6", "\u91ce\u5bb6"}, {"\U00020BB7", "\U00020BB7"},
    };
    for (const auto& c : cases)
        ExpectFound(doc, c.query, c.matched);
    EXPECT_FALSE(db.DocMatches(doc, QString::fromUtf8("\u4eac\u6771"), true));   // the order counts

    // the same after the file is opened again: the index reads through the normaliser from the start
    const int32_t id = doc->GetDocId();
    db.Close();
    ASSERT_TRUE(db.Open(folder.file("s.zuprj"), false));
    TZuProject reopened(folder.file("s.zuprj"), &db);
    ASSERT_TRUE(db.LoadChildren(reopened.Root, true));
    TZuDoc* again = reopened.Root->FindById(id, false);
    ASSERT_NE(again, nullptr);
    for (const auto& c : cases)
        ExpectFound(again, c.query, c.matched);
}

// A file indexed by the plain tokenizer of earlier versions is indexed again when it opens.
TEST_F(SearchIndex, AnIndexFromEarlierVersionsIsBuiltAgainOnOpening)
{
    const int32_t id = Store(Story)->GetDocId();
    db.Close();
    {
        sqlite::Database raw(folder.file("s.zuprj"));
        raw.open();
        raw.execute(WriteSearchIndexVersionSql(0));
        for (const QString& script : RebuildSearchIndexScripts())   // rebuilt with SQLite's own porter
            raw.execute(script);
    }
    ASSERT_TRUE(db.Open(folder.file("s.zuprj"), false));
    TZuProject reopened(folder.file("s.zuprj"), &db);
    ASSERT_TRUE(db.LoadChildren(reopened.Root, true));
    TZuDoc* doc = reopened.Root->FindById(id, false);
    ASSERT_NE(doc, nullptr);
    ExpectFound(doc, "whisper", "whisper");
    EXPECT_TRUE(db.DocMatches(doc, "story", true));   // the other columns came through
}

// On a full disk the index cannot be built again: the project opens all the same, says so, keeps
// the old index, and the next opening with room builds it.
TEST_F(SearchIndex, AnIndexThatCannotBeBuiltAgainLeavesTheProjectOpen)
{
    const int32_t id = Store(Story)->GetDocId();
    db.Close();
    {
        sqlite::Database raw(folder.file("s.zuprj"));
        raw.open();
        raw.execute(WriteSearchIndexVersionSql(0));
    }
    db.SetFaultHook([](const QString& sql) {
        return sql.startsWith("insert into DocsFTS", Qt::CaseInsensitive) ? SQLITE_FULL : SQLITE_OK;
    });
    testutil::Ui().reset();
    ASSERT_NO_THROW(EXPECT_TRUE(db.Open(folder.file("s.zuprj"), false)));
    db.SetFaultHook(nullptr);
    ASSERT_FALSE(testutil::Ui().calls().empty());
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains("search index")) << testutil::Ui().calls().front().text.toStdString();
    TZuProject reopened(folder.file("s.zuprj"), &db);
    ASSERT_TRUE(db.LoadChildren(reopened.Root, true));
    TZuDoc* doc = reopened.Root->FindById(id, false);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(db.DocMatches(doc, "lanterns", true));   // the old index still serves
    EXPECT_EQ(IndexVersion(), 0);
    testutil::Ui().reset();

    db.Close();
    ASSERT_TRUE(db.Open(folder.file("s.zuprj"), false));
    EXPECT_TRUE(testutil::Ui().calls().empty());
    EXPECT_EQ(IndexVersion(), SearchTokenizerVersion);
}

// Installing our tokenizer leaves no way open for SQL text to install another.
TEST(SearchTokenizer, InstallingItShutsTheTokenizerDoorAgain)
{
    testutil::TestFolder folder;
    sqlite::Database raw(folder.file("t.sqlite"));
    raw.open(sqlite::Database::OpenMode::ReadWriteCreate);
    InstallSearchTokenizer(raw.handle());
    InstallSearchTokenizer(raw.handle());   // a second time finds it in place
    int enabled = -1;
    ASSERT_EQ(sqlite3_db_config(raw.handle(), SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, -1, &enabled), SQLITE_OK);
    EXPECT_EQ(enabled, 0);
    EXPECT_THROW(raw.execute(QStringLiteral("select fts3_tokenizer('porter', x'0000000000000000')")), sqlite::Error);
}

}  // namespace

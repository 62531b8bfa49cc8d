#include "model/DocsDbSchemaU.h"
#include "model/DocsDbU.h"
#include "model/util/DiSqliteUtils.h"
#include "model/util/SqliteDb.h"
#include "model/util/ZuSearchTextU.h"
#include "model/util/ZuSearchTokenizerU.h"

#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// The words the stemmer reads in a normalised UTF-8 text (it splits at ASCII that is not a letter or
// digit and folds ASCII), each with the original units it came from; Origin maps a range of the
// text's bytes to them.
struct StemmerWord {
    QString text;
    int start;
    int end;
    bool operator==(const StemmerWord&) const = default;
};

template <typename Origin>
std::vector<StemmerWord> StemmerWords(const QByteArray& utf8, Origin origin)
{
    std::vector<StemmerWord> words;
    const auto splits = [](char c) { return uchar(c) < 0x80 && !QChar::isLetterOrNumber(char32_t(uchar(c))); };
    for (int i = 0; i < utf8.size();) {
        if (splits(utf8.at(i))) {
            ++i;
            continue;
        }
        int end = i;
        while (end < utf8.size() && !splits(utf8.at(end)))
            ++end;
        const auto [start, stop] = origin(i, end);
        words.push_back({QString::fromUtf8(utf8.mid(i, end - i)).toLower(), start, stop});
        i = end;
    }
    return words;
}

int UnitsIn(const QByteArray& utf8, int bytes) { return int(QString::fromUtf8(utf8.left(bytes)).size()); }

struct AlignedCase {
    const char* text;
    bool aligned;
};

class SearchTextAligned : public ::testing::TestWithParam<AlignedCase> {};

// The byte-for-byte path gives the stemmer the words the general normaliser gives, from the same places.
TEST_P(SearchTextAligned, ReadsAsTheGeneralNormaliserOrLeavesTheTextToIt)
{
    const std::string utf8 = GetParam().text;
    std::string out;
    ASSERT_EQ(NormaliseSearchUtf8Aligned(utf8, out), GetParam().aligned) << utf8;
    if (!GetParam().aligned)
        return;
    const QByteArray original = QByteArray::fromStdString(utf8);
    const QByteArray fast = out.empty() ? original : QByteArray::fromStdString(out);
    ASSERT_EQ(fast.size(), original.size());
    const TZuSearchText general = NormaliseSearchText(QString::fromUtf8(original));
    const QByteArray generalUtf8 = general.Text.toUtf8();
    EXPECT_EQ(StemmerWords(fast,
                           [&](int start, int end) {  // aligned: the bytes are the original's
                               return std::pair(UnitsIn(original, start), UnitsIn(original, end));
                           }),
              StemmerWords(generalUtf8,
                           [&](int start, int end) {
                               return std::pair(general.OriginalStart(UnitsIn(generalUtf8, start)),
                                                general.OriginalEnd(UnitsIn(generalUtf8, end)));
                           }))
        << utf8;
}

INSTANTIATE_TEST_SUITE_P(
    All, SearchTextAligned,
    ::testing::Values(
        AlignedCase{"", true}, AlignedCase{"Plain ASCII, with_under-scores & 42 digits.", true},
        AlignedCase{"She said \u201cwhisper\u201d twice\u2026 I don\u2019t. Ten\u00a0lanterns\u2014lit.", true},
        AlignedCase{
            "CAF\u00c9 NOIR \u00c0 l\u2019\u00c9T\u00c9 \u03a3\u039f\u03a6\u0399\u0391 \u0421\u041b\u041e\u0412\u041e",
            true},
        AlignedCase{"a \u00bfqu\u00e9? \u00abmarsh\u00bb \u20ac5", true}, AlignedCase{"a \U0001F600grin", false},
        AlignedCase{"co\u00adoperate", false}, AlignedCase{"e\u0301t\u00e9", false},
        AlignedCase{"\u6771\u4eac x", false}, AlignedCase{"\ufb01ne", false}, AlignedCase{"\u212b unit", false},
        AlignedCase{"bad \xff byte", false}, AlignedCase{"cut \xe2\x80", false}, AlignedCase{"over \xc0\xaf", false}));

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

INSTANTIATE_TEST_SUITE_P(
    All, SearchQuery,
    ::testing::Values(QueryCase{"OrStays", "lazy OR fox", "lazy OR fox"},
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

    // A program of SQLite's own, without our tokenizer: it reads the index with the stock one.
    void OtherProgram(const QString& sql)
    {
        sqlite::Database other(folder.file("s.zuprj"));
        other.open();
        other.execute(sql);
    }
    std::unique_ptr<TZuProject> Reopen()
    {
        testutil::Ui().reset();
        db.Close();
        EXPECT_TRUE(db.Open(folder.file("s.zuprj"), false));
        auto reopened = std::make_unique<TZuProject>(folder.file("s.zuprj"), &db);
        EXPECT_TRUE(db.LoadChildren(reopened->Root, true));
        return reopened;
    }
    void ExpectChangedElsewhereSaid()
    {
        ASSERT_EQ(testutil::Ui().calls().size(), 1u);
        EXPECT_TRUE(testutil::Ui().calls().front().text.contains("changed by another program"));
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
        {"whisper", "whisper"},
        {"shadow", "shadow"},
        {"ember", "ember"},
        {"marsh", "marsh"},
        {"don\u2019t", "don\u2019t"},
        {"ten", "Ten"},
        {"lanterns", "lanterns"},
        {"caf\u00e9", "CAF\u00c9"},
        {"\u6771\u4eac", "\u6771\u4eac"},
        {"\u90fd\u5fc3", "\u90fd\u5fc3"},
        {"shadow\u2014ember", "shadow\u2014ember"},
        {"\U0001D11Eclef", "clef"},
        {"\u91ce\u5bb6", "\u91ce\u5bb6"},
        {"\U00020BB7", "\U00020BB7"},
    };
    for (const auto& c : cases)
        ExpectFound(doc, c.query, c.matched);
    EXPECT_FALSE(db.DocMatches(doc, QString::fromUtf8("\u4eac\u6771"), true));  // the order counts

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

// An emoji is a word of its own, searched for alone, beside words or in a run; a zero-width space
// separates the words on either side as a blank does.
TEST_F(SearchIndex, FindsAnEmojiAloneAndAWordAfterAZeroWidthSpace)
{
    TZuDoc* doc = Store(QString::fromUtf8("Waves\U0001F30A\U0001F642 and a grin\U0001F642. Sea\u200Bsalt, "
                                          "keycap 1\uFE0F\u20E3 \u2764\uFE0F."));
    const struct {
        const char* query;
        const char* matched;
    } cases[] = {{"\U0001F642", "\U0001F642"},
                 {"\U0001F30A", "\U0001F30A"},
                 {"grin", "grin"},
                 {"waves", "Waves"},
                 {"salt", "salt"},
                 {"sea", "Sea"},
                 {"\u2764", "\u2764\uFE0F"},  // with the selector that shows it as an emoji
                 {"\U0001F30A\U0001F642", "\U0001F30A\U0001F642"}};
    for (const auto& c : cases)
        ExpectFound(doc, c.query, c.matched);
    ASSERT_TRUE(db.DocMatches(doc, QString::fromUtf8("\U0001F642"), true));
    EXPECT_EQ(doc->SearchResults.size(), 2);
    EXPECT_FALSE(db.DocMatches(doc, QString::fromUtf8("\U0001F600"), true));
    EXPECT_FALSE(db.DocMatches(doc, "seasalt", true));
}

// Text without CJK, marks or ignorable characters takes the byte-for-byte path: found, in place.
TEST_F(SearchIndex, FindsWordsInTextReadByteForByte)
{
    TZuDoc* doc = Store(
        QString::fromUtf8("She said \u201cwhisper\u201d. CAF\u00c9 NOIR\u2014late. I don\u2019t know."));
    const struct {
        const char* query;
        const char* matched;
    } cases[] = {{"whisper", "whisper"},
                 {"caf\u00e9", "CAF\u00c9"},
                 {"late", "late"},
                 {"don\u2019t", "don\u2019t"},
                 {"\"noir late\"", "NOIR\u2014late"}};
    for (const auto& c : cases)
        ExpectFound(doc, c.query, c.matched);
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
        for (const QString& script : RebuildSearchIndexScripts())  // rebuilt with SQLite's own porter
            raw.execute(script);
    }
    ASSERT_TRUE(db.Open(folder.file("s.zuprj"), false));
    TZuProject reopened(folder.file("s.zuprj"), &db);
    ASSERT_TRUE(db.LoadChildren(reopened.Root, true));
    TZuDoc* doc = reopened.Root->FindById(id, false);
    ASSERT_NE(doc, nullptr);
    ExpectFound(doc, "whisper", "whisper");
    EXPECT_TRUE(db.DocMatches(doc, "story", true));  // the other columns came through
}

// Another program, with SQLite's stock tokenizer, cannot write into the index; one that took the guard
// away first did: the next opening says so and builds the index again, so what it wrote is found as
// written. A file from before the guard gets it without a word.
TEST_F(SearchIndex, AnIndexAnotherProgramChangedIsBuiltAgainWithAMessage)
{
    const int32_t id = Store(Story)->GetDocId();
    db.Close();
    const QString write = QString::fromUtf8("update DocsFTS set [Text]='A \u201cwyvern\u201d in the CAF\u00c9.' "
                                            "where rowid=%1")
                              .arg(id);
    EXPECT_THROW(OtherProgram(write), sqlite::Error);
    EXPECT_THROW(OtherProgram(QString("delete from DocsFTS where rowid=%1").arg(id)), sqlite::Error);
    EXPECT_THROW(OtherProgram("insert into DocsFTS(Title) values ('x')"), sqlite::Error);

    auto reopened = Reopen();
    EXPECT_TRUE(testutil::Ui().calls().empty());
    ExpectFound(reopened->Root->FindById(id, false), "whisper", "whisper");  // refused: as it was

    const auto dropGuard = [&] {
        for (const char* kind : {"insert", "update", "delete"})
            OtherProgram(QString("drop trigger DocsFTS_written_elsewhere_%1").arg(kind));
    };
    db.Close();
    dropGuard();
    OtherProgram(write);
    reopened = Reopen();
    ExpectChangedElsewhereSaid();
    TZuDoc* doc = reopened->Root->FindById(id, false);
    ASSERT_NE(doc, nullptr);
    ExpectFound(doc, "wyvern", "wyvern");
    ExpectFound(doc, "caf\u00e9", "CAF\u00c9");
    EXPECT_FALSE(db.DocMatches(doc, "whisper", true));
    EXPECT_THROW(OtherProgram(write), sqlite::Error);  // guarded again

    db.Close();
    dropGuard();
    OtherProgram(WriteSearchIndexVersionSql(SearchTokenizerVersion - 1));
    reopened = Reopen();
    EXPECT_TRUE(testutil::Ui().calls().empty());
    EXPECT_THROW(OtherProgram(write), sqlite::Error);
}

// The guard lets another program build the word lists again from the stored texts with its own
// tokenizer, which keeps "CAF\u00c9" as written, so that our searches for it found nothing. The canary
// it indexed so is found missing on the next opening: the message, the index built again, and the
// opening after that is quiet. The canary itself is no node and no hit.
TEST_F(SearchIndex, AnIndexAnotherTokenizerBuiltIsBuiltAgainWithAMessage)
{
    const int32_t id = Store(Story)->GetDocId();
    const int32_t namesake = Store(QString::fromUtf8("An \u00e9zucanary."))->GetDocId();  // the canary's word
    db.Close();
    OtherProgram("insert into DocsFTS(DocsFTS) values('rebuild')");
    const auto rowsFound = [&](const char* query) {
        sqlite::Database ours(folder.file("s.zuprj"));
        ours.open(sqlite::Database::OpenMode::ReadOnly);
        RegisterFtsModule(ours);
        sqlite::Statement st = ours.prepare(QStringLiteral("select count(*) from DocsFTS where DocsFTS MATCH ?"));
        st.bind(1, QString::fromUtf8(query));
        return st.step() ? st.columnInt(0) : -1;
    };
    ASSERT_EQ(rowsFound("caf\u00e9"), 0);  // what the writer would have met

    auto reopened = Reopen();
    ExpectChangedElsewhereSaid();
    TZuDoc* doc = reopened->Root->FindById(id, false);
    ASSERT_NE(doc, nullptr);
    ExpectFound(doc, "caf\u00e9", "CAF\u00c9");
    ExpectFound(doc, "CAF\u00c9", "CAF\u00c9");
    EXPECT_EQ(IndexVersion(), SearchTokenizerVersion);

    reopened = Reopen();
    EXPECT_TRUE(testutil::Ui().calls().empty());
    TZuDocList nodes;
    reopened->Root->GetDescendants(nodes, true, 0);
    std::vector<int32_t> found;
    for (TZuDoc* node : nodes)
        if (db.DocMatches(node, QString::fromUtf8("\u00c9ZUCANARY"), true))
            found.push_back(node->GetDocId());
    EXPECT_EQ(found, std::vector<int32_t>{namesake});
    EXPECT_EQ(reopened->Root->FindById(int32_t(SearchIndexCanaryRowId), true), nullptr);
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
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains("search index"))
        << testutil::Ui().calls().front().text.toStdString();
    TZuProject reopened(folder.file("s.zuprj"), &db);
    ASSERT_TRUE(db.LoadChildren(reopened.Root, true));
    TZuDoc* doc = reopened.Root->FindById(id, false);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(db.DocMatches(doc, "lanterns", true));  // the old index still serves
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
    InstallSearchTokenizer(raw.handle());  // a second time finds it in place
    int enabled = -1;
    ASSERT_EQ(sqlite3_db_config(raw.handle(), SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, -1, &enabled), SQLITE_OK);
    EXPECT_EQ(enabled, 0);
    EXPECT_THROW(raw.execute(QStringLiteral("select fts3_tokenizer('porter', x'0000000000000000')")), sqlite::Error);
}

}  // namespace

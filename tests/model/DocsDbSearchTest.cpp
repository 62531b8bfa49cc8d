/*
 * Tests full-text search over a project database: how RewriteFtsQuery turns the user's query
 * syntax into the text sent to the index, and how TDocsDb::DocMatches decides a match and fills a
 * document's SearchResults with UTF-16 positions, term numbers, matched text and snippets. The
 * DocsDbSearch fixture creates a project file, adds five documents under the project's root and
 * saves them in one transaction, so every test searches text that is already indexed. Later tests
 * load documents again through LoadChildren into a second TZuProject, to check how the text read
 * for hits is loaded, kept and dropped.
 */
#include "model/DocsDbSearchU.h"
#include "model/DocsDbU.h"
#include "model/util/DiSqliteUtils.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct RewriteCase {
    const char* name;
    const char* query;
    const char* sent;
};

class FtsQueryRewrite : public ::testing::TestWithParam<RewriteCase> {};

// In these cases, a minus that starts a term outside quotes becomes NOT and moves after the
// positive terms. OR groups get brackets where they meet the implicit AND. A hyphen inside a word,
// a lone minus, a trailing OR and an explicit AND pass through unchanged.
TEST_P(FtsQueryRewrite, LeadingMinusBecomesNotOnlyWhereItStartsATerm)
{
    EXPECT_EQ(RewriteFtsQuery(GetParam().query), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(
    All, FtsQueryRewrite,
    ::testing::Values(
        RewriteCase{"MinusAfterTerm", "lazy -cat", "lazy NOT cat"}, RewriteCase{"LeadingMinus", "-cat", "NOT cat"},
        RewriteCase{"MinusInGroup", "(lazy -cat) OR fox", "(lazy NOT cat) OR fox"},
        RewriteCase{"Hyphenated", "well-known", "well-known"},
        RewriteCase{"MinusInPhrase", "\"a -b\" -c", "\"a -b\" NOT c"}, RewriteCase{"LoneMinus", "a - b", "a - b"},
        RewriteCase{"PlainOr", "fox OR cat", "fox OR cat"},
        RewriteCase{"NearOperator", "laz* NEAR/2 dog", "laz* NEAR/2 dog"},
        // the standard syntax's meaning kept: OR binds closer than the implicit AND, "-x" excludes anywhere
        RewriteCase{"MinusFirst", "-cat lazy", "lazy NOT cat"},
        RewriteCase{"OrBindsCloser", "lazy dog OR fox", "lazy (dog OR fox)"},
        RewriteCase{"OrThenMinus", "fox OR lazy -cat", "(fox OR lazy) NOT cat"},
        RewriteCase{"NegatedPhrase", "-\"lazy cat\" dog -sun", "dog NOT \"lazy cat\" NOT sun"},
        RewriteCase{"NearInOr", "lazy NEAR cat OR fox day", "(lazy NEAR cat OR fox) day"},
        RewriteCase{"TrailingOr", "lazy OR", "lazy OR"}, RewriteCase{"ExplicitAnd", "lazy AND fox", "lazy AND fox"}),
    testutil::NameBy(&RewriteCase::name));

// The expected positions below count from the start of this text: "lazy" starts at 35 and again at
// 49, "cat" at 54, and "sun" at 85.
const QString Animals = "The quick brown fox jumps over the lazy dog. The lazy cat sleeps all day long in the sun.";

class DocsDbSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Open(folder.file("search.zuprj"), true));
        animals = Add("Fox story", Animals);
        afternoon = Add("Afternoon", "A lazy afternoon.");
        french = Add("Dessert", QString::fromUtf8("Café au lait et crème brûlée, très bien."));
        music = Add("Score", QString::fromUtf8("Music \xF0\x9D\x84\x9E"
                                               "clef and \xF0\x9D\x84\x9E"
                                               "clef"));
        dragons = Add("Beasts", "Dragons everywhere");
        db.BeginTransaction();
        ASSERT_TRUE(db.SaveDoc(project.Root, true, &project, -1));
        db.Commit();
    }
    TZuDoc* Add(const QString& title, const QString& text)
    {
        auto* doc = new TZuDoc(project.Root);
        doc->SetDocType(dtDocument);
        doc->Title = title;
        doc->FtsText = text;
        doc->ContentDirty = true;  // stores the text into the index
        project.Root->AddChild(doc, project.Root->GetLastChild());
        return doc;
    }

    // Declared in this order so that project is built after folder and db, whose file name and
    // address it takes.
    testutil::TestFolder folder;
    TDocsDb db;
    TZuProject project{folder.file("search.zuprj"), &db};
    TZuDoc *animals = nullptr, *afternoon = nullptr, *french = nullptr, *music = nullptr, *dragons = nullptr;
};

struct Hit {
    int start, length, term;
    QString matchText, context;
};

// Compares each hit in order: it must carry its own index, a Where of 8 and no Replace flag. Its
// snippet is compared only when the case gives one.
void ExpectHits(const TZuDoc* doc, const std::vector<Hit>& expected, const std::string& query)
{
    ASSERT_EQ(doc->SearchResults.size(), qsizetype(expected.size())) << query;
    for (size_t i = 0; i < expected.size(); ++i) {
        const TZuSearchReplaceInfo& got = doc->SearchResults[qsizetype(i)];
        const Hit& want = expected[i];
        EXPECT_EQ(got.Index, i) << query;
        EXPECT_EQ(got.Where, 8) << query;
        EXPECT_EQ(got.Start, want.start) << query << " hit " << i;
        EXPECT_EQ(got.Length, want.length) << query << " hit " << i;
        EXPECT_EQ(got.Term, want.term) << query << " hit " << i;
        EXPECT_EQ(got.MatchText, want.matchText) << query << " hit " << i;
        if (!want.context.isEmpty()) {
            EXPECT_EQ(doc->SearchHitContext(int(i)), want.context) << query << " hit " << i;
        }
        EXPECT_FALSE(got.Replace);
    }
}

TEST_F(DocsDbSearch, HitsAndSnippetsOfWordsPhrasesAndAlternatives)
{
    struct Case {
        QString query;
        std::vector<Hit> hits;
    };
    // Term is the index of the alternative in the query that a hit matched, so "cat" in "fox OR
    // cat" has term 1. The phrase "lazy dogs" matches "lazy dog" in the text, and "sleep*" matches
    // "sleeps" at 58, with "day" at 69 as term 1.
    const Case cases[] = {
        {"lazy",
         {{35, 4, 0, "lazy", "...over the <b>lazy</b> dog. The <b>lazy</b> cat..."},
          {49, 4, 0, "lazy", "...dog. The <b>lazy</b> cat sleeps all day..."}}},
        // the phrase's hit spans the text it matched, not the query's words
        {"\"lazy dogs\"", {{35, 8, 0, "lazy dog", "...over the <b>lazy dog</b>. The lazy cat..."}}},
        // one hit per occurrence of the phrase, every occurrence marked in every snippet as it is written
        {"\"the lazy\"",
         {{31, 8, 0, "the lazy", "...jumps over <b>the lazy</b> dog. <b>The lazy</b> cat..."},
          {45, 8, 0, "The lazy", "...lazy dog. <b>The lazy</b> cat sleeps all day..."}}},
        {"fox OR cat",
         {{16, 3, 0, "fox", "...brown <b>fox</b> jumps over the..."},
          {54, 3, 1, "cat", "...The lazy <b>cat</b> sleeps all day..."}}},
        // the title matches too, and must not move the text's positions
        {"fox", {{16, 3, 0, "fox", ""}}},
        {"sleep* NEAR/3 day", {{58, 6, 0, "sleeps", ""}, {69, 3, 1, "day", ""}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db.DocMatches(animals, c.query, true)) << c.query.toStdString();
        ExpectHits(animals, c.hits, c.query.toStdString());
    }
}

TEST_F(DocsDbSearch, NotAndMinusExcludeAlike)
{
    // All three ways of excluding must reject the animals text, which contains "cat", and leave
    // its SearchResults empty, while "A lazy afternoon." still matches with one hit at 2.
    for (const char* query : {"lazy NOT cat", "lazy -cat", "-cat lazy"}) {
        EXPECT_FALSE(db.DocMatches(animals, query, true)) << query;
        EXPECT_TRUE(animals->SearchResults.isEmpty());
        ASSERT_TRUE(db.DocMatches(afternoon, query, true)) << query;
        ExpectHits(afternoon, {{2, 4, 0, "lazy", "...A <b>lazy</b> afternoon...."}}, query);
    }
}

TEST_F(DocsDbSearch, OrBindsCloserThanTheImplicitAnd)
{
    // The query reads as "sun (dog OR everywhere)": the animals text has both "sun" and "dog", but
    // the dragons text has only "everywhere".
    EXPECT_TRUE(db.DocMatches(animals, "sun dog OR everywhere", true));
    EXPECT_FALSE(db.DocMatches(dragons, "sun dog OR everywhere", true));  // no "sun" in it
}

TEST_F(DocsDbSearch, NonAsciiAndAstralCharactersCountInUtf16Units)
{
    // The capitalised query matches the lower-case word, which starts at 22 because each accented
    // letter before it is one UTF-16 unit; its length is 6.
    ASSERT_TRUE(db.DocMatches(french, QString::fromUtf8("Brûlée"), true));
    ExpectHits(french,
               {{22, 6, 0, QString::fromUtf8("brûlée"), QString::fromUtf8("...et crème <b>brûlée</b>, très...")}},
               "brulee");

    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"
                                           "clef");
    // After "Music ", the four-byte character takes units 6 and 7, so the first "clef" starts at
    // 8; after " and " and a second such character at 17 and 18, the second "clef" starts at 19.
    ASSERT_TRUE(db.DocMatches(music, clef, true));
    // the clef sign is a symbol: the word beside it is "clef"
    ExpectHits(music,
               {{8, 4, 0, "clef", QString::fromUtf8("...\xF0\x9D\x84\x9E<b>clef</b> and...")}, {19, 4, 0, "clef", ""}},
               "clef");
}

TEST_F(DocsDbSearch, SnippetEndsGetNoDotsAtTheTextsEnds)
{
    // A hit on the first word of the text gets no leading dots in its snippet, and a hit on the
    // last word gets no trailing dots.
    ASSERT_TRUE(db.DocMatches(dragons, "dragons", true));
    ExpectHits(dragons, {{0, 7, 0, "Dragons", "<b>Dragons</b> everywhere..."}}, "dragons");
    ASSERT_TRUE(db.DocMatches(dragons, "everywhere", true));
    ExpectHits(dragons, {{8, 10, 0, "everywhere", "...Dragons <b>everywhere</b>"}}, "everywhere");
}

TEST_F(DocsDbSearch, SnippetsAcrossParagraphsKeepTheWordsApart)
{
    struct Case {
        const char* name;
        QString text;
        QString snippet;  // a part of it
    };
    // A paragraph mark, a CR LF pair, a run of empty paragraphs and a line break must each keep
    // "in" apart from "Port", shown in the snippet as a single space.
    const Case cases[] = {
        {"paragraph mark", "Late they came in.\rPort light on the quay.", "in. <b>Port</b> light"},
        {"paragraph and line feed", "Late they came in.\r\nPort light on the quay.", "in. <b>Port</b> light"},
        {"empty paragraphs", "Late they came in.\r\r\rPort light on the quay.", "in. <b>Port</b> light"},
        {"line break", "Late they came in\vport light on the quay.", "in <b>port</b> light"},
    };
    std::vector<TZuDoc*> docs;
    for (const Case& c : cases)
        docs.push_back(Add(c.name, c.text));
    // The new documents are saved and indexed before any of them is searched.
    db.BeginTransaction();
    ASSERT_TRUE(db.SaveDoc(project.Root, true, &project, -1));
    db.Commit();
    for (size_t i = 0; i < docs.size(); ++i) {
        const Case& c = cases[i];
        TZuDoc* doc = docs[i];
        ASSERT_TRUE(db.DocMatches(doc, "port", true)) << c.name;
        ASSERT_EQ(doc->SearchResults.size(), 1) << c.name;
        EXPECT_TRUE(doc->SearchHitContext(0).contains(c.snippet))
            << c.name << ": " << doc->SearchHitContext(0).toStdString();
    }
}

TEST_F(DocsDbSearch, AMatchOutsideTheTextClearsEarlierHits)
{
    ASSERT_TRUE(db.DocMatches(animals, "lazy", true));
    ASSERT_EQ(animals->SearchResults.size(), 2);
    // "story" appears only in the title "Fox story": the document still matches, but the two
    // earlier "lazy" hits are cleared. With false as the last argument, a match is reported and no
    // hits are kept.
    EXPECT_TRUE(db.DocMatches(animals, "story", true));  // the title only
    EXPECT_TRUE(animals->SearchResults.isEmpty());
    EXPECT_TRUE(db.DocMatches(animals, "lazy", false));
    EXPECT_TRUE(animals->SearchResults.isEmpty());
}

TEST_F(DocsDbSearch, MalformedExpressionsRaiseAndApostrophesDoNot)
{
    // An unclosed quote raises sqlite::Error, while an apostrophe inside a word does not.
    EXPECT_THROW(db.DocMatches(animals, "\"lazy dog", true), sqlite::Error);
    EXPECT_NO_THROW(db.DocMatches(animals, "it's", true));
    // the search leaves no statement running: the file can still be compacted
    EXPECT_TRUE(db.DocMatches(animals, "lazy", true));
    EXPECT_NO_THROW(db.Vacuum());
}

TEST_F(DocsDbSearch, IndexedTextIsLoadedOnDemand)
{
    // A second TZuProject loaded from the same file gets documents with no FtsText. DocMatches
    // reads the text from the index to cut the hits from it, and the text is still on the document
    // afterwards.
    TZuProject loaded(db.GetFileName(), &db);
    ASSERT_TRUE(db.LoadChildren(loaded.Root, false));
    TZuDoc* doc = loaded.Root->FindById(animals->GetDocId(), false);
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->FtsText.isEmpty());
    ASSERT_TRUE(db.DocMatches(doc, "sun", true));
    EXPECT_EQ(doc->FtsText, Animals);
    ExpectHits(doc, {{85, 3, 0, "sun", "...in the <b>sun</b>."}}, "sun");
}

// Replacing a hit moves the ones after it; their snippets stay as the search found them.
TEST_F(DocsDbSearch, SnippetsStayAsFoundWhenTheHitsBeforeThemAreReplaced)
{
    ASSERT_TRUE(db.DocMatches(animals, "lazy", true));
    // The second hit's start moves from 49 to 54, while the first hit keeps 35; both snippets and
    // both MatchText values stay as they were found.
    animals->ShiftSearchResults(1, 5);
    ExpectHits(animals,
               {{35, 4, 0, "lazy", "...over the <b>lazy</b> dog. The <b>lazy</b> cat..."},
                {54, 4, 0, "lazy", "...dog. The <b>lazy</b> cat sleeps all day..."}},
               "lazy, shifted");
}

TEST_F(DocsDbSearch, WritesBetweenTwoTestsOfOneExpressionAreSeen)
{
    const auto ownWrite = [&](TZuDoc* doc, const QString& text) {
        doc->FtsText = text;
        doc->ContentDirty = true;
        db.BeginTransaction();  // left open: uncommitted writes count too
        ASSERT_TRUE(db.SaveDocFtsText(doc, false));
    };
    const auto otherConnection = [&](TZuDoc* doc, const QString& text) {
        doc->FtsText = text;  // hits are cut from the text in memory
        sqlite::Database other(db.GetFileName());
        other.open();
        RegisterFtsModule(other);
        // This connection begins no transaction, so its update commits at once; it registers the
        // FTS module before writing to DocsFTS.
        other.prepare("update DocsFTS set [Text]=? where rowid=?").bind(1, text).bind(2, doc->GetDocId()).run();
        db.GetOptionStr("any");  // this connection sees the commit from its next statement on
    };
    using Write = std::function<void(TZuDoc*, const QString&)>;
    for (const Write& write : {Write(ownWrite), Write(otherConnection)}) {
        // Ends the transaction that ownWrite left open in the previous pass, so each way of
        // writing starts from the saved "A lazy afternoon.".
        db.Rollback();
        ASSERT_FALSE(db.DocMatches(afternoon, "wyvern", true));
        write(afternoon, "A wyvern afternoon.");
        ASSERT_TRUE(db.DocMatches(afternoon, "wyvern", true));
        ExpectHits(afternoon, {{2, 6, 0, "wyvern", "...A <b>wyvern</b> afternoon...."}}, "wyvern");
        write(afternoon, "A lazy afternoon.");
        EXPECT_FALSE(db.DocMatches(afternoon, "wyvern", true));
    }
}

TEST_F(DocsDbSearch, ADocumentAskedAgainWithTheSameExpressionGetsTheSameHits)
{
    TZuProject loaded(db.GetFileName(), &db);
    ASSERT_TRUE(db.LoadChildren(loaded.Root, false));
    TZuDoc* doc = loaded.Root->FindById(animals->GetDocId(), false);
    // The first pass reads the text from the index. The second pass has the text in memory and
    // must give the same two hits.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(db.DocMatches(doc, "lazy", true));
        ExpectHits(doc, {{35, 4, 0, "lazy", ""}, {49, 4, 0, "lazy", ""}}, "lazy, pass " + std::to_string(pass));
    }
}

TEST_F(DocsDbSearch, AReopenedProjectIsSearchedThroughTheSameNormaliser)
{
    const QString file = db.GetFileName();
    // After the file is closed and opened again, the queries below must still match the French
    // text, as they would on the newly created file.
    db.Close();
    ASSERT_TRUE(db.Open(file, false));
    TZuProject loaded(file, &db);
    ASSERT_TRUE(db.LoadChildren(loaded.Root, false));
    TZuDoc* doc = loaded.Root->FindById(french->GetDocId(), false);
    for (const char* query : {"CR\xC3\x88ME", "BR\xC3\x9BL\xC3\xA9"
                                              "E"})
        EXPECT_TRUE(db.DocMatches(doc, QString::fromUtf8(query), true)) << query;
}

TEST_F(DocsDbSearch, TextReadForHitsGoesWithThemUnlessSomethingElseHoldsIt)
{
    struct Case {
        const char* name;
        std::function<void(TZuDoc*)> afterSearch;
        bool kept;
    };
    const Case cases[] = {
        {"only the search read it", [](TZuDoc*) {}, false},
        {"the editor wrote it anew", [](TZuDoc* d) { d->FtsText = Animals + " More."; }, true},
        {"waiting to be written", [](TZuDoc* d) { d->ContentDirty = true; }, true},
    };
    // Each case loads a fresh document whose text only the search has read, then clears its hits.
    // The text goes with the hits unless it was replaced afterwards or the document was marked
    // ContentDirty.
    for (const Case& c : cases) {
        TZuProject loaded(db.GetFileName(), &db);
        ASSERT_TRUE(db.LoadChildren(loaded.Root, false));
        TZuDoc* doc = loaded.Root->FindById(animals->GetDocId(), false);
        ASSERT_TRUE(db.DocMatches(doc, "lazy", true)) << c.name;
        ASSERT_FALSE(doc->FtsText.isEmpty()) << c.name;
        c.afterSearch(doc);
        doc->ClearSearchResults();
        EXPECT_EQ(!doc->FtsText.isEmpty(), c.kept) << c.name;
    }
    // a text the document had before the search is never dropped
    ASSERT_TRUE(db.DocMatches(animals, "lazy", true));
    animals->ClearSearchResults();
    EXPECT_EQ(animals->FtsText, Animals);
}

}  // namespace

// A generated corpus of words written every way a writer's text holds them (symbols, emoji and
// zero-width spaces joined to them, decomposed accents, soft hyphens and joiners inside, letters
// beyond the BMP, full-width and ligature forms, capitals) against what the generator knows it wrote:
// every document holding a word is found, no other, and every hit points at the word's own characters.
#include "model/DocsDbU.h"

#include "common/TestFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

// query is the plain word to search for; the last entry in forms is searched as a second query.
struct Target {
    QString query;
    std::vector<QString> forms;  // how the text may spell it
};

// Multi-unit emoji sequences that can be glued after a word; a hit must still end where the word
// ends.
const QString Heart = QString::fromUtf8("\u2764\uFE0F");
const QString Family = QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467");

// Short numbers such as '5', '25' and '05' sit beside '250' and '2024', so a number found inside a
// longer one counts as an extra hit.
const std::vector<Target>& Targets()
{
    static const std::vector<Target> targets = {
        {"250", {"250"}},
        {"5", {"5"}},
        {"25", {"25"}},
        {"2024", {"2024"}},
        {"05", {"05"}},
        {"brand", {"Brand", "BRAND"}},
        {"great", {"great", "Great"}},
        {"love", {"love", QString::fromUtf8("\uFF4C\uFF4F\uFF56\uFF45")}},
        {"clef", {"clef", QString::fromUtf8("\U0001D41C\U0001D425\U0001D41E\U0001D41F")}},
        {QString::fromUtf8("caf\u00e9"),
         {QString::fromUtf8("caf\u00e9"), QString::fromUtf8("cafe\u0301"), QString::fromUtf8("CAF\u00c9"),
          QString::fromUtf8("CAFE\u0301")}},
        {QString::fromUtf8("na\u00efve"), {QString::fromUtf8("na\u00efve"), QString::fromUtf8("nai\u0308ve")}},
        {"lantern", {QString::fromUtf8("lan\u00adtern"), QString::fromUtf8("lan\u2060tern"), "Lantern"}},
        {"fire", {QString::fromUtf8("\ufb01re"), "fire"}},
    };
    return targets;
}

// What may stand right before and after a word, joined to it.
const std::vector<QString> Before = {"",
                                     "",
                                     QString::fromUtf8("\u20ac"),
                                     QString::fromUtf8("\u00a3"),
                                     QString::fromUtf8("\u00a9"),
                                     QString::fromUtf8("\u2116"),
                                     QString::fromUtf8("\U0001D11E"),
                                     QString::fromUtf8("\U0001F44D"),
                                     QString::fromUtf8("\U0001F1EB\U0001F1F7"),
                                     QString::fromUtf8("\u00ab"),
                                     "$",
                                     QString::fromUtf8("\u200b")};  // a zero-width space separates words
// Two empty entries in both Before and After make a bare word more likely. The rest glue symbols,
// emoji, a unit and a possessive ending onto the word's end.
const std::vector<QString> After = {"",
                                    "",
                                    QString::fromUtf8("\u00b0C"),
                                    QString::fromUtf8("\u2122"),
                                    QString::fromUtf8("\u20ac"),
                                    QString::fromUtf8("\U0001F600"),
                                    Heart,
                                    Family,
                                    QString::fromUtf8("\U0001F3FD"),
                                    QString::fromUtf8("\u00b1"),
                                    ".",
                                    "\u2019s"};
// None of the fillers contains a target word, so they add text without adding hits.
const std::vector<QString> Fillers = {"river", "stone", "quiet", "morning", "window", "garden", "silver", "paper"};
// Gaps include a lone CR, a spaced dash and a no-break space, each of which must separate words.
const std::vector<QString> Gaps = {" ", ", ", ". ", "\r", QString::fromUtf8(" \u2014 "), QString::fromUtf8("\u00a0"),
                                   " ("};

struct Span {
    int start, length;
    // The defaulted ordering lets Span live in std::set, so expected and found hits compare as
    // sets whatever their order.
    auto operator<=>(const Span&) const = default;
};

struct Generated {
    QString text;
    std::vector<std::set<Span>> spans;  // per target: where the generator wrote it
};

// Builds 3 to 25 items separated by random gaps. About one item in three is a filler; the rest are
// a random spelling of a random target, with a random prefix and suffix glued on.
Generated Generate(std::mt19937& rng)
{
    const auto pick = [&rng](const auto& list) {
        return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)];
    };
    Generated g;
    g.spans.resize(Targets().size());
    const int items = std::uniform_int_distribution<int>(3, 25)(rng);
    for (int i = 0; i < items; ++i) {
        if (i > 0)
            g.text += pick(Gaps);
        if (std::uniform_int_distribution<int>(0, 2)(rng) == 0) {
            g.text += pick(Fillers);
            continue;
        }
        const size_t t = std::uniform_int_distribution<size_t>(0, Targets().size() - 1)(rng);
        const QString form = pick(Targets()[t].forms);
        g.text += pick(Before);
        // The span starts after the prefix and covers only the form, in UTF-16 units, so neither
        // prefix nor suffix may fall inside a hit.
        g.spans[t].insert(Span{int(g.text.size()), int(form.size())});
        g.text += form + pick(After);
    }
    return g;
}

class SearchCorpus : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.Open(folder.file("corpus.zuprj"), true)); }

    testutil::TestFolder folder;
    TDocsDb db;
    TZuProject project{folder.file("corpus.zuprj"), &db};
};

TEST_F(SearchCorpus, EveryDocumentHoldingAWordIsFoundWithEveryHitOnTheWordItself)
{
    // The fixed seed gives the same 120 documents on every run, so a failure can be reproduced.
    std::mt19937 rng(30);
    std::vector<std::pair<TZuDoc*, Generated>> docs;
    // All 120 saves go into one transaction, which is committed before any search.
    db.BeginTransaction();
    for (int i = 0; i < 120; ++i) {
        auto* doc = new TZuDoc(project.Root);
        doc->SetDocType(dtDocument);
        doc->Title = "Doc";
        Generated g = Generate(rng);
        doc->FtsText = g.text;
        doc->ContentDirty = true;
        project.Root->AddChild(doc, project.Root->GetLastChild());
        ASSERT_TRUE(db.SaveDoc(doc, false, &project, -1));
        docs.emplace_back(doc, std::move(g));
    }
    db.Commit();

    int missed = 0, extra = 0, wrongHits = 0, expected = 0;
    for (size_t t = 0; t < Targets().size(); ++t) {
        // Each target is searched twice, by its query and by its last form (for example 'lantern'
        // and 'Lantern'), and both must give the same documents and hits.
        for (const QString& query : std::vector<QString>{Targets()[t].query, Targets()[t].forms.back()}) {
            for (auto& [doc, g] : docs) {
                const std::set<Span>& want = g.spans[t];
                // expected counts the document-query pairs that should match, so the check below
                // that it exceeds 500 proves the search was really exercised.
                expected += want.empty() ? 0 : 1;
                const bool found = db.DocMatches(doc, query, true);
                // A wrong found or not-found answer is counted once, and its hits are not
                // compared.
                if (found != !want.empty()) {
                    (found ? extra : missed) += 1;
                    ADD_FAILURE() << (found ? "extra: " : "missed: ") << query.toStdString() << " in "
                                  << g.text.toStdString();
                    continue;
                }
                std::set<Span> got;
                // DocMatches fills doc->SearchResults; each hit's start and length must equal the
                // spans the generator recorded for this target.
                for (const TZuSearchReplaceInfo& hit : doc->SearchResults)
                    got.insert(Span{hit.Start, hit.Length});
                if (found && got != want) {
                    ++wrongHits;
                    ADD_FAILURE() << "hits of " << query.toStdString() << " in " << g.text.toStdString();
                }
            }
        }
    }
    EXPECT_GT(expected, 500);
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(extra, 0);
    EXPECT_EQ(wrongHits, 0);
}

}  // namespace

#include "model/util/SqliteDb.h"
#include "model/util/ZuSearchTokenizerU.h"
#include "model/util/ZuSearchTokensAheadU.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A text long enough to be tokenised ahead.
QString Long(const char* sentence)
{
    QString text;
    while (text.toUtf8().size() < 12000)
        text += QString::fromUtf8(sentence);
    return text;
}

// Every term of the table's index with the number of its documents and occurrences, and where the
// words of the query were found.
QStringList IndexOf(sqlite::Database& db, const QString& table, const QStringList& queries)
{
    db.execute(QStringLiteral("create virtual table if not exists %1Terms using fts4aux(%1)").arg(table));
    QStringList rows;
    sqlite::Statement terms = db.prepare(
        QStringLiteral("select term, col, documents, occurrences from %1Terms order by term, col").arg(table));
    while (terms.step())
        rows << QStringLiteral("%1 %2 %3 %4")
                    .arg(terms.columnText(0), terms.columnText(1), terms.columnText(2), terms.columnText(3));
    for (const QString& query : queries) {
        sqlite::Statement found = db.prepare(QStringLiteral("select offsets(%1) from %1 where %1 match ?").arg(table));
        found.bind(1, query);
        rows << query + QStringLiteral(": ") + (found.step() ? found.columnText(0) : QStringLiteral("not found"));
    }
    return rows;
}

struct AheadCase {
    const char* name;
    const char* sentence;
    QStringList queries;
};
class SearchTokensAhead : public ::testing::TestWithParam<AheadCase> {};

// The same text replaced in two tables, its words found ahead for one of them: both indexes end up
// alike, term for term and place for place, and the index agrees with its stored texts.
TEST_P(SearchTokensAhead, GiveTheIndexTheWordsItWouldFindItself)
{
    testutil::TestFolder folder;
    sqlite::Database db(folder.file("t.sqlite"));
    db.open(sqlite::Database::OpenMode::ReadWriteCreate);
    InstallSearchTokenizer(db.handle());
    const QString before = Long(GetParam().sentence);
    const QString after = before + QStringLiteral(" The zorvath riders ended it.");
    for (const QString& table : {QStringLiteral("Ahead"), QStringLiteral("Plain")}) {
        db.execute(QStringLiteral("create virtual table %1 using fts3(Title, Text, tokenize=porter)").arg(table));
        db.prepare(QStringLiteral("insert into %1(rowid, Title, Text) values (1, 'Story', ?)").arg(table))
            .bind(1, before)
            .run();
    }
    const int used = PreparedSearchTokensUsed();
    PrepareSearchTokens({before.toUtf8(), after.toUtf8()});
    db.prepare(QStringLiteral("update Ahead set Text=? where rowid=1")).bind(1, after).run();
    ReleaseSearchTokens();
    EXPECT_EQ(PreparedSearchTokensUsed(), used + 2);  // the old text's words out, the new one's in
    db.prepare(QStringLiteral("update Plain set Text=? where rowid=1")).bind(1, after).run();
    EXPECT_EQ(PreparedSearchTokensUsed(), used + 2);  // released: tokenised as always

    EXPECT_EQ(IndexOf(db, QStringLiteral("Ahead"), GetParam().queries),
              IndexOf(db, QStringLiteral("Plain"), GetParam().queries));
    EXPECT_NO_THROW(db.execute(QStringLiteral("insert into Ahead(Ahead) values ('integrity-check')")));
}

INSTANTIATE_TEST_SUITE_P(
    All, SearchTokensAhead,
    ::testing::Values(AheadCase{"Ascii",
                                "The rain came at dusk; running riders hurried home. ",
                                {"running", "zorvath", "\"rain came\""}},
                      AheadCase{"TypographicAndAccents",
                                "She said \u201cwhisper\u201d. CAF\u00c9 NOIR\u2014late. I don\u2019t know. ",
                                {"caf\u00e9", "whisper", "don\u2019t", "zorvath"}},
                      AheadCase{"MarksCjkAndIgnorables",
                                "Cafe\u0301 \u6771\u4eac\u90fd\u5fc3 \U0001D11Eclef soft\u00adly. ",
                                {"caf\u00e9", "\u6771\u4eac", "softly", "clef", "zorvath"}}),
    testutil::NameBy(&AheadCase::name));

// A text that differs from the one prepared by a single byte is tokenised as always.
TEST(SearchTokensAheadOf, AnotherTextIsNotTakenForThePreparedOne)
{
    testutil::TestFolder folder;
    sqlite::Database db(folder.file("t.sqlite"));
    db.open(sqlite::Database::OpenMode::ReadWriteCreate);
    InstallSearchTokenizer(db.handle());
    db.execute(QStringLiteral("create virtual table T using fts3(Text, tokenize=porter)"));
    const QString text = Long("The rain came at dusk. ");
    const int used = PreparedSearchTokensUsed();
    PrepareSearchTokens({(text + QStringLiteral("x")).toUtf8()});
    db.prepare(QStringLiteral("insert into T(rowid, Text) values (1, ?)")).bind(1, text + QStringLiteral("y")).run();
    ReleaseSearchTokens();
    EXPECT_EQ(PreparedSearchTokensUsed(), used);
    for (const auto& [word, count] : {std::pair{"y", 1}, std::pair{"x", 0}}) {
        sqlite::Statement found = db.prepare(QStringLiteral("select count(*) from T where T match ?"));
        found.bind(1, word);
        ASSERT_TRUE(found.step());
        EXPECT_EQ(found.columnInt(0), count) << word;
    }
}

// Many long texts at once (many edited documents) start a few threads, not one per text.
TEST(SearchTokensAheadOf, ManyTextsAreTokenisedAheadAFewAtATime)
{
    testutil::TestFolder folder;
    sqlite::Database db(folder.file("t.sqlite"));
    db.open(sqlite::Database::OpenMode::ReadWriteCreate);
    InstallSearchTokenizer(db.handle());
    std::vector<QByteArray> texts;
    for (size_t i = 0; i < 3 * MostSearchTokensAhead; ++i)
        texts.push_back(Long("The rain came at dusk. ").toUtf8() + QByteArray::number(qulonglong(i)));
    PrepareSearchTokens(texts);
    size_t prepared = 0;
    for (const QByteArray& text : texts)
        prepared += PreparedSearchTokens(text.constData(), int(text.size())) ? 1 : 0;
    ReleaseSearchTokens();
    EXPECT_EQ(prepared, MostSearchTokensAhead);
}

}  // namespace

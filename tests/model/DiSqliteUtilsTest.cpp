/*
 * Checks the SQLite helpers against a fresh database file per test: table and column probes, next
 * ids and row counts, FTS offset lists turned into character positions, query-kind checks, file
 * copies with and without compaction, and a backup that reports progress. SetUp builds the Items
 * and Empty tables, and the copy tests copy from that same connection while it is open, sometimes
 * in the middle of a write transaction. The offset and query-kind tests use no database.
 */
#include "model/util/DiSqliteUtils.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

class DiSqliteUtilsTest : public ::testing::Test {
protected:
    // Runs before each test, so every test starts with Items holding ids 3, 7 and 5 (kinds 1, 1
    // and 2) and Empty with no rows; one execute call creates both tables and inserts the rows.
    void SetUp() override
    {
        db.setFileName(folder.file("u.db"));
        db.open(sqlite::Database::OpenMode::ReadWriteCreate);
        db.execute(
            "create table Items (Id INTEGER NOT NULL, Kind INTEGER); create table Empty (Id INTEGER);"
            "insert into Items values (3, 1); insert into Items values (7, 1); insert into Items values (5, 2);");
    }
    testutil::TestFolder folder;
    sqlite::Database db;
};

TEST_F(DiSqliteUtilsTest, ProbesTablesExactlyAndColumnsIgnoringCase)
{
    // Table names must match in case, while the column probe accepts "kind" for the column
    // declared as Kind; a table that does not exist gives false, not an error.
    EXPECT_TRUE(TableExists(db, "Items"));
    EXPECT_FALSE(TableExists(db, "items"));
    EXPECT_TRUE(ColumnExists(db, "Items", "kind"));
    EXPECT_FALSE(ColumnExists(db, "Items", "Name"));
    EXPECT_FALSE(ColumnExists(db, "Missing", "Id"));
}

TEST_F(DiSqliteUtilsTest, NextIdAndRecordCount)
{
    // The expected next id is the largest id plus one, or 0 when no row qualifies: ids 3, 7 and 5
    // give 8, the Kind=2 clause leaves only 5 and gives 6, and Kind=9 leaves none and gives 0.
    EXPECT_EQ(GetNextId(db, "Empty", "Id"), 0);
    EXPECT_EQ(GetNextId(db, "Items", "Id"), 8);
    EXPECT_EQ(GetNextId(db, "Items", "Id", "where Kind=2"), 6);
    EXPECT_EQ(GetNextId(db, "Items", "Id", "where Kind=9"), 0);
    EXPECT_EQ(GetRecordCountFromDb(db, "Items"), 3);
    EXPECT_EQ(GetRecordCountFromDb(db, "Items", "where Kind=1"), 2);

    // Once the database is closed, each helper must throw sqlite::Error with exactly the message
    // listed beside its call; a call that returns normally is reported as a failure.
    db.close();
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    for (const Case& c :
         {Case{[&] { GetNextId(db, "Items", "Id"); }, "aDb is not connected!"},
          Case{[&] { GetRecordCountFromDb(db, "Items"); }, "GetRecordCountFromDb: aDb is not connected!"}}) {
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const sqlite::Error& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

struct OffsetCase {
    const char* name;
    const char* offsets;
    QString text;
    std::vector<std::array<int, 4>> expected;  // column, term, start, length
};

class FtsOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(FtsOffsets, ConvertTextColumnBytesToCharacters)
{
    // Rows come back in the order of the groups in the offset list, and column 2's positions are
    // in UTF-16 units of the text, not bytes.
    const TFtsOffsets got = ParseFtsOffsets(GetParam().offsets, GetParam().text, 2);
    ASSERT_EQ(got.size(), GetParam().expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const auto& e = GetParam().expected[i];
        EXPECT_EQ((std::array<int, 4>{got[i].Column, got[i].Term, got[i].Start, got[i].Length}), e) << i;
    }
}

// In SurrogatePair, the four-byte character and the space take bytes 0 to 4 but units 0 to 2, so
// byte 5 becomes unit 3 and byte 10 becomes unit 8. In OutOfOrderAfterWideCharacter, bytes 2 to 4
// are one unit, so byte 7 becomes 5. A group of only three numbers gives no row at all.
INSTANTIATE_TEST_SUITE_P(
    All, FtsOffsets,
    ::testing::Values(OffsetCase{"OneTerm", "2 0 0 5", "hello world", {{2, 0, 0, 5}}},
                      OffsetCase{"Incomplete", "2 0 0", "hello world", {}},
                      // "é" is two bytes: a 6-byte match is five characters
                      OffsetCase{"TwoByteCharacter", "2 0 0 6", QString::fromUtf8("héllo world"), {{2, 0, 0, 5}}},
                      // a title match does not move the text's positions
                      OffsetCase{"TitleMatch", "0 0 0 5 2 0 6 5", "hello world", {{0, 0, -1, -1}, {2, 0, 6, 5}}},
                      // a surrogate pair is four bytes and two UTF-16 units
                      OffsetCase{"SurrogatePair",
                                 "2 0 5 4 2 1 10 5",
                                 QString::fromUtf8("\xF0\x9D\x84\x9E clef notes"),
                                 {{2, 0, 3, 4}, {2, 1, 8, 5}}},
                      // groups out of order still land where their bytes are
                      OffsetCase{"OutOfOrder", "2 1 6 5 2 0 0 5", "hello world", {{2, 1, 6, 5}, {2, 0, 0, 5}}},
                      // U+2019 is three bytes: a group before the one read last is counted from the start again
                      OffsetCase{"OutOfOrderAfterWideCharacter",
                                 "2 1 7 1 2 0 2 3",
                                 QString::fromUtf8("it\u2019s a dog"),
                                 {{2, 1, 5, 1}, {2, 0, 2, 1}}},
                      // a malformed number ends the parsing; later entries stay zero
                      OffsetCase{"MalformedNumber", "2 0 0 5 2 x 6 5", "hello world", {{2, 0, 0, 5}, {0, 0, 0, 0}}},
                      // past the end of the text the walk stops at the end
                      OffsetCase{"PastTheEnd", "2 0 3 10", "hello", {{2, 0, 3, 2}}}),
    testutil::NameBy(&OffsetCase::name));

TEST(FtsQueryKinds, QuotedPhraseAndSingleWord)
{
    struct Case {
        const char* text;
        bool phrase;
        bool single;
    };
    // A lone quote mark counts as both a quoted phrase and a single word, an empty query counts as
    // a single word only, and an unclosed quote around two words counts as neither.
    for (const Case c : {Case{"\"", true, true}, Case{"", false, true}, Case{"\"a b\"", true, false},
                         Case{"\"a b", false, false}, Case{"word", false, true}}) {
        EXPECT_EQ(IsQuotedPhrase(c.text), c.phrase) << c.text;
        EXPECT_EQ(IsSingleWordQuery(c.text), c.single) << c.text;
    }
}

TEST_F(DiSqliteUtilsTest, CopyIsConsistentWhileTheSourceIsOpenAndMidTransaction)
{
    db.beginTransaction();
    db.execute("insert into Items values (9, 9)");  // not committed: not in the copy
    const QString copy = folder.file("copy.db");
    {
        sqlite::Database stale(copy);  // an older copy is replaced whole
        stale.open(sqlite::Database::OpenMode::ReadWriteCreate);
        stale.execute("create table Stale (A)");
    }
    // Each pass writes over the copy made before it as well, and the Stale check shows that no
    // table of an earlier file survives in it.
    for (const bool vacuum : {false, true}) {
        ASSERT_TRUE(CopyDatabaseFile(db.fileName(), copy, vacuum));
        sqlite::Database c(copy);
        c.open(sqlite::Database::OpenMode::ReadOnly);
        EXPECT_EQ(GetRecordCountFromDb(c, "Items"), 3);
        EXPECT_FALSE(TableExists(c, "Stale"));
    }
    db.rollback();
    // A source file that does not exist raises sqlite::Error; it does not return false.
    EXPECT_THROW(CopyDatabaseFile(folder.file("missing.db"), copy, false), sqlite::Error);
}

TEST_F(DiSqliteUtilsTest, CompactedCopyIsPackedAndAFailedOneLeavesTheOlderFileWhole)
{
    // Fills Big with 2000 rows of 400 hex characters each and then deletes them all, so the source
    // keeps its size while most of its pages are free.
    db.execute(
        "create table Big (Text); with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
        "insert into Big select hex(randomblob(200)) from n; delete from Big;");
    const QString copy = folder.file("copy.db");
    ASSERT_TRUE(CopyDatabaseFile(db.fileName(), copy, true));
    EXPECT_LT(QFileInfo(copy).size() * 4, QFileInfo(db.fileName()).size());  // the freed pages stay behind
    {
        sqlite::Database c(copy);
        c.open(sqlite::Database::OpenMode::ReadOnly);
        EXPECT_EQ(GetRecordCountFromDb(c, "Items"), 3);
    }
    // An 8192-byte file of "x" is not a database, so copying it must fail; afterwards the earlier
    // copy must still open with its 3 Items, and no file with ".copying" in its name may be left
    // in the folder.
    QFile garbage(folder.file("garbage.db"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(8192, 'x'));
    garbage.close();
    EXPECT_THROW(CopyDatabaseFile(garbage.fileName(), copy, true), sqlite::Error);
    sqlite::Database c(copy);
    c.open(sqlite::Database::OpenMode::ReadOnly);
    EXPECT_EQ(GetRecordCountFromDb(c, "Items"), 3);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).filter(".copying").size(), 0);
}

// A journal left by a writer killed in the middle of a transaction, for a name whose file is gone, is
// never played into the copy given that name.
TEST_F(DiSqliteUtilsTest, ACompactedCopyIsNotTakenOverByAJournalLeftForItsName)
{
    const QString copy = folder.file("copy.db");
    {
        sqlite::Database killed(folder.file("killed.db"));
        killed.open(sqlite::Database::OpenMode::ReadWriteCreate);
        killed.execute("create table Old (Text); insert into Old values ('old');");
        // Pages spill into the file before the commit, the old ones kept in the journal.
        killed.execute("pragma cache_size = 1; begin; with recursive n(i) as (select 1 union all select i + 1 from n "
                       "where i < 3000) insert into Old select hex(randomblob(200)) from n;");
        // With a cache of one page, the open transaction must write into the file, so a journal
        // exists; it is copied to the journal name of copy.db while the transaction is still open.
        ASSERT_TRUE(QFile::exists(killed.fileName() + "-journal"));
        ASSERT_TRUE(QFile::copy(killed.fileName() + "-journal", copy + "-journal"));
        killed.execute("rollback;");
    }
    ASSERT_TRUE(CopyDatabaseFile(db.fileName(), copy, true));
    sqlite::Database c(copy);
    c.open(sqlite::Database::OpenMode::ReadOnly);
    EXPECT_EQ(GetRecordCountFromDb(c, "Items"), 3);
    EXPECT_FALSE(TableExists(c, "Old"));
}

TEST_F(DiSqliteUtilsTest, BackupReportsProgressUntilDone)
{
    int calls = 0, lastRemaining = -1;
    const int rc = BackupDatabase(
        db, folder.file("b.db"),
        [&](int remaining, int total) {
            ++calls;
            lastRemaining = remaining;
            EXPECT_GT(total, 0);
        },
        0, 1);
    // The test expects 0 back, at least two progress reports, each with a positive total, and a
    // last report with 0 pages remaining.
    EXPECT_EQ(rc, 0);
    EXPECT_GE(calls, 2);
    EXPECT_EQ(lastRemaining, 0);
}

}  // namespace

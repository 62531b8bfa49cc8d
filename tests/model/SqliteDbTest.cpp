/*
 * Tests the sqlite wrapper (Database, Statement, Transaction and BlobStream) on real database
 * files in a throwaway folder. Each test starts with table T holding one row with Id 1, and
 * count() reads one integer from a query, or gives -1 when no row comes back. setFaultHook injects
 * result codes per SQL text, which drives the busy-retry and failed-commit cases. A second
 * connection holding an exclusive lock produces a real busy error.
 */
#include "model/util/SqliteDb.h"

#include "common/TestFolder.h"

#include <QBuffer>
#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

using sqlite::Database;
using sqlite::Statement;

class SqliteDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.setFileName(folder.file("t.db"));
        db.open(Database::OpenMode::ReadWriteCreate);
        // Row 1 exists from the start, so every row count begins at 1.
        db.execute("create table T (Id INTEGER PRIMARY KEY, Name TEXT, Data BLOB); insert into T(Id) values (1);");
    }
    int count(const QString& sql)
    {
        Statement st = db.prepare(sql);
        // -1 marks a query that returned no row.
        return st.step() ? st.columnInt(0) : -1;
    }
    testutil::TestFolder folder;
    Database db;
};

TEST_F(SqliteDbTest, OpeningModesCreateOnlyWhenAsked)
{
    // open() without a mode does not create anything: a missing file throws and stays absent.
    Database missing(folder.file("missing.db"));
    EXPECT_THROW(missing.open(), sqlite::Error);
    EXPECT_FALSE(QFile::exists(missing.fileName()));

    const QString junk = folder.write("old.db", "not a database at all");
    Database fresh(junk);
    // createNew replaces a file that is not a database, so afterwards sqlite_master lists only
    // table X.
    fresh.createNew();
    fresh.execute("create table X (A)");
    EXPECT_EQ(QFile(junk).size() > 0, true);
    Statement st = fresh.prepare("select count(*) from sqlite_master");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnInt(0), 1);
}

TEST_F(SqliteDbTest, EmptyTextIsBoundAsEmptyNotNull)
{
    // A null QString is bound as '' rather than SQL NULL, so Name = '' matches and isNull is
    // false.
    db.prepare("update T set Name=? where Id=1").bind(1, QString()).run();
    EXPECT_EQ(count("select count(*) from T where Name = ''"), 1);
    Statement st = db.prepare("select Name from T");
    ASSERT_TRUE(st.step());
    EXPECT_FALSE(st.isNull(0));
}

TEST_F(SqliteDbTest, TransactionStateFollowsSqlite)
{
    db.beginTransaction();
    EXPECT_TRUE(db.inTransaction());
    db.beginTransaction();  // joins: no error for a second begin
    db.execute("insert into T(Id) values (2)");
    // One rollback undoes everything since the first begin, including the insert made after the
    // second begin.
    db.rollback();
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(count("select count(*) from T"), 1);

    db.beginTransaction();
    db.execute("COMMIT");  // ended behind the layer's back
    // inTransaction reflects SQLite's own state, so it sees a COMMIT issued as plain SQL.
    EXPECT_FALSE(db.inTransaction());
    db.commit();  // nothing open: nothing to do
}

TEST_F(SqliteDbTest, TransactionGuardRollsBackUnlessCommittedAndJoinsAnOpenOne)
{
    {
        // The guard goes out of scope without a commit, which rolls back, so row 2 is gone.
        sqlite::Transaction t(db);
        db.execute("insert into T(Id) values (2)");
    }
    EXPECT_EQ(count("select count(*) from T"), 1);

    db.beginTransaction();
    {
        sqlite::Transaction joined(db);
        // A guard created inside an open transaction does not own it; its commit leaves the
        // transaction open for db.commit to finish.
        EXPECT_FALSE(joined.owner());
        db.execute("insert into T(Id) values (3)");
        joined.commit();
    }
    EXPECT_TRUE(db.inTransaction());
    db.commit();
    EXPECT_EQ(count("select count(*) from T"), 2);
}

TEST_F(SqliteDbTest, BusyStepsAreRetriedEightTimesThenRaised)
{
    struct Case {
        int busyCalls;
        bool succeeds;
    };
    // 3 and 8 busy answers are within the retries, so the step succeeds. 9 exhausts them, and the
    // step throws with the busy code after 1 + BusyRetries calls.
    for (const Case c : {Case{3, true}, Case{8, true}, Case{9, false}}) {
        int calls = 0;
        db.setFaultHook([&](const QString&) { return ++calls <= c.busyCalls ? SQLITE_BUSY : SQLITE_OK; });
        Statement st = db.prepare("select 1");
        if (c.succeeds) {
            EXPECT_TRUE(st.step()) << c.busyCalls;
        } else {
            try {
                st.step();
                ADD_FAILURE() << "no error";
            } catch (const sqlite::Error& e) {
                EXPECT_EQ(e.code(), SQLITE_BUSY);
                EXPECT_EQ(calls, 1 + Database::BusyRetries);
            }
        }
    }
}

TEST_F(SqliteDbTest, RealLockRaisesSqlitesMessage)
{
    Database other(db.fileName());
    other.open();
    other.execute("BEGIN EXCLUSIVE");
    // With a zero busy timeout SQLite fails at once instead of waiting for the other connection's
    // lock.
    db.setBusyTimeout(0);
    try {
        db.execute("insert into T(Id) values (5)");
        ADD_FAILURE() << "no error";
    } catch (const sqlite::Error& e) {
        // Only the low byte is compared because SQLite's extended result codes keep the primary
        // code in their low 8 bits.
        EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY);
        EXPECT_EQ(e.message(), "database is locked");
    }
    other.rollback();
    // Once the other connection rolls back, the same insert succeeds.
    db.execute("insert into T(Id) values (5)");
}

TEST_F(SqliteDbTest, FailedCommitKeepsTheTransactionOpen)
{
    // Only statements starting with COMMIT fail, with an I/O error.
    db.setFaultHook([](const QString& sql) { return sql.startsWith("COMMIT") ? SQLITE_IOERR : SQLITE_OK; });
    db.beginTransaction();
    db.execute("insert into T(Id) values (2)");
    EXPECT_THROW(db.commit(), sqlite::Error);
    // The failed commit leaves the transaction open, so clearing the hook and committing again
    // keeps row 2.
    EXPECT_TRUE(db.inTransaction());
    db.setFaultHook(nullptr);
    db.commit();
    EXPECT_EQ(count("select count(*) from T"), 2);
}

TEST_F(SqliteDbTest, BlobStreamsCopyWholeContentsInPieces)
{
    QByteArray content;
    // 200000 bytes cycling through 0 to 250, so a misplaced or repeated piece shows up as a
    // mismatch.
    for (int i = 0; i < 200000; ++i)
        content.append(char(i % 251));
    // The blob is given its full size first with a zero blob, because a blob stream writes into
    // space that already exists.
    db.prepare("update T set Data=? where Id=1").bindZeroBlob(1, content.size()).run();
    QBuffer in(&content);
    in.open(QIODevice::ReadOnly);
    EXPECT_EQ(sqlite::BlobStream(db, "main", "T", "Data", 1, true).copyFrom(in), content.size());

    QByteArray back;
    QBuffer out(&back);
    out.open(QIODevice::WriteOnly);
    EXPECT_EQ(sqlite::BlobStream(db, "main", "T", "Data", 1, false).copyTo(out), content.size());
    EXPECT_EQ(back, content);
    // Row 99 does not exist, so opening a stream on its blob throws.
    EXPECT_THROW(sqlite::BlobStream(db, "main", "T", "Data", 99, false), sqlite::Error);
}

TEST_F(SqliteDbTest, ClosedDatabaseRaisesInsteadOfCrashing)
{
    // After close, prepare and execute throw sqlite::Error and inTransaction reports false.
    db.close();
    EXPECT_FALSE(db.connected());
    EXPECT_THROW(db.prepare("select 1"), sqlite::Error);
    EXPECT_THROW(db.execute("select 1"), sqlite::Error);
    EXPECT_FALSE(db.inTransaction());
}

}  // namespace

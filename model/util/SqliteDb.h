#pragma once
// A thin RAII layer over the sqlite3 C API: a database connection with its transaction state,
// prepared statements, incremental BLOB streams and the online backup. Every failure is an
// sqlite::Error carrying SQLite's own message. Texts cross into SQLite as UTF-8 here and nowhere else.
#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_blob;
struct sqlite3_backup;

class QIODevice;

namespace sqlite {

// The one SQLite exception: the result code and the database's message.
class Error : public std::runtime_error {
public:
    Error(int code, const QString& message);
    int code() const { return code_; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    int code_;
};

class Statement;

// One connection. Unopened after construction; closed (and any open transaction rolled back by
// SQLite) when destroyed.
class Database {
public:
    enum class OpenMode { ReadWrite, ReadOnly, ReadWriteCreate };

    // Steps that find the database busy or locked are tried again this often, this far apart.
    static constexpr int BusyRetries = 8;
    static constexpr int BusyRetryDelayMs = 10;

    // For fault tests: called before every statement step with the statement's text; a non-zero
    // SQLite result code makes that step fail with it (e.g. fail the next "COMMIT").
    using FaultHook = std::function<int(const QString& sql)>;

    Database() = default;
    explicit Database(const QString& fileName) : fileName_(fileName) {}
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void setFileName(const QString& fileName) { fileName_ = fileName; }
    const QString& fileName() const { return fileName_; }

    // ReadWrite never creates the file; ReadOnly opens it read-only; ReadWriteCreate creates it
    // when missing. Opening an open connection does nothing.
    void open(OpenMode mode = OpenMode::ReadWrite);
    // Deletes an existing file of that name first (failing when it cannot), then opens it new.
    void createNew();
    // Raises when SQLite refuses to close (a statement of this connection is still alive).
    void close();
    bool connected() const { return db_ != nullptr; }
    sqlite3* handle() const { return db_; }
    // Exchanges the open connections and file names; the fault hooks stay where they are.
    void swapConnection(Database& other) noexcept
    {
        std::swap(fileName_, other.fileName_);
        std::swap(db_, other.db_);
    }

    Statement prepare(const QString& sql);
    // Runs every statement of sql, in order.
    void execute(const QString& sql);
    int64_t lastInsertRowId() const;
    int changes() const;
    QString errorMessage() const;
    void setBusyTimeout(int ms);

    // One level of transaction: begin does nothing when one is open, commit and rollback nothing
    // when none is. inTransaction is SQLite's own view, so a transaction SQLite rolled back by
    // itself is not taken for open.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const;

    void setFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }
    const FaultHook& faultHook() const { return faultHook_; }

    // Raises an Error with this connection's message for a failed result code.
    [[noreturn]] void raise(int code) const;

    // Connections of this process open now: SQLite may be shut down only when none is.
    static int OpenConnections();

private:
    void requireOpen() const;

    QString fileName_;
    sqlite3* db_ = nullptr;
    FaultHook faultHook_;
};

// A prepared statement, finalised when destroyed. Parameters are numbered from 1, columns from 0.
class Statement {
public:
    Statement() = default;
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool valid() const { return stmt_ != nullptr; }
    const QString& sql() const { return sql_; }

    // Empty texts are bound as '' (never NULL), so comparisons with them behave.
    Statement& bind(int index, const QString& value);
    Statement& bind(int index, const char* value) { return bind(index, QString::fromUtf8(value)); }
    Statement& bind(int index, int value);
    Statement& bind(int index, int64_t value);
    Statement& bind(int index, double value);
    Statement& bind(int index, bool value) { return bind(index, value ? 1 : 0); }
    Statement& bindBlob(int index, const QByteArray& value);
    Statement& bindZeroBlob(int index, int64_t size);
    Statement& bindNull(int index);
    // Binds values to parameters 1, 2, ... by their types (text, integers, reals, Booleans as 0 or
    // 1, byte arrays as BLOBs, null QVariants as NULL).
    Statement& bindAll(const QVariantList& values);

    // True when a row is ready; false when the statement is done. Busy and locked steps are retried
    // (Database::BusyRetries); any other failure raises.
    bool step();
    // Steps to the end, for statements that return no rows.
    void run();
    void reset();

    int columnCount() const;
    bool isNull(int column) const;
    int columnInt(int column) const;
    int64_t columnInt64(int column) const;
    double columnDouble(int column) const;
    QString columnText(int column) const;
    QByteArray columnBlob(int column) const;

private:
    friend class Database;
    Statement(Database& db, sqlite3_stmt* prepared, const QString& sql);  // takes ownership
    void check(int rc) const;
    void finalize();

    Database* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
};

// An incremental BLOB stream on one cell; the content never passes through memory whole.
class BlobStream {
public:
    BlobStream(Database& db, const QString& dbName, const QString& table, const QString& column, int64_t rowId,
               bool writable);
    ~BlobStream();
    BlobStream(const BlobStream&) = delete;
    BlobStream& operator=(const BlobStream&) = delete;

    int64_t size() const;
    // Copies the whole device into the BLOB from its start (the BLOB's size was reserved before)
    // or the whole BLOB into the device; each returns the number of bytes copied.
    int64_t copyFrom(QIODevice& source);
    int64_t copyTo(QIODevice& dest);

private:
    Database& db_;
    sqlite3_blob* blob_ = nullptr;
};

// The online backup from one connection's database into another's, finished when destroyed.
class Backup {
public:
    Backup(Database& dest, const QString& destName, Database& source, const QString& sourceName);
    ~Backup();
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;

    // Copies up to pages pages (-1: all); returns SQLite's result code (OK, DONE, BUSY, LOCKED, ...).
    int step(int pages);
    int remaining() const;
    int pageCount() const;
    // Releases the backup; returns the backup's final result code (OK when it went well).
    int finish();

private:
    sqlite3_backup* backup_ = nullptr;
};

// Begins a transaction when none is open and owns it: commit() commits it, destruction without
// commit() rolls it back. A transaction already open is joined and left alone.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    bool owner() const { return owner_; }

private:
    Database& db_;
    bool owner_;
    bool done_ = false;
};

}  // namespace sqlite

/*
 * Wraps the SQLite C interface in throwing C++ objects. A Database owns one connection handle and
 * counts open connections in a process-wide atomic. Statement, BlobStream and Backup each need an
 * open Database and send their failures through Database::raise, so every error becomes an Error
 * that carries SQLite's code and the connection's message. Statement::step checks the Database's
 * fault hook before each real step and retries busy results. Transaction pairs beginTransaction
 * with commit, or rolls back on scope exit. Statements should be gone before Database::close,
 * which otherwise throws and keeps the connection open.
 */
#include "model/util/SqliteDb.h"

#include <QFile>
#include <QIODevice>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

namespace sqlite {

namespace {

// Buffer size for BlobStream copies: a blob of 150000 bytes moves in chunks of 65536, 65536 and
// 18928 bytes.
constexpr int ChunkSize = 64 * 1024;

bool IsBusy(int rc)
{
    // Extended result codes keep their primary code in the low byte, so any busy or locked variant
    // counts here.
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// SQLite's message, with the system's own reason when the failure came from the file system: "disk
// I/O error" alone does not tell a full disk from a removed one.
QString Explained(sqlite3* db)
{
    QString message = QString::fromUtf8(sqlite3_errmsg(db));
    const int primary = sqlite3_errcode(db) & 0xff;
    const int systemError = sqlite3_system_errno(db);
    // Only open and I/O failures get the system reason appended, and only when SQLite recorded a
    // nonzero errno.
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR) && systemError != 0)
        message += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(systemError)));
    return message;
}

}  // namespace

Error::Error(int code, const QString& message) : std::runtime_error(message.toStdString()), code_(code) {}

// --- Database ------------------------------------------------------------------------------------

namespace {
// Raised after each successful open and lowered by close or the destructor, so a failed open or a
// failed close leaves it unchanged.
std::atomic<int> gOpenConnections{0};
}

int Database::OpenConnections() { return gOpenConnections.load(); }

Database::~Database()
{
    // A destructor must not throw; SQLite defers the close until the last statement is gone.
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        --gOpenConnections;
    }
}

void Database::open(OpenMode mode)
{
    // Opening an open Database does nothing, even when another mode is asked for.
    if (db_ != nullptr)
        return;
    // ReadOnly uses the read-only flag alone, ReadWrite uses read-write, and ReadWriteCreate adds
    // create; only the last makes a missing file.
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::ReadOnly)
        flags = SQLITE_OPEN_READONLY;
    else if (mode == OpenMode::ReadWriteCreate)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(fileName_.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still hand back a handle that holds the message, and it must be
        // closed; with no handle, the generic text for rc is used.
        const QString message = db != nullptr ? Explained(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw Error(rc, message + QStringLiteral(": ") + fileName_);
    }
    db_ = db;
    ++gOpenConnections;
}

void Database::createNew()
{
    // Closed first so that the file is not held while it is removed; close itself throws if
    // statements are still open.
    close();
    if (QFile::exists(fileName_) && !QFile::remove(fileName_))
        throw Error(SQLITE_CANTOPEN, QStringLiteral("Cannot replace the existing file: ") + fileName_);
    open(OpenMode::ReadWriteCreate);
}

void Database::close()
{
    if (db_ == nullptr)
        return;
    // While prepared statements remain, this close fails and raise throws before db_ is cleared,
    // so the connection stays open and counted.
    const int rc = sqlite3_close(db_);
    if (rc != SQLITE_OK)
        raise(rc);
    db_ = nullptr;
    --gOpenConnections;
}

Statement Database::prepare(const QString& sql) { return Statement(*this, sql); }

void Database::execute(const QString& sql)
{
    requireOpen();
    const QByteArray utf8 = sql.toUtf8();
    const char* next = utf8.constData();
    const char* const end = next + utf8.size();
    // A script may hold several statements: each pass prepares one, runs it to completion and
    // moves on to the tail. A failure part-way leaves the earlier statements applied.
    while (next < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db_, next, int(end - next), &raw, &tail);
        if (rc != SQLITE_OK)
            raise(rc);
        if (raw == nullptr)  // only blanks or a comment were left
            break;
        // The adopting constructor takes ownership of raw, and the temporary finalizes it at the
        // end of this line. Its trimmed SQL text is what the fault hook and errors see.
        Statement(*this, raw, QString::fromUtf8(next, int(tail - next)).trimmed()).run();
        next = tail;
    }
}

int64_t Database::lastInsertRowId() const
{
    requireOpen();
    return sqlite3_last_insert_rowid(db_);
}

int Database::changes() const
{
    requireOpen();
    return sqlite3_changes(db_);
}

QString Database::errorMessage() const { return db_ != nullptr ? Explained(db_) : QString(); }

void Database::setBusyTimeout(int ms)
{
    requireOpen();
    sqlite3_busy_timeout(db_, ms);
}

void Database::beginTransaction()
{
    // Calls made inside a transaction do nothing, so nesting never issues a second BEGIN. The
    // deferred form takes no lock until the first read or write.
    if (!inTransaction())
        execute(QStringLiteral("BEGIN DEFERRED TRANSACTION"));
}

void Database::commit()
{
    if (inTransaction())
        execute(QStringLiteral("COMMIT TRANSACTION;"));
}

void Database::rollback()
{
    if (inTransaction())
        execute(QStringLiteral("ROLLBACK TRANSACTION;"));
}

// SQLite leaves autocommit mode only while an explicit transaction is open, so a zero here means
// one is active.
bool Database::inTransaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

void Database::raise(int code) const
{
    QString message = errorMessage();
    // After a success the connection reports "not an error", which says nothing about code, so the
    // generic text for code is used instead.
    if (message.isEmpty() || message == QLatin1String("not an error"))
        message = QString::fromUtf8(sqlite3_errstr(code));
    throw Error(code, message);
}

void Database::requireOpen() const
{
    if (db_ == nullptr)
        throw Error(SQLITE_MISUSE, QStringLiteral("The database is not open: ") + fileName_);
}

// --- Statement -----------------------------------------------------------------------------------

Statement::Statement(Database& db, const QString& sql) : db_(&db), sql_(sql)
{
    if (!db.connected())
        throw Error(SQLITE_MISUSE, QStringLiteral("The database is not open: ") + db.fileName());
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // A throwing constructor never runs the destructor, so the handle, if any, is released
        // here before raise throws.
        finalize();
        db.raise(rc);
    }
}

Statement::Statement(Database& db, sqlite3_stmt* prepared, const QString& sql) : db_(&db), stmt_(prepared), sql_(sql) {}

Statement::~Statement() { finalize(); }

Statement::Statement(Statement&& other) noexcept
    : db_(other.db_),
      stmt_(std::exchange(other.stmt_, nullptr)),
      sql_(std::move(other.sql_))
{}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        finalize();
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
        sql_ = std::move(other.sql_);
    }
    return *this;
}

void Statement::finalize()
{
    if (stmt_ != nullptr)
        sqlite3_finalize(stmt_);
    stmt_ = nullptr;
}

void Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        db_->raise(rc);
}

Statement& Statement::bind(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // A null pointer would bind NULL; an empty text must stay ''.
    check(sqlite3_bind_text(stmt_, index, utf8.isEmpty() ? "" : utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bind(int index, int value)
{
    check(sqlite3_bind_int(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, int64_t value)
{
    check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::bind(int index, double value)
{
    check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Statement& Statement::bindBlob(int index, const QByteArray& value)
{
    check(sqlite3_bind_blob64(stmt_, index, value.isEmpty() ? "" : value.constData(), sqlite3_uint64(value.size()),
                              SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::bindZeroBlob(int index, int64_t size)
{
    // Reserves a blob of size zero bytes that BlobStream can fill later, since a blob handle
    // cannot change a value's length.
    check(sqlite3_bind_zeroblob64(stmt_, index, sqlite3_uint64(size)));
    return *this;
}

Statement& Statement::bindNull(int index)
{
    check(sqlite3_bind_null(stmt_, index));
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values)
{
    // Parameter indexes start at 1 and follow the list order: {"a", 5, QVariant()} binds text to
    // 1, an integer to 2 and NULL to 3.
    int index = 0;
    for (const QVariant& v : values) {
        ++index;
        switch (v.typeId()) {
        case QMetaType::QString:
            bind(index, v.toString());
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
            bind(index, v.toInt());
            break;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            bind(index, int64_t(v.toLongLong()));
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            bind(index, v.toDouble());
            break;
        case QMetaType::QByteArray:
            bindBlob(index, v.toByteArray());
            break;
        default:
            // An invalid QVariant is null and binds NULL; any other unhandled type is refused
            // rather than dropped.
            if (!v.isNull())
                throw Error(SQLITE_MISUSE, QStringLiteral("Cannot bind a value of type ") + v.typeName());
            bindNull(index);
        }
    }
    return *this;
}

bool Statement::step()
{
    for (int attempt = 0;; ++attempt) {
        // A hook result other than SQLITE_OK replaces the real step, so tests can inject failures
        // by SQL text.
        int rc = db_->faultHook() ? db_->faultHook()(sql_) : SQLITE_OK;
        const bool injected = rc != SQLITE_OK;
        if (!injected)
            rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        // A busy or locked result is tried again up to BusyRetries more times, sleeping
        // BusyRetryDelayMs before each retry.
        if (IsBusy(rc) && attempt < Database::BusyRetries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(Database::BusyRetryDelayMs));
            continue;
        }
        // An injected failure never touched the statement, so it needs no reset and has only the
        // generic message.
        if (injected)
            throw Error(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        // The failed step leaves the statement to be reset before its next use.
        const QString message = db_->errorMessage();
        sqlite3_reset(stmt_);
        throw Error(rc, message);
    }
}

void Statement::run()
{
    // Steps to completion and discards any rows; used for statements whose results are not read.
    while (step()) {
    }
}

void Statement::reset()
{
    // The result of reset repeats the last step's error, which step already raised.
    sqlite3_reset(stmt_);
    // Clearing the bindings leaves every parameter NULL for the next run, so values must be bound
    // again.
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const { return sqlite3_column_count(stmt_); }

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

int Statement::columnInt(int column) const { return sqlite3_column_int(stmt_, column); }

int64_t Statement::columnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

QString Statement::columnText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // A NULL column gives a null QString. The byte count is read after the text pointer and bounds
    // the conversion to the value's length.
    return text != nullptr ? QString::fromUtf8(text, sqlite3_column_bytes(stmt_, column)) : QString();
}

QByteArray Statement::columnBlob(int column) const
{
    const void* data = sqlite3_column_blob(stmt_, column);
    // A zero-length blob gives a null pointer too, so it and NULL both come back as an empty
    // QByteArray.
    return data != nullptr ? QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(stmt_, column))
                           : QByteArray();
}

// --- BlobStream ----------------------------------------------------------------------------------

BlobStream::BlobStream(Database& db, const QString& dbName, const QString& table, const QString& column, int64_t rowId,
                       bool writable)
    : db_(db)
{
    if (!db.connected())
        throw Error(SQLITE_MISUSE, QStringLiteral("The database is not open: ") + db.fileName());
    // Opens one cell, addressed by schema name, table, column and rowid; writes need writable
    // true.
    const int rc = sqlite3_blob_open(db.handle(), dbName.toUtf8().constData(), table.toUtf8().constData(),
                                     column.toUtf8().constData(), rowId, writable ? 1 : 0, &blob_);
    if (rc != SQLITE_OK) {
        sqlite3_blob_close(blob_);
        blob_ = nullptr;
        db.raise(rc);
    }
}

BlobStream::~BlobStream() { sqlite3_blob_close(blob_); }

int64_t BlobStream::size() const { return sqlite3_blob_bytes(blob_); }

int64_t BlobStream::copyFrom(QIODevice& source)
{
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    int64_t offset = 0;
    // Exactly size() bytes are written, so the cell must already have its final length. A source
    // that ends early throws instead of leaving part of the cell unwritten.
    const int64_t total = size();
    while (offset < total) {
        const qint64 got = source.read(chunk.data(), std::min<int64_t>(ChunkSize, total - offset));
        if (got <= 0)
            throw Error(SQLITE_IOERR, QStringLiteral("Reading failed: ") + source.errorString());
        const int rc = sqlite3_blob_write(blob_, chunk.constData(), int(got), int(offset));
        if (rc != SQLITE_OK)
            db_.raise(rc);
        offset += got;
    }
    return offset;
}

int64_t BlobStream::copyTo(QIODevice& dest)
{
    QByteArray chunk(ChunkSize, Qt::Uninitialized);
    int64_t offset = 0;
    const int64_t total = size();
    while (offset < total) {
        // The last chunk is shortened to the bytes left, and a short write to dest throws.
        const int n = int(std::min<int64_t>(ChunkSize, total - offset));
        const int rc = sqlite3_blob_read(blob_, chunk.data(), n, int(offset));
        if (rc != SQLITE_OK)
            db_.raise(rc);
        if (dest.write(chunk.constData(), n) != n)
            throw Error(SQLITE_IOERR, QStringLiteral("Writing failed: ") + dest.errorString());
        offset += n;
    }
    return offset;
}

// --- Backup --------------------------------------------------------------------------------------

Backup::Backup(Database& dest, const QString& destName, Database& source, const QString& sourceName)
{
    if (!dest.connected() || !source.connected())
        throw Error(SQLITE_MISUSE, QStringLiteral("The database is not open"));
    backup_ = sqlite3_backup_init(dest.handle(), destName.toUtf8().constData(), source.handle(),
                                  sourceName.toUtf8().constData());
    // Initialization errors are recorded on the destination connection, so its code and message
    // are raised.
    if (backup_ == nullptr)
        dest.raise(sqlite3_errcode(dest.handle()));
}

Backup::~Backup() { finish(); }

// Returns SQLite's code without throwing; the caller checks it against SQLITE_OK, SQLITE_DONE or a
// busy result.
int Backup::step(int pages) { return sqlite3_backup_step(backup_, pages); }

int Backup::remaining() const { return sqlite3_backup_remaining(backup_); }

int Backup::pageCount() const { return sqlite3_backup_pagecount(backup_); }

int Backup::finish()
{
    if (backup_ == nullptr)
        return SQLITE_OK;
    // backup_ is cleared before finishing, so a later finish, including the destructor's, returns
    // SQLITE_OK.
    return sqlite3_backup_finish(std::exchange(backup_, nullptr));
}

// --- Transaction ---------------------------------------------------------------------------------

Transaction::Transaction(Database& db) : db_(db), owner_(!db.inTransaction())
{
    // Only the outermost Transaction owns the database's transaction; a nested one joins it and
    // never commits or rolls back.
    if (owner_)
        db_.beginTransaction();
}

Transaction::~Transaction()
{
    if (!owner_ || done_)
        return;
    // A Transaction dropped without commit rolls back. Errors are swallowed because this may run
    // during stack unwinding.
    try {
        db_.rollback();
    } catch (const Error&) {
        // Unwinding already; SQLite rolls back by itself when the connection closes.
    }
}

void Transaction::commit()
{
    // If db_.commit throws, done_ stays false, and the destructor then rolls back.
    if (owner_)
        db_.commit();
    done_ = true;
}

}  // namespace sqlite

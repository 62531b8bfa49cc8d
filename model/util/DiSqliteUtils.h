#pragma once
// Small SQLite routines shared by the project database, the per-user options database and the
// backup archive.
#include "model/util/SqliteDb.h"

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

struct sqlite3;

// True when Table has a column named Column (compared ignoring case).
bool ColumnExists(sqlite::Database& db, const QString& table, const QString& column);
// True when a table of exactly that name exists.
bool TableExists(sqlite::Database& db, const QString& table);
// The largest value of Column plus one ("where" may narrow the rows), 0 for no rows.
// Raises "aDb is not connected!" on a closed database.
int GetNextId(sqlite::Database& db, const QString& table, const QString& column, const QString& where = {});
// Rows of Table ("where" may narrow them). Raises "GetRecordCountFromDb: aDb is not connected!".
int GetRecordCountFromDb(sqlite::Database& db, const QString& table, const QString& where = {});

// A commit is on the disk when it returns, also after a power cut (see docs/architecture.md).
void MakeCommitsDurable(sqlite::Database& db);

// Makes the full-text module ready on a connection: raises when this SQLite lacks FTS3, then calls
// InitSqlExtensions.
void RegisterFtsModule(sqlite::Database& db);
// Hook run after the full-text module is ready on a project connection; adds nothing.
void InitSqlExtensions(sqlite3* handle);

// One match of SQLite's offsets(): column and term numbers, and the match in UTF-16 characters of
// the column's plain text.
struct TFtsOffset {
    int Column = 0;
    int Term = 0;
    int Start = 0;
    int Length = 0;
};
using TFtsOffsets = std::vector<TFtsOffset>;

// Parses offsets() output (groups of column, term, byte offset, byte size). Only groups of
// TextColumn are converted against PlainText; others keep Start and Length -1, since their bytes
// count in another column's text. A malformed group ends the parsing (later entries stay zero).
TFtsOffsets ParseFtsOffsets(QByteArrayView offsetsText, const QString& plainText, int textColumn);

// Copies Source's main database into DestFile (created when missing) through the online backup,
// PagesPerStep pages at a time, sleeping SleepMs between steps. Progress gets (remaining, total)
// after each step. Returns the final result code (0 when it went well); Failure, when given, gets
// SQLite's message for a failure.
using TBackupProgress = std::function<void(int remaining, int total)>;
int BackupDatabase(sqlite::Database& source, const QString& destFile, const TBackupProgress& progress, int sleepMs,
                   int pagesPerStep, QString* failure = nullptr);
// BackupDatabase in one go; a failure is an exception naming DestFile.
void CopyDatabasePages(sqlite::Database& source, const QString& destFile);
// Whether a database of that name would be met by anything but its file: a journal or log that a
// killed writer left would be played into whatever file is put there next.
bool DatabaseNameIsClear(const QString& file);
// A consistent copy of a database file, even while it is open elsewhere; with Vacuum the copy is
// compacted. The copy is on the disk when it returns. True, or an exception.
bool CopyDatabaseFile(const QString& sourceFile, const QString& destFile, bool vacuum);
// A journal or log is left for a database of that name: a killed writer's, which SQLite plays into
// whatever file has the name when it is next opened. A file put there by a rename would take it in;
// a page copy into the file (CopyDatabaseFile without Vacuum) lets SQLite deal with it first.
bool JournalLeftFor(const QString& file);
// A consistent, compacted copy of a database file in NewFile (missing or empty), written in one pass
// (VACUUM INTO) and not synced: a scratch copy to be read and deleted. An exception on failure.
void PackDatabaseInto(const QString& sourceFile, const QString& newFile);

// Text holds no blank.
bool IsSingleWordQuery(const QString& text);
// Text starts and ends with a double quote (a lone double quote counts; an empty text does not).
bool IsQuotedPhrase(const QString& text);

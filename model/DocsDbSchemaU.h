#pragma once
// The project file's schema, exactly as a new file gets it, and the additions an older file gets
// when it is opened. The file is shared with any program that reads the same format: the tables,
// columns, declared types, indexes and full-text table must not drift.
#include <QSet>
#include <QString>

#include <cstdint>
#include <limits>
#include <vector>

QString DocsFtsTableSql();
// The highest FormatVer this program reads and writes.
constexpr int KnownFormatVersion() { return 1; }
// Each text runs as one batch, in this order, when a project file is made.
const std::vector<QString>& ProjectTableScripts();
QString FormatVerRowSql();
QString ProjectOptionsTableSql();
QString AllocatedDocIdsTableSql();
// Seeds AllocatedDocIds with the largest DocId (NULL in an empty file, which SQLite makes 1).
QString AllocatedDocIdsSeedSql();

// One addition made when its probe finds the column missing.
struct TColumnUpgrade {
    QString Table;
    QString Column;
    QString AddSql;   // alter table ... add ...
    QString FillSql;  // run after AddSql when not empty
};
const std::vector<TColumnUpgrade>& ColumnUpgrades();

namespace sqlite {
class Database;
}
// The names of Table's columns, lower-cased.
QSet<QString> ColumnsOf(sqlite::Database& Db, const QString& Table);
// Whether Db has Table (Column empty) or Table's Column, as SQLite parsed its schema: no statement is
// prepared. A virtual table's columns are not known this way until a statement has used it. Raises
// sqlite::Error when the schema cannot be read.
bool HasStoredColumn(sqlite::Database& Db, const QString& Table, const QString& Column = {});
// Every table and column that any project file has (all but those the upgrade adds) is in Db; with
// WithoutSearchIndex, the full-text table may be missing (it is built again from the documents).
bool HasProjectSchema(sqlite::Database& Db, bool WithoutSearchIndex = false);
// Compares every word list of the index with the words the connection's tokenizer finds in the texts
// it keeps; fails with SQLITE_CORRUPT when they differ or cannot be read. Writes nothing, yet only a
// connection that may write can run it.
QString CheckSearchIndexSql();

// The file header's user version names the search tokenizer the index was built with (0 in files
// made before it existed); an index built with an older one is built again when the file opens.
QString ReadSearchIndexVersionSql();
QString WriteSearchIndexVersionSql(int Version);
// Builds the full-text index again from its own stored texts, keeping every row and row id; the
// new table is sealed (SealSearchIndexScripts).
const std::vector<QString>& RebuildSearchIndexScripts();

// A damaged file's copy whose search index (words derived from the texts) holds the damage: the
// texts are kept in a table of their own and the index's tables are taken out of the schema, so that
// a VACUUM then leaves their pages behind; SearchIndexFromKeptTextsScripts builds it again from them.
const std::vector<QString>& LeaveSearchIndexBehindScripts();
const std::vector<QString>& SearchIndexFromKeptTextsScripts();

// Another program reads and writes the index with SQLite's stock tokenizer, which splits and folds
// words otherwise: a row it wrote would land under other words. Triggers on the index's stored texts
// call a function only our connections have (SearchIndexOwnerFunction), so such a write fails; an
// index whose triggers are gone may have been changed and is built again when the file opens.
const std::vector<QString>& SearchIndexGuardScripts();
// The number of guard triggers a file holds (all of them: SearchIndexGuardScripts().size()).
QString CountSearchIndexGuardsSql();

// The guard cannot keep another program from building the word lists again from the stored texts
// (FTS3's 'rebuild'), with its own tokenizer. So the index holds a canary: a row under an id no node
// has (ids count up from 1; -1 marks a node never stored) whose text is a word with a capital only
// our tokenizer folds. Looked up with our tokenizer, it is found only in word lists our tokenizer
// built. Every full-text query leaves the row out (NotSearchIndexCanarySql); joins with Docs never
// meet it.
constexpr int64_t SearchIndexCanaryRowId = std::numeric_limits<int32_t>::min();
// Writes (or writes again) the canary row.
QString WriteSearchIndexCanarySql();
// Yields a row when the canary's word is found where the canary was written.
QString FindSearchIndexCanarySql();
// A condition on DocsFTS's rowid that leaves the canary out.
QString NotSearchIndexCanarySql();
// What every index we build ends with: the canary, then the guard (which would refuse a connection
// without our tokenizer the canary's row).
const std::vector<QString>& SealSearchIndexScripts();

// The project option that marks each save with a random token; the statement that writes it (one
// value bound).
QString SaveTokenKey();
QString SaveTokenSql();

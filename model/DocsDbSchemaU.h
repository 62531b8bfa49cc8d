#pragma once
// The project file's schema, exactly as a new file gets it, and the additions an older file gets
// when it is opened. The file is shared with any program that reads the same format: the tables,
// columns, declared types, indexes and full-text table must not drift.
#include <QSet>
#include <QString>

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
    QString AddSql;      // alter table ... add ...
    QString FillSql;     // run after AddSql when not empty
};
const std::vector<TColumnUpgrade>& ColumnUpgrades();

namespace sqlite {
class Database;
}
// The names of Table's columns, lower-cased.
QSet<QString> ColumnsOf(sqlite::Database& Db, const QString& Table);
// Every table and column that any project file has (all but those the upgrade adds) is in Db.
bool HasProjectSchema(sqlite::Database& Db);

// The file header's user version names the search tokenizer the index was built with (0 in files
// made before it existed); an index built with an older one is built again when the file opens.
QString ReadSearchIndexVersionSql();
QString WriteSearchIndexVersionSql(int Version);
// Builds the full-text index again from its own stored texts, keeping every row and row id; the
// guard below is put on the new table.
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

// The project option that marks each save with a random token; the statement that writes it (one
// value bound).
QString SaveTokenKey();
QString SaveTokenSql();

/*
 * Builds the SQL that creates a project file, checks that an opened file has the expected schema,
 * and keeps up the full-text index. The table scripts are applied to an in-memory reference
 * database to derive the required tables and columns. Columns listed as upgrades are dropped from
 * that requirement, so older files still pass. The index scripts recreate or restore the DocsFTS
 * table from copied texts and then seal it with a canary row and guard triggers. Other code runs
 * these scripts, and their order matters: copy, drop, recreate, refill, seal.
 */
#include "model/DocsDbSchemaU.h"

#include "model/util/SqliteDb.h"
#include "model/util/ZuSearchTokenizerU.h"

#include <sqlite3.h>

#include <QSet>

#include <map>

// Project creation, the index rebuild and the restore from kept texts all use this one definition,
// so the three always produce the same columns and tokenizer; the rowid of each index row is the
// DocId of its document.
QString DocsFtsTableSql()
{
    return QStringLiteral(
        "CREATE VIRTUAL TABLE [DocsFTS] USING FTS3 (Title,Ext,Text,Author,Synopsis,Notes,Status, Label,Tag, "
        "TOKENIZE porter);");
}

// An entry can hold several statements, such as a table followed by its indexes, so each entry
// must be run as a script. The list also seeds the schema reference in RequiredTables, so a column
// added here becomes required of every opened file unless ColumnUpgrades also lists it.
const std::vector<QString>& ProjectTableScripts()
{
    static const std::vector<QString> scripts = {
        QStringLiteral("CREATE TABLE [Project] ("
                       "[ProjectId] INTEGER NOT NULL PRIMARY KEY, "
                       "[ProjectTitle] TEXT NOT NULL, "
                       "[ProjectNotes] TEXT NOT NULL DEFAULT '', "
                       "[Created] REAL NOT NULL, "
                       "[Modified] REAL NOT NULL, "
                       "[LastClosedTime] REAL NOT NULL, "
                       "[Deadline] REAL NOT NULL DEFAULT 0, "
                       "[LastTopMostDoc] INTEGER NOT NULL, "
                       "[LastSelectedDoc] INTEGER NOT NULL, "
                       "[IsOpened] INTEGER NOT NULL, "
                       "[LastActiveTab] INTEGER, "
                       "[DbStructVerNo] INTEGER, "
                       "[PrjMetaData] TEXT);"),
        QStringLiteral("CREATE TABLE [Docs] ("
                       "[DocId] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                       "[DocType] INTEGER NOT NULL DEFAULT 0, "
                       "[ParentId] INTEGER NOT NULL, "
                       "[Idx] INTEGER NOT NULL, "
                       "[Expanded] INTEGER NOT NULL, "
                       "[Status] INTEGER NOT NULL, "
                       "[Label] INTEGER NOT NULL, "
                       "[StartDate] REAL NOT NULL, "
                       "[EndDate] REAL NOT NULL DEFAULT 0, "
                       "[Content] BLOB, "
                       "[PublishedDate] REAL NOT NULL, "
                       "[CreatedTime] REAL NOT NULL DEFAULT 0, "
                       "[ModifiedTime] REAL NOT NULL DEFAULT 0, "
                       "[FileContentModifiedTime] REAL NOT NULL DEFAULT 0, "
                       "[ImportedTime] REAL NOT NULL, "
                       "[IncludedInOutput] INTEGER NOT NULL DEFAULT 1, "
                       "[PageBreakBefore] INTEGER NOT NULL DEFAULT 0, "
                       "[LineBreakBeforeCard] INTEGER NOT NULL DEFAULT 0, "
                       "[WordCount] INTEGER NOT NULL DEFAULT 0, "
                       "[TargetWordCount] INTEGER NOT NULL DEFAULT 0, "
                       "[CharCount] INTEGER NOT NULL, "
                       "[TargetCharCount] INTEGER NOT NULL DEFAULT 0, "
                       "[PageCount] INTEGER NOT NULL, "
                       "[TargetPageCount] INTEGER NOT NULL, "
                       "[Bytes] INTEGER NOT NULL, "
                       "[ParagraphCount] INTEGER NOT NULL DEFAULT 0, "
                       "[LineCount] INTEGER NOT NULL DEFAULT 0, "
                       "[DocLastTopLine] INTEGER NOT NULL, "
                       "[DocLastSelectionStart] INTEGER NOT NULL DEFAULT 0, "
                       "[DocLastSelectionEnd] INTEGER NOT NULL DEFAULT 0, "
                       "[DocLastZoom] INTEGER NOT NULL DEFAULT 100, "
                       "[InternalDocVer] TEXT, "
                       "[ImportedFrom] TEXT NOT NULL DEFAULT '', "
                       "[MetaData] TEXT, "
                       "[BreakBefore] INTEGER, "
                       "[CorkboardFreeformMode] INTEGER, "
                       "[CardXPos] INTEGER DEFAULT (-1), "
                       "[CardYPos] INTEGER DEFAULT (-1));"
                       "CREATE INDEX [idx_Docs_ParentId] ON [Docs] ([ParentId]);"
                       "CREATE INDEX [idx_Docs_Status] ON [Docs] ([Status]);"
                       "CREATE INDEX [idx_Docs_Label] ON [Docs] ([Label]);"),
        DocsFtsTableSql(),
        QStringLiteral("CREATE TABLE [Refs] ("
                       "[RefId] INTEGER NOT NULL PRIMARY KEY, "
                       "[DocId] INTEGER NOT NULL, "
                       "[RefType] INTEGER NOT NULL, "
                       "[RefName] TEXT NOT NULL, "
                       "[RefUrl] TEXT NOT NULL);"
                       "CREATE INDEX [idx_Refs_DocId] ON [Refs] ([DocId]);"),
        QStringLiteral("CREATE TABLE [DocTags] ("
                       "[DocId] INTEGER NOT NULL, "
                       "[TagId] INTEGER NOT NULL, "
                       "[Idx] INTEGER NOT NULL);"
                       "CREATE INDEX [idx_DocTags_DocId] ON [DocTags] ([DocId]);"
                       "CREATE INDEX [idx_DocTags_TagId] ON [DocTags] ([TagId]);"),
        QStringLiteral("CREATE TABLE [Tags] ("
                       "[TagId] INTEGER NOT NULL PRIMARY KEY, "
                       "[TagName] TEXT NOT NULL, "
                       "[TagColor] INTEGER DEFAULT 0, "
                       "[TagFontColor] INTEGER DEFAULT 0);"),
        QStringLiteral("CREATE TABLE [Statuses] ("
                       "[StatusId] INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                       "[StatusName] TEXT NOT NULL, "
                       "[LabelColor] INTEGER, "
                       "[IconData] BLOB);"),
        QStringLiteral("CREATE TABLE [Labels] ("
                       "[LabelId] INTEGER NOT NULL PRIMARY KEY, "
                       "[LabelName] TEXT NOT NULL, "
                       "[LabelColor] INTEGER, "
                       "[IconData] BLOB);"),
        QStringLiteral("CREATE TABLE [Tabs] ("
                       "[TabGroup] INTEGER NOT NULL DEFAULT -1, "
                       "[TabIdx] INTEGER NOT NULL, "
                       "[TabTypeName] TEXT NOT NULL);"
                       "CREATE UNIQUE INDEX [idx_Tabs_Unique] ON [Tabs] ([TabGroup], [TabIdx]);"),
        QStringLiteral("CREATE TABLE [TabSettings] ("
                       "[TabId] INTEGER NOT NULL, "
                       "[SettingId] TEXT NOT NULL, "
                       "[SettingValue] TEXT);"
                       "CREATE UNIQUE INDEX [TabSettings_Unique] ON [TabSettings] ([TabId], [SettingId]);"),
        QStringLiteral("CREATE TABLE [FormatVer] ([Ver] INTEGER NOT NULL DEFAULT 1);"),
    };
    return scripts;
}

// A new file records format version 1 in its single FormatVer row.
QString FormatVerRowSql() { return QStringLiteral("insert into FormatVer(Ver) values(%1)").arg(1); }

// The primary key on OptionKey allows one row per key, which SaveTokenSql's replace relies on to
// overwrite the token instead of adding a second row.
QString ProjectOptionsTableSql()
{
    return QStringLiteral("CREATE TABLE [ProjectOptions] ([OptionKey] TEXT NOT NULL, [OptionValue] TEXT, "
                          "CONSTRAINT [sqlite_autoindex_ProjectOptions_1] PRIMARY KEY ([OptionKey]));");
}

// ON CONFLICT FAIL makes inserting an ID that is already taken fail that statement with an error.
QString AllocatedDocIdsTableSql()
{
    return QStringLiteral(
        "CREATE TABLE [AllocatedDocIds] ([ID] INTEGER NOT NULL PRIMARY KEY ON CONFLICT FAIL, [Notes] TEXT);");
}

QString AllocatedDocIdsSeedSql()
{
    // Seeds the table with the highest DocId in Docs; distinct and limit 1 keep it to at most one
    // row.
    return QStringLiteral("insert into AllocatedDocIds (iD) select distinct max(DocId) from Docs limit 1");
}

// Column 1 of each table_info row is the column name, lowercased here so comparisons ignore case.
// Unlike HasStoredColumn, this prepares a statement, which also lists the columns of a virtual
// table.
QSet<QString> ColumnsOf(sqlite::Database& Db, const QString& Table)
{
    QSet<QString> columns;
    sqlite::Statement st = Db.prepare(QStringLiteral("pragma table_info([%1])").arg(Table));
    while (st.step())
        columns.insert(st.columnText(1).toLower());
    return columns;
}

// Each entry holds a table, a column, the statement that adds the column, and an optional
// statement that fills it afterwards. For example, a row with PageBreakBefore=1 gets
// BreakBefore=1, and every other row keeps NULL. CorkboardFreeformMode is set to 0 on every
// existing row.
const std::vector<TColumnUpgrade>& ColumnUpgrades()
{
    static const std::vector<TColumnUpgrade> upgrades = {
        {"Docs", "MetaData", "alter table Docs add [MetaData] TEXT;", {}},
        // old page breaks become page breaks; every other row keeps NULL, read as no break
        {"Docs", "BreakBefore", "alter table Docs add [BreakBefore] INTEGER;",
         QStringLiteral("update Docs set BreakBefore=%1 where PageBreakBefore=%2").arg(1).arg(1)},
        {"Docs", "CorkboardFreeformMode", "alter table Docs add [CorkboardFreeformMode] INTEGER;",
         "update Docs set CorkboardFreeformMode=0"},
        {"Docs", "CardXPos", "alter table Docs add [CardXPos] INTEGER DEFAULT (-1);", {}},
        {"Docs", "CardYPos", "alter table Docs add [CardYPos] INTEGER DEFAULT (-1);", {}},
        {"Project", "PrjMetaData", "alter table Project add [PrjMetaData] TEXT;", {}},
    };
    return upgrades;
}

// The index version is kept in the file header's user_version, so reading or writing it touches no
// table.
QString ReadSearchIndexVersionSql() { return QStringLiteral("PRAGMA user_version;"); }

QString WriteSearchIndexVersionSql(int Version) { return QStringLiteral("PRAGMA user_version=%1;").arg(Version); }

// The steps are: copy every index row with its rowid into a temp table, drop DocsFTS, create it
// anew, copy the rows back, and drop the copy. A temp table belongs to one connection, so all
// steps must run on the same connection.
const std::vector<QString>& RebuildSearchIndexScripts()
{
    // Deleting rows would re-read them with the new tokenizer and miss the old words, so the table
    // is made anew instead.
    static const std::vector<QString> scripts = {
        QStringLiteral("create temp table DocsFtsRebuild as select rowid as DocId, Title, Ext, [Text], Author, "
                       "Synopsis, Notes, Status, Label, Tag from DocsFTS;"),
        QStringLiteral("drop table DocsFTS;"),
        DocsFtsTableSql(),
        QStringLiteral("insert into DocsFTS(rowid, Title, Ext, [Text], Author, Synopsis, Notes, Status, Label, Tag) "
                       "select DocId, Title, Ext, [Text], Author, Synopsis, Notes, Status, Label, Tag from "
                       "DocsFtsRebuild;"),
        QStringLiteral("drop table temp.DocsFtsRebuild;"),
    };
    // The seal scripts are appended so that a rebuilt index also gets the canary row and the guard
    // triggers. The combined list is built once, on the first call.
    static const std::vector<QString> sealed = [] {
        std::vector<QString> all = scripts;
        all.insert(all.end(), SealSearchIndexScripts().begin(), SealSearchIndexScripts().end());
        return all;
    }();
    return sealed;
}

// DocsFtsKept is an ordinary table, so the texts stay in the file until SearchIndexFromKeptTexts
// copies them back and drops the table. The four sqlite_master entries are removed directly
// because dropping the table would have to go through the full-text module.
const std::vector<QString>& LeaveSearchIndexBehindScripts()
{
    // Reading the full-text table without MATCH reads its texts only, never the damaged word lists.
    static const std::vector<QString> scripts = {
        QStringLiteral("create table DocsFtsKept as select rowid as DocId, Title, Ext, [Text], Author, Synopsis, "
                       "Notes, Status, Label, Tag from DocsFTS;"),
        QStringLiteral("PRAGMA writable_schema=ON;"),
        QStringLiteral("delete from sqlite_master where tbl_name in ('DocsFTS', 'DocsFTS_content', "
                       "'DocsFTS_segments', 'DocsFTS_segdir');"),
        QStringLiteral("PRAGMA writable_schema=OFF;"),
    };
    return scripts;
}

const std::vector<QString>& SearchIndexFromKeptTextsScripts()
{
    // Recreates the index from DocsFtsKept with the original rowids, drops the copy, and then
    // seals the index just as a rebuild does.
    static const std::vector<QString> scripts = [] {
        std::vector<QString> all = {
            DocsFtsTableSql(),
            QStringLiteral("insert into DocsFTS(rowid, Title, Ext, [Text], Author, Synopsis, Notes, Status, Label, "
                           "Tag) select DocId, Title, Ext, [Text], Author, Synopsis, Notes, Status, Label, Tag from "
                           "DocsFtsKept;"),
            QStringLiteral("drop table DocsFtsKept;"),
        };
        all.insert(all.end(), SealSearchIndexScripts().begin(), SealSearchIndexScripts().end());
        return all;
    }();
    return scripts;
}

const std::vector<QString>& SearchIndexGuardScripts()
{
    static const std::vector<QString> scripts = [] {
        std::vector<QString> all;
        // Builds three triggers, one each for insert, update and delete on DocsFTS_content. Before
        // any such write, each trigger calls the SQL function named by SearchIndexOwnerFunction.
        // IF NOT EXISTS lets the scripts run again over a file that already has the triggers.
        for (const char* write : {"insert", "update", "delete"})
            all.push_back(QStringLiteral("CREATE TRIGGER IF NOT EXISTS [DocsFTS_written_elsewhere_%1] BEFORE %1 ON "
                                         "[DocsFTS_content] BEGIN SELECT %2(); END;")
                              .arg(QLatin1String(write), QLatin1String(SearchIndexOwnerFunction)));
        return all;
    }();
    return scripts;
}

QString CountSearchIndexGuardsSql()
{
    // The backslash escapes each underscore, because an underscore alone is a LIKE wildcard that
    // matches any character.
    return QStringLiteral("select count(*) from sqlite_master where type='trigger' and "
                          "name like 'DocsFTS\\_written\\_elsewhere\\_%' escape '\\'");
}

namespace {

// SQLite's stock tokenizer keeps the capital as written; ours folds it, in the text and in the query.
const char* const CanaryWord = "\u00c9ZUCANARY";
// If the text is stored with its capital and the query is written in lower case, the query finds
// the row only when the tokenizer folds case.
const char* const CanaryQuery = "\u00e9zucanary";

}  // namespace

QString WriteSearchIndexCanarySql()
{
    // Replace into keyed by rowid rewrites the canary in place, so repeated sealing leaves one
    // canary row.
    return QStringLiteral("replace into DocsFTS(rowid, [Text]) values (%1, '%2')")
        .arg(SearchIndexCanaryRowId)
        .arg(QString::fromUtf8(CanaryWord));
}

QString FindSearchIndexCanarySql()
{
    // Returns the canary's row only when the match succeeds on that row, so an empty result shows
    // that the index does not fold case as expected.
    return QStringLiteral("select rowid from DocsFTS where DocsFTS MATCH '%1' and rowid=%2")
        .arg(QString::fromUtf8(CanaryQuery))
        .arg(SearchIndexCanaryRowId);
}

// A condition that other queries can add to leave the canary row out of their results.
QString NotSearchIndexCanarySql() { return QStringLiteral("rowid<>%1").arg(SearchIndexCanaryRowId); }

const std::vector<QString>& SealSearchIndexScripts()
{
    // The canary row is written first, before the guard triggers are created.
    static const std::vector<QString> scripts = [] {
        std::vector<QString> all{WriteSearchIndexCanarySql()};
        all.insert(all.end(), SearchIndexGuardScripts().begin(), SearchIndexGuardScripts().end());
        return all;
    }();
    return scripts;
}

namespace {

// A table that a project file must have, with the lowercased columns it must hold.
struct TRequiredTable {
    QSet<QString> Columns;
    bool Virtual = false;  // its columns are known only once a statement connects it
};

// The tables and columns a new file gets, less the columns an older file may still lack.
const std::map<QString, TRequiredTable>& RequiredTables()
{
    // Runs the table scripts against an in-memory database and reads back the schema SQLite built
    // from them. Its full-text shadow tables and SQLite's own tables such as sqlite_sequence are
    // left out. The result is computed once.
    static const std::map<QString, TRequiredTable> required = [] {
        sqlite::Database reference(QStringLiteral(":memory:"));
        reference.open(sqlite::Database::OpenMode::ReadWriteCreate);
        for (const QString& script : ProjectTableScripts())
            reference.execute(script);
        std::map<QString, TRequiredTable> tables;
        sqlite::Statement names = reference.prepare(QStringLiteral(
            "select name, sql like 'create virtual table%' from sqlite_master where type='table' and name not like "
            "'DocsFTS\\_%' escape '\\' and name not like 'sqlite\\_%' escape '\\'"));
        while (names.step())
            tables[names.columnText(0)].Virtual = names.columnInt(1) != 0;
        for (auto& [table, required] : tables)
            required.Columns = ColumnsOf(reference, table);
        // For example, Docs then no longer requires metadata, breakbefore, corkboardfreeformmode,
        // cardxpos or cardypos, so a file written before those columns were added still passes.
        for (const TColumnUpgrade& up : ColumnUpgrades())
            tables[up.Table].Columns.remove(up.Column.toLower());
        return tables;
    }();
    return required;
}

// Whether the columns are in Table, read from the schema SQLite has parsed: no statement is prepared
// per table, which opening a small project would notice.
bool HasColumns(sqlite::Database& Db, const QString& Table, const QSet<QString>& Columns)
{
    for (const QString& column : Columns)
        if (!HasStoredColumn(Db, Table, column))
            return false;
    return true;
}

}  // namespace

// Without a column name, the call only checks that the table exists. An unknown table and an
// unknown column both give SQLITE_ERROR with a no such table column message and return false here.
// Any other failure is thrown.
bool HasStoredColumn(sqlite::Database& Db, const QString& Table, const QString& Column)
{
    const QByteArray table = Table.toUtf8();
    const QByteArray column = Column.toUtf8();
    const int rc = sqlite3_table_column_metadata(Db.handle(), "main", table.constData(),
                                                 Column.isEmpty() ? nullptr : column.constData(), nullptr, nullptr,
                                                 nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        return true;
    const QString message = QString::fromUtf8(sqlite3_errmsg(Db.handle()));
    if (rc == SQLITE_ERROR && message.startsWith(QLatin1String("no such table column")))
        return false;
    throw sqlite::Error(rc, message);  // the schema could not be read
}

bool HasProjectSchema(sqlite::Database& Db, bool WithoutSearchIndex)
{
    for (const auto& [table, required] : RequiredTables()) {
        // DocsFTS may be missing only when the caller passes WithoutSearchIndex. Any other
        // required table that is missing fails the check.
        if (!HasStoredColumn(Db, table)) {
            if (WithoutSearchIndex && table == QLatin1String("DocsFTS"))
                continue;
            return false;
        }
        // The metadata call cannot see the columns of a virtual table that is not yet connected,
        // so for DocsFTS the columns are read with table_info. Contains on a set is true only when
        // every required column is present.
        if (required.Virtual ? !ColumnsOf(Db, table).contains(required.Columns)
                             : !HasColumns(Db, table, required.Columns))
            return false;
    }
    return true;
}

// Inserting the command integrity-check into the column named after the table asks the full-text
// module to check its index. The statement fails when the check fails.
QString CheckSearchIndexSql() { return QStringLiteral("insert into DocsFTS(DocsFTS) values('integrity-check')"); }

// This key must match the literal in SaveTokenSql.
QString SaveTokenKey() { return QStringLiteral("Save.Token"); }

QString SaveTokenSql()
{
    return QStringLiteral("replace into ProjectOptions (OptionKey, OptionValue) values ('Save.Token', ?)");
}

#include "model/DocsDbU.h"

#include "model/DocsDbSchemaU.h"
#include "model/DocsDbSearchU.h"
#include "model/ZuDamagedContentU.h"
#include "model/ZuProjectInfoU.h"
#include "model/util/DiSqliteUtils.h"
#include "model/util/OstrelUtils.h"
#include "model/util/ZuDurableFileU.h"
#include "model/util/ZuSearchTextU.h"
#include "model/util/ZuSearchTokenizerU.h"
#include "model/util/ZuSearchTokensAheadU.h"
#include "model/ZuTransactionU.h"
#include "platform/vcl/FileLock.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QStringList>

#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace {

using sqlite::Statement;

const QString MainDb = QStringLiteral("main");

bool IsSound(sqlite::Database& db)
{
    Statement st = db.prepare(QStringLiteral("PRAGMA integrity_check(1)"));
    return st.step() && st.columnText(0) == QStringLiteral("ok");
}

// SQLite's check passes an index whose word lists hold garbage: they are read through our tokenizer.
// Only damage counts: a check kept from running (a full disk, a busy file) leaves the index as it is.
bool SearchIndexSound(sqlite::Database& db)
{
    try {
        db.execute(CheckSearchIndexSql());
        return true;
    } catch (const sqlite::Error& e) {
        return (e.code() & 0xff) != SQLITE_CORRUPT;
    }
}

bool IsCorrupt(const sqlite::Error& e) { return (e.code() & 0xff) == SQLITE_CORRUPT; }

// The columns a node is read from, in ReadDocRow's order.
const char* const DocColumns =
    "Docs.DocId,DocType,Expanded,Docs.Status,StartDate,EndDate,PublishedDate,CreatedTime,ModifiedTime,"
    "ImportedTime,IncludedInOutput,PageBreakBefore,LineBreakBeforeCard,WordCount,TargetWordCount,CharCount,"
    "TargetCharCount,PageCount,TargetPageCount,Bytes,DocLastTopLine,DocLastSelectionStart,DocLastSelectionEnd,"
    "DocLastZoom,Title,Ext,Author,Synopsis,Notes,InternalDocVer,ParagraphCount,LineCount,Docs.Label,ImportedFrom,"
    "FileContentModifiedTime,MetaData,BreakBefore,CorkboardFreeformMode,CardXPos,CardYPos";

// Every node's row with its parent's id after the columns, each parent's children together in their order.
QString TreeSql()
{
    return QStringLiteral("select %1,Docs.ParentId from Docs inner join DocsFTS on Docs.DocId=DocsFTS.RowID "
                          "order by Docs.ParentId, Idx, Docs.DocId")
        .arg(QLatin1String(DocColumns));
}
constexpr int TreeParentColumn = 40;

const char* const InsertDocSql =
    "replace into Docs(DocType,ParentId,Idx,Expanded,Status,StartDate,EndDate,PublishedDate,CreatedTime,"
    "ModifiedTime,ImportedTime,IncludedInOutput,PageBreakBefore,LineBreakBeforeCard,WordCount,TargetWordCount,"
    "CharCount,TargetCharCount,PageCount,TargetPageCount,Bytes,DocLastTopLine,DocLastSelectionStart,"
    "DocLastSelectionEnd,DocLastZoom,InternalDocVer,ParagraphCount,LineCount,Label,ImportedFrom,"
    "FileContentModifiedTime,MetaData,BreakBefore,CorkboardFreeformMode,CardXPos,CardYPos,DocId) values "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";

const char* const UpdateDocSql =
    "update Docs set DocType=?, ParentId=?, Idx=?, Expanded=?, Status=?, StartDate=?, EndDate=?, PublishedDate=?, "
    "CreatedTime=?, ModifiedTime=?, ImportedTime=?, IncludedInOutput=?, PageBreakBefore=?, LineBreakBeforeCard=?, "
    "WordCount=?, TargetWordCount=?, CharCount=?, TargetCharCount=?, PageCount=?, TargetPageCount=?, Bytes=?, "
    "DocLastTopLine=?, DocLastSelectionStart=?, DocLastSelectionEnd=?, DocLastZoom=?, InternalDocVer=?, "
    "ParagraphCount=?, LineCount=?, Label=?, ImportedFrom=?,FileContentModifiedTime=?, MetaData=?, BreakBefore=?, "
    "CorkboardFreeformMode=?,CardXPos=?, CardYPos=? where DocId=?";

// The four ways of writing a node's index row: replace or update, with or without the text.
const char* const FtsReplaceWithText =
    "replace into DocsFTS(Title, Ext, [Text], Author, Synopsis, Notes, rowid) values (?,?,?,?,?,?,?)";
const char* const FtsUpdateWithText =
    "update DocsFTS set Title=?, Ext=?, [Text]=?, Author=?, Synopsis=?, Notes=? where (rowid=?) and ((Title<>? or "
    "Title is null) or (Ext<>? or Ext is null) or ([Text]<>? or [Text] is null) or (Author<>? or Author is null) or "
    "(Synopsis<>? or Synopsis is null) or (Notes<>? or Notes is null))";
const char* const FtsReplaceNoText =
    "replace into DocsFTS(Title, Ext, Author, Synopsis, Notes, rowid) values (?,?,?,?,?,?)";
const char* const FtsUpdateNoText =
    "update DocsFTS set Title=?, Ext=?, Author=?, Synopsis=?, Notes=? where (rowid=?) and ((Title<>? or Title is "
    "null) or (Ext<>? or Ext is null) or (Author<>? or Author is null) or (Synopsis<>? or Synopsis is null) or "
    "(Notes<>? or Notes is null))";

QString CommitFailureText(const QString& dbMessage, const QString& fileName)
{
    return QStringLiteral(
               "Please try again! Error saving project file. If the file is stored in a folder that's beingsynced "
               "(such as Dropbox folder), try to save it again might solve the problem.\r\n\r\nOriginal error "
               "messge: ") +
           dbMessage + QStringLiteral("\r\n\r\nFile: ") + fileName;
}

// The index reads its texts up to the first NUL, so a NUL (brought in with an imported title) would
// hide everything after it from the search: it is stored as a blank.
QString IndexText(const QString& text)
{
    QString stored = text;
    return stored.replace(QChar(0), QChar(u' '));
}

double Jd(TDateTime value) { return vcl::ToJulianDay(value); }

TDateTime DateAt(const Statement& row, int column) { return vcl::FromJulianDay(row.columnDouble(column)); }

// Statuses and labels: lists of (id, name) items stored alike.
template <typename List>
void AppendIdNames(Statement rows, List& list)
{
    while (rows.step())
        list.Add(rows.columnInt(0), rows.columnText(1));
}

template <typename List, typename Save>
bool SaveEach(const List& list, Save save)
{
    for (int i = 0; i < list.Count(); ++i) {
        if (!save(*list.GetItem(i)))
            return false;
    }
    return true;
}

bool HasAncestorWithId(const TZuDoc* doc, int32_t id)
{
    for (const TZuDoc* p = doc->Parent; p != nullptr; p = p->Parent) {
        if (p->GetDocId() == id)
            return true;
    }
    return false;
}

// A row that names one of its own ancestors as parent would make the tree endless.
bool ClosesACycle(const TZuDoc* parent, const TZuDoc* child)
{
    return child->GetDocId() == parent->GetDocId() || HasAncestorWithId(parent, child->GetDocId());
}

// Nodes read from the file but not yet in the tree, by the id of the parent their row names.
using TNodesByParent = std::unordered_map<int32_t, std::vector<std::unique_ptr<TZuDoc>>>;

// Attaches Top's children in their order, then theirs, and so on; rows below no node of the subtree
// stay out of it.
void AttachSubtree(TZuDoc* top, TNodesByParent& waiting)
{
    std::vector<TZuDoc*> parents{top};
    while (!parents.empty()) {
        TZuDoc* parent = parents.back();
        parents.pop_back();
        const auto found = waiting.find(parent->GetDocId());
        if (found == waiting.end())
            continue;
        std::vector<std::unique_ptr<TZuDoc>> children = std::move(found->second);
        waiting.erase(found);
        TZuDoc* previous = nullptr;
        for (std::unique_ptr<TZuDoc>& child : children) {
            if (ClosesACycle(parent, child.get()))
                continue;
            parent->AddChild(child.get(), previous);
            previous = child.release();
            parents.push_back(previous);
        }
    }
}

}  // namespace

TDocsDb::TDocsDb() = default;

const char* TDocsDb::ChildrenSql()
{
    static const QByteArray sql = QStringLiteral("select %1 from Docs inner join DocsFTS on Docs.DocId=DocsFTS.RowID "
                                                 "where Docs.ParentId=? order by Idx")
                                      .arg(QLatin1String(DocColumns))
                                      .toLatin1();
    return sql.constData();
}

TDocsDb::~TDocsDb() = default;

// --- statements --------------------------------------------------------------------------------

void TDocsDb::Exec(const QString& Sql, const QVariantList& Values)
{
    BeforeWriting();
    auto kept = execStmts_.find(Sql);
    if (kept == execStmts_.end())
        kept = execStmts_.emplace(Sql, db_.prepare(Sql)).first;
    sqlite::Statement& statement = kept->second;
    // Reset whatever happens: a statement left half run would hold the file.
    const auto reset = qScopeGuard([&statement] { statement.reset(); });
    statement.bindAll(Values).run();
    if (committed_ && !InTransaction())
        StampFile();  // a write that committed by itself
}

Statement TDocsDb::Query(const QString& Sql, const QVariantList& Values)
{
    Statement st = db_.prepare(Sql);
    st.bindAll(Values);
    return st;
}

// --- opening, creation, upgrade ------------------------------------------------------------------

bool TDocsDb::Open(const QString& FileName, bool CreateIfMissing)
{
    Close();
    db_.setFileName(FileName);
    if (!QFileInfo::exists(FileName)) {
        if (!CreateIfMissing)
            return false;
        return CreateNewDb(FileName);
    }
    try {
        RequireReadable();
        TakeInUseLock();
        writeProtected_ = KzHelper.IsWriteProtected(FileName);
        db_.open(writeProtected_ ? sqlite::Database::OpenMode::ReadOnly : sqlite::Database::OpenMode::ReadWrite);
        db_.setBusyTimeout(busyTimeoutMs_);
        // Before any statement: the index takes its tokenizer when a statement first touches it.
        RegisterFtsModule(db_);
        // Everything is probed before anything is written: a file that is refused stays untouched.
        RequireProjectFile();
        RequireKnownFormat();
        RequireCompletedProject();
        // An index table another program dropped is built again from the documents.
        const bool indexDropped = !writeProtected_ && !HasStoredColumn(db_, QStringLiteral("DocsFTS"));
        const bool upgrades = indexDropped || UpgradesPending();
        checkPending_ = deferCheck_ && !upgrades;
        if (!checkPending_ && !PassesIntegrityCheck())
            ReopenReadOnly();
        if (upgrades && !IsReadOnly()) {
            EnsureTables();
            UpgradeColumns();
            if (indexDropped)
                RepairSearchIndex();
            else
                UpgradeSearchIndex();
        }
        if (!checkPending_ && !indexDropped && !IsReadOnly() && !SearchIndexSound(db_))
            RepairSearchIndex();
        AfterConnect();
    } catch (const sqlite::Error& e) {
        Close();
        ThrowIfDamaged(e, FileName);
        throw;
    } catch (...) {
        Close();
        throw;
    }
    return Connected();
}

// SQLite's own words for a damaged file name neither the file nor what the writer can do.
void TDocsDb::ThrowIfDamaged(const sqlite::Error& Error, const QString& FileName)
{
    if ((Error.code() & 0xff) == SQLITE_CORRUPT)
        throw sqlite::Error(Error.code(),
                            GetLangStrFmt(QStringLiteral("sPrjFileUnreadable"), {FileName, Error.message()}));
}

// A file this user may not read would fail every later step with another reason (taken for one in use,
// or for no database): the system's own is told. Asked without opening it: closing a descriptor of a
// file that a connection of this process holds would drop that connection's locks.
void TDocsDb::RequireReadable()
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(db_.fileName()).constData(), R_OK, AT_EACCESS) == 0)
        return;
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    throw sqlite::Error(SQLITE_CANTOPEN,
                        GetLangStrFmt(QStringLiteral("sPrjFileNotReadable"), {db_.fileName(), reason}));
}

// Two programs writing one project would each save over the other's changes: the file belongs to
// one process from Open to Close.
void TDocsDb::TakeInUseLock()
{
    if (!inUse_.lock(db_.fileName()))
        throw sqlite::Error(SQLITE_BUSY, GetLangStrFmt(QStringLiteral("sPrjOpenElsewhere"), {db_.fileName()}));
}

void TDocsDb::RequireKnownFormat()
{
    Statement st = db_.prepare(QStringLiteral("select max(Ver) from FormatVer"));
    const int version = st.step() ? st.columnInt(0) : 0;
    if (version > KnownFormatVersion())
        throw sqlite::Error(SQLITE_ERROR, GetLangStrFmt(QStringLiteral("sPrjFormatTooNew"), {db_.fileName(), version}));
}

// A new project's schema is committed before its row and default folders: a file cut off between the
// two holds neither (an Inbox alone, as earlier versions stored it first) and would open half made.
void TDocsDb::RequireCompletedProject()
{
    Statement st = db_.prepare(
        QStringLiteral("select exists(select 1 from Project) or exists(select 1 from Docs where DocType <> ?)"));
    st.bind(1, int(dtInbox));
    if (st.step() && st.columnInt(0) == 0)
        throw sqlite::Error(SQLITE_ERROR, GetLangStrFmt(QStringLiteral("sPrjNeverCompleted"), {db_.fileName()}));
}

bool TDocsDb::PassesIntegrityCheck() { return IsSound(db_); }

// What EnsureTables, UpgradeColumns and UpgradeSearchIndex would write.
bool TDocsDb::UpgradesPending()
{
    if (IsReadOnly())
        return false;
    if (!HasStoredColumn(db_, QStringLiteral("ProjectOptions")) ||
        !HasStoredColumn(db_, QStringLiteral("AllocatedDocIds")))
        return true;
    for (const TColumnUpgrade& up : ColumnUpgrades())
        if (!HasStoredColumn(db_, up.Table, up.Column))
            return true;
    return SearchIndexNeeds() != TIndexNeeds::Nothing;
}

TDocsDb::TIndexNeeds TDocsDb::SearchIndexNeeds()
{
    Statement version = db_.prepare(ReadSearchIndexVersionSql());
    if (!version.step() || version.columnInt(0) < SearchTokenizerVersion)
        return TIndexNeeds::Rebuild;
    Statement guards = db_.prepare(CountSearchIndexGuardsSql());
    if (!guards.step() || guards.columnInt(0) < int(SearchIndexGuardScripts().size()))
        return TIndexNeeds::RebuildChangedElsewhere;
    return CanaryLost() ? TIndexNeeds::RebuildChangedElsewhere : TIndexNeeds::Nothing;
}

// Word lists another tokenizer built miss the canary's word. Word lists too damaged to be read are
// left to the integrity check, which reports them.
bool TDocsDb::CanaryLost()
{
    try {
        return !db_.prepare(FindSearchIndexCanarySql()).step();
    } catch (const sqlite::Error& e) {
        if ((e.code() & 0xff) != SQLITE_CORRUPT)
            throw;
        return false;
    }
}

void TDocsDb::StartIntegrityCheck()
{
    if (!checkPending_ || integrityCheck_)
        return;
    try {
        integrityCheck_ = std::make_unique<TSqliteIntegrityCheck>(db_.fileName(), busyTimeoutMs_,
                                                                  IsReadOnly() ? QString() : CheckSearchIndexSql());
    } catch (const sqlite::Error&) {
        // no second connection: the check runs on this one when its result is needed
    }
}

bool TDocsDb::IntegrityCheckRunning() const { return integrityCheck_ && !integrityCheck_->Done(); }

bool TDocsDb::FinishIntegrityCheck()
{
    SettleIntegrityCheck();
    return std::exchange(damageUnsaid_, false);
}

// The deferred check's result taken in (run here when it was never started): a damaged file is
// switched to read-only before anything is written into it.
void TDocsDb::SettleIntegrityCheck()
{
    if (!checkPending_)
        return;
    StartIntegrityCheck();
    checkPending_ = false;
    const bool passed = integrityCheck_ ? integrityCheck_->Passed() : PassesIntegrityCheck();
    const bool indexSound = !passed || IsReadOnly() ||
                            (integrityCheck_ ? integrityCheck_->SearchIndexSound() : SearchIndexSound(db_));
    integrityCheck_.reset();
    if (!indexSound)
        RepairSearchIndex();
    if (passed || IsReadOnly())
        return;
    ReleaseStatements();
    ReopenReadOnly();
    AfterConnect();
    damageUnsaid_ = true;
}

void TDocsDb::BeforeWriting()
{
    if (checkPending_)
        SettleIntegrityCheck();
}

// A damaged file is kept as it is, so that nothing more of it is lost; a rescued copy can be saved.
void TDocsDb::ReopenReadOnly()
{
    execStmts_.clear();
    db_.close();
    db_.open(sqlite::Database::OpenMode::ReadOnly);
    db_.setBusyTimeout(busyTimeoutMs_);
    RegisterFtsModule(db_);
    readOnly_ = true;
}

bool TDocsDb::IsReadOnly() const { return readOnly_ || writeProtected_; }

bool TDocsDb::IsWriteProtected() const { return writeProtected_ && !readOnly_; }

// A new file is made under a name of its own and renamed into place once complete: a kill or a power
// cut leaves no empty or half copy at the name the writer was given. A file already there takes the
// pages in place, through its journal, as any copy into it would.
TRescuedCopy TDocsDb::SaveRescuedCopy(const QString& DestFile, QString& Why)
{
    sqlite::Database* source = ReadableConnection();
    if (!source) {
        Why = QStringLiteral("The project is not open.");
        return TRescuedCopy::Failed;
    }
    try {
        if (!DatabaseNameIsClear(DestFile)) {
            CopyDatabasePages(*source, DestFile);
            return readOnly_ && !RebuildIndexes(DestFile) ? TRescuedCopy::KeepsDamage : TRescuedCopy::Saved;
        }
        TZuFileInMaking copy(DestFile, kZuCopyingSuffix);
        try {
            CopyDatabasePages(*source, copy.Path());
        } catch (const sqlite::Error& e) {
            throw sqlite::Error(e.code(), e.message().replace(copy.Path(), DestFile));  // the name the writer knows
        }
        const TRescuedCopy made = readOnly_ && !RebuildIndexes(copy.Path()) ? TRescuedCopy::KeepsDamage
                                                                            : TRescuedCopy::Saved;
        return copy.Place(Why) ? made : TRescuedCopy::Failed;
    } catch (const std::exception& e) {
        Why = QString::fromUtf8(e.what());
        return TRescuedCopy::Failed;
    }
}

// The copy holds the damaged file's pages as they are. Damage confined to an index (the kind a file
// opens with) goes when the indexes are built again from the tables; damage in the search index's
// word lists goes when that index is built again from the texts it keeps. A copy that stays damaged
// is still what the file held. True when the copy then passes the integrity check.
bool TDocsDb::RebuildIndexes(const QString& File) const
{
    try {
        sqlite::Database copy(File);
        copy.open();
        MakeCommitsDurable(copy);
        RegisterFtsModule(copy);
        try {
            copy.execute(QStringLiteral("REINDEX"));
            if (IsSound(copy))
                return true;
        } catch (const sqlite::Error&) {
            // an index of the damaged word lists cannot be built from them
        }
        for (const QString& script : LeaveSearchIndexBehindScripts())
            copy.execute(script);
        copy.close();  // the schema without the index is read afresh
        copy.open();
        RegisterFtsModule(copy);
        copy.execute(QStringLiteral("VACUUM"));
        for (const QString& script : SearchIndexFromKeptTextsScripts())
            copy.execute(script);
        return IsSound(copy);
    } catch (const sqlite::Error&) {
        // opened read-only like its source, or damaged where the texts lie: judged as it was left
    }
    try {
        return TSqliteIntegrityCheck(File, busyTimeoutMs_).Passed();
    } catch (const std::exception&) {
        return false;
    }
}

sqlite::Database* TDocsDb::ReadableConnection()
{
    if (Connected())
        return &db_;
    return kept_.connected() ? &kept_ : nullptr;
}

// The handle reads the file it opened even after the file was unlinked or another took its path.
void TDocsDb::Suspend()
{
    if (!Connected())
        return;
    integrityCheck_.reset();
    checkPending_ = false;
    ReleaseStatements();
    if (db_.inTransaction())
        db_.rollback();
    kept_.close();
    kept_.swapConnection(db_);
    db_.setFileName(kept_.fileName());
    inUse_.unlock();
    readOnly_ = false;
    writeProtected_ = false;
}

bool TDocsDb::FileMoved()
{
    sqlite::Database* source = ReadableConnection();
    int moved = 0;
    return source && sqlite3_file_control(source->handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

bool TDocsDb::CreateNewDb(const QString& FileName)
{
    Close();
    // Refuses, with the reason, to replace a file that is in use.
    if (QFileInfo::exists(FileName))
        KzHelper.DeleteFile(FileName, false);
    MakeSchemaFile(FileName);
    db_.setFileName(FileName);
    try {
        db_.open();
        TakeInUseLock();
        RegisterFtsModule(db_);
        AfterConnect();
    } catch (...) {
        Close();
        QFile::remove(FileName);
        throw;
    }
    return true;
}

// The schema is made under a name of its own and renamed into place once it is on the disk: a power cut
// leaves no empty file at the project's name, which no program could open.
void TDocsDb::MakeSchemaFile(const QString& FileName)
{
    TZuFileInMaking made(FileName, kZuCreatingSuffix);
    db_.setFileName(made.Path());
    try {
        db_.open(sqlite::Database::OpenMode::ReadWriteCreate);
        CreateSchema();
        Close();
    } catch (...) {
        Close();
        throw;
    }
    QString why;
    if (!made.Place(why))
        throw sqlite::Error(SQLITE_IOERR, why + QStringLiteral(": ") + FileName);
}

void TDocsDb::CreateSchema()
{
    db_.execute(QStringLiteral("PRAGMA legacy_file_format=OFF;"));
    MakeCommitsDurable(db_);
    RegisterFtsModule(db_);
    // One transaction: a power cut leaves the file whole or empty, never half a schema.
    sqlite::Transaction creation(db_);
    for (const QString& script : ProjectTableScripts())
        db_.execute(script);
    db_.execute(FormatVerRowSql());
    db_.execute(ProjectOptionsTableSql());
    db_.execute(AllocatedDocIdsTableSql());
    db_.execute(AllocatedDocIdsSeedSql());
    db_.execute(WriteSearchIndexVersionSql(SearchTokenizerVersion));
    for (const QString& script : SealSearchIndexScripts())
        db_.execute(script);
    Exec(SaveTokenSql(), {KzHelper.NewGuidStr()});
    creation.commit();
}

// A file that is not a project must be refused before the upgrade writes anything into it: every
// table and column that any project file has (all but the later additions) must be there.
void TDocsDb::RequireProjectFile()
{
    bool isProject = false;
    try {
        isProject = HasProjectSchema(db_, !writeProtected_);
    } catch (const sqlite::Error& e) {
        if ((e.code() & 0xff) != SQLITE_NOTADB)
            throw;
    }
    if (!isProject)
        throw sqlite::Error(SQLITE_NOTADB, GetLangStrFmt(QStringLiteral("sNotAPrjFile"), {db_.fileName()}));
}

void TDocsDb::EnsureTables()
{
    if (!TableExists(db_, QStringLiteral("ProjectOptions")))
        db_.execute(ProjectOptionsTableSql());
    if (!TableExists(db_, QStringLiteral("AllocatedDocIds"))) {
        db_.execute(AllocatedDocIdsTableSql());
        db_.execute(AllocatedDocIdsSeedSql());
    }
}

void TDocsDb::UpgradeColumns()
{
    if (!Connected())
        return;
    for (const TColumnUpgrade& up : ColumnUpgrades()) {
        if (ColumnExists(db_, up.Table, up.Column))
            continue;
        db_.execute(up.AddSql);
        if (!up.FillSql.isEmpty())
            db_.execute(up.FillSql);
    }
}

// An index built by an older tokenizer holds words glued to typographic punctuation and unfolded
// capitals, which no query finds; one whose guard is gone may hold rows another program wrote under
// words no query finds either, and one whose canary is lost was built by another program's
// tokenizer: it is built again once, from the texts it holds.
void TDocsDb::UpgradeSearchIndex()
{
    const TIndexNeeds needs = SearchIndexNeeds();
    if (needs == TIndexNeeds::Nothing)
        return;
    if (needs == TIndexNeeds::RebuildChangedElsewhere)
        return RepairSearchIndex();  // its texts may have been changed too
    try {
        TZuTransaction transaction(*this);
        for (const QString& script : RebuildSearchIndexScripts())
            db_.execute(script);
        db_.execute(WriteSearchIndexVersionSql(SearchTokenizerVersion));
        transaction.Commit();
    } catch (const sqlite::Error& e) {
        // A full disk must not keep the writer from the project: the old index serves (missing some
        // words) until an opening with room builds it again.
        KzHelper.ShowWarning(GetLangStrFmt(QStringLiteral("sSearchIndexNotRebuilt"), {db_.fileName(), e.message()}));
    }
}

// An index another program changed, dropped or damaged is built again with the texts of the documents'
// stored contents (the words the editor indexes) and the other columns it still keeps; a dropped one
// gets a row per document from its content. The writer is told why a search may have failed.
void TDocsDb::RepairSearchIndex()
{
    KzHelper.ShowWarning(GetLangStrFmt(QStringLiteral("sSearchIndexChangedElsewhere"), {db_.fileName()}));
    try {
        TZuTransaction transaction(*this);
        if (HasStoredColumn(db_, QStringLiteral("DocsFTS"))) {
            for (const QString& script : RebuildSearchIndexScripts())  // the damaged word lists go with the table
                db_.execute(script);
            IndexTextsFromContents();
        } else {
            db_.execute(DocsFtsTableSql());
            std::vector<std::pair<int32_t, TZuDocType>> rows;
            for (Statement st = Query(QStringLiteral("select DocId, DocType from Docs"), {}); st.step();)
                rows.emplace_back(st.columnInt(0), TZuDocType(st.columnInt(1)));
            for (const auto& [id, kind] : rows)
                RebuildIndexRow(id, kind);
            for (const QString& script : SealSearchIndexScripts())
                db_.execute(script);
        }
        db_.execute(WriteSearchIndexVersionSql(SearchTokenizerVersion));
        transaction.Commit();
    } catch (const sqlite::Error& e) {
        // The documents are untouched; the index is built again at the next opening.
        KzHelper.ShowWarning(GetLangStrFmt(QStringLiteral("sSearchIndexNotRebuilt"), {db_.fileName(), e.message()}));
    }
    // Prepared statements follow the new table by themselves; what was read from the old one goes.
    ftsTextStmt_ = Statement();
    matches_.Clear();
}

void TDocsDb::AfterConnect()
{
    db_.setBusyTimeout(busyTimeoutMs_);
    MakeCommitsDurable(db_);
    sqlite3_commit_hook(db_.handle(), &TDocsDb::OnCommit, this);
    StampFile();
    saveToken_ = GetOptionStr(SaveTokenKey());
    childrenStmt_ = db_.prepare(QString::fromLatin1(ChildrenSql()));
    matches_.Clear();
    ftsTextStmt_ = Statement();
}

void TDocsDb::ReleaseStatements()
{
    if (InTransaction())
        GiveBackTransactionIds();  // closing rolls the open transaction back
    idsInTransaction_.clear();
    childrenStmt_ = Statement();
    matches_.Clear();
    ftsTextStmt_ = Statement();
    execStmts_.clear();
}

bool TDocsDb::Close()
{
    integrityCheck_.reset();
    checkPending_ = false;
    damageUnsaid_ = false;
    ReleaseStatements();
    db_.close();
    kept_.close();
    inUse_.unlock();
    readOnly_ = false;
    writeProtected_ = false;
    return !Connected();
}

bool TDocsDb::Connected() const { return db_.connected(); }

QString TDocsDb::GetFileName() const { return db_.fileName(); }

void TDocsDb::SetBusyTimeout(int Ms)
{
    busyTimeoutMs_ = Ms;
    if (Connected())
        db_.setBusyTimeout(Ms);
}

void TDocsDb::SetFaultHook(sqlite::Database::FaultHook Hook) { db_.setFaultHook(std::move(Hook)); }

// --- ids and transactions ------------------------------------------------------------------------

int32_t TDocsDb::AllocateDocId()
{
    if (!Connected())
        return -1;
    // Above the highest id ever allocated and the highest stored: an allocator that lags behind the
    // documents (an older or damaged file) must never hand out an id a document already has.
    Exec(QStringLiteral("insert into AllocatedDocIds (ID, Notes) select max(coalesce((select max(ID) from "
                        "AllocatedDocIds), 0), coalesce((select max(DocId) from Docs), 0)) + 1, NULL"));
    const int64_t id = db_.lastInsertRowId();
    if (id < 0)
        throw sqlite::Error(SQLITE_ERROR, QStringLiteral("Failed getting new document ID!"));
    return int32_t(id);
}

void TDocsDb::GiveBackTransactionIds()
{
    for (const auto& [root, id] : idsInTransaction_) {
        if (TZuDoc* doc = root->FindById(id, true))
            doc->SetDocId(-1);
    }
    idsInTransaction_.clear();
}

void TDocsDb::BeginTransaction()
{
    if (!Connected() || InTransaction())
        return;
    BeforeWriting();
    GiveBackTransactionIds();  // left over when SQLite rolled back a transaction by itself
    db_.beginTransaction();
    changesAtBegin_ = sqlite3_total_changes64(db_.handle());
}

void TDocsDb::Commit()
{
    if (!InTransaction())
        return;
    QString token;
    try {
        token = WriteSaveToken();
        db_.commit();
    } catch (const sqlite::Error& e) {
        if (!InTransaction())
            GiveBackTransactionIds();
        throw sqlite::Error(e.code(), CommitFailureText(e.message(), db_.fileName()));
    }
    idsInTransaction_.clear();
    if (!token.isEmpty())
        saveToken_ = token;
    StampFile();
    if (std::exchange(indexDamaged_, false))
        RepairSearchIndex();
}

// A transaction that wrote anything marks the file with a new token, so that a copy of it that comes
// back from elsewhere can be told from another version; empty when nothing was written.
QString TDocsDb::WriteSaveToken()
{
    if (sqlite3_total_changes64(db_.handle()) == changesAtBegin_)
        return {};
    const QString token = KzHelper.NewGuidStr();
    Exec(SaveTokenSql(), {token});
    return token;
}

QString TDocsDb::GetSaveToken() const { return saveToken_; }

// Called by SQLite while a transaction of this connection that wrote commits: the file's stamp is
// taken once the commit is done.
int TDocsDb::OnCommit(void* Self)
{
    static_cast<TDocsDb*>(Self)->committed_ = true;
    return 0;  // the commit goes on
}

void TDocsDb::StampFile()
{
    stamp_ = ReadFileStamp(db_.fileName(), db_.handle());
    committed_ = false;
}

bool TDocsDb::ChangedElsewhere()
{
    sqlite::Database* source = ReadableConnection();
    if (!source)
        return false;
    // A write of ours that committed where no stamp followed it (a statement outside Exec) is ours.
    if (committed_ && !InTransaction())
        StampFile();
    // Another file at the path is read on its own; the connection's own file only through its handle.
    return ReadFileStamp(db_.fileName(), FileMoved() ? nullptr : source->handle()) != stamp_;
}

void TDocsDb::Rollback()
{
    if (InTransaction())
        db_.rollback();
    GiveBackTransactionIds();
}

bool TDocsDb::InTransaction() const { return db_.inTransaction(); }

// --- the Project row -----------------------------------------------------------------------------

bool TDocsDb::SaveProject(TZuProject* Project)
{
    if (!Connected())
        return false;
    BeforeWriting();
    db_.execute(QStringLiteral("delete from Project"));
    const auto idOf = [](const TZuDoc* doc) { return doc != nullptr ? doc->GetDocId() : -1; };
    Exec(QStringLiteral(
             "replace into Project(ProjectTitle, ProjectNotes, Created, Modified, LastClosedTime,Deadline, "
             "LastTopMostDoc, LastSelectedDoc, LastActiveTab, IsOpened, PrjMetaData)values(?,?,?,?,?,?,?,?,?,?,?)"),
         {Project->GetTitle(), Project->ProjectNotes, Jd(Project->Created), Jd(Project->Modified),
          Jd(Project->LastClosedTime), Jd(Project->Deadline), idOf(Project->LastTopMostDoc), idOf(Project->CurrentDoc),
          Project->LastActiveTab, 0, Project->PrjMetaData});
    return true;
}

bool TDocsDb::LoadProject(TZuProject* Project)
{
    if (!Connected())
        return false;
    Statement st = db_.prepare(QStringLiteral(
        "Select ProjectTitle, ProjectNotes, Created, Modified, Deadline, LastTopMostDoc, LastSelectedDoc, "
        "LastActiveTab, PrjMetaData from Project"));
    if (!st.step()) {
        st = Statement();
        RebuildProjectRow(Project);
        return true;
    }
    const auto find = [&](int32_t id) { return id < 0 ? nullptr : Project->Root->FindById(id, true); };
    Project->ProjectTitle = st.columnText(0);
    Project->ProjectNotes = st.columnText(1);
    Project->Created = DateAt(st, 2);
    Project->Modified = DateAt(st, 3);
    Project->Deadline = DateAt(st, 4);
    Project->LastTopMostDoc = find(st.columnInt(5));
    Project->CurrentDoc = find(st.columnInt(6));
    Project->LastActiveTab = st.columnInt(7);
    Project->PrjMetaData = st.columnText(8);
    return true;
}

// Without its row the project would be locked away: it is made again from defaults (the title from
// the file's name, its dates from the file's), and the writer is told.
void TDocsDb::RebuildProjectRow(TZuProject* Project)
{
    Project->ProjectTitle = QFileInfo(db_.fileName()).completeBaseName();
    TDateTime created = 0, modified = 0, accessed = 0;
    if (KzHelper.GetLocalFileTimes(db_.fileName(), created, modified, accessed)) {
        Project->Created = created;
        Project->Modified = modified;
    }
    if (!IsReadOnly()) {
        TZuTransaction transaction(*this);
        SaveProject(Project);
        transaction.Commit();
    }
    KzHelper.ShowWarning(GetLangStrFmt(QStringLiteral("sPrjRowRebuilt"), {db_.fileName(), Project->ProjectTitle}));
}

// --- the tree ------------------------------------------------------------------------------------

void TDocsDb::ReadDocRow(const Statement& Row, TZuDoc* Doc)
{
    Doc->SetDocId(Row.columnInt(0));
    Doc->SetDocType(TZuDocType(Row.columnInt(1)));
    Doc->Expanded = Row.columnInt(2) != 0;
    Doc->Status = Row.columnInt(3);
    Doc->StartDate = DateAt(Row, 4);
    Doc->EndDate = DateAt(Row, 5);
    Doc->PublishedDate = DateAt(Row, 6);
    Doc->CreatedTime = DateAt(Row, 7);
    Doc->ModifiedTime = DateAt(Row, 8);
    Doc->ImportedTime = DateAt(Row, 9);
    Doc->IncludedInOutput = Row.columnInt(10) != 0;
    // column 11, PageBreakBefore, was superseded by BreakBefore
    Doc->LineBreakBeforeCard = Row.columnInt(12) != 0;
    Doc->WordCount = Row.columnInt(13);
    Doc->TargetWordCount = Row.columnInt(14);
    Doc->CharCount = Row.columnInt(15);
    Doc->TargetCharCount = Row.columnInt(16);
    Doc->PageCount = Row.columnInt(17);
    Doc->TargetPageCount = Row.columnInt(18);
    Doc->Bytes = Row.columnInt(19);
    Doc->DocLastTopLine = Row.columnInt(20);
    Doc->DocLastSelectionStart = Row.columnInt(21);
    Doc->DocLastSelectionEnd = Row.columnInt(22);
    Doc->DocLastZoom = Row.columnInt(23);
    Doc->Title = Row.columnText(24);
    Doc->Ext = Row.columnText(25);
    Doc->Author = Row.columnText(26);
    Doc->SetSynopsis(Row.columnText(27));
    Doc->Notes = Row.columnText(28);
    Doc->InternalDocVer = float(Row.columnDouble(29));
    Doc->ParagraphCount = Row.columnInt(30);
    Doc->LineCount = Row.columnInt(31);
    Doc->Label = Row.columnInt(32);
    Doc->ImportedFrom = Row.columnText(33);
    Doc->SetFileContentModifiedTime(DateAt(Row, 34));
    Doc->MetaData = Row.columnText(35);
    Doc->BreakBefore = TZuBreakBefore(Row.columnInt(36));
    Doc->CorkboardFreeformMode = Row.columnInt(37) != 0;
    Doc->CardXPos = Row.columnInt(38);
    Doc->CardYPos = Row.columnInt(39);
}

bool TDocsDb::LoadChildren(TZuDoc* Parent, bool Recursive)
{
    if (!Connected())
        return false;
    if (Recursive) {
        LoadSubtree(Parent);
        return true;
    }
    childrenStmt_.reset();
    childrenStmt_.bind(1, Parent->GetDocId());
    TZuDoc* previous = nullptr;
    while (childrenStmt_.step()) {
        auto doc = std::make_unique<TZuDoc>(Parent->Root);
        ReadDocRow(childrenStmt_, doc.get());
        if (ClosesACycle(Parent, doc.get()))
            continue;
        Parent->AddChild(doc.get(), previous);
        previous = doc.release();
    }
    childrenStmt_.reset();
    return true;
}

// One statement for the whole tree rather than one per folder: a large project opens in a single
// read of the file.
void TDocsDb::LoadSubtree(TZuDoc* Parent)
{
    TNodesByParent waiting;
    try {
        Statement rows = db_.prepare(TreeSql());
        while (rows.step()) {
            auto doc = std::make_unique<TZuDoc>(Parent->Root, TDateTime(0));
            ReadDocRow(rows, doc.get());
            waiting[rows.columnInt(TreeParentColumn)].push_back(std::move(doc));
        }
    } catch (const sqlite::Error& e) {
        ThrowIfDamaged(e, db_.fileName());
        throw;
    }
    AttachSubtree(Parent, waiting);
}

// The 36 column values of a node's Docs row, in the order of InsertDocSql and UpdateDocSql.
QVariantList TDocsDb::DocRowValues(TZuDoc* Doc, int32_t ParentId)
{
    return {int(Doc->DocType),
            Doc->Parent != nullptr ? Doc->Parent->GetDocId() : ParentId,
            Doc->GetIndex(),
            Doc->Expanded,
            Doc->Status,
            Jd(Doc->StartDate),
            Jd(Doc->EndDate),
            Jd(Doc->PublishedDate),
            Jd(Doc->CreatedTime),
            Jd(Doc->ModifiedTime),
            Jd(Doc->ImportedTime),
            Doc->IncludedInOutput,
            0,  // PageBreakBefore, superseded by BreakBefore
            Doc->LineBreakBeforeCard,
            Doc->GetWordCount(),
            Doc->GetTargetWordCount(),
            Doc->GetCharCount(),
            Doc->GetTargetCharCount(),
            Doc->PageCount,
            Doc->TargetPageCount,
            Doc->Bytes,
            Doc->DocLastTopLine,
            Doc->DocLastSelectionStart,
            Doc->DocLastSelectionEnd,
            Doc->DocLastZoom,
            double(Doc->InternalDocVer),
            Doc->ParagraphCount,
            Doc->LineCount,
            Doc->Label,
            Doc->ImportedFrom,
            Jd(Doc->FileContentModifiedTime),
            Doc->MetaData,
            int(Doc->BreakBefore),
            Doc->CorkboardFreeformMode,
            Doc->CardXPos,
            Doc->CardYPos};
}

bool TDocsDb::SaveDocNoneTextProperties(TZuDoc* Doc, int32_t ParentId)
{
    if (!Connected())
        return false;
    if (Doc->Parent == nullptr && ParentId == -1)
        throw std::invalid_argument(
            "Param aParentId must be supplied to TDocsDb.SaveDocNoneTextProperties when aDoc.Parent is nil.");
    const bool isNew = Doc->IsNew();
    const int32_t id = isNew ? AllocateDocId() : Doc->GetDocId();
    Exec(QString::fromLatin1(isNew ? InsertDocSql : UpdateDocSql), DocRowValues(Doc, ParentId) << id);
    if (isNew) {
        Doc->SetDocId(id);
        if (InTransaction())
            idsInTransaction_.emplace_back(Doc->Root, id);
    }
    return true;
}

bool TDocsDb::SaveDocFtsText(TZuDoc* Doc, bool Replace)
{
    if (!Connected())
        return false;
    const bool withText = Doc->ContentDirty;
    const char* sql = Replace ? (withText ? FtsReplaceWithText : FtsReplaceNoText)
                              : (withText ? FtsUpdateWithText : FtsUpdateNoText);
    QVariantList values = {IndexText(Doc->Title), IndexText(Doc->Ext), IndexText(Doc->Author), IndexText(Doc->Synopsis),
                           IndexText(Doc->Notes)};
    if (withText)
        values.insert(2, IndexText(Doc->FtsText));
    const QVariantList compared = Replace ? QVariantList() : values;  // an update compares them all
    try {
        Exec(QString::fromLatin1(sql), values << Doc->GetDocId() << compared);
        RefreshFtsStatus(Doc);
        RefreshFtsLabel(Doc);
        if (Replace)
            RefreshFtsTag(Doc->GetDocId());  // a replace empties the Tag column
    } catch (const sqlite::Error& e) {
        // A damaged index never keeps the text from being saved: it is built again after the commit,
        // from the stored contents.
        if (!IsCorrupt(e) || !InTransaction())
            throw;
        indexDamaged_ = true;
        return false;
    }
    return true;
}

void TDocsDb::PrepareFtsTexts(const TZuDocList& Docs)
{
    // A file that may not be changed keeps its edits in memory: no index text is written for them.
    if (!Connected() || IsReadOnly())
        return;
    std::vector<QByteArray> texts;
    for (const TZuDoc* doc : Docs) {
        if (!doc->ContentDirty)
            continue;
        texts.push_back(IndexText(doc->FtsText).toUtf8());  // as SaveDocFtsText binds it
        try {
            Statement indexed = Query(QStringLiteral("select [Text] from DocsFTS where rowid=?"), {doc->GetDocId()});
            if (indexed.step())
                texts.push_back(indexed.columnBlob(0));
        } catch (const sqlite::Error&) {
            // Only time is lost: the write that follows reads the file again and reports its fault.
        }
    }
    PrepareSearchTokens(std::move(texts));
}

void TDocsDb::ReleaseFtsTexts() { ReleaseSearchTokens(); }

bool TDocsDb::FtsRowExists(int32_t DocId)
{
    return Query(QStringLiteral("select rowid from DocsFTS where rowid=?"), {DocId}).step();
}

bool TDocsDb::SaveDoc(TZuDoc* Doc, bool Recursive, TZuProject* Project, int32_t ParentId)
{
    if (!Connected())
        return false;
    bool result = true;
    if (Project == nullptr || Doc != Project->Root) {
        const bool wasStored = !Doc->IsNew();
        SaveDocNoneTextProperties(Doc, ParentId);
        // A stored node's row is updated, so its indexed text and tags stay.
        SaveDocFtsText(Doc, !wasStored || !FtsRowExists(Doc->GetDocId()));
        if (Doc->IsTempContentFileExisting())
            result = SaveDocContent(Doc);
    }
    if (!Recursive || !result)
        return result;
    for (TZuDoc* child = Doc->FirstChild; child != nullptr; child = child->NextSibling) {
        if (child->IsNew() && !SaveDoc(child, true, Project, -1))
            return false;
    }
    return true;
}

bool TDocsDb::SaveChildrenProps(TZuDoc* Parent, bool Recursive)
{
    if (!Connected())
        return false;
    bool result = true;
    for (TZuDoc* child = Parent->FirstChild; child != nullptr && result; child = child->NextSibling) {
        result = SaveDocNoneTextProperties(child, -1);
        if (result && Recursive && child->FirstChild != nullptr)
            result = SaveChildrenProps(child, true);
    }
    return result;
}

bool TDocsDb::SaveTreeStructure(TZuDoc* Parent, bool Recursive)
{
    if (!Connected())
        return false;
    if (Parent->FirstChild == nullptr)
        return true;
    Statement st = db_.prepare(QStringLiteral(
        "update Docs set ParentId=?, Idx=?, Expanded=? where (DocId = ?) and (ParentId<>? or Idx<>? or Expanded<>?)"));
    bool result = true;
    for (TZuDoc* child = Parent->FirstChild; child != nullptr; child = child->NextSibling) {
        if (child->IsNew())
            SaveDoc(child, true, nullptr, -1);
        if (child->Parent == nullptr)
            return false;
        const QVariantList place = {Parent->GetDocId(), child->GetIndex(), child->Expanded};
        st.bindAll(QVariantList(place) << child->GetDocId() << place);
        st.run();
        st.reset();
        result = true;
        if (Recursive)
            SaveTreeStructure(child, true);
    }
    return result;
}

void TDocsDb::DeleteDocs(int32_t DocId, bool OnlyDescendants)
{
    if (!Connected())
        return;
    QStringList descendants;
    QSet<QString> seen = {QString::number(DocId)};
    QString level = QString::number(DocId);
    while (!level.isEmpty()) {
        Statement st = db_.prepare(QStringLiteral("select DocId from Docs where ParentId in (%1)").arg(level));
        QStringList next;
        while (st.step()) {
            const QString id = QString::number(st.columnInt(0));
            if (!seen.contains(id)) {  // a corrupt file may hold a cycle
                seen.insert(id);
                next.append(id);
            }
        }
        descendants += next;
        level = next.join(u',');
    }
    const QStringList ids = OnlyDescendants ? descendants : QStringList{QString::number(DocId)} + descendants;
    if (ids.isEmpty())
        return;
    const QString list = ids.join(u',');
    BeforeWriting();
    for (const char* sql : {"Delete from Docs where DocId in (%1)", "Delete from DocsFTS where rowid in (%1)",
                            "Delete from Refs where DocId in (%1)", "Delete from DocTags where DocId in (%1)"})
        db_.execute(QString::fromLatin1(sql).arg(list));
}

// Writes Value into one column of a node's row, only when it differs ("set X=? where id and X<>?").
void TDocsDb::UpdateWhenDiffers(const QString& Sql, const QVariant& Value, int32_t DocId)
{
    Exec(Sql, {Value, DocId, Value});
}

bool TDocsDb::SaveTargetWordCount(const TZuDoc* Doc)
{
    UpdateWhenDiffers(QStringLiteral("update Docs set TargetWordCount=? where (DocId=?) and (TargetWordCount<>?)"),
                      Doc->GetTargetWordCount(), Doc->GetDocId());
    return true;
}

bool TDocsDb::SaveTargetCharCount(const TZuDoc* Doc)
{
    UpdateWhenDiffers(QStringLiteral("update Docs set TargetCharCount=? where (DocId=?) and (TargetCharCount<>?)"),
                      Doc->GetTargetCharCount(), Doc->GetDocId());
    return true;
}

bool TDocsDb::UpdateFtsTitle(const TZuDoc* Doc)
{
    UpdateWhenDiffers(QStringLiteral("update DocsFTS set Title=? where (DocId=?) and (Title<>?)"),
                      IndexText(Doc->Title), Doc->GetDocId());
    return true;
}

bool TDocsDb::UpdateFtsSynopsis(const TZuDoc* Doc)
{
    UpdateWhenDiffers(QStringLiteral("update DocsFTS set Synopsis=? where (DocId=?) and (Synopsis<>?)"),
                      IndexText(Doc->Synopsis), Doc->GetDocId());
    return true;
}

bool TDocsDb::UpdateFtsNotes(const TZuDoc* Doc)
{
    UpdateWhenDiffers(QStringLiteral("update DocsFTS set Notes=? where (DocId=?) and (Notes<>?)"),
                      IndexText(Doc->Notes), Doc->GetDocId());
    return true;
}

// --- contents ------------------------------------------------------------------------------------

bool TDocsDb::SaveDocContent(TZuDoc* Doc)
{
    if (!Connected() || !Doc->IsTempContentFileExisting())
        return false;
    if (!IsContentSound(Doc->GetContentFileName())) {
        // What the project holds stays; the damaged file waits for the editor to write it again.
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sDocContentNotSaved"), {Doc->Title}));
        return false;
    }
    QFile file(Doc->GetContentFileName());
    if (!file.open(QIODevice::ReadOnly))
        throw sqlite::Error(SQLITE_IOERR, file.errorString() + QStringLiteral(": ") + file.fileName());
    const int32_t id = Doc->GetDocId();
    BeforeWriting();
    db_.prepare(QStringLiteral("update Docs set Content=? where DocId=?"))
        .bindZeroBlob(1, file.size())
        .bind(2, id)
        .run();
    sqlite::BlobStream(db_, MainDb, QStringLiteral("Docs"), QStringLiteral("Content"), id, true).copyFrom(file);
    Doc->ContentDirty = false;
    return true;
}

bool TDocsDb::HasContent(const TZuDoc* Doc)
{
    if (!Connected())
        return false;
    return Query(QStringLiteral("select DocID from Docs where (Content is not null) and (DocId = ?)"),
                 {Doc->GetDocId()})
        .step();
}

bool TDocsDb::ExtractDocContent(TZuDoc* Doc, bool& NoContent)
{
    NoContent = false;
    if (Doc->ContentExtracted && Doc->IsTempContentFileExisting())
        return true;
    if (Doc->IsNew()) {
        NoContent = true;
        return true;
    }
    if (!Connected())
        return false;
    if (!HasContent(Doc)) {
        NoContent = true;
        Doc->SetContentExtracted(true);
        return true;
    }
    sqlite::BlobStream blob(db_, MainDb, QStringLiteral("Docs"), QStringLiteral("Content"), Doc->GetDocId(), false);
    QFile file(Doc->GetContentFileName());
    // The writer's text is for this user only; saves over it keep the file's rights.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw sqlite::Error(SQLITE_IOERR, file.errorString() + QStringLiteral(": ") + file.fileName());
    try {
        blob.copyTo(file);
    } catch (...) {
        file.remove();
        throw;
    }
    file.close();
    // An empty content is extracted too: as an empty file.
    Doc->SetContentExtracted(true);
    if (!IsContentSound(file.fileName()))
        OfferContentFromIndex(*this, Doc);
    return true;
}

// --- full-text index columns kept in step --------------------------------------------------------

// The index carries out every update of a row as a delete and an insert of all its text: a name that
// did not change is not written again.
void TDocsDb::RefreshFtsStatus(const TZuDoc* Doc)
{
    Exec(QStringLiteral("Update DocsFTS set Status = (select StatusName from Statuses where StatusId = ?1 limit 1) "
                        "where rowid = ?2 and Status is not (select StatusName from Statuses where StatusId = ?1 "
                        "limit 1)"),
         {Doc->Status, Doc->GetDocId()});
}

void TDocsDb::RefreshFtsLabel(const TZuDoc* Doc)
{
    Exec(QStringLiteral("Update DocsFTS set Label = (select LabelName from Labels where LabelId = ?1 limit 1) "
                        "where rowid = ?2 and Label is not (select LabelName from Labels where LabelId = ?1 limit 1)"),
         {Doc->Label, Doc->GetDocId()});
}

void TDocsDb::RefreshFtsTag(int32_t DocId)
{
    const QString tags = GetDocTagsText(DocId, QStringLiteral(","));
    Exec(QStringLiteral("Update DocsFTS set Tag=? where (rowid=?) and ((Tag is null) or (Tag<>?))"),
         {tags, DocId, tags});
}

// Refreshes the Tag column of every document listed with the tag in DocTags.
void TDocsDb::RefreshFtsTagsOfTag(int32_t TagId)
{
    Statement docs = Query(QStringLiteral("select distinct DocId from DocTags where Tagid=?"), {TagId});
    std::vector<int32_t> ids;
    while (docs.step())
        ids.push_back(docs.columnInt(0));
    for (const int32_t id : ids)
        RefreshFtsTag(id);
}

bool TDocsDb::SetDocStatus(TZuDoc* Doc, int32_t StatusId)
{
    if (!Connected())
        return false;
    BeforeWriting();
    db_.execute(QStringLiteral("update Docs set Status=%1 where (DocId=%2) and (Status<>%3)")
                    .arg(StatusId)
                    .arg(Doc->GetDocId())
                    .arg(StatusId));
    RefreshFtsStatus(Doc);
    return true;
}

bool TDocsDb::SetDocLabel(TZuDoc* Doc, int32_t LabelId)
{
    if (!Connected())
        return false;
    BeforeWriting();
    db_.execute(QStringLiteral("update Docs set Label=%1 where (DocId=%2) and (Label<>%3)")
                    .arg(LabelId)
                    .arg(Doc->GetDocId())
                    .arg(LabelId));
    RefreshFtsLabel(Doc);
    return true;
}

// --- tags ----------------------------------------------------------------------------------------

QString TDocsDb::GetDocTagsText(int32_t DocId, const QString& Separator)
{
    if (!Connected())
        return {};
    Statement st = Query(QStringLiteral("select group_concat(TagName,?) from Tags inner join DocTags on  "
                                        "Tags.TagId=DocTags.Tagid where DocId=? group by DocId"),
                         {Separator, DocId});
    return st.step() ? st.columnText(0) : QString();
}

bool TDocsDb::AddDocTag(TZuDoc* Doc, int32_t TagId)
{
    if (!Connected())
        return false;
    const int32_t id = Doc->GetDocId();
    const int idx = GetNextId(db_, QStringLiteral("DocTags"), QStringLiteral("Idx"),
                              QStringLiteral("where DocId=") + QString::number(id));
    Exec(QStringLiteral("replace into DocTags(DocId, TagId, Idx) values (?,?,?)"), {id, TagId, idx});
    RefreshFtsTag(id);
    return true;
}

bool TDocsDb::SaveDocTags(TZuDoc* Doc)
{
    if (!Connected())
        return false;
    const int32_t id = Doc->GetDocId();
    Exec(QStringLiteral("delete from DocTags where DocId=?"), {id});
    // Written twice, the same list gives the same rows: a tag already added under its name is taken
    // up, and a tag listed twice is written once.
    TZuTagArray written;
    for (TZuTag tag : Doc->Tags) {
        if (tag.TagId == -1)
            tag.TagId = TagIdOfName(tag.TagName);
        if (tag.TagId == -1)
            tag.TagId = AddTag(tag);
        if (std::any_of(written.cbegin(), written.cend(), [&](const TZuTag& t) { return t.TagId == tag.TagId; }))
            continue;
        Exec(QStringLiteral("insert into DocTags(DocId, TagId, Idx) values (?,?,?)"), {id, tag.TagId, written.size()});
        written.append(tag);
    }
    Doc->Tags = written;
    RefreshFtsTag(id);
    return true;
}

int32_t TDocsDb::TagIdOfName(const QString& Name)
{
    Statement st = Query(QStringLiteral("select TagId from Tags where TagName=? order by TagId limit 1"), {Name});
    return st.step() ? st.columnInt(0) : -1;
}

bool TDocsDb::RemoveDocTag(TZuDoc* Doc, int32_t TagId)
{
    if (!Connected())
        return false;
    Exec(QStringLiteral("delete from DocTags where (DocId=?) and (TagId=?)"), {Doc->GetDocId(), TagId});
    RefreshFtsTag(Doc->GetDocId());
    return true;
}

bool TDocsDb::LoadDocTags(TZuDoc* Doc)
{
    Doc->Tags.clear();
    if (!Connected())
        return true;
    Statement st = Query(QStringLiteral("select Tags.TagId, TagName from Tags inner join DocTags on "
                                        "Tags.TagId=DocTags.TagId where DocId=? order by DocTags.Idx"),
                         {Doc->GetDocId()});
    while (st.step())
        Doc->Tags.append(TZuTag{st.columnInt(0), st.columnText(1), 0});
    return true;
}

bool TDocsDb::LoadTagList(TZuTagArray& Tags)
{
    Tags.clear();
    if (!Connected())
        return false;
    Statement st = db_.prepare(QStringLiteral("select TagId, TagName from Tags order by TagId"));
    while (st.step()) {
        const int32_t id = st.columnInt(0);
        Tags.append(TZuTag{id, st.columnText(1),
                           GetRecordCountFromDb(db_, QStringLiteral("DocTags"),
                                                QStringLiteral("where TagId=") + QString::number(id))});
    }
    return true;
}

int32_t TDocsDb::AddTag(TZuTag Tag)
{
    if (!Connected())
        return -1;
    if (Tag.TagId == -1)
        Tag.TagId = GetNextId(db_, QStringLiteral("Tags"), QStringLiteral("TagId"));
    Exec(QStringLiteral("insert into Tags(TagId, TagName) values (?, ?)"), {Tag.TagId, Tag.TagName});
    return Tag.TagId;
}

bool TDocsDb::UpdateTagName(TZuTag Tag)
{
    if (!Connected())
        return false;
    Exec(QStringLiteral("update Tags set TagName=? where (TagId=?) and (TagName<>?)"),
         {Tag.TagName, Tag.TagId, Tag.TagName});
    RefreshFtsTagsOfTag(Tag.TagId);
    return true;
}

void TDocsDb::DeleteTag(int32_t TagId)
{
    if (!Connected())
        return;
    BeforeWriting();
    db_.execute(QStringLiteral("delete from Tags where TagId=%1").arg(TagId));
    RefreshFtsTagsOfTag(TagId);  // now without the deleted name
    db_.execute(QStringLiteral("delete from DocTags where Tagid=%1").arg(TagId));
}

// --- labels and statuses -------------------------------------------------------------------------

bool TDocsDb::SaveStatus(const TZuDocStatus& Item)
{
    if (!Connected())
        return false;
    Exec(QStringLiteral("replace into Statuses(StatusId,Statusname) values (?,?)"), {Item.Id, Item.Name});
    return true;
}

bool TDocsDb::SaveLabel(const TZuDocLabel& Item)
{
    if (!Connected())
        return false;
    Exec(QStringLiteral("replace into Labels(LabelId,LabelName) values (?,?)"), {Item.Id, Item.Name});
    return true;
}

bool TDocsDb::SaveStatusList(const TZuDocStatusList& List)
{
    return Connected() && SaveEach(List, [this](const TZuDocStatus& item) { return SaveStatus(item); });
}

bool TDocsDb::SaveLabelList(const TZuDocLabelList& List)
{
    return Connected() && SaveEach(List, [this](const TZuDocLabel& item) { return SaveLabel(item); });
}

bool TDocsDb::LoadStatusList(TZuDocStatusList& List)
{
    if (!Connected())
        return false;
    AppendIdNames(db_.prepare(QStringLiteral("select StatusId, StatusName from Statuses order by StatusId")), List);
    return true;
}

bool TDocsDb::LoadLabelList(TZuDocLabelList& List)
{
    if (!Connected())
        return false;
    AppendIdNames(db_.prepare(QStringLiteral("select LabelId, LabelName from Labels order by LabelId")), List);
    return true;
}

bool TDocsDb::UpdateStatusName(const TZuDocStatus& Item)
{
    if (!Connected())
        return false;
    Exec(QStringLiteral("update Statuses set Statusname=? where (StatusId=?) and ((Statusname<>?) or (Statusname is "
                        "null))"),
         {Item.Name, Item.Id, Item.Name});
    Exec(QStringLiteral("Update DocsFTS set Status=? where (rowid in (select distinct DocId from Docs where "
                        "Status=?)) and ((Status is null) or (Status<>?))"),
         {Item.Name, Item.Id, Item.Name});
    return true;
}

bool TDocsDb::UpdateLabelName(const TZuDocLabel& Item)
{
    if (!Connected())
        return false;
    Exec(QStringLiteral("update Labels set Labelname=? where (LabelId=?) and ((Labelname<>?) or (Labelname is "
                        "null))"),
         {Item.Name, Item.Id, Item.Name});
    Exec(QStringLiteral("Update DocsFTS set Label=? where ((Label is null) or (Label<>?)) and (rowid in (select "
                        "distinct DocId from Docs where Label=?))"),
         {Item.Name, Item.Name, Item.Id});
    return true;
}

// --- tabs and tab settings -----------------------------------------------------------------------

// The tabs and options of a file opened read-only are not written: they are settings of the
// window, not the writer's text, and each write would be refused.
void TDocsDb::ClearTabs()
{
    BeforeWriting();
    if (!Connected() || IsReadOnly())
        return;
    db_.execute(QStringLiteral("delete from Tabs"));
    db_.execute(QStringLiteral("delete from TabSettings"));
}

bool TDocsDb::SaveTabs(TZuTabInfoArray& Tabs)
{
    if (IsReadOnly())
        return false;
    Statement st = db_.prepare(QStringLiteral("replace into Tabs (TabGroup, TabIdx, TabTypeName) values (?, ?, ?)"));
    for (TZuTabInfo& tab : Tabs) {
        st.bind(1, tab.TabGroup).bind(2, tab.TabIdx).bind(3, tab.TabTypeName);
        st.run();
        st.reset();
        tab.TabId = int32_t(db_.lastInsertRowId());
    }
    return true;
}

TZuTabInfoArray TDocsDb::LoadTabs(int32_t TabGroup)
{
    Statement st = db_.prepare(
        QStringLiteral("Select rowid, TabIdx, TabTypeName from Tabs where TabGroup=? order by TabIdx"));
    st.bind(1, TabGroup);
    TZuTabInfoArray tabs;
    while (st.step()) {
        TZuTabInfo tab;
        tab.TabGroup = TabGroup;
        tab.TabIdx = st.columnInt(1);
        tab.TabTypeName = st.columnText(2);
        tab.TabId = st.columnInt(0);
        tabs.append(tab);
    }
    return tabs;
}

bool TDocsDb::SetTabSetting(int32_t TabId, const QString& SettingId, const QString& Value)
{
    if (SettingId.trimmed().isEmpty() || IsReadOnly())
        return false;
    Exec(QStringLiteral("replace into TabSettings (TabId, SettingId, SettingValue) values (?,?,?)"),
         {TabId, SettingId, Value});
    return true;
}

std::optional<Statement> TDocsDb::FindTabSetting(int32_t TabId, const QString& SettingId)
{
    if (SettingId.trimmed().isEmpty())
        return std::nullopt;
    Statement st = Query(QStringLiteral("Select SettingValue from TabSettings where TabId=? and SettingId=?"),
                         {TabId, SettingId});
    if (!st.step())
        return std::nullopt;
    return st;
}

QString TDocsDb::GetTabSetting(int32_t TabId, const QString& SettingId)
{
    const auto row = FindTabSetting(TabId, SettingId);
    return row ? row->columnText(0) : QString();
}

int32_t TDocsDb::GetTabSettingInt(int32_t TabId, const QString& SettingId)
{
    const auto row = FindTabSetting(TabId, SettingId);
    return row ? row->columnInt(0) : 0;
}

// --- options -------------------------------------------------------------------------------------

std::optional<Statement> TDocsDb::FindOption(const QString& Key)
{
    Statement st = Query(QStringLiteral("Select OptionValue from ProjectOptions where lower(OptionKey)=?"),
                         {Key.toLower()});
    if (!st.step())
        return std::nullopt;
    return st;
}

QString TDocsDb::GetOptionStr(const QString& Key)
{
    const auto row = FindOption(Key);
    return row ? row->columnText(0) : QString();
}

bool TDocsDb::GetOptionBool(const QString& Key, bool Default)
{
    const auto row = FindOption(Key);
    return row ? row->columnInt(0) != 0 : Default;
}

int32_t TDocsDb::GetOptionInt(const QString& Key)
{
    const auto row = FindOption(Key);
    return row ? row->columnInt(0) : -1;
}

bool TDocsDb::OptionExists(const QString& Key) { return FindOption(Key).has_value(); }

bool TDocsDb::SetOptionValue(const QString& Key, const QVariant& Value)
{
    if (!Connected() || IsReadOnly())
        return false;
    const bool owner = !InTransaction();
    if (owner)
        BeginTransaction();
    try {
        Exec(QStringLiteral("replace into ProjectOptions (OptionKey, OptionValue) values (?,?)"), {Key, Value});
        if (owner)
            Commit();
    } catch (...) {
        if (owner)
            Rollback();
        throw;
    }
    return true;
}

bool TDocsDb::SetOptionStr(const QString& Key, const QString& Value) { return SetOptionValue(Key, Value); }

bool TDocsDb::SetOptionBool(const QString& Key, bool Value) { return SetOptionValue(Key, Value ? 1 : 0); }

bool TDocsDb::SetOptionInt(const QString& Key, int32_t Value) { return SetOptionValue(Key, Value); }

// --- maintenance ---------------------------------------------------------------------------------

void TDocsDb::Vacuum()
{
    BeforeWriting();
    if (Connected())
        db_.execute(QStringLiteral("VACUUM;"));
}

void TDocsDb::VacuumIfIdle()
{
    if (!InTransaction())
        Vacuum();
}

// --- full-text search ----------------------------------------------------------------------------

void TDocsDb::LoadDocFtsText(TZuDoc* Doc)
{
    if (!Connected())
        return;
    Statement st = Query(QStringLiteral("select [text] from DocsFTS where DocId = ?"), {Doc->GetDocId()});
    if (st.step())
        Doc->FtsText = st.columnText(0);
}

bool TDocsDb::DocMatches(TZuDoc* Doc, const QString& MatchExpr, bool WithOffsets)
{
    // Hits of an earlier search never survive a new one.
    Doc->ClearSearchResults();
    if (!Connected())
        return false;
    matches_.Ensure(db_, MatchExpr, WithOffsets);
    TFtsMatchSet::TMatch* match = matches_.Find(Doc->GetDocId());
    if (match != nullptr && WithOffsets) {
        // Each text is handed out once; asked again, the document reads its own.
        const QByteArray text = std::exchange(match->Text, QByteArray());
        if (Doc->FtsText.isEmpty() && !text.isEmpty())
            Doc->SetSearchText(QString::fromUtf8(text));
        BuildSearchResults(Doc, match->Offsets, matches_.QuotedPhrase());
    }
    return match != nullptr;
}

QSet<int32_t> TDocsDb::MatchingDocIds(const QString& MatchExpr, bool WithOffsets)
{
    if (!Connected())
        return {};
    matches_.Ensure(db_, MatchExpr, WithOffsets);
    return matches_.Ids();
}

void TDocsDb::BuildSearchResults(TZuDoc* Doc, const QByteArray& OffsetsText, bool Phrase)
{
    if (Doc->FtsText.isEmpty()) {
        if (!ftsTextStmt_.valid())
            ftsTextStmt_ = db_.prepare(QStringLiteral("select [text] from DocsFTS where DocId = ?"));
        ftsTextStmt_.reset();
        ftsTextStmt_.bind(1, Doc->GetDocId());
        if (ftsTextStmt_.step())
            Doc->SetSearchText(ftsTextStmt_.columnText(0));
        ftsTextStmt_.reset();  // a statement left mid-row would block VACUUM
    }
    if (Doc->FtsText.isEmpty())
        return;
    const TFtsOffsets offsets = ParseFtsOffsets(OffsetsText, Doc->FtsText, FtsTextColumn);
    if (offsets.empty())
        return;
    Doc->SetSearchHits(BuildSearchHits(Doc->FtsText, offsets, Phrase), Phrase);
}

// --- recent-projects entry -----------------------------------------------------------------------

std::unique_ptr<TZuProjectInfo> TDocsDb::GetProjectInfo(const QString& FileName)
{
    if (!Connected() || !QFileInfo::exists(FileName))
        return nullptr;
    // FileName only names the entry; the row comes from this connection's file.
    Statement st = db_.prepare(QStringLiteral("Select ProjectTitle, Created, Modified from Project"));
    if (!st.step())
        return nullptr;
    auto info = std::make_unique<TZuProjectInfo>();
    info->FileName = FileName;
    info->ProjectName = st.columnText(0);
    info->Created = DateAt(st, 1);
    info->Modified = DateAt(st, 2);
    return info;
}

#pragma once
// The project database: every read and write of an open project's file (IDocsDb), and its one
// implementation over SQLite (TDocsDb).
#include "model/ZuDocLabelU.h"
#include "model/ZuDocStatusU.h"
#include "model/FtsMatchSetU.h"
#include "model/ZuDocU.h"
#include "model/ZuProjectU.h"
#include "model/util/SqliteDb.h"
#include "model/util/SqliteIntegrityCheck.h"
#include "model/util/ZuFileStampU.h"
#include "platform/vcl/FileLock.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class TZuProjectInfo;

// What SaveRescuedCopy made: nothing, a copy that can be used, or a copy of a damaged file that still
// fails the integrity check after its indexes were built again.
enum class TRescuedCopy { Failed, Saved, KeepsDamage };

// Operations on a closed connection do nothing and report false, -1 or an empty value, except where
// a comment says they raise. SQLite failures are sqlite::Error exceptions.
class IDocsDb {
public:
    virtual ~IDocsDb() = default;

    // Deletes the rows of the node's descendants, and of the node too unless OnlyDescendants.
    virtual void DeleteDocs(int32_t DocId, bool OnlyDescendants) = 0;
    virtual bool AddDocTag(TZuDoc* Doc, int32_t TagId) = 0;
    // Parent, position and expanded state of Parent's children (new children are stored first).
    virtual bool SaveTreeStructure(TZuDoc* Parent, bool Recursive) = 0;
    // The Docs rows of Parent's children.
    virtual bool SaveChildrenProps(TZuDoc* Parent, bool Recursive) = 0;
    // Rewrites the single Project row.
    virtual bool SaveProject(TZuProject* Project) = 0;
    virtual bool Close() = 0;
    // Raises the "Please try again!" error when SQLite refuses; the transaction then stays open.
    virtual void Commit() = 0;
    virtual void DeleteTag(int32_t TagId) = 0;
    // Builds Parent's children (and with Recursive their subtrees) from the file; never merges.
    virtual bool LoadChildren(TZuDoc* Parent, bool Recursive) = 0;
    // Writes the stored content into the node's content file; NoContent tells there was none.
    virtual bool ExtractDocContent(TZuDoc* Doc, bool& NoContent) = 0;
    virtual bool Connected() const = 0;
    // Reads the Project row (rebuilt from defaults, with a warning, when missing); the tree must be
    // loaded first.
    virtual bool LoadProject(TZuProject* Project) = 0;
    // Opens (upgrading) an existing project file, or creates one when missing and CreateIfMissing;
    // false when it is missing and not to be created. Raises for a file that is not a project.
    virtual bool Open(const QString& FileName, bool CreateIfMissing) = 0;
    virtual void Rollback() = 0;
    // Stores a node (unless it is Project's root) and, with Recursive, its children still new.
    virtual bool SaveDoc(TZuDoc* Doc, bool Recursive, TZuProject* Project, int32_t ParentId) = 0;
    virtual bool SaveStatusList(const TZuDocStatusList& List) = 0;
    virtual bool SaveStatus(const TZuDocStatus& Item) = 0;
    virtual bool SaveLabelList(const TZuDocLabelList& List) = 0;
    virtual bool SaveLabel(const TZuDocLabel& Item) = 0;
    // A TagId of -1 takes the next free id; returns the id used.
    virtual int32_t AddTag(TZuTag Tag) = 0;
    virtual void Vacuum() = 0;
    virtual void ClearTabs() = 0;
    virtual void VacuumIfIdle() = 0;
    virtual bool HasContent(const TZuDoc* Doc) = 0;
    virtual QString GetFileName() const = 0;  // also while closed
    virtual QString GetDocTagsText(int32_t DocId, const QString& Separator) = 0;
    virtual bool UpdateStatusName(const TZuDocStatus& Item) = 0;
    virtual bool InTransaction() const = 0;
    // Full-text test of one document; with WithOffsets its SearchResults become the hits (and its
    // FtsText, when empty, the indexed text until the hits are cleared). The expression's matches
    // are read once and kept while the expression and the file stay the same. A malformed
    // expression raises.
    virtual bool DocMatches(TZuDoc* Doc, const QString& MatchExpr, bool WithOffsets) = 0;
    // The ids of the documents MatchExpr matches, as DocMatches finds them (read once with them and
    // kept as they are). A malformed expression raises.
    virtual QSet<int32_t> MatchingDocIds(const QString& MatchExpr, bool WithOffsets) = 0;
    virtual bool LoadDocTags(TZuDoc* Doc) = 0;
    virtual bool LoadStatusList(TZuDocStatusList& List) = 0;  // appends
    virtual bool LoadLabelList(TZuDocLabelList& List) = 0;    // appends
    // Title and dates of the open file for the recent-projects list; null without a row.
    virtual std::unique_ptr<TZuProjectInfo> GetProjectInfo(const QString& FileName) = 0;
    virtual bool LoadTagList(TZuTagArray& Tags) = 0;
    virtual bool SaveDocContent(TZuDoc* Doc) = 0;
    // Writes the node's Docs row; a new node gets its id here. Raises for a node without parent
    // when no ParentId is given.
    virtual bool SaveDocNoneTextProperties(TZuDoc* Doc, int32_t ParentId) = 0;
    // Writes the node's DocsFTS row (the text only while ContentDirty).
    virtual bool SaveDocFtsText(TZuDoc* Doc, bool Replace) = 0;
    // Starts finding, on other threads, the words SaveDocFtsText will give the index for these nodes'
    // texts (those ContentDirty) and the words of the texts they replace; until the next call or
    // ReleaseFtsTexts.
    virtual void PrepareFtsTexts(const TZuDocList& Docs) = 0;
    virtual void ReleaseFtsTexts() = 0;
    // The next seven raise on a closed connection.
    virtual bool UpdateFtsTitle(const TZuDoc* Doc) = 0;
    virtual bool SaveTabs(TZuTabInfoArray& Tabs) = 0;  // gives each entry its TabId
    virtual TZuTabInfoArray LoadTabs(int32_t TabGroup) = 0;
    virtual QString GetTabSetting(int32_t TabId, const QString& SettingId) = 0;
    virtual QString GetOptionStr(const QString& Key) = 0;
    virtual bool GetOptionBool(const QString& Key, bool Default) = 0;
    virtual bool OptionExists(const QString& Key) = 0;
    virtual void LoadDocFtsText(TZuDoc* Doc) = 0;
    virtual int32_t GetOptionInt(const QString& Key) = 0;                           // raises closed
    virtual int32_t GetTabSettingInt(int32_t TabId, const QString& SettingId) = 0;  // raises closed
    virtual bool UpdateFtsNotes(const TZuDoc* Doc) = 0;                             // raises closed
    virtual bool UpdateFtsSynopsis(const TZuDoc* Doc) = 0;                          // raises closed
    virtual bool SaveTargetCharCount(const TZuDoc* Doc) = 0;                        // raises closed
    virtual bool SaveTargetWordCount(const TZuDoc* Doc) = 0;                        // raises closed
    // Options are written at once, in a transaction of their own when none is open.
    virtual bool SetOptionStr(const QString& Key, const QString& Value) = 0;
    virtual bool SetOptionBool(const QString& Key, bool Value) = 0;
    virtual bool SetOptionInt(const QString& Key, int32_t Value) = 0;
    virtual bool SetTabSetting(int32_t TabId, const QString& SettingId, const QString& Value) = 0;  // raises closed
    // Begins a deferred transaction when none is open.
    virtual void BeginTransaction() = 0;
    // True for a file opened read-only: a damaged one (SaveRescuedCopy copies it into a new file), or
    // one that may not be changed (IsWriteProtected: its edits wait in memory for a new file).
    virtual bool IsReadOnly() const = 0;
    virtual bool IsWriteProtected() const = 0;
    // Waits for an integrity check still running on the file: its verdict may make it read-only.
    virtual void AwaitIntegrityCheck() = 0;
    // Writes the document's tags as its Tags list holds them, in order, first adding to the project
    // the tags not yet in the file (TagId -1, given their new id); the index's Tag column follows.
    virtual bool SaveDocTags(TZuDoc* Doc) = 0;
    // Brings back, after the tree is loaded, every stored document it could not reach; the number of
    // documents brought back.
    virtual int RecoverLostDocs(TZuProject* Project) = 0;
    // Copies what the file holds into DestFile through the online backup: from the open connection,
    // or after Suspend from the connection kept for it. A failure sets Why: the system's reason, with
    // DestFile's name where a name is told.
    virtual TRescuedCopy SaveRescuedCopy(const QString& DestFile, QString& Why) = 0;
    // Closes the connection for a suspend (Connected answers false) but keeps the file's handle, so
    // that a copy can still be saved when the file is gone at resume; Open and Close let it go.
    virtual void Suspend() = 0;
    // The file the connection reads (or read before Suspend) was deleted, moved or replaced by another
    // file at its path.
    virtual bool FileMoved() = 0;
    // Every commit that writes marks the file with a new random token (a project option): the token
    // of the last one this connection wrote, or the one the file held when it was opened.
    virtual QString GetSaveToken() const = 0;
    // The file at the connection's path is not as this connection last left it (ReadFileStamp): another
    // program wrote it, or put another file, or a copy changed elsewhere, in its place.
    virtual bool ChangedElsewhere() = 0;
    virtual bool SetDocStatus(TZuDoc* Doc, int32_t StatusId) = 0;
    virtual bool RemoveDocTag(TZuDoc* Doc, int32_t TagId) = 0;
    virtual bool SetDocLabel(TZuDoc* Doc, int32_t LabelId) = 0;
    virtual bool UpdateLabelName(const TZuDocLabel& Item) = 0;
    virtual bool UpdateTagName(TZuTag Tag) = 0;
};

// A stored row the loaded tree does not reach: its parent and kind.
struct TLostRow {
    int32_t ParentId;
    TZuDocType Kind;
};

// One connection to one project file at a time; can be closed and opened again.
class TDocsDb : public IDocsDb {
public:
    static constexpr int DefaultBusyTimeoutMs = 5000;

    TDocsDb();
    ~TDocsDb() override;

    // Creates a new project file at FileName (replacing any file of that name unless it is in use)
    // and connects to it. The file counts as in use (vcl::ProcessFileLock) while it is open.
    bool CreateNewDb(const QString& FileName);

    // A file that fails the integrity check opens read-only; a copy of what it still holds can be
    // saved through the online backup.
    //
    // With the check deferred (for every later Open), a file whose header and schema are sound opens
    // without the full check, unless it needs an upgrade; StartIntegrityCheck runs it on a connection
    // of its own (once the tree is shown), and it is waited for at the latest before the first write.
    // A file that fails it switches to read-only; FinishIntegrityCheck says so once.
    void DeferIntegrityCheck() { deferCheck_ = true; }
    void StartIntegrityCheck();
    bool IntegrityCheckRunning() const;
    // Waits for the deferred check: true when it found the file damaged and that was not said yet.
    bool FinishIntegrityCheck();
    bool IsReadOnly() const override;
    bool IsWriteProtected() const override;
    void AwaitIntegrityCheck() override { SettleIntegrityCheck(); }
    bool SaveDocTags(TZuDoc* Doc) override;
    int RecoverLostDocs(TZuProject* Project) override;
    TRescuedCopy SaveRescuedCopy(const QString& DestFile, QString& Why) override;
    void Suspend() override;
    bool FileMoved() override;
    QString GetSaveToken() const override;
    bool ChangedElsewhere() override;

    // For tests: the busy time-out, applied now and at every later Open.
    void SetBusyTimeout(int Ms);
    // For fault tests: see sqlite::Database::FaultHook (e.g. make every "COMMIT" fail).
    void SetFaultHook(sqlite::Database::FaultHook Hook);

    void DeleteDocs(int32_t DocId, bool OnlyDescendants) override;
    bool AddDocTag(TZuDoc* Doc, int32_t TagId) override;
    bool SaveTreeStructure(TZuDoc* Parent, bool Recursive) override;
    bool SaveChildrenProps(TZuDoc* Parent, bool Recursive) override;
    bool SaveProject(TZuProject* Project) override;
    bool Close() override;
    void Commit() override;
    void DeleteTag(int32_t TagId) override;
    bool LoadChildren(TZuDoc* Parent, bool Recursive) override;
    bool ExtractDocContent(TZuDoc* Doc, bool& NoContent) override;
    bool Connected() const override;
    bool LoadProject(TZuProject* Project) override;
    bool Open(const QString& FileName, bool CreateIfMissing) override;
    void Rollback() override;
    bool SaveDoc(TZuDoc* Doc, bool Recursive, TZuProject* Project, int32_t ParentId) override;
    bool SaveStatusList(const TZuDocStatusList& List) override;
    bool SaveStatus(const TZuDocStatus& Item) override;
    bool SaveLabelList(const TZuDocLabelList& List) override;
    bool SaveLabel(const TZuDocLabel& Item) override;
    int32_t AddTag(TZuTag Tag) override;
    void Vacuum() override;
    void ClearTabs() override;
    void VacuumIfIdle() override;
    bool HasContent(const TZuDoc* Doc) override;
    QString GetFileName() const override;
    QString GetDocTagsText(int32_t DocId, const QString& Separator) override;
    bool UpdateStatusName(const TZuDocStatus& Item) override;
    bool InTransaction() const override;
    bool DocMatches(TZuDoc* Doc, const QString& MatchExpr, bool WithOffsets) override;
    QSet<int32_t> MatchingDocIds(const QString& MatchExpr, bool WithOffsets) override;
    bool LoadDocTags(TZuDoc* Doc) override;
    bool LoadStatusList(TZuDocStatusList& List) override;
    bool LoadLabelList(TZuDocLabelList& List) override;
    std::unique_ptr<TZuProjectInfo> GetProjectInfo(const QString& FileName) override;
    bool LoadTagList(TZuTagArray& Tags) override;
    bool SaveDocContent(TZuDoc* Doc) override;
    bool SaveDocNoneTextProperties(TZuDoc* Doc, int32_t ParentId) override;
    bool SaveDocFtsText(TZuDoc* Doc, bool Replace) override;
    void PrepareFtsTexts(const TZuDocList& Docs) override;
    void ReleaseFtsTexts() override;
    bool UpdateFtsTitle(const TZuDoc* Doc) override;
    bool SaveTabs(TZuTabInfoArray& Tabs) override;
    TZuTabInfoArray LoadTabs(int32_t TabGroup) override;
    QString GetTabSetting(int32_t TabId, const QString& SettingId) override;
    QString GetOptionStr(const QString& Key) override;
    bool GetOptionBool(const QString& Key, bool Default) override;
    bool OptionExists(const QString& Key) override;
    void LoadDocFtsText(TZuDoc* Doc) override;
    int32_t GetOptionInt(const QString& Key) override;
    int32_t GetTabSettingInt(int32_t TabId, const QString& SettingId) override;
    bool UpdateFtsNotes(const TZuDoc* Doc) override;
    bool UpdateFtsSynopsis(const TZuDoc* Doc) override;
    bool SaveTargetCharCount(const TZuDoc* Doc) override;
    bool SaveTargetWordCount(const TZuDoc* Doc) override;
    bool SetOptionStr(const QString& Key, const QString& Value) override;
    bool SetOptionBool(const QString& Key, bool Value) override;
    bool SetOptionInt(const QString& Key, int32_t Value) override;
    bool SetTabSetting(int32_t TabId, const QString& SettingId, const QString& Value) override;
    void BeginTransaction() override;
    bool SetDocStatus(TZuDoc* Doc, int32_t StatusId) override;
    bool RemoveDocTag(TZuDoc* Doc, int32_t TagId) override;
    bool SetDocLabel(TZuDoc* Doc, int32_t LabelId) override;
    bool UpdateLabelName(const TZuDocLabel& Item) override;
    bool UpdateTagName(TZuTag Tag) override;

private:
    // --- opening, creation, upgrade ---
    void MakeSchemaFile(const QString& FileName);
    void CreateSchema();
    void RequireProjectFile();
    void EnsureTables();
    void UpgradeColumns();
    void UpgradeSearchIndex();
    void RepairSearchIndex();
    void RequireReadable();
    void TakeInUseLock();
    void RequireKnownFormat();
    void RequireCompletedProject();
    bool PassesIntegrityCheck();
    bool UpgradesPending();
    enum class TIndexNeeds { Nothing, Rebuild, RebuildChangedElsewhere };
    TIndexNeeds SearchIndexNeeds();
    bool CanaryLost();
    void ReopenReadOnly();
    bool RebuildIndexes(const QString& File) const;
    void SettleIntegrityCheck();
    void BeforeWriting();
    static void ThrowIfDamaged(const sqlite::Error& Error, const QString& FileName);
    void AfterConnect();
    void ReleaseStatements();
    sqlite::Database* ReadableConnection();
    int32_t AllocateDocId();
    void GiveBackTransactionIds();

    // --- bringing back documents the tree cannot reach (DocsDbRecoveryU.cpp) ---
    static const char* ChildrenSql();
    void RebuildIndexRow(int32_t DocId, TZuDocType Kind);
    // The text of the document's stored content and the extension it has; false when there is a
    // content that cannot be read (Text then empty), true with an empty Text when there is none.
    bool ReadStoredText(int32_t DocId, QString& Text, QString& Ext);
    // Gives every document's index row the text of its stored content; rows without a content, or
    // with one that cannot be read, keep theirs.
    void IndexTextsFromContents();
    std::map<int32_t, TLostRow> UnreachedRows(const TZuDoc* Root);
    std::pair<int32_t, TZuDoc*> NextPlace(const std::map<int32_t, TLostRow>& Lost, TZuProject* Project);
    TZuDoc* LoadDocById(int32_t DocId, TZuDoc* Root);

    // --- helpers of the operations ---
    void Exec(const QString& Sql, const QVariantList& Values = {});
    sqlite::Statement Query(const QString& Sql, const QVariantList& Values);
    void ReadDocRow(const sqlite::Statement& Row, TZuDoc* Doc);
    QVariantList DocRowValues(TZuDoc* Doc, int32_t ParentId);
    bool FtsRowExists(int32_t DocId);
    void RefreshFtsStatus(const TZuDoc* Doc);
    void RefreshFtsLabel(const TZuDoc* Doc);
    void RefreshFtsTag(int32_t DocId);
    void RefreshFtsTagsOfTag(int32_t TagId);
    int32_t TagIdOfName(const QString& Name);
    void RebuildProjectRow(TZuProject* Project);
    QString WriteSaveToken();
    void StampFile();
    static int OnCommit(void* Self);
    void UpdateWhenDiffers(const QString& Sql, const QVariant& Value, int32_t DocId);
    bool SetOptionValue(const QString& Key, const QVariant& Value);
    std::optional<sqlite::Statement> FindOption(const QString& Key);
    std::optional<sqlite::Statement> FindTabSetting(int32_t TabId, const QString& SettingId);
    void BuildSearchResults(TZuDoc* Doc, const QByteArray& OffsetsText, bool Phrase);
    void LoadSubtree(TZuDoc* Parent);

    sqlite::Database db_;
    sqlite::Database kept_;           // the connection of a suspend, only read for a rescue
    sqlite::Statement childrenStmt_;  // reads one node's children; lives from Open to Close
    TFtsMatchSet matches_;            // the documents the last search expression matched
    sqlite::Statement ftsTextStmt_;   // reads one document's indexed text, for its hits
    // Exec's statements, prepared once (the index's run on every save) and released with the others.
    std::unordered_map<QString, sqlite::Statement> execStmts_;
    int busyTimeoutMs_ = DefaultBusyTimeoutMs;
    vcl::ProcessFileLock inUse_;   // keeps other processes out from Open to Close
    bool readOnly_ = false;        // a damaged file is open read-only
    bool writeProtected_ = false;  // the file may not be changed: open read-only
    bool deferCheck_ = false;      // see DeferIntegrityCheck
    bool checkPending_ = false;    // opened without the full check, whose result is not in
    bool damageUnsaid_ = false;    // the deferred check switched the file to read-only
    std::unique_ptr<TSqliteIntegrityCheck> integrityCheck_;
    QString saveToken_;           // see GetSaveToken
    TZuFileStamp stamp_;          // the file as this connection last left it
    bool committed_ = false;      // a commit of ours not followed by a stamp yet
    bool indexDamaged_ = false;   // an index write failed on damage: built again after the commit
    int64_t changesAtBegin_ = 0;  // SQLite's count of changed rows when the transaction began
    // Nodes given an id inside the open transaction (their root and the id), so that a rollback
    // can give them back -1: the rolled-back id would be handed out again.
    std::vector<std::pair<TZuDoc*, int32_t>> idsInTransaction_;
};

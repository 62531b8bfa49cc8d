#pragma once
// One node of a project tree (document, folder or the invisible root), the codes the whole system
// shares about documents, and the records that travel with a node (tags, search hits).
#include "model/ZuPendingDocsU.h"
#include "platform/vcl/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>

class TZuDoc;

// The stored kind of a node (Docs.DocType).
enum TZuDocType : uint8_t {
    dtDocument = 0,
    dtProjectRoot = 1,
    dtDrafts = 2,
    dtResearch = 3,
    dtNotes = 4,
    dtInbox = 5,  // hidden while it has no children
    dtTrash = 6,
    dtReserved = 7,   // never created; treated like dtPrjExport
    dtPrjExport = 8,  // the compiled-output document
    dtUserFolder = 9,
};

// A set of kinds: bit n stands for kind n.
using TZuDocTypes = uint16_t;
constexpr TZuDocTypes DocTypeBit(TZuDocType kind) { return TZuDocTypes(1u << kind); }
constexpr TZuDocTypes ExportableKinds = DocTypeBit(dtDocument) | DocTypeBit(dtDrafts) | DocTypeBit(dtResearch) |
                                        DocTypeBit(dtNotes) | DocTypeBit(dtUserFolder);

// Bits of the change mask sent with a properties notice; 128 and 256 are not used.
enum TZuDocChange : uint16_t {
    chContent = 1,  // the content was rewritten (the compiled output after a compilation)
    chTitle = 2,
    chNotes = 4,
    chSynopsis = 8,
    chStatus = 16,
    chLabel = 32,
    chTags = 64,
    chTargetWordCount = 512,
    chTargetCharCount = 1024,
    chIncludedInOutput = 2048,
    chBreakBefore = 4096,
    chDocType = 8192,
};
using TZuDocChanges = uint16_t;

// Which view made a document current. A document tab sends 4, unnamed, to the inner view it has
// just switched to.
enum TZuSelectSource : uint8_t {
    ssPrjMgrTree = 1,  // also when a project is opened or created
    ssOutlineTab = 2,
    ssDocTab = 3,
    ssCorkboard = 5,
};

// What a compilation puts before a document.
enum TZuBreakBefore : uint8_t {
    bbNoBreak = 0,
    bbPageBreak = 1,
    bbSecBrNextPg = 2,
    bbSecBrContinuous = 3,
};

struct TZuTag {
    int32_t TagId = -1;
    QString TagName;
    int32_t UsageCount = 0;  // number of documents carrying the tag
};
using TZuTagArray = QList<TZuTag>;

// One hit of the full-text search in a document's text.
// One hit of the project search. Its snippet (with <b></b> marks) is made when shown, from the text
// the hits were cut from (TZuDoc::SearchHitContext): tens of thousands of hits stay small.
// What became of a hit the editor was asked to replace, recorded on the document's own hit.
enum class TZuReplaceOutcome : uint8_t {
    None,      // not (yet) handled by an editor
    Replaced,  // Start and Length then name the replacement
    TextGone,  // its text is no longer in the document
    Deleted,   // its text lies in a tracked deletion, which no replacement may rewrite
    Failed,    // the word processor refused the change
};

struct TZuSearchReplaceInfo {
    QString MatchText;   // hits of one spelling share its characters
    uint16_t Index = 0;  // position in the document's list of hits
    uint8_t Where = 8;   // 8 = the document text, the only value the search produces
    int32_t Start = 0;   // 0-based character position in the document text
    int32_t Length = 0;
    int32_t Term = 0;   // number of the query term that matched
    int32_t CutAt = 0;  // Start in the text the hits were cut from (Start moves as hits are replaced)
    bool Replace = false;
    QString ReplaceWith;
    TZuReplaceOutcome Outcome = TZuReplaceOutcome::None;
};
using TZuSearchResultArray = QList<TZuSearchReplaceInfo>;

// The compile options; the tree reads RootDoc's filter flags VisibleDocsOnly and
// ExplicitlyIncludedOnly. Defaults are those used when a project holds no stored value.
struct TZuCompileOptions {
    TZuDoc* RootDoc = nullptr;
    bool VisibleDocsOnly = true;
    bool ExplicitlyIncludedOnly = true;
    bool IncludeTitles = true;
    bool ApplyHeadingStyles = true;
    bool GenerateTOC = true;
    bool TOCAtDocEnd = false;
    bool IncludeTexts = true;
};

// A list of nodes that never owns them.
class TZuDocList : public QList<TZuDoc*> {
public:
    TZuDocList() = default;
    TZuDocList(std::initializer_list<TZuDoc*> docs) : QList<TZuDoc*>(docs) {}

    void Add(TZuDoc* Doc) { append(Doc); }
    TZuDoc* GetItem(int Index) const { return at(Index); }
    bool IsEmpty() const { return isEmpty(); }
    bool ContainsKind(TZuDocType Kind) const;
    bool AllUserItems() const;          // true for an empty list
    QString GetNamedCopyPaths() const;  // joined by CR LF in list order; makes the paths on the way
};

class TZuDoc {
public:
    // With a nil Root the node becomes a project root (kind 1, its own root).
    explicit TZuDoc(TZuDoc* Root);
    // Created and modified at Time: a node read from the file, whose row then gives its times, is
    // spared asking the clock.
    TZuDoc(TZuDoc* Root, TDateTime Time);
    // Deletes the node's temporary files; children are not freed (see FreeChildren).
    ~TZuDoc();
    TZuDoc(const TZuDoc&) = delete;
    TZuDoc& operator=(const TZuDoc&) = delete;

    // --- identity and tree links (run-time); the tree's nodes are owned by the project ---
    int32_t DocId = -1;
    TZuDocType DocType = dtDocument;
    TZuDoc* Parent = nullptr;
    TZuDoc* FirstChild = nullptr;
    TZuDoc* NextSibling = nullptr;
    TZuDoc* PrevSibling = nullptr;
    TZuDoc* Root = nullptr;

    // --- stored in Docs ---
    bool Expanded = false;
    int32_t Status = 0;
    int32_t Label = 0;
    TDateTime StartDate = 0;
    TDateTime EndDate = 0;
    TDateTime PublishedDate = 0;
    TDateTime CreatedTime = 0;
    TDateTime ModifiedTime = 0;
    TDateTime ImportedTime = 0;
    TDateTime FileContentModifiedTime = 0;
    bool IncludedInOutput = true;
    bool LineBreakBeforeCard = false;
    TZuBreakBefore BreakBefore = bbNoBreak;
    int32_t WordCount = 0;
    int32_t TargetWordCount = 0;
    int32_t CharCount = 0;
    int32_t TargetCharCount = 0;
    int32_t PageCount = 0;
    int32_t TargetPageCount = 0;
    int32_t Bytes = 0;
    int32_t ParagraphCount = 0;
    int32_t LineCount = 0;
    int32_t DocLastTopLine = 0;
    int32_t DocLastSelectionStart = 0;
    int32_t DocLastSelectionEnd = 0;
    int32_t DocLastZoom = 100;
    float InternalDocVer = 0;
    QString ImportedFrom;
    QString MetaData;  // a JSON object
    bool CorkboardFreeformMode = false;
    int32_t CardXPos = -1;  // -1 = not placed on a free-form corkboard
    int32_t CardYPos = -1;

    // --- stored in DocsFTS ---
    QString Title;
    QString Ext;  // with its dot; "folder" for folders
    QString Author;
    QString Synopsis;
    QString Notes;
    QString FtsText;  // plain text of the content (column Text), read on demand

    // --- run-time state ---
    QString ContentFileName;
    bool ContentExtracted = false;
    TZuDirtyMark ContentDirty{this};   // also tells the database layer to write FtsText
    TZuDirtyMark FtsPropsDirty{this};  // a title, synopsis or notes whose write to the index failed
    TZuDirtyMark RowDirty{this};       // a status, label or target whose write failed
    TZuDirtyMark TagsDirty{this};      // tags whose write failed (a tag not yet in the file has TagId -1)
    QString NamedCopyPath;
    QString DocTempFolder;
    bool Cut = false;
    bool Visible = true;
    bool MatchesFilter = true;
    TZuSearchResultArray SearchResults;
    TZuTagArray Tags;
    QString LastExportedFile;
    bool ShownBefore = false;     // the Word editor has loaded the document once
    bool FileNoticeTold = false;  // the writer was told what its file held that cannot be kept

    // --- settings of a top-level folder, kept by the node's top-level ancestor ---
    QString TemplateFile() const;
    void SetTemplateFile(const QString& Value);
    QString TemplateFileExt() const;
    void SetTemplateFileExt(const QString& Value);
    bool EntireTopLevelFolderShareStyles() const;
    void SetEntireTopLevelFolderShareStyles(bool Value);

    // --- tree links ---
    // Throws vcl::Exception (nothing changed) when InsertAfter is not a child of this node.
    void AddChild(TZuDoc* Child, TZuDoc* InsertAfter);
    void InsertAfter(TZuDoc* Doc);  // Parent->AddChild(Doc, this)
    void Detach();
    bool CanMoveTo(const TZuDoc* NewParent, const TZuDoc* InsertAfter) const;
    bool MoveTo(TZuDoc* NewParent, TZuDoc* InsertAfter);  // false, nothing changed, when refused
    bool FreeChildren(bool Recursive);

    // --- navigation ---
    bool IsVisible() const;
    TZuDoc* GetFirstChild(bool VisibleOnly) const;
    TZuDoc* GetNextSibling(bool VisibleOnly) const;
    TZuDoc* GetFirstVisibleChild() const;
    TZuDoc* GetNextVisibleSibling() const;
    TZuDoc* GetPrevVisibleSibling() const;
    TZuDoc* GetLastChild() const;
    TZuDoc* GetLastVisibleChild() const;
    TZuDoc* GetVisibleChild(int Index) const;
    int GetChildCount(bool VisibleOnly) const;
    int GetVisibleChildCount(bool Recursive) const;
    bool HasChildren(bool VisibleOnly) const;
    bool HasVisibleChildren() const;
    int GetIndex() const;
    int GetVisibleIndex() const;
    int GetLevel(const TZuDoc* Ancestor) const;
    TZuDoc* GetTopLevelAncestor() const;
    TZuDoc* GetTrash() const;
    bool IsTopLevel() const;
    bool IsDescendantOf(const TZuDoc* Ancestor, bool Recursive) const;
    bool IsInTrash() const;
    TZuDoc* GetSelectionNeighbour(bool NoParent) const;
    bool GetFollowingSiblings(TZuDocList& List) const;

    // --- searches below the node ---
    TZuDoc* FindById(int32_t Id, bool Recursive) const;
    TZuDoc* FindChildByType(TZuDocType Kind, bool Recursive) const;
    bool HasChildOfType(TZuDocType Kind, bool Recursive) const;
    int CountDocsOfKind(TZuDocType Kind, bool Recursive, bool IncludeTrash) const;
    bool GetDescendants(TZuDocList& List, bool Recursive, TZuDocTypes KindSet) const;
    bool GetDescendantsOfKinds(TZuDocList& List, bool Recursive, TZuDocTypes KindSet) const;
    bool GetVisibleDescendantsOfKinds(TZuDocList& List, bool Recursive, TZuDocTypes KindSet) const;
    bool GetFilteredDescendants(TZuDocList& List, const TZuCompileOptions& Filter, bool Recursive) const;
    bool HasFilteredDescendants(const TZuCompileOptions& Filter, bool Recursive) const;
    bool GetDirtyDocs(TZuDocList& List) const;
    bool HasHiddenOfKinds(TZuDocTypes KindSet) const;
    bool HasSearchResultsBelow() const;

    // --- kind and permission tests ---
    bool IsDocument() const { return DocType == dtDocument; }
    bool IsRoot() const { return Root == this; }
    bool IsFolderKind() const { return DocType >= dtDrafts && DocType <= dtTrash; }
    bool IsFolder() const { return IsFolderKind() || DocType == dtUserFolder; }
    bool IsUserFolder() const { return DocType == dtUserFolder; }
    bool IsTrash() const { return DocType == dtTrash; }
    bool IsSystemKind() const { return DocType == dtReserved || DocType == dtPrjExport; }
    bool IsSystemOrFolderKind() const { return DocType >= dtDrafts && DocType <= dtPrjExport; }
    bool IsUserItem() const { return !IsSystemOrFolderKind(); }
    bool IsNew() const { return GetDocId() == -1; }
    bool CanDrag(bool CheckTrash) const;
    bool CanTrash() const;
    bool CanIncludeInOutput() const { return true; }

    // --- counts and targets (folders report the sums over their visible subtree) ---
    int GetWordCount() const;
    int GetCharCount() const;
    int GetTargetWordCount() const;
    int GetTargetCharCount() const;
    int SumWordCount(bool Recursive) const;
    int SumCharCount(bool Recursive) const;
    int SumTargetWordCount(bool Recursive) const;
    int SumTargetCharCount(bool Recursive) const;
    bool IsWordTargetReached() const;
    bool IsCharTargetReached() const;

    // --- content files ---
    QString GetContentFileName();
    bool IsTempContentFileExisting() const;
    void SetContentExtracted(bool Value);
    QString GetDocTempFolder();
    QString GetNamedCopyPath();
    bool IsNamedCopyUpToDate();
    TZuDoc* FindByContentFile(const QString& FileName, bool Recursive) const;
    TZuDoc* FindByNamedCopy(const QString& FileName, bool Recursive);
    bool RemoveKnownFiles(QStringList& FileList) const;
    TZuDocList DocsFromFileList(QStringList& FileList, bool Remove);

    // --- other accessors ---
    int32_t GetDocId() const { return IsRoot() ? -1 : DocId; }
    void SetDocId(int32_t Value);
    void SetDocType(TZuDocType Kind);
    void SetSynopsis(const QString& Value);
    void SetFileContentModifiedTime(TDateTime Value);
    QString GetExtLower() const { return Ext.toLower(); }
    QString GetTitleWithExt() const { return Title + Ext; }
    // The extension files written from this document carry: what its content is, never the stored
    // extension as given.
    QString GetContentExt() const;
    QString CreatedTimeStr() const;
    QString ModifiedTimeStr() const;
    QString GetBreakBeforeName() const;
    QString GetOutlineNumber(bool UseVisibleIndex, const QString& Separator) const;
    void AutoSynopsis();
    // The parsed MetaData object; null when it holds none, unless CreateIfEmpty (then "{}").
    nlohmann::ordered_json GetMetaData(bool CreateIfEmpty);
    void SetMetaData(const nlohmann::ordered_json& Json);
    // Copies Source's properties and content for a duplicate; throws vcl::Exception when a stored
    // document's content was never extracted; false when its content file could not be copied.
    bool AssignDocProps(TZuDoc& Source);

    // --- search hits and tags ---
    // Also drops the indexed text that only the search read (see SetSearchText).
    void ClearSearchResults();
    // The indexed text read to make this document's hits: it stays in FtsText while the hits do,
    // unless something else writes FtsText meanwhile.
    void SetSearchText(const QString& Text);
    // The hits, cut from FtsText as it is now (for a phrase, every snippet marks every hit's text).
    void SetSearchHits(TZuSearchResultArray Hits, bool Phrase);
    // The snippet of hit Index, with <b></b> marks.
    QString SearchHitContext(int Index) const;
    int GetSearchResultCount() const { return int(SearchResults.size()); }
    bool HasSearchResults() const { return !SearchResults.isEmpty(); }
    void ShiftSearchResults(int FromIndex, int Delta);
    bool HasTag(int32_t TagId) const;

private:
    using CountOf = int (TZuDoc::*)() const;
    int SumOver(CountOf count, bool Recursive) const;
    template <typename Match>
    TZuDoc* FindBelow(bool Recursive, Match&& match) const;
    void AppendFiltered(TZuDocList& List, const TZuCompileOptions& Filter, bool Recursive) const;
    void CopyPropsOf(const TZuDoc& Source);
    bool CopyContentOf(TZuDoc& Source);

    QString templateFile_;
    std::optional<QString> templateFileExt_;  // the default until set
    QString hitText_;                         // the text the hits were cut from (FtsText's characters, not a copy)
    bool hitTextRead_ = false;                // the search read it (see SetSearchText)
    bool phraseHits_ = false;
    bool entireTopLevelFolderShareStyles_ = true;
};

// The display name of a break-before value; unknown values show as "No Break".
QString BreakBeforeName(TZuBreakBefore Value);

// A file name made from a title and an extension: characters no file name may hold are replaced,
// "", "." and ".." cannot result, and the name fits the file system's length limit.
QString TitleFileName(const QString& Title, const QString& Ext);

// A new folder in the system temporary folder, named by a fresh GUID.
QString NewTempFolder();

// Metadata JSON of a node or a project: the object Text holds, or null when it holds none; with
// CreateIfEmpty an empty object instead, and Text becomes "{}".
nlohmann::ordered_json ParseMetaData(QString& Text, bool CreateIfEmpty);
// Compact JSON text with every non-ASCII character escaped.
QString MetaDataText(const nlohmann::ordered_json& Json);

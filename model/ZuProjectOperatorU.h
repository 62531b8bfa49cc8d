#pragma once
// The one entry through which views and the controller change an open project: each change is
// applied in memory, written through the project's database in a transaction, and told to the
// project's observers.
#include "model/ZuDocU.h"

#include <QString>

#include <functional>

class IDocsDb;
class IZuProjectObserver;
class TZuProject;

class TZuProjectOperator {
public:
    // --- loading, selection, saving and closing ---
    bool LoadProject(IZuProjectObserver* Sender, TZuProject* Project);
    void NotifyProjectLoaded(IZuProjectObserver* Sender, TZuProject* Project);
    void SetCurrentDoc(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Doc, TZuSelectSource Source, bool Force,
                       bool SaveEditors);
    void NotifySaveEditors(IZuProjectObserver* Sender, TZuProject* Project, bool Closing);
    // What the views hold and the file not yet (the editor's typing) is written as a switch of documents
    // writes it, so that whatever reads the file next (a search, a text put back) finds it there.
    void SavePendingEdits(IZuProjectObserver* Sender, TZuProject* Project);
    bool SaveDirtyDocs(TZuProject* Project, IDocsDb* Db, bool SaveFtsText);
    // False when the file is gone and the writer keeps the project open unsaved.
    bool SaveAll(IZuProjectObserver* Sender, TZuProject* Project, bool Closing);
    // Something was changed since the project was opened or last revised, or waits to be stored (what
    // the editors hold counts once NotifySaveEditors has run).
    bool HasEditsToSave(TZuProject* Project);
    bool CloseQuery(IZuProjectObserver* Sender, TZuProject* Project);
    void UpdateRecentProjects(TZuProject* Project);
    bool CloseProject(IZuProjectObserver* Sender, IZuProjectObserver* ManagerObserver, IZuProjectObserver* TabsObserver,
                      TZuProject* Project, bool Save, bool Reopening);
    // The closing notice alone: every other observer in reverse registration order, then the tab strip,
    // last the project manager form (which frees the project).
    void NotifyProjectClosed(IZuProjectObserver* Sender, IZuProjectObserver* ManagerObserver,
                             IZuProjectObserver* TabsObserver, TZuProject* Project, bool Reopening);
    bool SaveNewProject(IZuProjectObserver* Sender, TZuProject* Project, IDocsDb* Db);
    bool SaveAndCloseAllDbs();
    bool ReopenAllDbs();
    void LoadFtsTextIfEmpty(IDocsDb* Db, TZuDoc* Doc);

    // --- tree changes ---
    TZuDoc* NewDoc(TZuProject* Project, TZuDoc* Parent, TZuDoc* InsertAfter, bool IsFolder);
    bool SaveDoc(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Doc, IDocsDb* Db, bool Notify);
    bool SaveDocs(IZuProjectObserver* Sender, TZuProject* Project, const TZuDocList& List, IDocsDb* Db);
    bool SaveTreeStructure(TZuProject* Project, IDocsDb* Db);
    // False, with nothing written and no notice, when the move is refused.
    bool MoveDoc(IZuProjectObserver* Sender, TZuProject* Project, IDocsDb* Db, TZuDoc* Doc, TZuDoc* NewParent,
                 TZuDoc* OldParent, TZuDoc* InsertAfter, TZuDoc* OldPrevSibling, bool Notify, bool Save);
    void MoveDocToTrash(IZuProjectObserver* Sender, TZuProject* Project, IDocsDb* Db, TZuDoc* Doc);
    bool QueryRemoveDocs(TZuProject* Project, const TZuDocList& List);
    bool EmptyTrash(TZuProject* Project);
    bool ConvertDocToFolder(TZuProject* Project, TZuDoc* Doc);
    bool ConvertFolderToDoc(TZuProject* Project, TZuDoc* Doc);
    bool DuplicateDoc(IZuProjectObserver* Sender, TZuProject* Project, const QString& TitleSuffix, TZuDoc* InsertAfter,
                      TZuDoc* Parent, TZuDoc* Doc);
    // A new, unsaved copy of Doc with its subtree; the caller owns it until it is put in the tree.
    TZuDoc* DuplicateDocAndChildren(TZuDoc* Doc, IDocsDb* Db, bool VisibleOnly);
    bool AddDocToInbox(TZuProject* Project, TZuDoc* Doc);
    bool ExtractContents(TZuProject* Project, TZuDoc* Doc, bool Recursive);
    void MakeNamedCopy(TZuProject* Project, TZuDoc* Doc);

    // --- document properties and search ---
    bool SetDocTitle(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Doc, const QString& Title);
    bool SetDocSynopsis(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Doc, const QString& Synopsis);
    void SetDocNotes(TZuProject* Project, TZuDoc* Doc, const QString& Notes);
    void SetTargetWordCount(TZuProject* Project, TZuDoc* Doc, int Value);
    void SetTargetCharCount(TZuProject* Project, TZuDoc* Doc, int Value);
    void SetDocStatus(TZuProject* Project, TZuDoc* Doc, int StatusId);
    void SetDocLabel(TZuProject* Project, TZuDoc* Doc, int LabelId);
    void AddDocTag(TZuProject* Project, TZuDoc* Doc, int TagId);
    void RemoveDocTag(TZuProject* Project, TZuDoc* Doc, int TagId);
    int AddTag(TZuProject* Project, const QString& TagName);
    bool DeleteTag(TZuProject* Project, int TagId);
    void AddNewTagToDoc(TZuProject* Project, const QString& TagName, TZuDoc* Doc);
    void CompileToExportFolder(TZuProject* Project, TZuDoc* ExportDoc, bool ShowTab, TZuCompileOptions Options,
                               TZuDoc* Root);
    void SaveCompileOptions(IDocsDb* Db, const TZuCompileOptions& Options);
    void LoadCompileOptions(IDocsDb* Db, TZuCompileOptions& Options);
    QString GetDocHint(TZuProject* Project, TZuDoc* Doc);
    void NotifyDocChanged(IZuProjectObserver* Sender, TZuProject* Project, TZuDocChanges Mask, TZuDoc* Doc);
    // Doc, stored already, is new in the tree: the views show it.
    void NotifyDocInserted(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Doc);
    void NotifySearchTextChanged(TZuProject* Project, const QString& SearchText);
    void ShowSearchHit(TZuProject* Project, TZuDoc* Doc, TZuSelectSource Source, TZuSearchReplaceInfo Info);

private:
    using Notice = std::function<void(IZuProjectObserver*)>;
    static void Broadcast(TZuProject* Project, IZuProjectObserver* Skip, const Notice& notice);
    static void BroadcastReverse(TZuProject* Project, const Notice& notice);

    void WriteWholeProject(TZuProject* Project);
    void AfterFileMoved(TZuProject* Project);
    void ReopenInPlace(TZuProject* Project);

    bool ConvertKind(TZuProject* Project, TZuDoc* Doc, TZuDocType Kind, const QString& Ext);
    TZuDoc* PlaceCopy(TZuProject* Project, const QString& TitleSuffix, TZuDoc* InsertAfter, TZuDoc* Parent,
                      TZuDoc* Doc);
    bool StoreCopy(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Parent, TZuDoc* Copy);
    void SetTextProp(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Doc, TZuDocChanges Mask,
                     bool (IDocsDb::*Write)(const TZuDoc*));
    void WriteDocIdProp(TZuProject* Project, TZuDoc* Doc, TZuDocChanges Mask,
                        const std::function<bool(IDocsDb&)>& Write);
    void ChangeDocTags(TZuProject* Project, TZuDoc* Doc, const std::function<bool(IDocsDb&)>& Write,
                       const std::function<void(TZuTagArray&)>& Pending);
    static void ReadBackDocTags(IDocsDb& Db, TZuDoc* Doc, const std::function<void(TZuTagArray&)>& Change);
    int WriteTagList(TZuProject* Project, const std::function<int(IDocsDb&)>& Write, int Failed);
};

#pragma once
// One open project: its file and database connection, the tree under an invisible root, the
// project-wide values, label, status and tag lists, and the observers told about every change.
#include "model/ZuDocLabelU.h"
#include "model/ZuDocStatusU.h"
#include "model/ZuDocU.h"

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

class IDocsDb;
class TZuProject;
class TfrmTabWindowBase;
class TPngImageList;

// A saved tab.
struct TZuTabInfo {
    int32_t TabGroup = -1;                // -1 is the default group
    int32_t TabIdx = 0;                   // position within the group
    QString TabTypeName;                  // class name of the tab window
    TfrmTabWindowBase* Window = nullptr;  // the open tab window; run-time only
    int32_t TabId = -1;                   // row id in Tabs, the key of its settings
};
using TZuTabInfoArray = QList<TZuTabInfo>;

// The change notices of a project. Observers are held by plain pointer (never owned); an observer
// that is destroyed while still registered leaves every list it is in, without a notice.
class IZuProjectObserver {
public:
    IZuProjectObserver(const IZuProjectObserver&) = delete;
    IZuProjectObserver& operator=(const IZuProjectObserver&) = delete;

    virtual void AfterProjectLoaded(TZuProject* Project) = 0;
    virtual void AfterDocTrashed(TZuDoc* Doc) = 0;
    virtual void AfterProjectSelectionChanged(TZuProject* Project) = 0;  // reserved, never sent
    virtual void AfterDocMoved(TZuDoc* Doc, TZuDoc* NewParent, TZuDoc* OldParent, TZuDoc* InsertAfter,
                               TZuDoc* OldPrevSibling) = 0;
    virtual void AfterNewDocInserted(TZuDoc* Doc) = 0;
    virtual void AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source) = 0;
    virtual void AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask) = 0;
    virtual void AfterDocAddedToInbox(TZuProject* Project) = 0;
    virtual void AfterProjectClosed(TZuProject* Project, bool Reopening) = 0;
    virtual void AfterProjectCreated(TZuProject* Project) = 0;
    virtual void ShowSearchResult(TZuDoc* Doc, const TZuSearchReplaceInfo& Info) = 0;
    virtual void BeforeProjectClose(bool& Cancel) = 0;
    virtual void BeforeDocRemove(TZuDoc* Doc, bool& Cancel) = 0;
    virtual void BeforeSavingToDb(bool Closing) = 0;
    virtual bool GetActive() = 0;  // never called through the interface
    virtual void AfterSearchTextChanged(TZuProject* Project, const QString& Text) = 0;
    virtual QString GetObserverName() = 0;  // for diagnostics; never called
    virtual void AfterAttached(TZuProject* Project) = 0;
    virtual void AfterDetached(TZuProject* Project) = 0;
    virtual void SetActive(bool Value) = 0;  // never called through the interface

protected:
    IZuProjectObserver() = default;
    virtual ~IZuProjectObserver();
    // Whether Project's list holds this observer; false once the project is gone.
    bool IsAttachedTo(const TZuProject* Project) const { return attachedTo_.contains(Project); }

private:
    friend class TZuProject;
    QList<TZuProject*> attachedTo_;  // projects whose list holds this observer
};

class TZuProject {
public:
    TZuProject(const QString& FileName, IDocsDb* Db);
    // Frees the tree and deletes the project's temporary files; the connection is only released.
    ~TZuProject();
    TZuProject(const TZuProject&) = delete;
    TZuProject& operator=(const TZuProject&) = delete;

    QString FileName;
    IDocsDb* Db;   // not owned; closing it is the owner's work
    TZuDoc* Root;  // owned, with the whole tree below it
    QString ProjectTitle;
    QString ProjectNotes;
    TDateTime Created;
    TDateTime Modified;
    TDateTime LastClosedTime = 0;  // written on each whole-project save, never loaded
    TDateTime Deadline = 0;
    TZuDoc* LastTopMostDoc = nullptr;
    TZuDoc* CurrentDoc = nullptr;
    // While SetCurrentDoc makes a document current: that document, and the number of the switch
    // (editors may read it ahead while they save, for this switch only).
    TZuDoc* SelectingDoc = nullptr;
    unsigned SelectingSerial = 0;
    int32_t LastActiveTab = 0;
    QString PrjMetaData;  // a JSON object
    bool ModifiedFlag = false;
    QList<IZuProjectObserver*> Observers;  // not owned, in registration order
    TZuDocStatusList StatusList;
    TZuDocLabelList LabelList;
    int32_t StatusListVersion = 1;
    TZuTagArray Tags;
    int32_t SelRestoreMode = 1;
    int32_t SelStart = -1;
    int32_t SelEnd = -1;
    int32_t SavedSelMode = 1;
    int32_t SavedSelStart = -1;
    int32_t SavedSelEnd = -1;
    QString WorkingFolder;
    QString WorkingDocFileName;
    QString EmptyDocTemplatePath;

    // --- folders ---
    void CreateDefaultFolders();
    TZuDoc* CreateInbox();
    TZuDoc* GetInbox();
    TZuDoc* CreateExportFolder();
    TZuDoc* GetExportFolder();
    TZuDoc* GetDraftsFolder() const;
    void EnsureContentFile(TZuDoc* Doc);

    // --- files ---
    QString GetEmptyDocTemplate();
    QString GetFileBaseName() const;
    QString GetTitle() const;
    QString GetWorkingFolder();
    // Throws vcl::Exception when the project has no file name.
    QString GetWorkingDocFileName();
    QString GetWorkingDocExt();
    bool IsEmpty() const;

    // --- observers ---
    void AddObserver(IZuProjectObserver* Observer);
    void RemoveObserver(IZuProjectObserver* Observer);

    // --- tags ---
    bool TagExists(const QString& Name) const;
    TZuTag GetTag(int32_t TagId) const;
    bool HasTags() const { return !Tags.isEmpty(); }

    // --- current document and state ---
    bool ContainsCurrentDoc(const TZuDoc* Folder) const;
    bool ListContainsCurrentDoc(const TZuDocList& List) const;
    void RestoreLastPosition();
    void SetModified(bool Value) { ModifiedFlag = Value; }
    void UpdateModifiedTime(const TZuDoc* Doc);
    nlohmann::ordered_json GetMetaData(bool CreateIfEmpty);
    TPngImageList* GetStatusImages() const;
    TPngImageList* GetLabelImages() const;

private:
    friend class IZuProjectObserver;
    void DropObserver(IZuProjectObserver* Observer);  // an observer being destroyed; no notice
    TZuDoc* CreateFolder(TZuDocType Kind, const QString& TitleName, TZuDoc* InsertAfter, bool Expanded);
    TZuDoc* AddInbox();  // in memory only
};

// Walks a project's observer list over a snapshot taken when a walk starts: an observer removed
// meanwhile is skipped and none is missed; one added during a forward walk is still reached.
class TZuPrjObserverIterator {
public:
    explicit TZuPrjObserverIterator(const TZuProject* Project);
    void Reset(bool AtEnd = false);
    bool Next();
    bool Prior();
    IZuProjectObserver* GetCurrent() const;

private:
    bool IsRegistered(const IZuProjectObserver* Observer) const;
    const TZuProject* project_;
    QList<IZuProjectObserver*> snapshot_;
    int cursor_ = -1;
};

// A throw-away list of open projects; does not own them.
class TZuProjectList : public QList<TZuProject*> {
public:
    void Add(TZuProject* Project) { append(Project); }
    TZuProject* GetItem(int Index) const { return at(Index); }
    bool IsEmpty() const { return isEmpty(); }
};

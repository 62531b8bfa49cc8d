#include "model/ZuProjectOperatorU.h"

#include "model/ZuModelServicesIntf.h"
#include "model/ZuDocBatchWriteU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectInfoU.h"
#include "model/ZuProjectRepairU.h"
#include "model/ZuProjectRescueU.h"
#include "model/ZuZipBakMgrU.h"
#include "model/ZuProjectU.h"
#include "model/ZuTransactionU.h"
#include "model/ZuUserDataU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Exception.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <exception>
#include <memory>

namespace {

IDocsDb& DbOf(TZuProject* project, IDocsDb* db) { return db ? *db : *project->Db; }

QString ErrorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

// Index texts tokenised ahead, dropped when the switch is done whichever way it ends.
class TZuFtsTextsAhead {
public:
    explicit TZuFtsTextsAhead(IDocsDb* Db) : db_(Db) {}
    ~TZuFtsTextsAhead()
    {
        if (prepared_)
            db_->ReleaseFtsTexts();
    }
    TZuFtsTextsAhead(const TZuFtsTextsAhead&) = delete;
    TZuFtsTextsAhead& operator=(const TZuFtsTextsAhead&) = delete;

    void Prepare(const TZuDocList& Docs)
    {
        if (db_ == nullptr || Docs.isEmpty())
            return;
        prepared_ = true;
        db_->PrepareFtsTexts(Docs);
    }

private:
    IDocsDb* db_;
    bool prepared_ = false;
};

// Every document whose content or index texts wait to be written.
TZuDocList DocsToWrite(TZuProject* project)
{
    TZuDocList docs;
    project->Root->GetDirtyDocs(docs);
    // The compiled output is left out of the dirty documents, yet a compile rewrites its content: that
    // is written too, or the project would keep an output nobody saw.
    const TZuDocList others = ZuPendingDocs::DirtyBelow(project->Root, [](const TZuDoc* doc) {
        const bool content = doc->ContentDirty && !doc->IsFolder() && !doc->IsSystemKind();
        return !content && (doc->FtsPropsDirty || doc->RowDirty || doc->TagsDirty ||
                            (doc->ContentDirty && doc->DocType == dtPrjExport));
    });
    docs.append(others);
    return docs;
}

// Stores the topmost nodes that were never stored (a first save that failed, the compiled output made
// at loading) whole, index row included, in their place; a row without its index row would not be
// loaded again.
void StoreNewDocs(TZuProject* project, IDocsDb& db)
{
    for (TZuDoc* doc : ZuPendingDocs::NewBelow(project->Root)) {
        db.SaveDoc(doc, true, project, -1);
        db.SaveTreeStructure(doc->Parent, false);
    }
}

bool HasNewDocs(TZuProject* project) { return !ZuPendingDocs::NewBelow(project->Root).IsEmpty(); }

// Something written since the project was opened or saved waits to be stored: the modified flag (new
// documents set it; the compiled output made at loading does not), or a pending mark the editors'
// save notice has just set.
bool HasPendingEdits(TZuProject* project) { return project->ModifiedFlag || !DocsToWrite(project).IsEmpty(); }

// A node with its whole subtree, for undoing a copy that was never stored.
void FreeSubtree(TZuDoc* doc)
{
    doc->Detach();
    doc->FreeChildren(true);
    delete doc;
}

// The project's tags read again after a rollback; a list that cannot be read is left empty rather
// than naming tags the file does not hold.
void RereadTags(IDocsDb& db, TZuTagArray& tags)
{
    try {
        db.LoadTagList(tags);
    } catch (const std::exception&) {
        tags.clear();
    }
}

// A file that went, or that another file replaced, while the project was open takes no write either;
// the writer is told once (per file and the save it last had), not at every edit.
bool FileGoneWhileOpen(IDocsDb& db)
{
    if (!db.Connected() || !db.FileMoved())
        return false;
    static QSet<QString> told;
    if (!told.contains(db.GetFileName() + db.GetSaveToken())) {
        told.insert(db.GetFileName() + db.GetSaveToken());
        KzHelper.ShowWarning(GetLangStrFmt(QStringLiteral("sPrjFileGoneEditsKept"), {db.GetFileName()}));
    }
    return true;
}

// A file that may not be changed, or was found damaged, or went, keeps every edit in memory, marked
// for the save that offers a new file: nothing is written into it, and nothing more is reported (the
// writer was told when it opened, when the check found the damage, or when the file went). A check
// still running decides first.
bool EditsWait(IDocsDb& db)
{
    db.AwaitIntegrityCheck();
    return db.IsReadOnly() || FileGoneWhileOpen(db);
}

// What cannot wait in memory (emptying the Trash, changing the project's tag list) is refused, with why.
bool RefusedWhileReadOnly(IDocsDb& db)
{
    if (!EditsWait(db))
        return false;
    const QString why = db.IsReadOnly() ? QStringLiteral("sPrjReadOnlyNotNow") : QStringLiteral("sPrjFileGoneNotNow");
    KzHelper.ShowInfo(GetLangStrFmt(why, {db.GetFileName()}));
    return true;
}

}  // namespace

// --- broadcasts -----------------------------------------------------------------------------------

void TZuProjectOperator::Broadcast(TZuProject* Project, IZuProjectObserver* Skip, const Notice& notice)
{
    TZuPrjObserverIterator it(Project);
    while (it.Next())
        if (it.GetCurrent() != Skip)
            notice(it.GetCurrent());
}

void TZuProjectOperator::BroadcastReverse(TZuProject* Project, const Notice& notice)
{
    TZuPrjObserverIterator it(Project);
    it.Reset(true);
    while (it.Prior())
        notice(it.GetCurrent());
}

// --- loading --------------------------------------------------------------------------------------

bool TZuProjectOperator::LoadProject(IZuProjectObserver* /*Sender*/, TZuProject* Project)
{
    IDocsDb& db = *Project->Db;
    RemoveKilledRestoreCopies(db.GetFileName());
    RemoveLeftoversBeside(db.GetFileName());
    if (db.IsWriteProtected())
        KzHelper.ShowWarning(GetLangStrFmt(QStringLiteral("sPrjFileReadOnlyOpened"), {db.GetFileName()}));
    else if (db.IsReadOnly())
        OfferRescuedCopy(db);
    if (!db.LoadChildren(Project->Root, true))
        return false;
    const int recovered = db.RecoverLostDocs(Project);
    const bool read = db.LoadProject(Project) && db.LoadStatusList(Project->StatusList) &&
                      db.LoadLabelList(Project->LabelList) && db.LoadTagList(Project->Tags);
    if (!read)
        return false;
    if (recovered > 0)
        KzHelper.ShowWarning(GetLangStrFmt(QStringLiteral("sRecoveredDocs"), {recovered}));
    const bool hasNodes = Project->Root->FirstChild != nullptr;
    KeepOneExportFolder(Project, db);
    Project->GetExportFolder()->Visible = false;
    return hasNodes;
}

void TZuProjectOperator::NotifyProjectLoaded(IZuProjectObserver* Sender, TZuProject* Project)
{
    Broadcast(Project, Sender, [Project](IZuProjectObserver* o) { o->AfterProjectLoaded(Project); });
}

void TZuProjectOperator::LoadFtsTextIfEmpty(IDocsDb* Db, TZuDoc* Doc)
{
    if (Doc->FtsText.isEmpty())
        Db->LoadDocFtsText(Doc);
}

// --- selection and saving -------------------------------------------------------------------------

void TZuProjectOperator::SetCurrentDoc(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Doc,
                                       TZuSelectSource Source, bool Force, bool SaveEditors)
{
    if (!Doc || (Doc == Project->CurrentDoc && !Force) || !Doc->IsVisible())
        return;
    TZuBusyCursor busy;
    // Numbered across projects: an editor that showed another project never takes this switch for one of its.
    static unsigned switches = 0;
    Project->SelectingSerial = ++switches;
    Project->SelectingDoc = Doc;
    const auto selected = qScopeGuard([Project] { Project->SelectingDoc = nullptr; });
    TZuFtsTextsAhead ahead(Project->Db);
    if (SaveEditors) {
        NotifySaveEditors(Sender, Project, false);
        ahead.Prepare(DocsToWrite(Project));  // the index's words are found while the next document loads
    }
    Project->CurrentDoc = Doc;
    Broadcast(Project, Sender, [Doc, Source](IZuProjectObserver* o) { o->AfterDocSelected(Doc, Source); });
    if (SaveEditors)
        SaveDirtyDocs(Project, Project->Db, true);
}

void TZuProjectOperator::NotifySaveEditors(IZuProjectObserver* Sender, TZuProject* Project, bool Closing)
{
    Broadcast(Project, Sender, [Closing](IZuProjectObserver* o) { o->BeforeSavingToDb(Closing); });
}

void TZuProjectOperator::SavePendingEdits(IZuProjectObserver* Sender, TZuProject* Project)
{
    NotifySaveEditors(Sender, Project, false);
    SaveDirtyDocs(Project, nullptr, true);
}

bool TZuProjectOperator::SaveDirtyDocs(TZuProject* Project, IDocsDb* Db, bool SaveFtsText)
{
    const TZuDocList docs = DocsToWrite(Project);
    if (docs.IsEmpty() && !HasNewDocs(Project))
        return true;
    IDocsDb& db = DbOf(Project, Db);
    // A file that went, or may not be changed, refuses every write; the edits wait for the save that
    // offers a new file.
    if (EditsWait(db)) {
        Project->SetModified(true);
        return true;
    }
    if (db.FileMoved())
        return true;
    // The database clears the marks as it writes; they come back when the commit never happens.
    TZuDirtyMarks marks(docs);
    TZuTransaction transaction(db);
    StoreNewDocs(Project, db);
    bool tagsWritten = false;
    for (TZuDoc* doc : docs)
        tagsWritten = WriteMarkedDoc(Project, db, doc, SaveFtsText) || tagsWritten;
    transaction.Commit();
    marks.Keep();
    if (tagsWritten)
        db.LoadTagList(Project->Tags);
    Project->SetModified(true);
    return true;
}

// A file that vanished is never saved into: the writer is offered a file of their choice first. False
// when the project stays open unsaved.
bool TZuProjectOperator::SaveAll(IZuProjectObserver* Sender, TZuProject* Project, bool Closing)
{
    NotifySaveEditors(Sender, Project, Closing);
    // A read-only file with nothing changed: nothing to save, nothing to ask. A file that went still
    // holds what was saved before: the rescue is offered all the same.
    if (!Project->Db->FileMoved() && EditsWait(*Project->Db) && !HasPendingEdits(Project))
        return true;
    const TZuRescueResult place = EnsureProjectFile(Project, Closing ? TZuRescueMoment::Close : TZuRescueMoment::Save);
    if (place == TZuRescueResult::KeptUnsaved)
        return false;
    if (place == TZuRescueResult::Discard)
        return true;
    WriteWholeProject(Project);
    if (place == TZuRescueResult::Moved)
        AfterFileMoved(Project);
    return true;
}

void TZuProjectOperator::WriteWholeProject(TZuProject* Project)
{
    IDocsDb& db = *Project->Db;
    TZuDirtyMarks marks(DocsToWrite(Project));
    TZuTransaction transaction(db, TZuTransaction::Always);
    SaveDirtyDocs(Project, &db, true);
    db.SaveChildrenProps(Project->Root, true);
    Project->LastClosedTime = vcl::Now();
    db.SaveProject(Project);
    transaction.Commit();
    marks.Keep();
}

void TZuProjectOperator::AfterFileMoved(TZuProject* Project)
{
    UpdateRecentProjects(Project);
    ZuModelServices()->AfterProjectFileMoved(Project);
}

// --- closing --------------------------------------------------------------------------------------

bool TZuProjectOperator::HasEditsToSave(TZuProject* Project) { return HasPendingEdits(Project); }

bool TZuProjectOperator::CloseQuery(IZuProjectObserver* Sender, TZuProject* Project)
{
    TZuTransaction transaction(*Project->Db);
    bool cancel = false;
    // Observers may write in their answer: kept when nobody objects, discarded otherwise.
    const auto finish = [&] { cancel ? transaction.Rollback() : transaction.Commit(); };
    try {
        TZuPrjObserverIterator it(Project);
        while (!cancel && it.Next())
            if (it.GetCurrent() != Sender)
                it.GetCurrent()->BeforeProjectClose(cancel);
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return !cancel;
}

void TZuProjectOperator::UpdateRecentProjects(TZuProject* Project)
{
    TZuProjectInfo info;
    info.ProjectName = Project->GetTitle();
    info.FileName = Project->FileName;
    info.Created = Project->Created;
    info.Modified = Project->Modified;
    // Closed without saving (a revert) the project never got a closing time; it closes now.
    info.LastClosed = Project->LastClosedTime != 0 ? Project->LastClosedTime : vcl::Now();
    TZuProjectInfoList& list = ZuModelServices()->UserData().GetProjectInfoList();
    list.BeginUpdate();
    // The list reports a failed write as false, having rolled it back: the entry is only a convenience.
    if (list.SaveInfo(info))
        list.EndUpdate();
    else
        list.CancelUpdate();
}

bool TZuProjectOperator::CloseProject(IZuProjectObserver* Sender, IZuProjectObserver* ManagerObserver,
                                      IZuProjectObserver* TabsObserver, TZuProject* Project, bool Save, bool Reopening)
{
    if (!CloseQuery(Sender, Project))
        return false;
    TZuBusyCursor busy;
    if (Save && !SaveAll(Sender, Project, true))
        return false;
    UpdateRecentProjects(Project);
    NotifyProjectClosed(Sender, ManagerObserver, TabsObserver, Project, Reopening);
    return true;
}

void TZuProjectOperator::NotifyProjectClosed(IZuProjectObserver* Sender, IZuProjectObserver* ManagerObserver,
                                             IZuProjectObserver* TabsObserver, TZuProject* Project, bool Reopening)
{
    const auto closed = [Project, Reopening](IZuProjectObserver* o) { o->AfterProjectClosed(Project, Reopening); };
    BroadcastReverse(Project, [&](IZuProjectObserver* o) {
        if (o != Sender && o != ManagerObserver && o != TabsObserver)
            closed(o);
    });
    // The project manager form frees the project when told, so it comes last.
    if (TabsObserver)
        closed(TabsObserver);
    if (ManagerObserver)
        closed(ManagerObserver);
}

// --- new projects, suspend and resume -------------------------------------------------------------

bool TZuProjectOperator::SaveNewProject(IZuProjectObserver* Sender, TZuProject* Project, IDocsDb* Db)
{
    IDocsDb& db = DbOf(Project, Db);
    TZuUserData& userData = ZuModelServices()->UserData();
    TZuTransaction transaction(db, TZuTransaction::Always);
    const bool stored = db.SaveProject(Project) && db.SaveDoc(Project->Root, true, Project, -1) &&
                        db.SaveStatusList(userData.DefaultStatuses()) && db.SaveLabelList(userData.DefaultLabels());
    if (!stored) {
        transaction.Rollback();
        return false;
    }
    transaction.Commit();
    Broadcast(Project, Sender, [Project](IZuProjectObserver* o) { o->AfterProjectCreated(Project); });
    db.LoadStatusList(Project->StatusList);
    db.LoadLabelList(Project->LabelList);
    return true;
}

bool TZuProjectOperator::SaveAndCloseAllDbs()
{
    TZuProjectList projects;
    ZuModelServices()->GetOpenProjects(projects);
    for (TZuProject* project : projects) {
        // No question while the computer goes to sleep: a file already gone is dealt with at resume,
        // the edits of a read-only one wait in memory.
        if (!project->Db->FileMoved() && !EditsWait(*project->Db))
            SaveAll(nullptr, project, false);
        project->Db->Suspend();
    }
    return true;
}

bool TZuProjectOperator::ReopenAllDbs()
{
    TZuProjectList projects;
    ZuModelServices()->GetOpenProjects(projects);
    for (TZuProject* project : projects) {
        if (project->Db->Connected())
            continue;
        switch (EnsureProjectFile(project, TZuRescueMoment::Resume)) {
        case TZuRescueResult::InPlace:
            ReopenInPlace(project);
            break;
        case TZuRescueResult::Moved:
            SaveAll(nullptr, project, false);
            AfterFileMoved(project);
            break;
        case TZuRescueResult::KeptUnsaved:
        case TZuRescueResult::Discard:
            break;
        }
    }
    return true;
}

void TZuProjectOperator::ReopenInPlace(TZuProject* Project)
{
    // Opening a vanished file would make an empty project in its place.
    if (!QFileInfo::exists(Project->FileName)) {
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjFileMissingOnResume"), {Project->FileName}));
        return;
    }
    Project->Db->Open(Project->FileName, false);
}

// --- new documents and storing --------------------------------------------------------------------

TZuDoc* TZuProjectOperator::NewDoc(TZuProject* Project, TZuDoc* Parent, TZuDoc* InsertAfter, bool IsFolder)
{
    auto doc = std::make_unique<TZuDoc>(Parent->Root);
    if (IsFolder) {
        doc->Title = GetLangStr(QStringLiteral("sNewFolder"));
        doc->Ext = QStringLiteral("folder");
        doc->DocType = dtUserFolder;
    } else {
        doc->Title = GetLangStr(QStringLiteral("sNewDocTitle"));
        doc->Ext = ZuModelServices()->DefaultDocExt(true);
        doc->DocType = dtDocument;
    }
    doc->IncludedInOutput = true;
    Parent->AddChild(doc.get(), InsertAfter);
    Parent->Expanded = true;
    Project->UpdateModifiedTime(doc.get());
    Project->SetModified(true);
    return doc.release();
}

bool TZuProjectOperator::SaveDoc(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Doc, IDocsDb* Db, bool Notify)
{
    IDocsDb& db = DbOf(Project, Db);
    if (EditsWait(db)) {  // stored with the rest by the save that offers a new file
        Project->SetModified(true);
        if (Notify)
            Broadcast(Project, Sender, [Doc](IZuProjectObserver* o) { o->AfterNewDocInserted(Doc); });
        return true;
    }
    TZuDocList subtree{Doc};
    Doc->GetDescendants(subtree, true, 0);
    TZuDirtyMarks marks(subtree);
    TZuTransaction transaction(db);
    if (!db.SaveDoc(Doc, true, Project, -1)) {
        transaction.Rollback();
        return false;
    }
    transaction.Commit();
    marks.Keep();
    Project->SetModified(true);
    if (Notify)
        Broadcast(Project, Sender, [Doc](IZuProjectObserver* o) { o->AfterNewDocInserted(Doc); });
    return true;
}

bool TZuProjectOperator::SaveDocs(IZuProjectObserver* Sender, TZuProject* Project, const TZuDocList& List, IDocsDb* Db)
{
    TZuTransaction transaction(DbOf(Project, Db));
    for (TZuDoc* doc : List) {
        if (!SaveDoc(Sender, Project, doc, Db, true)) {
            transaction.Rollback();
            return false;
        }
    }
    transaction.Commit();
    return true;
}

bool TZuProjectOperator::SaveTreeStructure(TZuProject* Project, IDocsDb* Db)
{
    IDocsDb& db = DbOf(Project, Db);
    if (EditsWait(db))
        return true;  // every row is written by the save that offers a new file
    TZuTransaction transaction(db);
    const bool saved = db.SaveTreeStructure(Project->Root, true);
    transaction.Commit();
    return saved;
}

// --- moves and the Trash --------------------------------------------------------------------------

bool TZuProjectOperator::MoveDoc(IZuProjectObserver* Sender, TZuProject* Project, IDocsDb* Db, TZuDoc* Doc,
                                 TZuDoc* NewParent, TZuDoc* OldParent, TZuDoc* InsertAfter, TZuDoc* OldPrevSibling,
                                 bool Notify, bool Save)
{
    if (!Doc->MoveTo(NewParent, InsertAfter))
        return false;
    Project->UpdateModifiedTime(Doc);
    bool saved = false;
    if (Save && EditsWait(DbOf(Project, Db))) {
        saved = true;
        Project->SetModified(true);
    } else if (Save) {
        IDocsDb& db = DbOf(Project, Db);
        TZuTransaction transaction(db);
        saved = db.SaveTreeStructure(NewParent, false) && db.SaveTreeStructure(OldParent, false);
        transaction.Commit();
        Project->SetModified(true);
    }
    if (Notify)
        Broadcast(Project, Sender, [=](IZuProjectObserver* o) {
            o->AfterDocMoved(Doc, NewParent, OldParent, InsertAfter, OldPrevSibling);
        });
    return saved;
}

void TZuProjectOperator::MoveDocToTrash(IZuProjectObserver* Sender, TZuProject* Project, IDocsDb* Db, TZuDoc* Doc)
{
    TZuDoc* trash = Doc->GetTrash();
    TZuDoc* last = trash ? trash->GetLastChild() : nullptr;
    if (!MoveDoc(Sender, Project, Db, Doc, trash, Doc->Parent, last, Doc->PrevSibling, false, true))
        return;
    Project->SetModified(true);
    Broadcast(Project, Sender, [Doc](IZuProjectObserver* o) { o->AfterDocTrashed(Doc); });
}

bool TZuProjectOperator::QueryRemoveDocs(TZuProject* Project, const TZuDocList& List)
{
    for (TZuDoc* doc : List) {
        TZuPrjObserverIterator it(Project);
        it.Reset(true);
        bool cancel = false;
        while (it.Prior()) {
            it.GetCurrent()->BeforeDocRemove(doc, cancel);
            if (cancel)
                return false;
        }
    }
    return true;
}

bool TZuProjectOperator::EmptyTrash(TZuProject* Project)
{
    TZuDoc* trash = Project->Root->GetTrash();
    TZuDocList docs;
    if (RefusedWhileReadOnly(*Project->Db))
        return false;
    if (!trash || !trash->GetDescendants(docs, true, 0)) {
        ZuModelServices()->ShowInfoAlert(GetLangStr(QStringLiteral("sTrashIsEmpty")));
        return false;
    }
    if (!QueryRemoveDocs(Project, docs)) {
        KzHelper.ShowInfo(GetLangStr(QStringLiteral("sPlzCloseAllTabsBeforeEmptyTrash")));
        return false;
    }
    // The project must not keep pointing at nodes that are freed now.
    if (docs.contains(Project->CurrentDoc))
        Project->CurrentDoc = nullptr;
    if (docs.contains(Project->LastTopMostDoc))
        Project->LastTopMostDoc = nullptr;
    trash->FreeChildren(true);
    IDocsDb& db = *Project->Db;
    TZuTransaction transaction(db, TZuTransaction::Always);
    db.DeleteDocs(trash->GetDocId(), true);
    transaction.Commit();
    return true;
}

// --- conversions ----------------------------------------------------------------------------------

bool TZuProjectOperator::ConvertKind(TZuProject* Project, TZuDoc* Doc, TZuDocType Kind, const QString& Ext)
{
    Doc->DocType = Kind;
    Doc->Ext = Ext;
    IDocsDb& db = *Project->Db;
    if (EditsWait(db)) {
        Doc->RowDirty = true;
        Doc->FtsPropsDirty = true;
    } else {
        try {
            TZuTransaction transaction(db);
            db.SaveDocNoneTextProperties(Doc, -1);
            db.SaveDocFtsText(Doc, false);
            transaction.Commit();
        } catch (const std::exception&) {
            return false;  // rolled back; the node keeps its new kind in memory and the caller reports
        }
    }
    Project->SetModified(true);
    NotifyDocChanged(nullptr, Project, chDocType, Doc);
    return true;
}

bool TZuProjectOperator::ConvertDocToFolder(TZuProject* Project, TZuDoc* Doc)
{
    if (!Doc->IsDocument() || !ZuModelServices()->IsDefaultDocExt(Doc->Ext))
        return false;
    return ConvertKind(Project, Doc, dtUserFolder, QStringLiteral("folder"));
}

bool TZuProjectOperator::ConvertFolderToDoc(TZuProject* Project, TZuDoc* Doc)
{
    if (!Doc->IsUserFolder())
        return false;
    return ConvertKind(Project, Doc, dtDocument, ZuModelServices()->DefaultDocExt(true));
}

// --- copies ---------------------------------------------------------------------------------------

bool TZuProjectOperator::DuplicateDoc(IZuProjectObserver* Sender, TZuProject* Project, const QString& TitleSuffix,
                                      TZuDoc* InsertAfter, TZuDoc* Parent, TZuDoc* Doc)
{
    TZuDoc* copy = PlaceCopy(Project, TitleSuffix, InsertAfter, Parent, Doc);
    if (!copy || !StoreCopy(Sender, Project, Parent, copy))
        return false;
    Broadcast(Project, Sender, [copy](IZuProjectObserver* o) { o->AfterNewDocInserted(copy); });
    return true;
}

// The copy of Doc with its subtree, titled with the suffix and put in its place; nil when Doc's
// contents cannot be read or copied, or InsertAfter is not one of Parent's children.
TZuDoc* TZuProjectOperator::PlaceCopy(TZuProject* Project, const QString& TitleSuffix, TZuDoc* InsertAfter,
                                      TZuDoc* Parent, TZuDoc* Doc)
{
    if (!ExtractContents(Project, Doc, true) || (InsertAfter && InsertAfter->Parent != Parent))
        return nullptr;
    TZuDoc* copy = nullptr;
    try {
        copy = DuplicateDocAndChildren(Doc, Project->Db, false);
    } catch (const std::exception&) {
        return nullptr;
    }
    copy->Title += TitleSuffix;
    Parent->AddChild(copy, InsertAfter);
    Project->Modified = vcl::Now();
    return copy;
}

// Stores a placed copy with the new order of Parent's children. When that fails in a transaction of
// its own, nothing of the copy reached the file, so it leaves the tree too; a caller's open
// transaction may still hold its rows, and then the copy stays to match them.
bool TZuProjectOperator::StoreCopy(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Parent, TZuDoc* Copy)
{
    IDocsDb& db = *Project->Db;
    if (EditsWait(db)) {  // stays new: stored by the save that offers a new file
        Project->SetModified(true);
        return true;
    }
    const bool owned = !db.InTransaction();  // known before BEGIN, which may fail too
    bool stored = false;
    try {
        TZuTransaction transaction(db);
        stored = SaveDoc(Sender, Project, Copy, &db, false) && db.SaveTreeStructure(Parent, true);
        stored ? transaction.Commit() : transaction.Rollback();
    } catch (const std::exception&) {
        stored = false;  // rolled back by the transaction
    }
    if (!stored && owned)
        FreeSubtree(Copy);
    return stored;
}

TZuDoc* TZuProjectOperator::DuplicateDocAndChildren(TZuDoc* Doc, IDocsDb* Db, bool VisibleOnly)
{
    // A stored node's content must be in its content file, or known to be absent (folders, or a
    // document never given content).
    if (!Doc->IsNew() && !Doc->IsTempContentFileExisting() && !Doc->ContentExtracted && !Doc->IsFolder())
        throw vcl::Exception(
            QStringLiteral("IsTempContentFileExisting must be true when calling TZuDoc.DuplicateDocAndChildren"));
    LoadFtsTextIfEmpty(Db, Doc);
    auto copy = std::make_unique<TZuDoc>(Doc->Root);
    if (!copy->AssignDocProps(*Doc))
        throw vcl::Exception(QStringLiteral("Failed copying the content of [%1].").arg(Doc->Title));
    for (TZuDoc* child = Doc->GetFirstChild(VisibleOnly); child; child = child->GetNextSibling(VisibleOnly)) {
        TZuDoc* childCopy = nullptr;
        try {
            childCopy = DuplicateDocAndChildren(child, Db, VisibleOnly);
        } catch (...) {
            copy->FreeChildren(true);
            throw;
        }
        copy->AddChild(childCopy, copy->GetLastChild());
    }
    return copy.release();
}

bool TZuProjectOperator::AddDocToInbox(TZuProject* Project, TZuDoc* Doc)
{
    TZuDoc* inbox = Project->GetInbox();
    inbox->AddChild(Doc, inbox->GetLastChild());
    inbox->Visible = true;  // a new project's Inbox starts hidden; with a document it must show
    Project->Modified = vcl::Now();
    IDocsDb& db = *Project->Db;
    if (EditsWait(db)) {
        Project->SetModified(true);  // stays new: stored by the save that offers a new file
    } else {
        try {
            TZuTransaction transaction(db);
            if (!db.SaveDoc(Doc, false, Project, -1) || !db.SaveTreeStructure(inbox, false)) {
                transaction.Rollback();
                return false;
            }
            transaction.Commit();
        } catch (const std::exception&) {
            return false;  // rolled back; the document stays in the Inbox in memory
        }
    }
    Broadcast(Project, nullptr, [Project](IZuProjectObserver* o) { o->AfterDocAddedToInbox(Project); });
    return true;
}

bool TZuProjectOperator::ExtractContents(TZuProject* Project, TZuDoc* Doc, bool Recursive)
{
    bool noContent = false;
    if (!Doc->ContentExtracted && !Project->Db->ExtractDocContent(Doc, noContent))
        return false;
    if (!Recursive)
        return true;
    for (TZuDoc* child = Doc->FirstChild; child; child = child->NextSibling)
        if (!ExtractContents(Project, child, true))
            return false;
    return true;
}

void TZuProjectOperator::MakeNamedCopy(TZuProject* Project, TZuDoc* Doc)
{
    // The content first: the copy is named with the extension of what it holds.
    bool noContent = false;
    if (!Doc->ContentExtracted)
        Project->Db->ExtractDocContent(Doc, noContent);
    if (Doc->IsNamedCopyUpToDate())
        return;
    const QString source = Doc->IsTempContentFileExisting() ? Doc->ContentFileName : Project->GetEmptyDocTemplate();
    KzHelper.CopyFile(source, Doc->GetNamedCopyPath(), true);
}

// --- texts and targets ----------------------------------------------------------------------------

// The observers see the new value first; the write follows in a transaction of its own. A failed
// write is reported and the value stays marked unsaved, so the next save writes it.
void TZuProjectOperator::SetTextProp(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Doc, TZuDocChanges Mask,
                                     bool (IDocsDb::*Write)(const TZuDoc*))
{
    Project->UpdateModifiedTime(Doc);
    Project->SetModified(true);
    NotifyDocChanged(Sender, Project, Mask, Doc);
    IDocsDb& db = *Project->Db;
    // Kept pending, so the next save writes it: index texts in the index row, targets in the row.
    const auto keepPending = [&] {
        if (Mask & (chTitle | chSynopsis | chNotes))
            Doc->FtsPropsDirty = true;
        else
            Doc->RowDirty = true;
    };
    if (EditsWait(db))
        return keepPending();
    try {
        TZuTransaction transaction(db);
        (db.*Write)(Doc);
        transaction.Commit();
    } catch (const std::exception& error) {
        keepPending();
        KzHelper.ShowError(ErrorText(error));
    }
}

bool TZuProjectOperator::SetDocTitle(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Doc, const QString& Title)
{
    Doc->Title = Title;
    SetTextProp(Sender, Project, Doc, chTitle, &IDocsDb::UpdateFtsTitle);
    return true;
}

bool TZuProjectOperator::SetDocSynopsis(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Doc,
                                        const QString& Synopsis)
{
    Doc->SetSynopsis(Synopsis);
    SetTextProp(Sender, Project, Doc, chSynopsis, &IDocsDb::UpdateFtsSynopsis);
    return true;
}

void TZuProjectOperator::SetDocNotes(TZuProject* Project, TZuDoc* Doc, const QString& Notes)
{
    Doc->Notes = Notes;
    SetTextProp(nullptr, Project, Doc, chNotes, &IDocsDb::UpdateFtsNotes);
}

void TZuProjectOperator::SetTargetWordCount(TZuProject* Project, TZuDoc* Doc, int Value)
{
    Doc->TargetWordCount = Value;
    SetTextProp(nullptr, Project, Doc, chTargetWordCount, &IDocsDb::SaveTargetWordCount);
}

void TZuProjectOperator::SetTargetCharCount(TZuProject* Project, TZuDoc* Doc, int Value)
{
    Doc->TargetCharCount = Value;
    SetTextProp(nullptr, Project, Doc, chTargetCharCount, &IDocsDb::SaveTargetCharCount);
}

// --- status, label and tags -----------------------------------------------------------------------

// Written in a transaction that commits whatever is open; told to every observer only after the
// commit. A write that fails is reported and kept pending, so the next save writes it; a closed
// connection (the computer asleep) keeps it pending without a word.
void TZuProjectOperator::WriteDocIdProp(TZuProject* Project, TZuDoc* Doc, TZuDocChanges Mask,
                                        const std::function<bool(IDocsDb&)>& Write)
{
    IDocsDb& db = *Project->Db;
    if (EditsWait(db)) {
        Doc->RowDirty = true;
        Project->SetModified(true);
        NotifyDocChanged(nullptr, Project, Mask, Doc);
        return;
    }
    try {
        TZuTransaction transaction(db, TZuTransaction::Always);
        if (!Write(db)) {
            transaction.Rollback();
            Doc->RowDirty = true;
            return;
        }
        transaction.Commit();
    } catch (const std::exception& error) {
        Doc->RowDirty = true;
        KzHelper.ShowError(ErrorText(error));
        return;
    }
    Doc->ModifiedTime = vcl::Now();
    Project->SetModified(true);
    NotifyDocChanged(nullptr, Project, Mask, Doc);
}

void TZuProjectOperator::SetDocStatus(TZuProject* Project, TZuDoc* Doc, int StatusId)
{
    Doc->Status = StatusId;
    WriteDocIdProp(Project, Doc, chStatus, [Doc, StatusId](IDocsDb& db) { return db.SetDocStatus(Doc, StatusId); });
}

void TZuProjectOperator::SetDocLabel(TZuProject* Project, TZuDoc* Doc, int LabelId)
{
    Doc->Label = LabelId;
    WriteDocIdProp(Project, Doc, chLabel, [Doc, LabelId](IDocsDb& db) { return db.SetDocLabel(Doc, LabelId); });
}

// Told to every observer only after the commit. A failed write is reported and the change made to
// the document's tags in memory, kept pending for the next save; while tags are pending, further
// changes join them. Once committed the change is never pending again, even when reading it back fails.
void TZuProjectOperator::ChangeDocTags(TZuProject* Project, TZuDoc* Doc, const std::function<bool(IDocsDb&)>& Write,
                                       const std::function<void(TZuTagArray&)>& Pending)
{
    IDocsDb& db = *Project->Db;
    const auto keepPending = [&] {
        Pending(Doc->Tags);
        Doc->TagsDirty = true;
        Project->SetModified(true);
    };
    if (Doc->TagsDirty || EditsWait(db))
        return keepPending();
    try {
        TZuTransaction transaction(db, TZuTransaction::Always);
        if (!Write(db)) {
            transaction.Rollback();
            return keepPending();
        }
        transaction.Commit();
    } catch (const std::exception& error) {
        KzHelper.ShowError(ErrorText(error));
        return keepPending();
    }
    Doc->ModifiedTime = vcl::Now();
    ReadBackDocTags(db, Doc, Pending);
    Project->SetModified(true);
    NotifyDocChanged(nullptr, Project, chTags, Doc);
}

void TZuProjectOperator::AddDocTag(TZuProject* Project, TZuDoc* Doc, int TagId)
{
    TZuTag tag{TagId, {}, 0};
    for (const TZuTag& known : Project->Tags)
        if (known.TagId == TagId)
            tag.TagName = known.TagName;
    ChangeDocTags(
        Project, Doc, [Doc, TagId](IDocsDb& db) { return db.AddDocTag(Doc, TagId); },
        [tag](TZuTagArray& tags) { tags.append(tag); });
}

void TZuProjectOperator::RemoveDocTag(TZuProject* Project, TZuDoc* Doc, int TagId)
{
    ChangeDocTags(
        Project, Doc, [Doc, TagId](IDocsDb& db) { return db.RemoveDocTag(Doc, TagId); },
        [TagId](TZuTagArray& tags) { tags.removeIf([TagId](const TZuTag& tag) { return tag.TagId == TagId; }); });
}

// A change of the project's tag list in a transaction of its own; the list is read back after.
int TZuProjectOperator::WriteTagList(TZuProject* Project, const std::function<int(IDocsDb&)>& Write, int Failed)
{
    IDocsDb& db = *Project->Db;
    if (RefusedWhileReadOnly(db))
        return Failed;
    try {
        TZuTransaction transaction(db);
        const int result = Write(db);
        transaction.Commit();
        db.LoadTagList(Project->Tags);
        Project->SetModified(true);
        return result;
    } catch (const std::exception& error) {
        KzHelper.ShowError(ErrorText(error));
        return Failed;
    }
}

int TZuProjectOperator::AddTag(TZuProject* Project, const QString& TagName)
{
    return WriteTagList(
        Project,
        [&TagName](IDocsDb& db) {
            return db.AddTag(TZuTag{-1, TagName, 0});
        },
        -1);
}

bool TZuProjectOperator::DeleteTag(TZuProject* Project, int TagId)
{
    const auto remove = [TagId](IDocsDb& db) {
        if (!db.Connected())
            return 0;  // a closed connection deletes nothing
        db.DeleteTag(TagId);
        return 1;
    };
    return WriteTagList(Project, remove, 0) != 0;
}

// A tag that cannot be added now (reported by AddTag) stays with the document as a tag not yet in
// the file; the next save adds it to the project and to the document.
void TZuProjectOperator::AddNewTagToDoc(TZuProject* Project, const QString& TagName, TZuDoc* Doc)
{
    IDocsDb& db = *Project->Db;
    const auto keepPending = [&] {
        Doc->Tags.append(TZuTag{-1, TagName, 0});
        Doc->TagsDirty = true;
        Project->SetModified(true);
    };
    if (Doc->TagsDirty || EditsWait(db))
        return keepPending();
    int tagId = -1;
    try {
        TZuTransaction transaction(db, TZuTransaction::Always);
        tagId = AddTag(Project, TagName);
        if (tagId == -1) {
            transaction.Rollback();  // no tag, so no document row may point at one
            RereadTags(db, Project->Tags);
            return keepPending();
        }
        db.AddDocTag(Doc, tagId);
        transaction.Commit();
    } catch (const std::exception& error) {
        // Rolled back: the list read inside the transaction names a tag that is gone again.
        RereadTags(db, Project->Tags);
        KzHelper.ShowError(ErrorText(error));
        return keepPending();
    }
    ReadBackDocTags(db, Doc, [&](TZuTagArray& tags) { tags.append(TZuTag{tagId, TagName, 0}); });
}

// The committed tags of the document read back; when they cannot be read, the change is made in
// memory as the file now holds it (reported, never pending: a second write would add it twice).
void TZuProjectOperator::ReadBackDocTags(IDocsDb& Db, TZuDoc* Doc, const std::function<void(TZuTagArray&)>& Change)
{
    TZuTagArray committed = Doc->Tags;
    Change(committed);
    try {
        Db.LoadDocTags(Doc);
    } catch (const std::exception& error) {
        Doc->Tags = committed;
        KzHelper.ShowError(ErrorText(error));
    }
}

// --- compiling ------------------------------------------------------------------------------------

namespace {

struct CompileOption {
    const char* key;
    bool TZuCompileOptions::*field;
    bool byDefault;
};

const CompileOption kCompileOptions[] = {
    {"Compile.VisibleDocsOnly", &TZuCompileOptions::VisibleDocsOnly, true},
    {"Compile.ExplicitlyIncludedOnly", &TZuCompileOptions::ExplicitlyIncludedOnly, true},
    {"Compile.IncludeTitles", &TZuCompileOptions::IncludeTitles, true},
    {"Compile.ApplyHeadingStyles", &TZuCompileOptions::ApplyHeadingStyles, true},
    {"Compile.GenerateTOC", &TZuCompileOptions::GenerateTOC, true},
    {"Compile.TOCAtDocEnd", &TZuCompileOptions::TOCAtDocEnd, false},
    {"Compile.IncludeTexts", &TZuCompileOptions::IncludeTexts, true},
};

}  // namespace

void TZuProjectOperator::CompileToExportFolder(TZuProject* Project, TZuDoc* ExportDoc, bool ShowTab,
                                               TZuCompileOptions Options, TZuDoc* Root)
{
    Project->EnsureContentFile(ExportDoc);
    if (ExportDoc->DocType == dtPrjExport) {
        ExportDoc->Synopsis = GetLangStrFmt(QStringLiteral("sCompiledOutuptSynopsis"), {Root->Title});
        ExportDoc->Notes = GetLangStr(QStringLiteral("sCompiledOutuptNotes"));
    }
    if (ExportDoc->IsNew())
        SaveDoc(nullptr, Project, ExportDoc, nullptr, true);
    if (ShowTab)
        ZuModelServices()->ShowCompileTarget(ExportDoc, Project->GetExportFolder());
    TZuDocList docs;
    Root->GetFilteredDescendants(docs, Options, true);
    ZuModelServices()->CompileDocs(ExportDoc, Project, docs, Root, Options, ShowTab);
    NotifyDocChanged(nullptr, Project, chContent, ExportDoc);
}

void TZuProjectOperator::SaveCompileOptions(IDocsDb* Db, const TZuCompileOptions& Options)
{
    TZuTransaction transaction(*Db, TZuTransaction::Always);
    for (const CompileOption& option : kCompileOptions)
        Db->SetOptionBool(QString::fromLatin1(option.key), Options.*option.field);
    transaction.Commit();
}

void TZuProjectOperator::LoadCompileOptions(IDocsDb* Db, TZuCompileOptions& Options)
{
    for (const CompileOption& option : kCompileOptions)
        Options.*option.field = Db->GetOptionBool(QString::fromLatin1(option.key), option.byDefault);
}

// --- hints ----------------------------------------------------------------------------------------

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString Wrapped(const QString& text)
{
    QString result;
    KzHelper.WrapTextKeepQuotes(text, 60, result, QStringLiteral("\t ,-."), kCrLf);
    return result;
}

QString WordsLine(const TZuDoc* doc)
{
    return QStringLiteral("Words/Target: %1/%2").arg(doc->GetWordCount()).arg(doc->GetTargetWordCount());
}

// A labelled line whose text, when it runs over several lines, stands under its first line.
QString IndentedLine(const QString& label, const QString& text)
{
    QString lines = Wrapped(TrimControls(text));
    KzHelper.IndentLines(lines, QString(14, u' '), true, 1, QString());
    return label + lines;
}

QString ItemHint(TZuProject* project, TZuDoc* doc)
{
    QStringList lines{WordsLine(doc), QStringLiteral("       Label: ") + project->LabelList.GetLabelName(doc->Label),
                      QStringLiteral("      Status: ") + project->StatusList.GetStatusName(doc->Status)};
    const QString tags = project->Db->GetDocTagsText(doc->GetDocId(), QStringLiteral(","));
    if (!tags.isEmpty())
        lines << QStringLiteral("        Tags: ") + tags;
    if (!TrimControls(doc->Synopsis).isEmpty())
        lines << IndentedLine(QStringLiteral("    Synopsis: "), doc->Synopsis);
    if (!TrimControls(doc->Notes).isEmpty())
        lines << IndentedLine(QStringLiteral("       Notes: "), doc->Notes);
    const QString compile = doc->IncludedInOutput ? QStringLiteral("Yes") : QStringLiteral("No");
    lines << QStringLiteral("     Compile: ") + GetLangStr(compile);
    return lines.join(kCrLf);
}

}  // namespace

QString TZuProjectOperator::GetDocHint(TZuProject* Project, TZuDoc* Doc)
{
    switch (Doc->DocType) {
    case dtDrafts:
        return GetLangStr(QStringLiteral("hintDraftsFolder")) + kCrLf + WordsLine(Doc) + kCrLf;
    case dtResearch:
        return GetLangStr(QStringLiteral("hintResearchFolder"));
    case dtNotes:
        return GetLangStr(QStringLiteral("hintNotesFolder"));
    case dtInbox:
        return GetLangStr(QStringLiteral("hintInbox"));
    case dtTrash:
        return GetLangStr(QStringLiteral("hintTrashFolder"));
    case dtPrjExport:
        return Doc->Synopsis.isEmpty() ? GetLangStr(QStringLiteral("sCompiledOutputDesc")) : Wrapped(Doc->Synopsis);
    default:
        return ItemHint(Project, Doc);
    }
}

// --- notices --------------------------------------------------------------------------------------

void TZuProjectOperator::NotifyDocChanged(IZuProjectObserver* Sender, TZuProject* Project, TZuDocChanges Mask,
                                          TZuDoc* Doc)
{
    Broadcast(Project, Sender, [Doc, Mask](IZuProjectObserver* o) { o->AfterDocPropsChanged(Doc, Mask); });
}

void TZuProjectOperator::NotifyDocInserted(IZuProjectObserver* Sender, TZuProject* Project, TZuDoc* Doc)
{
    Broadcast(Project, Sender, [Doc](IZuProjectObserver* o) { o->AfterNewDocInserted(Doc); });
}

void TZuProjectOperator::NotifySearchTextChanged(TZuProject* Project, const QString& SearchText)
{
    Broadcast(Project, nullptr,
              [Project, &SearchText](IZuProjectObserver* o) { o->AfterSearchTextChanged(Project, SearchText); });
}

void TZuProjectOperator::ShowSearchHit(TZuProject* Project, TZuDoc* Doc, TZuSelectSource Source,
                                       TZuSearchReplaceInfo Info)
{
    if (Doc != Project->CurrentDoc)
        SetCurrentDoc(nullptr, Project, Doc, Source, false, true);
    Broadcast(Project, nullptr, [Doc, &Info](IZuProjectObserver* o) { o->ShowSearchResult(Doc, Info); });
}

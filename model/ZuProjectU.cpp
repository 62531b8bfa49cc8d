/*
 * Implements the open project. Observers and projects each hold a list of the other, and
 * AddObserver, DropObserver and the two destructors keep both lists in step, so either side may be
 * destroyed first. A snapshot iterator walks the observers while they come and go. The built-in
 * folders are made on demand under the invisible root. Temporary paths are made on first use and
 * deleted by the destructor. Small lookups cover tags and the current document.
 */
#include "model/ZuProjectU.h"

#include "model/ZuModelServicesIntf.h"
#include "model/DocsDbU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Exception.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

// --- observers ------------------------------------------------------------------------------------

IZuProjectObserver::~IZuProjectObserver()
{
    // Walks a copy of the list, because DropObserver removes this project from attachedTo_ while
    // the loop runs.
    for (TZuProject* project : QList<TZuProject*>(attachedTo_))
        project->DropObserver(this);
}

void TZuProject::AddObserver(IZuProjectObserver* Observer)
{
    // A null or already registered observer is ignored, so each observer is in the list once and
    // gets AfterAttached once.
    if (!Observer || Observers.contains(Observer))
        return;
    Observers.append(Observer);
    Observer->attachedTo_.append(this);
    Observer->AfterAttached(this);
}

void TZuProject::RemoveObserver(IZuProjectObserver* Observer)
{
    if (!Observer)
        return;
    // Both links are cut before the notice, so AfterDetached sees the observer already out of the
    // project's list.
    DropObserver(Observer);
    Observer->AfterDetached(this);
}

void TZuProject::DropObserver(IZuProjectObserver* Observer)
{
    Observers.removeOne(Observer);
    Observer->attachedTo_.removeOne(this);
}

TZuPrjObserverIterator::TZuPrjObserverIterator(const TZuProject* Project) : project_(Project) { Reset(false); }

void TZuPrjObserverIterator::Reset(bool AtEnd)
{
    // A copy, so observers removed during the walk leave the positions unchanged; IsRegistered
    // then skips them.
    snapshot_ = project_->Observers;
    cursor_ = AtEnd ? int(snapshot_.size()) : -1;
}

bool TZuPrjObserverIterator::IsRegistered(const IZuProjectObserver* Observer) const
{
    return project_->Observers.contains(Observer);
}

bool TZuPrjObserverIterator::Next()
{
    for (;;) {
        // At the end of the snapshot, observers registered since are appended. For example, with
        // snapshot [A, B] and C added while at B, C is appended and the walk goes on to it.
        if (cursor_ + 1 >= snapshot_.size()) {
            // Observers registered since the walk began are reached too.
            for (IZuProjectObserver* observer : project_->Observers)
                if (!snapshot_.contains(observer))
                    snapshot_.append(observer);
        }
        if (cursor_ + 1 >= snapshot_.size()) {
            // The cursor rests one past the end, so a following Prior steps back onto the last
            // observer.
            cursor_ = int(snapshot_.size());
            return false;
        }
        ++cursor_;
        // An observer removed since the snapshot fails this check and the loop moves past it.
        if (IsRegistered(snapshot_.at(cursor_)))
            return true;
    }
}

bool TZuPrjObserverIterator::Prior()
{
    // Going backwards picks up no new observers. The cursor stops at -1, so a later Next starts
    // again from the first.
    while (cursor_ > 0) {
        --cursor_;
        if (IsRegistered(snapshot_.at(cursor_)))
            return true;
    }
    cursor_ = -1;
    return false;
}

IZuProjectObserver* TZuPrjObserverIterator::GetCurrent() const
{
    // Null before the first Next and after a walk has run off either end.
    return cursor_ >= 0 && cursor_ < snapshot_.size() ? snapshot_.at(cursor_) : nullptr;
}

// --- life cycle -----------------------------------------------------------------------------------

TZuProject::TZuProject(const QString& fileName, IDocsDb* db)
    : FileName(fileName),
      Db(db),
      Root(new TZuDoc(nullptr)),
      Created(vcl::Now()),
      Modified(Created)
{}

TZuProject::~TZuProject()
{
    Tags.clear();
    LabelList.Clear();
    StatusList.Clear();
    // The project leaves each observer's list without sending AfterDetached; the observers
    // themselves stay alive.
    for (IZuProjectObserver* observer : Observers)
        observer->attachedTo_.removeOne(this);
    Observers.clear();
    Root->FreeChildren(true);
    delete Root;
    // Temporary files only; failing to delete them is not worth reporting.
    if (!EmptyDocTemplatePath.isEmpty() && QFileInfo::exists(EmptyDocTemplatePath))
        KzHelper.DeleteFile(EmptyDocTemplatePath, true);
    if (!WorkingFolder.isEmpty() && QFileInfo::exists(WorkingFolder))
        KzHelper.DeleteFolder(WorkingFolder, true);
}

// --- folders --------------------------------------------------------------------------------------

TZuDoc* TZuProject::CreateFolder(TZuDocType Kind, const QString& TitleName, TZuDoc* InsertAfter, bool Expanded)
{
    auto* folder = new TZuDoc(Root);
    folder->SetDocType(Kind);
    folder->Title = GetLangStr(TitleName);
    folder->Expanded = Expanded;
    Root->AddChild(folder, InsertAfter);
    return folder;
}

void TZuProject::CreateDefaultFolders()
{
    // Any existing child means the tree was loaded or already made, so no second set of folders is
    // added.
    if (Root->FirstChild)
        return;
    // Only in memory, as the other folders: the new project's save stores them all in one transaction.
    TZuDoc* inbox = AddInbox();
    // Each folder goes after the one before, which gives the order Inbox, Drafts, Research, Notes,
    // Trash; Drafts becomes the current document.
    TZuDoc* drafts = CreateFolder(dtDrafts, QStringLiteral("Drafts"), inbox, true);
    CurrentDoc = drafts;
    TZuDoc* research = CreateFolder(dtResearch, QStringLiteral("Research"), drafts, true);
    TZuDoc* notes = CreateFolder(dtNotes, QStringLiteral("Notes"), research, true);
    CreateFolder(dtTrash, QStringLiteral("Trash"), notes, false);
}

TZuDoc* TZuProject::AddInbox()
{
    TZuDoc* inbox = CreateFolder(dtInbox, QStringLiteral("Inbox"), nullptr, true);
    inbox->Visible = false;
    return inbox;
}

TZuDoc* TZuProject::CreateInbox()
{
    TZuDoc* inbox = AddInbox();
    // Without a connection the inbox exists only in memory until a later save.
    if (Db) {
        Db->SaveDoc(inbox, true, this, -1);
        Db->SaveTreeStructure(Root, true);
    }
    return inbox;
}

TZuDoc* TZuProject::GetInbox()
{
    TZuDoc* inbox = Root->FindChildByType(dtInbox, false);
    // Made on first request when the root has no inbox, for example in a project saved without
    // one.
    return inbox ? inbox : CreateInbox();
}

TZuDoc* TZuProject::CreateExportFolder()
{
    auto* output = new TZuDoc(Root);
    output->SetDocType(dtPrjExport);
    output->Visible = false;
    output->Title = GetLangStr(QStringLiteral("PrjExport"));
    output->Ext = ZuModelServices()->DefaultDocExt(true);
    TZuDoc* trash = Root->GetTrash();
    // Inserted after Trash's previous sibling, that is directly before Trash. Unlike the inbox, it
    // is not written to the database here.
    Root->AddChild(output, trash ? trash->PrevSibling : nullptr);
    return output;
}

TZuDoc* TZuProject::GetExportFolder()
{
    TZuDoc* output = Root->FindChildByType(dtPrjExport, false);
    return output ? output : CreateExportFolder();
}

TZuDoc* TZuProject::GetDraftsFolder() const { return Root->FindChildByType(dtDrafts, false); }

void TZuProject::EnsureContentFile(TZuDoc* Doc)
{
    // Folders have no content file, and an existing file is never overwritten.
    if (Doc->IsFolder() || QFileInfo::exists(Doc->GetContentFileName()))
        return;
    // The outcome of the copy is recorded through SetContentExtracted.
    Doc->SetContentExtracted(KzHelper.CopyFile(GetEmptyDocTemplate(), Doc->GetContentFileName(), false));
}

// --- files ----------------------------------------------------------------------------------------

QString TZuProject::GetEmptyDocTemplate()
{
    // One temporary name per project, reused by every later call and deleted by the destructor.
    if (EmptyDocTemplatePath.isEmpty())
        EmptyDocTemplatePath = KzHelper.GetTempFileName(ZuModelServices()->DefaultDocExt(true));
    return EmptyDocTemplatePath;
}

QString TZuProject::GetFileBaseName() const { return QFileInfo(FileName).completeBaseName(); }

// ProjectTitle wins when set. Otherwise completeBaseName drops only the last suffix, so "a/b.c.d"
// gives "b.c".
QString TZuProject::GetTitle() const { return ProjectTitle.isEmpty() ? GetFileBaseName() : ProjectTitle; }

QString TZuProject::GetWorkingFolder()
{
    if (WorkingFolder.isEmpty())
        WorkingFolder = NewTempFolder();
    return WorkingFolder;
}

QString TZuProject::GetWorkingDocFileName()
{
    if (FileName.isEmpty())
        throw vcl::Exception(QStringLiteral("FileName is empty when TZuProject.GetWorkingDocFileName is called"));
    // Computed once. MakeUniqueFileName keeps it from matching a file already in the working
    // folder, and a later change of FileName does not change it.
    if (WorkingDocFileName.isEmpty()) {
        const QString name = GetFileBaseName() + ZuModelServices()->DefaultDocExt(true);
        WorkingDocFileName = KzHelper.MakeUniqueFileName(QDir(GetWorkingFolder()).filePath(name));
    }
    return WorkingDocFileName;
}

QString TZuProject::GetWorkingDocExt() { return KzHelper.ExtractFileExt(GetWorkingDocFileName()).toLower(); }

// Only dtDocument items count, so a tree holding nothing but folders is empty.
bool TZuProject::IsEmpty() const { return Root->CountDocsOfKind(dtDocument, true, true) == 0; }

// --- tags -----------------------------------------------------------------------------------------

bool TZuProject::TagExists(const QString& Name) const
{
    // The comparison ignores case: "Draft" matches an existing "draft".
    return std::any_of(Tags.begin(), Tags.end(),
                       [&Name](const TZuTag& tag) { return tag.TagName.compare(Name, Qt::CaseInsensitive) == 0; });
}

TZuTag TZuProject::GetTag(int32_t TagId) const
{
    const auto it = std::find_if(Tags.begin(), Tags.end(), [TagId](const TZuTag& tag) { return tag.TagId == TagId; });
    // An unknown id gives a default-constructed tag, not an error.
    return it == Tags.end() ? TZuTag{} : *it;
}

// --- current document and state -------------------------------------------------------------------

bool TZuProject::ContainsCurrentDoc(const TZuDoc* Folder) const
{
    return CurrentDoc && CurrentDoc->IsDescendantOf(Folder, true);
}

bool TZuProject::ListContainsCurrentDoc(const TZuDocList& List) const
{
    return CurrentDoc && List.contains(CurrentDoc);
}

void TZuProject::RestoreLastPosition()
{
    // Acts only when a position was saved and its mode was 1; otherwise the selection fields are
    // left as they are.
    if (SavedSelStart < 0 || SavedSelMode != 1)
        return;
    SelRestoreMode = 1;
    SelStart = SavedSelStart;
    SelEnd = SavedSelEnd;
}

void TZuProject::UpdateModifiedTime(const TZuDoc* Doc)
{
    // Modified only moves forward, so it keeps the latest time of any document passed in.
    if (Doc->ModifiedTime > Modified)
        Modified = Doc->ModifiedTime;
}

nlohmann::ordered_json TZuProject::GetMetaData(bool CreateIfEmpty) { return ParseMetaData(PrjMetaData, CreateIfEmpty); }

TPngImageList* TZuProject::GetStatusImages() const { return ZuModelServices()->StatusImages(); }

TPngImageList* TZuProject::GetLabelImages() const { return ZuModelServices()->LabelImages(); }

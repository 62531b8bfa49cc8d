/*
 * Implements the project tree node: each node links to its parent, its first child and both
 * siblings, and navigation, counting and searching are all walks over these links, with a
 * "visible" variant that skips hidden nodes. The node also keeps two outside registries up to
 * date. ZuPendingDocs learns of each new non-root node in the constructor and of its id in
 * SetDocId. ZuDocIds is refreshed by SetDocId and FindById, and the destructor takes the node out
 * of both before deleting its temporary files. Settings of a top-level folder live on that
 * folder's node, and every descendant reads and writes them through GetTopLevelAncestor.
 */
#include "model/ZuDocU.h"

#include "model/DocsDbSearchU.h"
#include "model/ZuContentExtU.h"
#include "model/ZuDocIdsU.h"
#include "model/ZuModelServicesIntf.h"
#include "model/ZuPendingDocsU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/DateTimeFormat.h"
#include "platform/vcl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr int kAutoSynopsisLength = 200;
constexpr qsizetype kMaxFileNameBytes = 255;  // NAME_MAX of the file systems we run on

// Kinds run from 0 to 9, so every DocTypeBit fits in the 16-bit set. For example, kind dtNotes (4)
// tests bit 16.
bool InSet(TZuDocTypes set, TZuDocType kind) { return (set & DocTypeBit(kind)) != 0; }

// The user's short date and short time.
QString LocalShortDateTime(TDateTime value)
{
    // "ddddd t" asks the VCL formatter for the locale's short date and short time; with a zero
    // TDateTime it formats the epoch value rather than showing nothing.
    return vcl::FormatDateTime(QStringLiteral("ddddd t"), value, vcl::LocaleSettings());
}

TDateTime FileTime(const QString& fileName)
{
    // A missing file reads as time 0, so IsNamedCopyUpToDate sees two missing files as equal and
    // one missing file as different.
    return QFileInfo::exists(fileName) ? KzHelper.GetFileDateTime(fileName) : 0;
}

}  // namespace

// --- free helpers ---------------------------------------------------------------------------------

QString BreakBeforeName(TZuBreakBefore Value)
{
    // Each value maps to a key of the language table; anything outside the three break kinds,
    // including bbNoBreak, shows the "NoBreak" text.
    switch (Value) {
    case bbPageBreak:
        return GetLangStr(QStringLiteral("PageBreak"));
    case bbSecBrNextPg:
        return GetLangStr(QStringLiteral("SecBrNextPg"));
    case bbSecBrContinuous:
        return GetLangStr(QStringLiteral("SecBrContinuous"));
    default:
        return GetLangStr(QStringLiteral("NoBreak"));
    }
}

// Sanitising runs first, so the dot and length rules below apply to the already-replaced name.
QString TitleFileName(const QString& Title, const QString& Ext)
{
    QString name;
    KzHelper.SanitizeFileName(Title, QStringLiteral("_"), name, false, true);
    // A name must show: no name at all takes the new-document title, and leading dots (which hide a
    // file, or name a folder) become underscores, one each, so "." and ".." stay apart.
    if (name.isEmpty())
        name = Title.isEmpty() ? GetLangStr(QStringLiteral("sNewDocTitle")) : QStringLiteral("_");
    // Only the leading run of dots is rewritten: ".a.b" becomes "_a.b", and "..x" becomes "__x".
    for (qsizetype i = 0; i < name.size() && name.at(i) == u'.'; ++i)
        name[i] = u'_';
    // The bare titles "." and ".." are decided from Title itself, whatever sanitising made of
    // them, giving "_" and "__".
    if (Title == u"." || Title == u"..")
        name = QString(Title.size(), u'_');
    // The limit is counted in UTF-8 bytes including Ext. For example, 300 ASCII characters with
    // ".docx" (5 bytes) are cut down to 250.
    while (!name.isEmpty() && (name + Ext).toUtf8().size() > kMaxFileNameBytes) {
        name.chop(1);
        // A character outside the BMP is two UTF-16 units, so a cut that leaves a lone high
        // surrogate at the end removes it too; a broken pair would not encode.
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    return name + Ext;
}

QString NewTempFolder()
{
    // A fresh GUID names each folder, so two documents with the same title never share a
    // named-copy folder.
    const QString folder = QDir(KzHelper.GetTempDir()).filePath(KzHelper.NewGuidStr());
    QDir().mkpath(folder);
    return folder;
}

nlohmann::ordered_json ParseMetaData(QString& Text, bool CreateIfEmpty)
{
    // Parsing without exceptions yields a discarded value on bad text, which is not an object;
    // valid JSON that is not an object (say "[1]") is treated the same way.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(Text.toStdString(), nullptr, false);
    if (json.is_object())
        return json;
    if (!CreateIfEmpty)
        return nullptr;
    // Text is rewritten only in this case, so stored metadata that was not an object is replaced
    // by "{}" once a caller asks to create.
    Text = QStringLiteral("{}");
    return nlohmann::ordered_json::object();
}

QString MetaDataText(const nlohmann::ordered_json& Json)
{
    // Invalid UTF-8 in strings is replaced with U+FFFD instead of making dump throw.
    return QString::fromStdString(Json.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace));
}

// --- TZuDocList -----------------------------------------------------------------------------------

bool TZuDocList::ContainsKind(TZuDocType Kind) const
{
    // Compares the stored kind only, so user folders and system kinds count only for their own
    // kind code.
    return std::any_of(begin(), end(), [Kind](const TZuDoc* doc) { return doc->DocType == Kind; });
}

bool TZuDocList::AllUserItems() const
{
    return std::all_of(begin(), end(), [](const TZuDoc* doc) { return doc->IsUserItem(); });
}

QString TZuDocList::GetNamedCopyPaths() const
{
    QStringList paths;
    for (TZuDoc* doc : *this)
        paths << doc->GetNamedCopyPath();
    // CR LF is appended between paths only, not after the last one.
    return paths.join(QStringLiteral("\r\n"));
}

// --- construction ---------------------------------------------------------------------------------

TZuDoc::TZuDoc(TZuDoc* root) : TZuDoc(root, vcl::Now()) {}

// A null root makes the node its own Root, and IsRoot depends on that self-link. Root nodes never
// enter the pending registry, and GetDocId gives -1 for them.
TZuDoc::TZuDoc(TZuDoc* root, TDateTime time) : Root(root ? root : this)
{
    if (!root)
        DocType = dtProjectRoot;
    CreatedTime = time;
    ModifiedTime = time;
    if (root)
        ZuPendingDocs::NoteNew(this);
}

TZuDoc::~TZuDoc()
{
    // Both registries hold raw pointers, so the node is removed from them before anything else can
    // fail or be freed.
    ZuPendingDocs::Forget(this);
    ZuDocIds::Forget(this);
    Tags.clear();
    // Failing to delete a temporary file is not worth reporting while a node goes away.
    if (!ContentFileName.isEmpty() && QFileInfo::exists(ContentFileName))
        KzHelper.DeleteFile(ContentFileName, true);
    if (!NamedCopyPath.isEmpty() && QFileInfo::exists(NamedCopyPath))
        KzHelper.DeleteFile(NamedCopyPath, true);
    if (!DocTempFolder.isEmpty() && QFileInfo::exists(DocTempFolder))
        KzHelper.DeleteFolder(DocTempFolder, true);
}

// --- top-level folder settings --------------------------------------------------------------------

QString TZuDoc::TemplateFile() const { return GetTopLevelAncestor()->templateFile_; }
void TZuDoc::SetTemplateFile(const QString& Value) { GetTopLevelAncestor()->templateFile_ = Value; }
// The default is asked for when first read: asking the word processor's version for every node made
// loading a project a tenth slower.
QString TZuDoc::TemplateFileExt() const
{
    TZuDoc* top = GetTopLevelAncestor();
    // The default is cached on the top-level ancestor, so siblings share one query. The const
    // method can store it because GetTopLevelAncestor hands back a non-const pointer.
    if (!top->templateFileExt_)
        top->templateFileExt_ = ZuModelServices()->DefaultTemplateExt(true);
    return *top->templateFileExt_;
}
void TZuDoc::SetTemplateFileExt(const QString& Value) { GetTopLevelAncestor()->templateFileExt_ = Value; }
bool TZuDoc::EntireTopLevelFolderShareStyles() const { return GetTopLevelAncestor()->entireTopLevelFolderShareStyles_; }
void TZuDoc::SetEntireTopLevelFolderShareStyles(bool Value)
{
    GetTopLevelAncestor()->entireTopLevelFolderShareStyles_ = Value;
}

// --- tree links -----------------------------------------------------------------------------------

void TZuDoc::AddChild(TZuDoc* Child, TZuDoc* InsertAfter)
{
    // Checked before any link changes, so a throw leaves both lists as they were.
    if (InsertAfter && InsertAfter->Parent != this)
        throw vcl::Exception(QStringLiteral("TZuDoc.AddChild: param InsertAfter must be a child of \"self\""));
    // Child is not unlinked from any old place here; a caller moving a linked node must call
    // Detach first, as MoveTo does.
    Child->Parent = this;
    // A null InsertAfter puts Child first among the children, not last.
    if (!InsertAfter) {
        Child->PrevSibling = nullptr;
        Child->NextSibling = FirstChild;
        if (FirstChild)
            FirstChild->PrevSibling = Child;
        FirstChild = Child;
        return;
    }
    Child->PrevSibling = InsertAfter;
    Child->NextSibling = InsertAfter->NextSibling;
    if (InsertAfter->NextSibling)
        InsertAfter->NextSibling->PrevSibling = Child;
    InsertAfter->NextSibling = Child;
}

void TZuDoc::InsertAfter(TZuDoc* Doc) { Parent->AddChild(Doc, this); }

void TZuDoc::Detach()
{
    if (PrevSibling)
        PrevSibling->NextSibling = NextSibling;
    if (NextSibling)
        NextSibling->PrevSibling = PrevSibling;
    // Without this step the parent would still start its child list at a detached node.
    if (Parent && Parent->FirstChild == this)
        Parent->FirstChild = NextSibling;
    Parent = PrevSibling = NextSibling = nullptr;
}

bool TZuDoc::CanMoveTo(const TZuDoc* NewParent, const TZuDoc* InsertAfter) const
{
    if (!NewParent)
        return false;
    // Inserting after itself or after its current previous sibling would leave the order
    // unchanged. For example, moving B with InsertAfter A, where A is already B's previous
    // sibling, is refused.
    if (NewParent == Parent && (InsertAfter == this || InsertAfter == PrevSibling))
        return false;  // already there
    // A node may not become its own ancestor; moving a folder into one of its own subfolders would
    // cut the subtree off the tree.
    if (NewParent == this || NewParent->IsDescendantOf(this, true))
        return false;
    if (NewParent->IsRoot() && IsDocument())
        return false;  // documents never stand at the top level
    if (NewParent->IsDocument() && IsFolderKind())
        return false;
    if (NewParent->IsSystemKind())
        return false;
    // Checked here so that a refused move never leaves the node detached.
    return !InsertAfter || InsertAfter->Parent == NewParent;
}

bool TZuDoc::MoveTo(TZuDoc* NewParent, TZuDoc* InsertAfter)
{
    if (!CanMoveTo(NewParent, InsertAfter))
        return false;
    Detach();
    NewParent->AddChild(this, InsertAfter);
    return true;
}

// The next sibling is read before the child is freed; Detach moves FirstChild on each time, so the
// list ends empty. With Recursive the grandchildren are freed before their parent. The result is
// always true.
bool TZuDoc::FreeChildren(bool Recursive)
{
    TZuDoc* child = FirstChild;
    while (child) {
        TZuDoc* next = child->NextSibling;
        if (Recursive)
            child->FreeChildren(true);
        child->Detach();
        delete child;
        child = next;
    }
    return true;
}

// --- navigation -----------------------------------------------------------------------------------

bool TZuDoc::IsVisible() const { return Visible && !(DocType == dtInbox && !FirstChild); }

TZuDoc* TZuDoc::GetFirstChild(bool VisibleOnly) const { return VisibleOnly ? GetFirstVisibleChild() : FirstChild; }

TZuDoc* TZuDoc::GetNextSibling(bool VisibleOnly) const { return VisibleOnly ? GetNextVisibleSibling() : NextSibling; }

TZuDoc* TZuDoc::GetFirstVisibleChild() const
{
    // Starts from the raw first child and skips hidden ones, so hidden nodes at the start of the
    // list are never returned.
    if (!FirstChild || FirstChild->IsVisible())
        return FirstChild;
    return FirstChild->GetNextVisibleSibling();
}

TZuDoc* TZuDoc::GetNextVisibleSibling() const
{
    TZuDoc* doc = NextSibling;
    while (doc && !doc->IsVisible())
        doc = doc->NextSibling;
    return doc;
}

TZuDoc* TZuDoc::GetPrevVisibleSibling() const
{
    TZuDoc* doc = PrevSibling;
    while (doc && !doc->IsVisible())
        doc = doc->PrevSibling;
    return doc;
}

TZuDoc* TZuDoc::GetLastChild() const
{
    TZuDoc* doc = FirstChild;
    while (doc && doc->NextSibling)
        doc = doc->NextSibling;
    return doc;
}

TZuDoc* TZuDoc::GetLastVisibleChild() const
{
    TZuDoc* last = GetLastChild();
    if (!last || last->IsVisible())
        return last;
    return last->GetPrevVisibleSibling();
}

TZuDoc* TZuDoc::GetVisibleChild(int Index) const
{
    TZuDoc* doc = GetFirstVisibleChild();
    for (int i = 0; doc && i < Index; ++i)
        doc = doc->GetNextVisibleSibling();
    // A negative Index gives nullptr, and an Index past the last visible child runs off the end
    // and also gives nullptr.
    return Index < 0 ? nullptr : doc;
}

int TZuDoc::GetChildCount(bool VisibleOnly) const
{
    int count = 0;
    for (TZuDoc* doc = GetFirstChild(VisibleOnly); doc; doc = doc->GetNextSibling(VisibleOnly))
        ++count;
    return count;
}

int TZuDoc::GetVisibleChildCount(bool Recursive) const
{
    int count = 0;
    for (TZuDoc* doc = GetFirstVisibleChild(); doc; doc = doc->GetNextVisibleSibling())
        count += 1 + (Recursive ? doc->GetVisibleChildCount(true) : 0);
    return count;
}

bool TZuDoc::HasChildren(bool VisibleOnly) const { return GetFirstChild(VisibleOnly) != nullptr; }

bool TZuDoc::HasVisibleChildren() const { return GetFirstVisibleChild() != nullptr; }

int TZuDoc::GetIndex() const
{
    if (!Parent)
        return -1;
    int index = 0;
    for (TZuDoc* doc = PrevSibling; doc; doc = doc->PrevSibling)
        ++index;
    return index;
}

int TZuDoc::GetVisibleIndex() const
{
    if (!Parent)
        return -1;
    int index = 0;
    for (TZuDoc* doc = GetPrevVisibleSibling(); doc; doc = doc->GetPrevVisibleSibling())
        ++index;
    return index;
}

int TZuDoc::GetLevel(const TZuDoc* Ancestor) const
{
    if (IsRoot())
        return 0;
    // Counts steps up to Ancestor, or up to the root when none is given. A top-level folder is at
    // level 1, and a document inside it at level 2.
    const TZuDoc* stop = Ancestor ? Ancestor : Root;
    int level = 0;
    for (const TZuDoc* doc = this; doc && doc != stop; doc = doc->Parent)
        ++level;
    return level;
}

TZuDoc* TZuDoc::GetTopLevelAncestor() const
{
    const TZuDoc* doc = this;
    // Climbs until the parent is the root. A root and a top-level node each return themselves, and
    // a detached node returns the top of its own chain.
    while (doc->Parent && !doc->Parent->IsRoot())
        doc = doc->Parent;
    return const_cast<TZuDoc*>(doc);
}

TZuDoc* TZuDoc::GetTrash() const { return Root->FindChildByType(dtTrash, false); }

bool TZuDoc::IsTopLevel() const { return Parent && Parent->IsRoot(); }

bool TZuDoc::IsDescendantOf(const TZuDoc* Ancestor, bool Recursive) const
{
    if (!Ancestor)
        return false;
    // Without Recursive only the direct parent is compared.
    for (const TZuDoc* doc = Parent; doc; doc = Recursive ? doc->Parent : nullptr)
        if (doc == Ancestor)
            return true;
    return false;
}

// The Trash folder itself is not "in" the trash; only nodes whose top-level ancestor is the Trash
// are.
bool TZuDoc::IsInTrash() const { return !IsTrash() && GetTopLevelAncestor()->IsTrash(); }

TZuDoc* TZuDoc::GetSelectionNeighbour(bool NoParent) const
{
    // Prefers the next visible sibling, then the previous one, and only then a visible parent, so
    // a selection moves sideways before it moves up.
    if (TZuDoc* next = GetNextVisibleSibling())
        return next;
    if (TZuDoc* prev = GetPrevVisibleSibling())
        return prev;
    if (!NoParent && Parent && Parent->IsVisible())
        return Parent;
    return nullptr;
}

bool TZuDoc::GetFollowingSiblings(TZuDocList& List) const
{
    const auto before = List.size();
    for (TZuDoc* doc = GetNextVisibleSibling(); doc; doc = doc->GetNextVisibleSibling())
        List.Add(doc);
    // True only when something was added, so entries already in List do not count.
    return List.size() > before;
}

// --- searches -------------------------------------------------------------------------------------

// Walks the children depth first, a node before its children, and returns the first node for
// which match holds (nil when none).
template <typename Match>
TZuDoc* TZuDoc::FindBelow(bool Recursive, Match&& match) const
{
    // Pre-order: a node is tested before its children, and its whole subtree before its next
    // sibling. A match that always returns false visits every node.
    for (TZuDoc* doc = FirstChild; doc; doc = doc->NextSibling) {
        if (match(doc))
            return doc;
        if (TZuDoc* found = Recursive ? doc->FindBelow(true, match) : nullptr)
            return found;
    }
    return nullptr;
}

TZuDoc* TZuDoc::FindById(int32_t Id, bool Recursive) const
{
    // Negative ids are never indexed (see ZuDocIds::Note), so they skip straight to the walk. A
    // known, unique hit below this node answers at once.
    if (Recursive && Id >= 0)
        if (TZuDoc* known = ZuDocIds::KnownBelow(this, Id))
            return known;
    // The walk is the fallback when the index knows none or more than one; it returns the first
    // match in pre-order.
    TZuDoc* found = FindBelow(Recursive, [Id](const TZuDoc* doc) { return doc->GetDocId() == Id; });
    if (found && Recursive)
        ZuDocIds::Note(found);  // an id given without SetDocId is known from now on
    return found;
}

TZuDoc* TZuDoc::FindChildByType(TZuDocType Kind, bool Recursive) const
{
    return FindBelow(Recursive, [Kind](const TZuDoc* doc) { return doc->DocType == Kind; });
}

bool TZuDoc::HasChildOfType(TZuDocType Kind, bool Recursive) const { return FindChildByType(Kind, Recursive); }

int TZuDoc::CountDocsOfKind(TZuDocType Kind, bool Recursive, bool IncludeTrash) const
{
    int count = 0;
    for (TZuDoc* doc = FirstChild; doc; doc = doc->NextSibling) {
        // Recursive calls pass true, so a trash folder is left out only when it is one of this
        // node's own children.
        if (doc->IsTrash() && !IncludeTrash)
            continue;
        count += doc->DocType == Kind ? 1 : 0;
        if (Recursive)
            count += doc->CountDocsOfKind(Kind, true, true);
    }
    return count;
}

bool TZuDoc::GetDescendants(TZuDocList& List, bool Recursive, TZuDocTypes KindSet) const
{
    // Post-order: a child is added after all of its descendants. A KindSet of 0 takes every kind.
    for (TZuDoc* doc = FirstChild; doc; doc = doc->NextSibling) {
        if (Recursive)
            doc->GetDescendants(List, true, KindSet);
        if (KindSet == 0 || InSet(KindSet, doc->DocType))
            List.Add(doc);
    }
    // Reports whether List holds anything at all, including entries the caller put in before.
    return !List.IsEmpty();
}

bool TZuDoc::GetDescendantsOfKinds(TZuDocList& List, bool Recursive, TZuDocTypes KindSet) const
{
    // FindBelow only serves as a pre-order walker here: the match never succeeds, so the whole
    // subtree is visited and parents come before their children.
    FindBelow(Recursive, [&](TZuDoc* doc) {
        if (InSet(KindSet, doc->DocType))
            List.Add(doc);
        return false;
    });
    return !List.IsEmpty();
}

bool TZuDoc::GetVisibleDescendantsOfKinds(TZuDocList& List, bool Recursive, TZuDocTypes KindSet) const
{
    // Hidden nodes are skipped together with their subtrees, since recursion only enters visible
    // children.
    for (TZuDoc* doc = GetFirstVisibleChild(); doc; doc = doc->GetNextVisibleSibling()) {
        if (InSet(KindSet, doc->DocType))
            List.Add(doc);
        if (Recursive)
            doc->GetVisibleDescendantsOfKinds(List, true, KindSet);
    }
    return !List.IsEmpty();
}

void TZuDoc::AppendFiltered(TZuDocList& List, const TZuCompileOptions& Filter, bool Recursive) const
{
    const bool visibleOnly = Filter.VisibleDocsOnly;
    for (TZuDoc* doc = GetFirstChild(visibleOnly); doc; doc = doc->GetNextSibling(visibleOnly)) {
        // A node left out of output is skipped with its whole subtree, even when some of its
        // descendants are included.
        if (Filter.ExplicitlyIncludedOnly && !doc->IncludedInOutput)
            continue;
        List.Add(doc);
        if (Recursive)
            doc->AppendFiltered(List, Filter, true);
    }
}

bool TZuDoc::GetFilteredDescendants(TZuDocList& List, const TZuCompileOptions& Filter, bool Recursive) const
{
    AppendFiltered(List, Filter, Recursive);
    return !List.IsEmpty();
}

bool TZuDoc::HasFilteredDescendants(const TZuCompileOptions& Filter, bool /*Recursive*/) const
{
    // Nothing deeper can pass when no child does.
    TZuDocList firstLevel;
    return GetFilteredDescendants(firstLevel, Filter, false);
}

bool TZuDoc::GetDirtyDocs(TZuDocList& List) const
{
    // The candidates come from the pending-documents registry rather than a tree walk; the
    // predicate leaves out folders and system kinds even when they are marked.
    List.append(ZuPendingDocs::DirtyBelow(
        this, [](const TZuDoc* doc) { return doc->ContentDirty && !doc->IsFolder() && !doc->IsSystemKind(); }));
    return !List.IsEmpty();
}

bool TZuDoc::HasHiddenOfKinds(TZuDocTypes KindSet) const
{
    for (TZuDoc* doc = FirstChild; doc; doc = doc->NextSibling) {
        if ((KindSet == 0 || InSet(KindSet, doc->DocType)) && !doc->IsVisible())
            return true;
        // Below the first level the kind filter is dropped, so a hidden node of any kind deeper
        // down answers true.
        if (doc->HasHiddenOfKinds(0))
            return true;
    }
    return false;
}

bool TZuDoc::HasSearchResultsBelow() const
{
    for (TZuDoc* doc = GetFirstVisibleChild(); doc; doc = doc->GetNextVisibleSibling())
        if (doc->HasSearchResults() || doc->HasSearchResultsBelow())
            return true;
    return false;
}

// --- permissions ----------------------------------------------------------------------------------

bool TZuDoc::CanDrag(bool CheckTrash) const
{
    // The root, the Trash folder and system kinds can never be dragged; CheckTrash also refuses
    // nodes lying in the trash.
    if (DocType == dtProjectRoot || IsTrash() || IsSystemKind())
        return false;
    return !(CheckTrash && IsInTrash());
}

bool TZuDoc::CanTrash() const { return !(DocType == dtDrafts || DocType == dtInbox || IsTrash() || IsSystemKind()); }

// --- counts and targets ---------------------------------------------------------------------------

int TZuDoc::SumOver(CountOf count, bool Recursive) const
{
    int sum = 0;
    for (TZuDoc* doc = GetFirstVisibleChild(); doc; doc = doc->GetNextVisibleSibling()) {
        // Folders always add their whole visible contents, whatever Recursive says. Documents add
        // their own value, plus their children's only with Recursive.
        if (doc->IsFolder()) {
            sum += doc->SumOver(count, Recursive);
            continue;
        }
        // For example, take a folder holding document A (100 words) that has a child document B
        // (50 words): the folder sums to 150, and A alone with Recursive false gives 100.
        sum += (doc->*count)();
        if (Recursive)
            sum += doc->SumOver(count, true);
    }
    return sum;
}

int TZuDoc::GetWordCount() const { return IsFolder() ? SumWordCount(true) : WordCount; }
int TZuDoc::GetCharCount() const { return IsFolder() ? SumCharCount(true) : CharCount; }

int TZuDoc::GetTargetWordCount() const
{
    // An explicit folder target wins; a folder with target 0 reports the sum of its children's
    // targets.
    return !IsFolder() || TargetWordCount != 0 ? TargetWordCount : SumTargetWordCount(true);
}

int TZuDoc::GetTargetCharCount() const
{
    return !IsFolder() || TargetCharCount != 0 ? TargetCharCount : SumTargetCharCount(true);
}

int TZuDoc::SumWordCount(bool Recursive) const { return SumOver(&TZuDoc::GetWordCount, Recursive); }
int TZuDoc::SumCharCount(bool Recursive) const { return SumOver(&TZuDoc::GetCharCount, Recursive); }
int TZuDoc::SumTargetWordCount(bool Recursive) const { return SumOver(&TZuDoc::GetTargetWordCount, Recursive); }
int TZuDoc::SumTargetCharCount(bool Recursive) const { return SumOver(&TZuDoc::GetTargetCharCount, Recursive); }

bool TZuDoc::IsWordTargetReached() const
{
    const int target = GetTargetWordCount();
    // A target of 0 or less never counts as reached.
    return target > 0 && GetWordCount() >= target;
}

bool TZuDoc::IsCharTargetReached() const
{
    const int target = GetTargetCharCount();
    return target > 0 && GetCharCount() >= target;
}

// --- content files --------------------------------------------------------------------------------

QString TZuDoc::GetContentFileName()
{
    // The name is chosen once and kept, so later calls and the destructor refer to the same file.
    if (ContentFileName.isEmpty())
        ContentFileName = KzHelper.GetTempFileName(Ext);
    return ContentFileName;
}

bool TZuDoc::IsTempContentFileExisting() const
{
    return !ContentFileName.isEmpty() && QFileInfo::exists(ContentFileName);
}

void TZuDoc::SetContentExtracted(bool Value) { ContentExtracted = Value; }

QString TZuDoc::GetDocTempFolder()
{
    if (DocTempFolder.isEmpty())
        DocTempFolder = NewTempFolder();
    return DocTempFolder;
}

QString TZuDoc::GetNamedCopyPath()
{
    // Computed once: a later change of Title or of the content extension leaves the cached path as
    // it was. Asking for it creates the document's temp folder.
    if (NamedCopyPath.isEmpty())
        NamedCopyPath = QDir(GetDocTempFolder()).filePath(TitleFileName(Title, GetContentExt()));
    return NamedCopyPath;
}

QString TZuDoc::GetContentExt() const
{
    // Once a temporary content file exists, its own extension decides. Before that, the stored Ext
    // passes through SafeDocExt.
    return IsTempContentFileExisting() ? ContentFileExt(ContentFileName) : SafeDocExt(Ext);
}

bool TZuDoc::IsNamedCopyUpToDate()
{
    const QString copy = GetNamedCopyPath();
    // The copy counts as current when its timestamp equals the content file's. With no content
    // file, merely having a copy is enough.
    if (IsTempContentFileExisting())
        return FileTime(copy) == FileTime(ContentFileName);
    return QFileInfo::exists(copy);
}

TZuDoc* TZuDoc::FindByContentFile(const QString& FileName, bool Recursive) const
{
    if (FileName.isEmpty())
        return nullptr;
    return FindBelow(Recursive, [&FileName](const TZuDoc* doc) {
        // File names are compared without regard to case.
        return doc->ContentFileName.compare(FileName, Qt::CaseInsensitive) == 0;
    });
}

TZuDoc* TZuDoc::FindByNamedCopy(const QString& FileName, bool Recursive)
{
    // Each node tested gets its named-copy path computed, and with it a temp folder, so a search
    // over a subtree creates folders for the nodes it passes.
    return FindBelow(Recursive, [&FileName](TZuDoc* doc) { return doc->GetNamedCopyPath() == FileName; });
}

bool TZuDoc::RemoveKnownFiles(QStringList& FileList) const
{
    bool removed = false;
    // The list is walked backwards so that removeAt never shifts an entry that has not been
    // checked yet.
    for (auto i = FileList.size() - 1; i >= 0; --i) {
        if (FindByContentFile(FileList.at(i), true)) {
            FileList.removeAt(i);
            removed = true;
        }
    }
    return removed;
}

TZuDocList TZuDoc::DocsFromFileList(QStringList& FileList, bool Remove)
{
    TZuDocList docs;
    // Walking backwards puts the found documents in reverse list order.
    for (auto i = FileList.size() - 1; i >= 0; --i) {
        TZuDoc* doc = FindByNamedCopy(FileList.at(i), true);
        if (!doc)
            continue;
        docs.Add(doc);
        if (Remove)
            FileList.removeAt(i);
    }
    return docs;
}

// --- other accessors ------------------------------------------------------------------------------

void TZuDoc::SetDocId(int32_t Value)
{
    if (DocId != Value)
        DocId = Value;
    // Both registries are told even when the id is unchanged; they ignore a note that changes
    // nothing for them.
    ZuDocIds::Note(this);
    ZuPendingDocs::NoteId(this);
}

void TZuDoc::SetDocType(TZuDocType Kind)
{
    if (DocType == Kind)
        return;
    DocType = Kind;
    // Folder kinds force Ext to "folder". Turning a folder back into a document leaves "folder" in
    // place until something else sets Ext.
    if (IsFolder())
        Ext = QStringLiteral("folder");
}

void TZuDoc::SetSynopsis(const QString& Value)
{
    if (Synopsis != Value)
        Synopsis = Value;
}

void TZuDoc::SetFileContentModifiedTime(TDateTime Value)
{
    if (FileContentModifiedTime == Value)
        return;
    FileContentModifiedTime = Value;
    // A change of the file's content time also counts as a modification of the node.
    ModifiedTime = Value;
}

QString TZuDoc::CreatedTimeStr() const { return LocalShortDateTime(CreatedTime); }
QString TZuDoc::ModifiedTimeStr() const { return LocalShortDateTime(ModifiedTime); }
QString TZuDoc::GetBreakBeforeName() const { return BreakBeforeName(BreakBefore); }

QString TZuDoc::GetOutlineNumber(bool UseVisibleIndex, const QString& Separator) const
{
    QStringList numbers;
    // The root has no parent and so adds no number. For example, the third child of the second
    // top-level folder gives "2.3" with separator ".".
    for (const TZuDoc* doc = this; doc->Parent; doc = doc->Parent)
        numbers.prepend(QString::number((UseVisibleIndex ? doc->GetVisibleIndex() : doc->GetIndex()) + 1));
    return numbers.join(Separator);
}

void TZuDoc::AutoSynopsis()
{
    // An existing synopsis is never replaced; one made only of control characters counts as empty.
    if (!TrimControls(Synopsis).isEmpty())
        return;
    // Paragraphs are joined with one space, so words at a paragraph's end and the next's start stay apart.
    static const QRegularExpression breaks(QStringLiteral("\\s*\\v+\\s*"));
    // Cut to 200 characters before trimming and joining, so the "..." test below sees the
    // shortened text. A 200-character text with no breaks gains "...", and one shrunk by joining
    // paragraphs gains none.
    QString text = TrimControls(FtsText.left(kAutoSynopsisLength));
    text.replace(breaks, QStringLiteral(" "));
    if (text.size() >= kAutoSynopsisLength)
        text += QStringLiteral("...");
    Synopsis = text;
}

nlohmann::ordered_json TZuDoc::GetMetaData(bool CreateIfEmpty) { return ParseMetaData(MetaData, CreateIfEmpty); }

void TZuDoc::SetMetaData(const nlohmann::ordered_json& Json) { MetaData = MetaDataText(Json); }

bool TZuDoc::AssignDocProps(TZuDoc& Source)
{
    // A folder has no content, so it need not have been extracted.
    if (!Source.IsFolder() && !Source.IsNew() && !Source.ContentExtracted)
        throw vcl::Exception(QStringLiteral(
            "Document content file must be read from the project file before calling TZuDoc.AssignDocProps!"));
    CopyPropsOf(Source);
    return CopyContentOf(Source);
}

// Everything a duplicate shares with its source; import dates, tags and search hits stay behind.
void TZuDoc::CopyPropsOf(const TZuDoc& Source)
{
    Author = Source.Author;
    Bytes = Source.Bytes;
    CardXPos = Source.CardXPos;
    CardYPos = Source.CardYPos;
    // Counts and targets are read through the getters, so a folder's copy keeps the sums as
    // numbers frozen at copy time.
    CharCount = Source.GetCharCount();
    CorkboardFreeformMode = Source.CorkboardFreeformMode;
    CreatedTime = Source.CreatedTime;
    DocLastSelectionEnd = Source.DocLastSelectionEnd;
    DocLastSelectionStart = Source.DocLastSelectionStart;
    DocLastTopLine = Source.DocLastTopLine;
    DocLastZoom = Source.DocLastZoom;
    MetaData = Source.MetaData;
    DocType = Source.DocType;
    EndDate = Source.EndDate;
    Expanded = Source.Expanded;
    Ext = Source.Ext;
    IncludedInOutput = Source.IncludedInOutput;
    BreakBefore = Source.BreakBefore;
    InternalDocVer = Source.InternalDocVer;
    Label = Source.Label;
    LineBreakBeforeCard = Source.LineBreakBeforeCard;
    LineCount = Source.LineCount;
    Notes = Source.Notes;
    PageCount = Source.PageCount;
    ParagraphCount = Source.ParagraphCount;
    StartDate = Source.StartDate;
    Status = Source.Status;
    Synopsis = Source.Synopsis;
    TargetWordCount = Source.GetTargetWordCount();
    TargetCharCount = Source.GetTargetCharCount();
    TargetPageCount = Source.TargetPageCount;
    Title = Source.Title;
    WordCount = Source.GetWordCount();
    FtsText = Source.FtsText;
    // These go into this node's own fields; the accessors read them from the top-level ancestor,
    // so they take effect only while this node is top-level.
    templateFile_ = Source.TemplateFile();
    templateFileExt_ = Source.TemplateFileExt();
    entireTopLevelFolderShareStyles_ = Source.EntireTopLevelFolderShareStyles();
    // The duplicate's modification time starts at the source's creation time, not at the time of
    // copying.
    ModifiedTime = Source.CreatedTime;
    ShownBefore = false;
}

// The source's content becomes this node's, to be stored with it; false when the file could not
// be copied.
bool TZuDoc::CopyContentOf(TZuDoc& Source)
{
    if (Source.IsNew()) {
        // A new source has nothing stored to copy. A document copy is marked dirty so that its
        // content gets written; a folder copy is not.
        ContentDirty = !Source.IsFolder();
        return true;
    }
    // Extracted without a file: the stored node has no content, so there is nothing to copy.
    if (Source.IsFolder() || !Source.IsTempContentFileExisting()) {
        ContentExtracted = true;
        return true;
    }
    // On failure ContentExtracted and ContentDirty stay unchanged.
    if (!KzHelper.CopyFile(Source.GetContentFileName(), GetContentFileName(), true))
        return false;
    ContentExtracted = true;
    ContentDirty = true;
    return true;
}

// --- search hits and tags -------------------------------------------------------------------------

void TZuDoc::ClearSearchResults()
{
    // A search visits every node: one without hits costs nothing here.
    if (SearchResults.isEmpty() && !hitTextRead_ && hitText_.isNull())
        return;
    SearchResults.clear();
    // Dropped only while FtsText is still the very text the search read and nothing waits to be
    // written from it: then the index holds the same.
    if (hitTextRead_ && !ContentDirty && FtsText.constData() == hitText_.constData())
        FtsText = QString();
    hitText_ = QString();
    hitTextRead_ = false;
}

void TZuDoc::SetSearchText(const QString& Text)
{
    FtsText = Text;
    // hitText_ shares FtsText's storage, which is what lets ClearSearchResults recognise an
    // untouched FtsText.
    hitText_ = FtsText;
    hitTextRead_ = true;
}

void TZuDoc::SetSearchHits(TZuSearchResultArray Hits, bool Phrase)
{
    SearchResults = std::move(Hits);
    // The snippets are cut from the text the hits were found in, even when FtsText changes later.
    hitText_ = FtsText;
    phraseHits_ = Phrase;
}

QString TZuDoc::SearchHitContext(int Index) const
{
    return SearchHitSnippet(hitText_, SearchResults, Index, phraseHits_);
}

void TZuDoc::ShiftSearchResults(int FromIndex, int Delta)
{
    // Hits from FromIndex onward move by Delta, and a negative FromIndex starts at 0. For example,
    // replacing "cat" with "tiger" at hit 2 shifts hits 3 and after by +2.
    for (qsizetype i = std::max(FromIndex, 0); i < SearchResults.size(); ++i)
        SearchResults[i].Start += Delta;
}

bool TZuDoc::HasTag(int32_t TagId) const
{
    // A linear scan over the node's tags, comparing ids only, so a tag not yet stored (id -1)
    // matches -1.
    return std::any_of(Tags.begin(), Tags.end(), [TagId](const TZuTag& tag) { return tag.TagId == TagId; });
}

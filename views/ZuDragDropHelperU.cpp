#include "views/ZuDragDropHelperU.h"

#include "host/KestrovaPartsU.h"
#include "host/ZuAppU.h"
#include "host/word/ImportFilesForm.h"
#include "host/word/ImportOptionsForm.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuTransactionU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Ui.h"
#include "views/PrjTreeViewForm.h"
#include "views/PrjTreeViewHooksU.h"

#include <QClipboard>
#include <QCollator>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

TZuProjectOperator& Operator() { return *ZuApp()->ProjectOperator(); }

QStringList OwnDataFields(const QMimeData* Data)
{
    return QString::fromUtf8(Data->data(QString::fromLatin1(ZuDocMimeType))).split(QLatin1Char('\n'));
}

// The local files of a file list; anything that is not a local file is left out.
QStringList LocalFiles(const QMimeData* Data)
{
    QStringList files;
    for (const QUrl& url : Data->urls())
        if (url.isLocalFile())
            files << QDir::toNativeSeparators(url.toLocalFile());
    return files;
}

// A folder stands for the files in it and in its subfolders, each folder's files in the order a
// file manager lists them (numbers by value), before its subfolders. A folder already taken (a link
// back to a folder above) is taken once.
void AddFiles(const QString& Path, QStringList& Files, QSet<QString>& Folders)
{
    const QFileInfo info(Path);
    if (!info.isDir()) {
        Files << Path;
        return;
    }
    if (Folders.contains(info.canonicalFilePath()))
        return;
    Folders.insert(info.canonicalFilePath());
    QCollator collator(QLocale(QLocale::English));  // the C locale has no numeric mode
    collator.setNumericMode(true);
    const auto byName = [&collator](const QFileInfo& a, const QFileInfo& b) {
        return collator.compare(a.fileName(), b.fileName()) < 0;
    };
    const QDir dir(Path);
    QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::NoSort);
    QFileInfoList folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(files.begin(), files.end(), byName);
    std::sort(folders.begin(), folders.end(), byName);
    for (const QFileInfo& file : files)
        Files << file.filePath();
    for (const QFileInfo& folder : folders)
        AddFiles(folder.filePath(), Files, Folders);
}

// What a document drop changed in memory, so that a drop whose writing failed can be taken back.
class TZuDropUndo {
public:
    explicit TZuDropUndo(IZuProjectObserver* Sender, TZuProject* Project) : sender_(Sender), project_(Project) {}

    void Move(TZuDoc* Doc, TZuDoc* Parent, TZuDoc* InsertAfter)
    {
        TZuDoc* oldParent = Doc->Parent;
        TZuDoc* oldPrev = Doc->PrevSibling;
        const bool cut = Doc->Cut;
        Operator().MoveDoc(sender_, project_, project_->Db, Doc, Parent, oldParent, InsertAfter, oldPrev, true, false);
        // A move the model refuses (into itself, say) leaves the document where it was, still cut.
        if (Doc->Parent == oldParent && Doc->PrevSibling == oldPrev)
            return;
        Doc->Cut = false;
        moves_.push_back({Doc, oldParent, oldPrev, cut});
    }
    bool Copy(TZuDoc* Doc, TZuDoc* Parent, TZuDoc* InsertAfter)
    {
        TZuDoc* before = Next(Parent, InsertAfter);
        const bool copied = Operator().DuplicateDoc(sender_, project_, QStringLiteral("-copy"), InsertAfter, Parent,
                                                    Doc);
        if (TZuDoc* placed = Next(Parent, InsertAfter); placed != before)
            copies_.push_back(placed);
        return copied;
    }
    bool Changed() const { return !moves_.empty() || !copies_.empty(); }
    // After the rollback: the copies leave the tree, the moved documents go back in reverse order.
    void Restore()
    {
        TZuDocList copies;
        for (TZuDoc* copy : copies_)
            copies.Add(copy);
        Operator().QueryRemoveDocs(project_, copies);  // views let go of the rows first
        for (auto copy = copies_.rbegin(); copy != copies_.rend(); ++copy) {
            (*copy)->Detach();
            (*copy)->FreeChildren(true);
            delete *copy;
        }
        for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
            TZuDoc* doc = move->doc;
            Operator().MoveDoc(sender_, project_, project_->Db, doc, move->parent, doc->Parent, move->prev,
                               doc->PrevSibling, true, false);
            doc->Cut = move->cut;
        }
    }

private:
    static TZuDoc* Next(TZuDoc* Parent, TZuDoc* InsertAfter)
    {
        return InsertAfter ? InsertAfter->NextSibling : Parent->FirstChild;
    }
    struct MoveRecord {
        TZuDoc* doc;
        TZuDoc* parent;
        TZuDoc* prev;
        bool cut;
    };
    IZuProjectObserver* sender_;
    TZuProject* project_;
    std::vector<MoveRecord> moves_;
    std::vector<TZuDoc*> copies_;
};

// One record for every view: a second drop before the first is handled overwrites it.
TZuDropInfo& SharedDropInfo()
{
    static TZuDropInfo info;
    return info;
}

}  // namespace

// --- the data ------------------------------------------------------------------------------------

TZuDocMimeData::TZuDocMimeData(const QString& ProjectFile, int32_t DocId, const QString& NamedCopy, bool Cut)
    : docId_(DocId)
{
    setData(QString::fromLatin1(ZuDocMimeType),
            QStringLiteral("%1\n%2\n%3").arg(ProjectFile).arg(DocId).arg(Cut ? 1 : 0).toUtf8());
    setUrls({QUrl::fromLocalFile(NamedCopy)});
}

QVariant TZuDocMimeData::retrieveData(const QString& MimeType, QMetaType Type) const
{
    if (MimeType == QLatin1String("text/uri-list"))
        TZuDragDropHelper::GetInstance().WriteNamedCopy(docId_);
    return QMimeData::retrieveData(MimeType, Type);
}

// --- dragging out --------------------------------------------------------------------------------

std::function<Qt::DropAction(QDrag&)> TZuDragDropHelper::ExecDrag = [](QDrag& Drag) {
    return Drag.exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
};

TZuDragDropHelper& TZuDragDropHelper::GetInstance()
{
    static TZuDragDropHelper* instance = new TZuDragDropHelper();  // lives as long as the process
    return *instance;
}

TZuDoc* TZuDragDropHelper::DraggedDoc() const
{
    if (!project_ || draggedId_ < 0)
        return nullptr;
    return project_->Root->FindById(draggedId_, true);
}

// The project is watched while one of its documents is offered, so that it is forgotten on closing.
void TZuDragDropHelper::Offer(TZuProject* Project, TZuDoc* Doc)
{
    if (project_ && project_ != Project && IsAttachedTo(project_))
        project_->RemoveObserver(this);
    project_ = Doc ? Project : nullptr;
    draggedId_ = Doc ? Doc->GetDocId() : -1;
    if (project_)
        project_->AddObserver(this);
}

void TZuDragDropHelper::AfterProjectClosed(TZuProject* Project, bool Reopening)
{
    if (Project != project_ || Reopening)
        return;
    Project->RemoveObserver(this);
    project_ = nullptr;
    draggedId_ = -1;
}

QMimeData* TZuDragDropHelper::MakeMimeData(TZuDoc* Doc, bool Cut)
{
    return new TZuDocMimeData(project_->FileName, Doc->GetDocId(), Doc->GetNamedCopyPath(), Cut);
}

bool TZuDragDropHelper::StartDragOut(TZuProject* Project, TZuDoc* Doc, int Mode, QObject* Source)
{
    Offer(nullptr, nullptr);
    if (!Doc || !Project)
        return false;
    Offer(Project, Doc);
    if (Mode == doCopy || Mode == doCut) {
        QGuiApplication::clipboard()->setMimeData(MakeMimeData(Doc, Mode == doCut));
        return true;
    }
    QDrag drag(Source);
    drag.setMimeData(MakeMimeData(Doc, false));
    // The drop target has read the file list by now; a drop that did not ask still gets its copy.
    if (ExecDrag(drag) != Qt::IgnoreAction)
        WriteNamedCopy(draggedId_);
    Offer(nullptr, nullptr);
    return true;
}

void TZuDragDropHelper::WriteNamedCopy(int32_t DocId)
{
    if (DocId != draggedId_)
        return;
    if (TZuDoc* doc = DraggedDoc())
        Operator().MakeNamedCopy(project_, doc);
}

// --- dropping ------------------------------------------------------------------------------------

bool TZuDragDropHelper::GetDropPosition(const TZuDocList* Docs, TZuDoc* TargetDoc, TZuDoc*& InsertAfter,
                                        TZuDoc*& Parent, TZuDropMode DropMode)
{
    InsertAfter = nullptr;
    Parent = nullptr;
    switch (DropMode) {
    case dmAbove:
        Parent = TargetDoc->Parent;
        InsertAfter = TargetDoc->PrevSibling;
        break;
    case dmOnNode:
        Parent = TargetDoc;
        InsertAfter = TargetDoc->GetLastChild();
        break;
    case dmBelow:
        Parent = TargetDoc->Parent;
        InsertAfter = TargetDoc;
        break;
    default:
        return false;
    }
    if (!Parent || !Docs)
        return Parent != nullptr;
    if (Parent->IsRoot() && Docs->ContainsKind(dtDocument))
        return false;  // documents never stand at the top level; folders may
    return !Parent->IsSystemKind();
}

bool TZuDragDropHelper::DropNodes(IZuProjectObserver* Sender, TZuProject* Project, int Effect, Qt::KeyboardModifiers,
                                  TZuDropMode DropMode, TZuDoc* TargetDoc, QStringList& Lines)
{
    TZuDocList docs = Project->Root->DocsFromFileList(Lines, true);
    const bool builtIn = std::any_of(docs.begin(), docs.end(), [](TZuDoc* doc) { return doc->IsSystemOrFolderKind(); });
    if (docs.isEmpty() || builtIn)
        return false;
    TZuDoc *insertAfter = nullptr, *parent = nullptr;
    if (!GetDropPosition(&docs, TargetDoc, insertAfter, parent, DropMode))
        return false;  // nothing moved: a cut on the clipboard stays there
    if (!parent->IsTrash())
        parent->Expanded = true;
    return DropDocs(Sender, Project, Effect, docs, parent, insertAfter);
}

// In list order (the reverse of the lines), each inserted after the same document: they end up in
// line order. All in one transaction; a failure takes the memory back to how it was.
bool TZuDragDropHelper::DropDocs(IZuProjectObserver* Sender, TZuProject* Project, int Effect, TZuDocList& Docs,
                                 TZuDoc* Parent, TZuDoc* InsertAfter)
{
    TZuDropUndo undo(Sender, Project);
    TZuTransaction transaction(*Project->Db);
    bool done = true;
    try {
        for (TZuDoc* doc : Docs) {
            if (Effect == deCopy)
                done = undo.Copy(doc, Parent, InsertAfter);
            else
                undo.Move(doc, Parent, InsertAfter);
            if (!done)
                break;
        }
        if (done && !undo.Changed())
            return false;  // every move refused: nothing to store, and a cut stays on the clipboard
        done = done && Operator().SaveTreeStructure(Project, nullptr);
        if (done)
            transaction.Commit();
    } catch (const std::exception&) {
        done = false;  // rolled back below and reported by the result
    }
    if (done)
        return true;
    try {
        transaction.Rollback();
    } catch (const std::exception&) {
        // The file keeps what SQLite left; the memory is put back all the same.
    }
    // A caller's open transaction still holds the drop's rows, and the memory stays to match them.
    if (transaction.Owned())
        undo.Restore();
    return false;
}

bool TZuDragDropHelper::DropFiles(TZuProject* Project, const QStringList& Lines, TZuDropMode DropMode,
                                  TZuDoc* TargetDoc)
{
    TZuDoc *insertAfter = nullptr, *parent = nullptr;
    if (Lines.isEmpty() || !GetDropPosition(nullptr, TargetDoc, insertAfter, parent, DropMode))
        return false;
    QStringList files;
    QSet<QString> folders;
    for (const QString& line : Lines)
        AddFiles(line, files, folders);
    bool imported = false;
    bool convert = true;
    if (!files.isEmpty() && ShowImportOptions(files, convert))
        imported = ImportFiles(Project, parent, insertAfter, files, convert);
    parent->Expanded = true;
    return imported;
}

void TZuDragDropHelper::DropOnDoc(IZuProjectObserver* Sender, TZuProject* Project, const TZuDropInfo& Info,
                                  TZuDoc* TargetDoc)
{
    QStringList lines = Info.FileNames;
    if (DropNodes(Sender, Project, Info.Effect, Info.Shift, Info.DropMode, TargetDoc, lines) && Info.Effect == deMove)
        EmptyClipboardIfOwn();
    if (!lines.isEmpty())
        DropFiles(Project, lines, Info.DropMode, TargetDoc);
}

// --- drag data and the clipboard -----------------------------------------------------------------

bool TZuDragDropHelper::IsOwnData(const QMimeData* Data)
{
    return Data && Data->hasFormat(QString::fromLatin1(ZuDocMimeType));
}

bool TZuDragDropHelper::HasDroppableData(const QMimeData* Data)
{
    return Data && (IsOwnData(Data) || Data->hasFormat(QStringLiteral("text/uri-list")));
}

Qt::DropAction TZuDragDropHelper::DropActionFor(const QMimeData* Data, Qt::KeyboardModifiers Shift)
{
    if (!IsOwnData(Data) || (Shift & Qt::ControlModifier))
        return Qt::CopyAction;
    return Qt::MoveAction;
}

TZuDropInfo& TZuDragDropHelper::FillDropInfo(QWidget* Target, const QDropEvent& Event, TZuDropMode DropMode)
{
    TZuDropInfo& info = SharedDropInfo();
    info.Target = Target;
    info.Shift = Event.modifiers();
    info.Point = Event.position().toPoint();
    info.Effect = Event.dropAction() == Qt::CopyAction ? deCopy : deMove;
    info.DropMode = DropMode;
    info.FileNames = LocalFiles(Event.mimeData());
    info.IsPaste = false;
    ++info.Serial;
    return info;
}

// A paste is a drop on the target row from the clipboard: a cut of ours moves, anything else copies.
TZuDropInfo& TZuDragDropHelper::FillPasteInfo(QWidget* Target)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    TZuDropInfo& info = SharedDropInfo();
    info.Target = Target;
    info.Shift = Qt::NoModifier;
    info.Point = QPoint(0, 0);
    info.Effect = IsOwnData(data) && OwnDataFields(data).value(2) == QLatin1String("1") ? deMove : deCopy;
    info.DropMode = dmOnNode;
    info.FileNames = data ? LocalFiles(data) : QStringList();
    info.IsPaste = true;
    ++info.Serial;
    return info;
}

const TZuDropInfo& TZuDragDropHelper::DropInfo() { return SharedDropInfo(); }

// Asked whenever the application falls idle: the clipboard's formats are asked for once per change
// of its content (another program's clipboard answers through the window system).
bool TZuDragDropHelper::CanPaste()
{
    static std::optional<bool> answer;
    static const QMetaObject::Connection watch = QObject::connect(QGuiApplication::clipboard(),
                                                                  &QClipboard::dataChanged, [] { answer.reset(); });
    if (!answer)
        answer = HasDroppableData(QGuiApplication::clipboard()->mimeData());
    return *answer;
}

bool TZuDragDropHelper::ClipboardDocGone(const TZuProject* Project)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!Project || !IsOwnData(data))
        return false;
    const QStringList fields = OwnDataFields(data);
    bool isId = false;
    const int32_t id = fields.value(1).toInt(&isId);
    return isId && fields.value(0) == Project->FileName && Project->Root->FindById(id, true) == nullptr;
}

void TZuDragDropHelper::EmptyClipboardIfOwn()
{
    if (IsOwnData(QGuiApplication::clipboard()->mimeData()))
        QGuiApplication::clipboard()->clear();
}

// --- the tree's clipboard hooks ------------------------------------------------------------------

void RegisterDragDropHooks()
{
    TreeViewHooks().CopyToClipboard.Register([](TfrmPrjTreeView* View, TZuDoc* Doc, bool Cut) {
        if (Cut) {
            Doc->Cut = true;  // drawn ghosted until the document is moved
            View->treePrj->viewport()->update();
        }
        TZuDragDropHelper::GetInstance().StartDragOut(View->Project(), Doc,
                                                      Cut ? TZuDragDropHelper::doCut : TZuDragDropHelper::doCopy, View);
    });
    TreeViewHooks().CanPaste.Register([](TfrmPrjTreeView* View, TZuDoc*) {
        return TZuDragDropHelper::CanPaste() && !TZuDragDropHelper::ClipboardDocGone(View->Project());
    });
    TreeViewHooks().Paste.Register([](TfrmPrjTreeView* View, TZuDoc* Target) {
        // The action's state may be older than the deletion: the writer is told instead.
        if (TZuDragDropHelper::ClipboardDocGone(View->Project()))
            vcl::GetUi().showInfo(GetLangStr(QStringLiteral("sPasteDocGone")));
        else
            View->PasteFromClipboard(Target);
    });
}

namespace {
const TZuPartRegistrar registrar(&RegisterDragDropHooks);
}  // namespace

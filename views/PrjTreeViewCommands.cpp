// The project tree view: what the actions do. Every change goes through the project operator; the
// rows change only with the notices that come after it.
#include "views/PrjTreeViewForm.h"

#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuTransactionU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Ui.h"
#include "views/PrjTreeViewHooksU.h"

#include <QDateTime>
#include <QScopeGuard>

// A replaceable millisecond clock; BeginMove and FinishMove compare its readings.
std::function<qint64()> TfrmPrjTreeView::Clock = [] { return QDateTime::currentMSecsSinceEpoch(); };

namespace {

// The project operator is dereferenced without a check.
TZuProjectOperator& Operator() { return *ZuApp()->ProjectOperator(); }

}  // namespace

// --- adding --------------------------------------------------------------------------------------

void TfrmPrjTreeView::AddNewDoc(bool AsSibling, bool IsFolder)
{
    // GetInsertTarget fills parent and after; it is asked for a sibling (1) or a child (0)
    // position.
    TZuDoc *parent = nullptr, *after = nullptr;
    if (!FProject || !GetInsertTarget(AsSibling ? 1 : 0, parent, after, true, IsFolder))
        return;
    TZuDoc* doc = Operator().NewDoc(FProject, parent, after, IsFolder);
    if (!doc)
        return;
    // The new document is saved, made current and selected before its title goes into edit mode.
    Operator().SaveDoc(nullptr, FProject, doc, nullptr, true);
    Operator().SetCurrentDoc(nullptr, FProject, doc, FMode, false, true);
    SelectDocSilently(doc);
    // Sent, not posted: the new title is in edit mode when this returns.
    vcl::SendMessage(this, WM_EDIT_TITLE);
}

void TfrmPrjTreeView::actAddSiblingExecute() { AddNewDoc(true, false); }
void TfrmPrjTreeView::actAddChildExecute() { AddNewDoc(false, false); }
void TfrmPrjTreeView::actAddSiblingFolderExecute() { AddNewDoc(true, true); }
void TfrmPrjTreeView::actAddSubFolderExecute() { AddNewDoc(false, true); }

// --- kinds ---------------------------------------------------------------------------------------

void TfrmPrjTreeView::actConvertToNativeDocExecute()
{
    TZuDoc* doc = GetTargetDoc(true);
    // Only user folders are converted back into documents.
    if (doc && doc->IsUserFolder())
        Operator().ConvertFolderToDoc(FProject, doc);
}

void TfrmPrjTreeView::actConvertToFolderExecute()
{
    TZuDoc* doc = GetTargetDoc(true);
    if (!doc || !doc->IsDocument())
        return;
    // The text is loaded first so the check below sees the document's content; a document with
    // only blank text is converted without asking.
    Operator().LoadFtsTextIfEmpty(FProject->Db, doc);
    if (!doc->FtsText.trimmed().isEmpty() &&
        !vcl::GetUi().askYesNo(GetLangStr(QStringLiteral("sConfirmConvDoctoFolder"))))
        return;
    Operator().ConvertDocToFolder(FProject, doc);
}

// --- editing the title ---------------------------------------------------------------------------

void TfrmPrjTreeView::EditTitle()
{
    const QModelIndex node = GetTargetNode();
    const TZuTreeNodeData data = model_->NodeData(node);
    if (!data.IsDoc())
        return;
    // A row other than the focused one is made current before editing.
    if (node != treePrj->FocusedNode())
        Operator().SetCurrentDoc(nullptr, FProject, data.Doc, FMode, false, true);
    if (IZuAddInHost* host = ZuApp()->AddInHost())
        host->ShowPrjMgrPane();
    // The current document may have rebuilt the rows: find the row again.
    treePrj->EditNode(model_->IndexOfDoc(data.Doc, FTitleColumn));
}

bool TfrmPrjTreeView::CellTextEdited(const TZuTreeNodeData& Node, int Column, const QString& Text)
{
    // Search hit rows, columns other than the title and a view with no project leave the text
    // unchanged.
    if (!Node.IsDoc() || !IsColumnEditable(Column) || !FProject)
        return false;
    const QString title = Text.trimmed();
    if (title.isEmpty())
        return false;  // a title edited to blanks keeps the old one
    bool changed = false;
    Guarded("treePrj.OnNewText", [&] { changed = Operator().SetDocTitle(this, FProject, Node.Doc, title); });
    // The operator tells every observer but this view: a wrapped title may need another row height.
    if (changed)
        treePrj->InvalidateRowHeights();
    return changed;
}

// --- properties and tabs -------------------------------------------------------------------------

void TfrmPrjTreeView::actDocumentPropertiesExecute()
{
    if (IZuAddInHost* host = ZuApp()->AddInHost())
        host->ShowDocMetaDataPane();
}

void TfrmPrjTreeView::actOpenInNewTabExecute()
{
    // A hit row opens its document at the hit.
    if (const TZuTreeNodeData target = model_->NodeData(GetTargetNode()); target.IsHit()) {
        // Its result is not used here; the hit row's own document is what opens.
        GetTargetDoc(true);
        IZuTabStrip* tabs = ZuApp()->ActiveTabsForm();
        // An existing tab for the document is activated; a new one is opened only when none
        // exists.
        if (tabs && !tabs->ActivateDocTab(target.Doc))
            tabs->OpenDocTab(target.Doc);
        ShowHit(target.Doc, target.HitIndex);
        return;
    }
    TZuDoc* doc = GetTargetDoc(true);
    IZuTabStrip* tabs = ZuApp()->ActiveTabsForm();
    if (doc && tabs && !tabs->ActivateDocTab(doc))
        tabs->OpenDocTab(doc);
}

void TfrmPrjTreeView::actOpenInNewMultiColOutlinerTabExecute()
{
    TZuDoc* doc = GetTargetDoc(true);
    if (IZuTabStrip* tabs = ZuApp()->ActiveTabsForm(); doc && tabs)
        tabs->OpenMultiColTab(doc);
}

void TfrmPrjTreeView::actOpenInNewCorkBoardTabExecute()
{
    TZuDoc* doc = GetTargetDoc(true);
    if (IZuTabStrip* tabs = ZuApp()->ActiveTabsForm(); doc && tabs)
        tabs->OpenCorkboardTab(doc);
}

// --- clipboard -----------------------------------------------------------------------------------

void TfrmPrjTreeView::actCopyExecute()
{
    // Copy and cut share one hook; the last argument marks a cut.
    if (TZuDoc* doc = GetTargetDoc(true))
        TreeViewHooks().CopyToClipboard(this, doc, false);
}

void TfrmPrjTreeView::actCutExecute()
{
    if (TZuDoc* doc = GetTargetDoc(true))
        TreeViewHooks().CopyToClipboard(this, doc, true);
}

void TfrmPrjTreeView::actPasteExecute()
{
    if (TZuDoc* doc = GetTargetDoc(true))
        TreeViewHooks().Paste(this, doc);
}

// --- moves ---------------------------------------------------------------------------------------

// A second move within the same clock tick (a held key's auto-repeat) is dropped.
bool TfrmPrjTreeView::BeginMove() { return FProject && Clock() != FLastMoveTime; }

void TfrmPrjTreeView::FinishMove(TZuDoc* Doc)
{
    SelectDocSilently(Doc);
    // The time is taken after the move, so a repeat landing on the same millisecond is dropped.
    FLastMoveTime = Clock();
}

void TfrmPrjTreeView::actMoveUpExecute()
{
    if (!BeginMove())
        return;
    TZuDoc* doc = GetTargetDoc(true);
    TZuDoc* prev = doc ? doc->GetPrevVisibleSibling() : nullptr;
    if (!prev)
        return;
    // The document goes after its previous sibling's previous sibling, that is, just before it:
    // with A, B, C, moving C up gives A, C, B.
    Operator().MoveDoc(nullptr, FProject, FProject->Db, doc, doc->Parent, doc->Parent, prev->GetPrevVisibleSibling(),
                       doc->PrevSibling, true, true);
    FinishMove(doc);
}

void TfrmPrjTreeView::actMoveDownExecute()
{
    if (!BeginMove())
        return;
    TZuDoc* doc = GetTargetDoc(true);
    TZuDoc* next = doc ? doc->GetNextVisibleSibling() : nullptr;
    if (!next)
        return;
    // The document goes after its next visible sibling: with A, B, C, moving A down gives B, A, C.
    Operator().MoveDoc(nullptr, FProject, FProject->Db, doc, doc->Parent, doc->Parent, next, doc->PrevSibling, true,
                       true);
    FinishMove(doc);
}

void TfrmPrjTreeView::actMoveRightExecute()
{
    if (!BeginMove())
        return;
    TZuDoc* doc = GetTargetDoc(true);
    TZuDoc* prev = doc ? doc->GetPrevVisibleSibling() : nullptr;
    // The document becomes the last visible child of its previous sibling; system and folder-kind
    // documents are never indented.
    if (!prev || doc->IsSystemOrFolderKind())
        return;
    Operator().MoveDoc(nullptr, FProject, FProject->Db, doc, prev, doc->Parent, prev->GetLastVisibleChild(),
                       doc->PrevSibling, true, true);
    FinishMove(doc);
}

void TfrmPrjTreeView::actMoveLeftExecute()
{
    if (!BeginMove())
        return;
    TZuDoc* doc = GetTargetDoc(true);
    if (!doc)
        return;
    OutdentDoc(doc);
    FinishMove(doc);
}

// The following siblings become the document's children, then it moves up beside its old parent.
void TfrmPrjTreeView::OutdentDoc(TZuDoc* Doc)
{
    // All the moves of one outdent run in a single transaction, committed at the end.
    TZuTransaction transaction(*FProject->Db);
    TZuDoc* parent = Doc->Parent;
    TZuDocList following;
    // The siblings are collected before any moves, because each move changes the sibling links the
    // loop walks.
    for (TZuDoc* s = Doc->GetNextVisibleSibling(); s; s = s->GetNextVisibleSibling())
        following.Add(s);
    // Expanded so the siblings it takes on stay visible.
    if (!following.isEmpty())
        Doc->Expanded = true;
    for (TZuDoc* sibling : following)
        Operator().MoveDoc(nullptr, FProject, FProject->Db, sibling, Doc, sibling->Parent, Doc->GetLastChild(),
                           sibling->PrevSibling, true, true);
    Operator().MoveDoc(nullptr, FProject, FProject->Db, Doc, parent->Parent, parent, parent, Doc->PrevSibling, true,
                       true);
    transaction.Commit();
}

// --- trash ---------------------------------------------------------------------------------------

void TfrmPrjTreeView::actTrashDocExecute()
{
    TZuDoc* doc = GetTargetDoc(true);
    if (!doc || !FProject)
        return;
    // Checked before the trash move, which takes the document out of its place.
    const bool isCurrent = doc == FProject->CurrentDoc;
    if (!ZuApp()->ConfirmTrash(doc))
        return;
    {
        // The scope guard ends the update even if a call below throws.
        treePrj->BeginUpdate();
        const auto end = qScopeGuard([this] { treePrj->EndUpdate(); });
        // A neighbour becomes current before the move, so the current document is never the
        // trashed one.
        if (isCurrent)
            if (TZuDoc* neighbour = doc->GetSelectionNeighbour(false))
                Operator().SetCurrentDoc(this, FProject, neighbour, FMode, false, true);
        Operator().MoveDocToTrash(nullptr, FProject, FProject->Db, doc);
        // The trashed row went with its selection; the tree shows the document now current.
        if (TZuDoc* current = FProject->CurrentDoc; current && current != FocusedDoc())
            SelectDocSilently(current);
    }
    FocusTree(false);
}

void TfrmPrjTreeView::actEmptyTrashExecute()
{
    TZuDoc* doc = GetTargetDoc(true);
    // Runs only on the trash folder or a document inside it.
    if (!doc || !(doc->IsTrash() || doc->IsInTrash()))
        return;
    // Refusing still gives the focus back to the tree.
    if (!vcl::GetUi().askYesNo(GetLangStr(QStringLiteral("sEmptyTrash")))) {
        FocusTree(false);
        return;
    }
    treePrj->BeginUpdate();
    const auto end = qScopeGuard([this] { treePrj->EndUpdate(); });
    TZuDoc* trash = FProject->Root->GetTrash();
    if (!trash)
        throw vcl::Exception(QStringLiteral("error getting the trash folder object"));
    // When the current document is in the trash, the drafts folder, or failing that the first
    // visible top-level document, becomes current before the trash is emptied.
    if (FProject->ContainsCurrentDoc(trash)) {
        TZuDoc* drafts = FProject->GetDraftsFolder();
        if (!drafts)
            drafts = FProject->Root->GetFirstVisibleChild();
        if (drafts)
            Operator().SetCurrentDoc(this, FProject, drafts, FMode, false, true);
    }
    // The hot index is cleared before its row can be deleted with the trash.
    FHotNode = QModelIndex();
    Operator().EmptyTrash(FProject);
    Rebuild(true);
}

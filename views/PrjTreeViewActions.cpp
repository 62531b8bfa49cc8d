// The project tree view: the actions with their update rules, the tree menu, and the status and label menus.
#include "views/PrjTreeViewForm.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"
#include "views/PrjTreeViewHooksU.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QMenu>

// The action is owned by the view, and its caption comes from the language string Name. An
// ImageIndex below 0 gives no icon, and an empty Shortcut registers none.
QAction* TfrmPrjTreeView::NewAction(const QString& Name, int ImageIndex, const QKeySequence& Shortcut,
                                    void (TfrmPrjTreeView::*Execute)())
{
    auto* action = new QAction(GetLangStr(Name), this);
    action->setObjectName(Name);
    if (ImageIndex >= 0)
        action->setIcon(dmImages()->lstCommon.Icon(ImageIndex));
    if (!Shortcut.isEmpty()) {
        action->setShortcut(Shortcut);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A shortcut fires only from an action added to a widget; adding it to treePrj with this
        // context makes it fire while the tree or one of its children has the focus.
        treePrj->addAction(action);
    }
    // Every handler sees its rule checked again: shortcuts reach it between menu updates.
    connect(action, &QAction::triggered, this, [this, action, Execute] {
        Guarded("MainActionList", [&] {
            // The rule is checked against the current target, so Delete pressed on a node already
            // in the trash does nothing, because actTrashDoc is disabled there.
            UpdateActions();
            if (action->isEnabled())
                (this->*Execute)();
        });
    });
    return action;
}

// The same 23 actions are listed by MainActionList and ruled by UpdateActions.
void TfrmPrjTreeView::CreateActions()
{
    using V = TfrmPrjTreeView;
    actAddSibling = NewAction(QStringLiteral("actAddSibling"), 13, QKeySequence(Qt::CTRL | Qt::Key_Return),
                              &V::actAddSiblingExecute);
    actAddChild = NewAction(QStringLiteral("actAddChild"), -1, QKeySequence(Qt::Key_Insert), &V::actAddChildExecute);
    actAddSiblingFolder = NewAction(QStringLiteral("actAddSiblingFolder"), -1, {}, &V::actAddSiblingFolderExecute);
    actAddSubFolder = NewAction(QStringLiteral("actAddSubFolder"), -1, {}, &V::actAddSubFolderExecute);
    actConvertToNativeDoc = NewAction(QStringLiteral("actConvertToNativeDoc"), -1, {},
                                      &V::actConvertToNativeDocExecute);
    actConvertToFolder = NewAction(QStringLiteral("actConvertToFolder"), -1, {}, &V::actConvertToFolderExecute);
    actEditTitle = NewAction(QStringLiteral("actEditTitle"), 22, {}, &V::EditTitle);
    actDocumentProperties = NewAction(QStringLiteral("actDocumentProperties"), -1, {},
                                      &V::actDocumentPropertiesExecute);
    // Set after NewAction, so this shortcut is not added to treePrj the way the shortcuts passed
    // to NewAction are.
    actDocumentProperties->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F11));  // shown in the menu only
    actDocumentProperties->setShortcutContext(Qt::WidgetShortcut);
    actCompileBranch = NewAction(QStringLiteral("actCompileBranch"), 58, {}, &V::actCompileBranchExecute);
    actExportBranch = NewAction(QStringLiteral("actExportBranch"), 16, {}, &V::actExportBranchExecute);
    actExportSingleDoc = NewAction(QStringLiteral("actExportSingleDoc"), -1, {}, &V::ExportSingleDoc);
    actTrashDoc = NewAction(QStringLiteral("actTrashDoc"), 14, QKeySequence(Qt::Key_Delete), &V::actTrashDocExecute);
    actEmptyTrash = NewAction(QStringLiteral("actEmptyTrash"), -1, {}, &V::actEmptyTrashExecute);
    actCopy = NewAction(QStringLiteral("actCopy"), 23, {}, &V::actCopyExecute);
    actCut = NewAction(QStringLiteral("actCut"), 24, {}, &V::actCutExecute);
    actPaste = NewAction(QStringLiteral("actPaste"), 25, {}, &V::actPasteExecute);
    actOpenInNewTab = NewAction(QStringLiteral("actOpenInNewTab"), 41, QKeySequence(Qt::CTRL | Qt::Key_T),
                                &V::actOpenInNewTabExecute);
    actOpenInNewMultiColOutlinerTab = NewAction(QStringLiteral("actOpenInNewMultiColOutlinerTab"), 55,
                                                QKeySequence(Qt::CTRL | Qt::Key_M),
                                                &V::actOpenInNewMultiColOutlinerTabExecute);
    actOpenInNewCorkBoardTab = NewAction(QStringLiteral("actOpenInNewCorkBoardTab"), 59, {},
                                         &V::actOpenInNewCorkBoardTabExecute);
    actMoveUp = NewAction(QStringLiteral("actMoveUp"), 9, QKeySequence(Qt::ALT | Qt::Key_Up), &V::actMoveUpExecute);
    actMoveDown = NewAction(QStringLiteral("actMoveDown"), 10, QKeySequence(Qt::ALT | Qt::Key_Down),
                            &V::actMoveDownExecute);
    actMoveRight = NewAction(QStringLiteral("actMoveRight"), 11, QKeySequence(Qt::ALT | Qt::Key_Right),
                             &V::actMoveRightExecute);
    actMoveLeft = NewAction(QStringLiteral("actMoveLeft"), 12, QKeySequence(Qt::ALT | Qt::Key_Left),
                            &V::actMoveLeftExecute);
    // Shortcuts of disabled actions do not fire: the rules are brought up to date whenever the
    // application falls idle, as menus are when they open.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TfrmPrjTreeView::UpdateActions);
}

// The 23 actions that CreateActions makes, in the order it makes them.
QList<QAction*> TfrmPrjTreeView::MainActionList() const
{
    return {actAddSibling,
            actAddChild,
            actAddSiblingFolder,
            actAddSubFolder,
            actConvertToNativeDoc,
            actConvertToFolder,
            actEditTitle,
            actDocumentProperties,
            actCompileBranch,
            actExportBranch,
            actExportSingleDoc,
            actTrashDoc,
            actEmptyTrash,
            actCopy,
            actCut,
            actPaste,
            actOpenInNewTab,
            actOpenInNewMultiColOutlinerTab,
            actOpenInNewCorkBoardTab,
            actMoveUp,
            actMoveDown,
            actMoveRight,
            actMoveLeft};
}

// pmStatus and pmLabels have to exist before this runs, because their signals are connected below.
void TfrmPrjTreeView::BuildTreeMenu()
{
    pmTree = new QMenu(this);
    pmTree->setObjectName(QStringLiteral("pmTree"));
    mnuAddFolder = new QMenu(GetLangStr(QStringLiteral("mnuAddFolder")), pmTree);
    mnuAddFolder->setObjectName(QStringLiteral("mnuAddFolder"));
    mnuAddFolder->setIcon(dmImages()->lstCommon.Icon(17));
    mnuAddFolder->addActions({actAddSiblingFolder, actAddSubFolder});
    pmTree->addActions({actAddSibling, actAddChild});
    pmTree->addMenu(mnuAddFolder);
    pmTree->addActions({actConvertToNativeDoc, actConvertToFolder, actEditTitle, actDocumentProperties,
                        actCompileBranch, actExportBranch, actExportSingleDoc, actTrashDoc, actEmptyTrash, actCopy,
                        actCut, actPaste});
    pmTree->addSeparator();
    pmTree->addActions({actOpenInNewTab, actOpenInNewMultiColOutlinerTab, actOpenInNewCorkBoardTab});
    pmTree->addSeparator();
    // The move items appear in a different order from the one they were created in: right, left,
    // up, down.
    pmTree->addActions({actMoveRight, actMoveLeft, actMoveUp, actMoveDown});
    // Each of the three menus reports when it opens and closes, so the context row is redrawn and
    // an in-place edit is ended.
    for (QMenu* menu : {pmTree, pmStatus, pmLabels}) {
        connect(menu, &QMenu::aboutToShow, this, [this] { PopupStateChanged(true); });
        connect(menu, &QMenu::aboutToHide, this, [this] { PopupStateChanged(false); });
    }
    // Connected after the PopupStateChanged slot, and Qt calls slots in the order they were
    // connected, so the edit has ended before the rules are brought up to date.
    connect(pmTree, &QMenu::aboutToShow, this, &TfrmPrjTreeView::UpdateActions);
    // The status and label menus are rebuilt on every show, so they list the project's current
    // entries.
    connect(pmStatus, &QMenu::aboutToShow, this,
            [this] { Guarded("pmStatus.OnPopup", [this] { StatusMenuPopup(); }); });
    connect(pmLabels, &QMenu::aboutToShow, this, [this] { Guarded("pmLabels.OnPopup", [this] { LabelMenuPopup(); }); });
}

// --- update rules --------------------------------------------------------------------------------

void TfrmPrjTreeView::UpdateActions()
{
    // The context row is left in place here, because UpdateActions runs while the menu that
    // depends on it is open. parent and after are scratch outputs of GetInsertTarget.
    TZuDoc* doc = GetTargetDoc(false);
    TZuDoc *parent = nullptr, *after = nullptr;
    const bool system = doc && doc->IsSystemKind();
    const bool inTrash = doc && doc->IsInTrash();
    const bool branch = doc && !doc->IsTrash() && !inTrash && !system && doc->HasChildren(false);
    const bool structural = doc && doc->IsSystemOrFolderKind();
    const TZuDoc* docParent = doc ? doc->Parent : nullptr;
    // Registered is tested before the hook is called, so an absent hook leaves Paste disabled.
    const bool canPaste = doc && !inTrash && !system && TreeViewHooks().CanPaste.Registered() &&
                          TreeViewHooks().CanPaste(this, doc);
    const std::pair<QAction*, bool> rules[] = {
        {actAddSibling, GetInsertTarget(1, parent, after, false, false)},
        {actAddChild, GetInsertTarget(0, parent, after, false, false)},
        {actAddSiblingFolder, true},
        {actAddSubFolder, true},
        {actConvertToNativeDoc, doc && doc->IsUserFolder()},
        {actConvertToFolder, doc && doc->IsDocument()},
        {actEditTitle, doc && !inTrash && !system},
        {actDocumentProperties, doc != nullptr},
        {actCompileBranch, branch},
        {actExportBranch, branch},
        {actExportSingleDoc, doc && !doc->IsFolder()},
        {actTrashDoc, doc && doc->CanTrash() && !inTrash},
        {actEmptyTrash, doc && (doc->IsTrash() || inTrash)},
        {actCopy, doc && !system},
        {actCut, doc && !system},
        {actPaste, canPaste},
        {actOpenInNewTab, doc && !doc->IsFolderKind()},
        {actOpenInNewMultiColOutlinerTab, doc != nullptr},
        {actOpenInNewCorkBoardTab, doc != nullptr},
        {actMoveUp, doc && doc->GetPrevVisibleSibling()},
        {actMoveDown, doc && doc->GetNextVisibleSibling()},
        {actMoveRight, doc && doc->GetPrevVisibleSibling() && !structural},
        {actMoveLeft,
         doc && docParent && docParent->Parent && !structural && !(docParent->IsTopLevel() && !doc->IsFolder())},
    };
    for (const auto& [action, enabled] : rules) {
        action->setEnabled(enabled);
        // A disabled Paste stays visible but greyed out, while every other action is hidden when
        // it does not apply.
        action->setVisible(enabled || action == actPaste);  // a context menu shows only what applies
    }
    // Mode 0 never reads AllowTopLevel, so the folder submenu is shown exactly when actAddChild is
    // enabled.
    mnuAddFolder->menuAction()->setVisible(GetInsertTarget(0, parent, after, false, true));
}

// --- target of an action -------------------------------------------------------------------------

QModelIndex TfrmPrjTreeView::GetTargetNode() const
{
    // The row a context menu was opened on comes before the focused row, and the focused row
    // before the first selected row; with none of these the index is invalid.
    if (FContextNode.isValid())
        return FContextNode;
    if (const QModelIndex focused = treePrj->FocusedNode(); focused.isValid())
        return focused;
    const QModelIndexList rows = treePrj->selectionModel() ? treePrj->selectionModel()->selectedRows()
                                                           : QModelIndexList();
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

TZuDoc* TfrmPrjTreeView::GetTargetDoc(bool ClearContext)
{
    // The node data is read before the context is cleared, so the result is the context row's
    // document, not the one focused next.
    const TZuTreeNodeData data = model_->NodeData(GetTargetNode());
    if (ClearContext)
        SetContextNode(QModelIndex());
    return data.Doc;
}

void TfrmPrjTreeView::SetContextNode(const QModelIndex& Node)
{
    // An unchanged context does nothing. Otherwise the old and the new rows are redrawn between
    // BeginUpdate and EndUpdate, and column 0 is stored, so any cell of a row names the same
    // context.
    if (QModelIndex(FContextNode) == Node)
        return;
    treePrj->BeginUpdate();
    treePrj->RepaintNode(FContextNode);
    FContextNode = Node.isValid() ? Node.siblingAtColumn(0) : QModelIndex();
    treePrj->RepaintNode(FContextNode);
    treePrj->EndUpdate();
}

bool TfrmPrjTreeView::IsTargetDocument()
{
    const TZuTreeNodeData data = model_->NodeData(GetTargetNode());
    // True only when the target row carries a document object that is itself a document.
    return data.IsDoc() && data.Doc->IsDocument();
}

bool TfrmPrjTreeView::GetInsertTarget(int InsertMode, TZuDoc*& Parent, TZuDoc*& InsertAfter, bool ClearContext,
                                      bool AllowTopLevel)
{
    // Both outputs are nulled first, so a false result leaves them null.
    Parent = nullptr;
    InsertAfter = nullptr;
    TZuDoc* target = GetTargetDoc(ClearContext);
    // A target that cannot be dragged takes no insertion.
    if (!target || !target->CanDrag(true))
        return false;
    if (InsertMode == 0) {
        Parent = target;
        // A new child goes after the last child; when there are no children, InsertAfter is
        // whatever GetLastChild returns for a childless node.
        InsertAfter = target->GetLastChild();
    } else if (target->Parent && (AllowTopLevel || !target->Parent->IsRoot())) {
        Parent = target->Parent;
        InsertAfter = target;
    }
    return Parent != nullptr;
}

// --- menus ---------------------------------------------------------------------------------------

void TfrmPrjTreeView::PopupStateChanged(bool Open)
{
    // Repeated open or close reports do nothing. Opening ends an in-place edit before the menu
    // shows, and both directions redraw the context row.
    if (FPopupOpen == Open)
        return;
    FPopupOpen = Open;
    if (Open)
        treePrj->EndEditNode();
    treePrj->BeginUpdate();
    treePrj->RepaintNode(FContextNode);
    treePrj->EndUpdate();
}

void TfrmPrjTreeView::StatusMenuPopup()
{
    // Cleared and refilled on each show; the filter callback and the item callback are both run
    // through Guarded.
    pmStatus->clear();
    ZuApp()->BuildStatusMenu(
        FProject, pmStatus, true, nullptr,
        [this](QAction*) { Guarded("pmStatus.Filter", [this] { FilterByTarget(true); }); },
        [this](QAction* Item) {
            // The chosen item's data holds the status id passed on to SetTargetListValue.
            Guarded("pmStatus.OnClick", [this, Item] { SetTargetListValue(true, Item->data().toInt()); });
        });
}

void TfrmPrjTreeView::LabelMenuPopup()
{
    pmLabels->clear();
    ZuApp()->BuildLabelMenu(
        FProject, pmLabels, true, nullptr,
        [this](QAction*) { Guarded("pmLabels.Filter", [this] { FilterByTarget(false); }); },
        [this](QAction* Item) {
            Guarded("pmLabels.OnClick", [this, Item] { SetTargetListValue(false, Item->data().toInt()); });
        });
}

// The project manager's search box shows the documents with the target's status (or label).
void TfrmPrjTreeView::FilterByTarget(bool Status)
{
    // Nothing happens without a target document, a project or an active project manager form.
    TZuDoc* doc = GetTargetDoc(false);
    IPrjMgrForm* form = ZuApp()->ActivePrjMgrForm();
    if (!doc || !FProject || !form)
        return;
    const QString name = Status ? FProject->StatusList.GetStatusName(doc->Status)
                                : FProject->LabelList.GetLabelName(doc->Label);
    // A document whose status or label has no name starts no search; otherwise, for example,
    // "label:" is followed by the name and the whole text is selected.
    if (!name.isEmpty())
        form->SetSearchText((Status ? QStringLiteral("status:") : QStringLiteral("label:")) + name, true, true);
}

void TfrmPrjTreeView::SetTargetListValue(bool Status, int Id)
{
    // The target row is redrawn before GetTargetDoc clears the context, while the row can still be
    // found.
    treePrj->RepaintNode(GetTargetNode());
    TZuDoc* doc = GetTargetDoc(true);
    if (!doc || !FProject)
        return;
    // Choosing the value the document already has sends nothing to the project operator.
    if (Status && doc->Status != Id)
        ZuApp()->ProjectOperator()->SetDocStatus(FProject, doc, Id);
    else if (!Status && doc->Label != Id)
        ZuApp()->ProjectOperator()->SetDocLabel(FProject, doc, Id);
}

#pragma once
// The project tree view: a project's documents and folders as an outline in a TZuStringTree, with
// every cell, icon, colour and hint, the document actions and their menus, title editing in place,
// and the per-project view settings. The project manager makes one per open project (the whole
// project from its root); the multi-column outline derives from it to show one branch.
//
// Life cycle: construct with the owner, root document, mode and project; the owner then adds the
// view to the project's observers and calls Rebuild. The view removes itself from the observers when
// it is destroyed.
#include "model/ZuProjectU.h"
#include "views/ZuPrjTreeControllerBaseU.h"
#include "views/ZuPrjTreeModelU.h"
#include "views/ZuStringTreeU.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPrinter;
class QTimer;
class QToolButton;
namespace vcl {
struct TMessage;
}

// The kind of text a cell asks for: its own text, or the grey text drawn after it.
enum TZuCellTextType { cttNormal, cttStatic };

class TfrmPrjTreeView : public QWidget, public IZuProjectObserver, protected IZuTreeCellSource {
    Q_OBJECT
public:
    // Messages the view posts or sends itself (also posted by the multi-column outline).
    static constexpr unsigned WM_EDIT_TITLE = 0x400 + 1;    // sent by AddNewDoc
    static constexpr unsigned WM_TREE_DROP = 0x400 + 2;     // the drop target's deferred drop
    static constexpr unsigned WM_SELECT_DOC = 0x400 + 3;    // WParam: the id of the document to make current
    static constexpr unsigned WM_REBUILD = 0x400 + 4;       // after the search text changed
    static constexpr unsigned WM_EDIT_FOCUSED = 0x400 + 5;  // edit the focused cell
    static constexpr unsigned WM_REFOCUS = 0x400 + 6;       // show the pane, focus the tree
    static constexpr unsigned WM_SHOW_HIT = 0x400 + 7;      // WParam: document id, LParam: hit index

    static constexpr int HintDelayMs = 800;
    static constexpr int DefaultRowHeight = 20;

    TfrmPrjTreeView(QWidget* Owner, TZuDoc* RootDoc, TZuSelectSource Mode, TZuProject* Project);
    ~TfrmPrjTreeView() override;

    // --- components ---
    TZuStringTree* treePrj;
    TZuPrjTreeModel* Model() const { return model_; }
    QLabel* imgUpArrow;
    QFrame* pnlHint;
    QLabel* lblHint;
    QToolButton* btnExportCompiledOutput;
    QToolButton* btnReplaceOptions;
    QMenu* pmTree;
    QMenu* mnuAddFolder;
    QMenu* pmStatus;
    QMenu* pmLabels;
    QMenu* pmHeader;
    QMenu* pmReplace;
    QTimer* TimerDocHint;

    // --- actions ---
    QAction* actAddSibling;
    QAction* actAddChild;
    QAction* actAddSiblingFolder;
    QAction* actAddSubFolder;
    QAction* actConvertToNativeDoc;
    QAction* actConvertToFolder;
    QAction* actEditTitle;
    QAction* actDocumentProperties;
    QAction* actCompileBranch;
    QAction* actExportBranch;
    QAction* actExportSingleDoc;
    QAction* actTrashDoc;
    QAction* actEmptyTrash;
    QAction* actCopy;
    QAction* actCut;
    QAction* actPaste;
    QAction* actOpenInNewTab;
    QAction* actOpenInNewMultiColOutlinerTab;
    QAction* actOpenInNewCorkBoardTab;
    QAction* actMoveUp;
    QAction* actMoveDown;
    QAction* actMoveRight;
    QAction* actMoveLeft;
    QAction* actReplaceSelected;
    QAction* actReplaceBranch;
    QAction* actReplaceDoc;
    QAction* actReplaceAll;
    QList<QAction*> MainActionList() const;
    void UpdateReplaceActions();
    // Runs every action's update handler (also done before a menu opens and when the app is idle).
    void UpdateActions();

    // --- what the view shows ---
    TZuProject* Project() const { return FProject; }
    TZuDoc* RootDoc() const { return FRootDoc; }
    TZuSelectSource Mode() const { return FMode; }
    TZuPrjTreeControllerBase* Controller() const { return FController.get(); }
    // The document of the focused row, or of the first selected row; none without one.
    TZuDoc* FocusedDoc() const;
    TZuDoc* SelectedDoc() const;
    // The document of the focused row, the document holding the hit for a hit row.
    TZuDoc* GetFocusedDoc() const;
    // The hit a hit row shows; none for other rows and for a hit the document no longer has.
    static const TZuSearchReplaceInfo* HitOf(const TZuTreeNodeData& Node);
    // Makes Doc current and shows its hit in the editor (a document tab is brought up when needed).
    void ShowHit(TZuDoc* Doc, int HitIndex);
    void ReplaceHits(TZuDoc* Doc, bool Branch, const QString& ReplaceWith);
    QModelIndex HotNode() const { return FHotNode; }
    int HotColumn() const { return FHotColumn; }
    QModelIndex ContextNode() const { return FContextNode; }

    // --- view settings ---
    int VisualStyle() const { return FVisualStyle; }
    void SetVisualStyle(int Style);
    bool WordWrapping() const { return FWordWrapping; }
    void SetWordWrapping(bool Value);
    bool ShowDocTypeIcon() const { return FShowDocTypeIcon; }
    void SetShowDocTypeIcon(bool Value);
    bool AlwaysFocusDoc() const { return FAlwaysFocusDoc; }
    void SetAlwaysFocusDoc(bool Value) { FAlwaysFocusDoc = Value; }
    bool ShowDocHints() const { return FShowDocHints; }
    void SetShowDocHints(bool Value) { FShowDocHints = Value; }
    bool IsTitleColumnFixed() const;
    void SetTitleColumnFixed(bool Fixed);
    void SaveViewSettings();
    void LoadViewSettings();
    void UpdateHeaderMenu();
    void ShowHeaderMenu(const QPoint& GlobalPos);

    // --- overridable by the multi-column outline ---
    // InitTree runs in the constructor, where a subclass's override is not reached yet: a subclass
    // sets its own tree up after construction. Rows come from the root's visible children (the model).
    virtual QMenu* ChoosePopupMenuAt(int X, int Y);
    // Mode 0 child, 1 sibling.
    virtual bool GetInsertTarget(int InsertMode, TZuDoc*& Parent, TZuDoc*& InsertAfter, bool ClearContext,
                                 bool AllowTopLevel);
    virtual QMenu* GetCellPopupMenu(const QModelIndex& Node, int Column);
    virtual void GetCellText(const TZuTreeNodeData& Node, int Column, QString& Text, TZuCellTextType TextType);
    int GetRootChildCount() override;
    // Type-to-edit for a key the view's own key table did not take; true when it started an edit.
    virtual bool HandleTypedChar(int Key, Qt::KeyboardModifiers Shift, const QString& Text);
    virtual void InitTree();
    virtual bool IsColumnEditable(int Column);
    virtual QColor GetHotRowColor();
    virtual QString GetSettingsKey();
    virtual bool IsMenuColumn(int Column);
    virtual void UpdateEmptyHint();
    // Where the last row ends, in the form's coordinates.
    int BottomOfRows();
    // Reads the whole tree afresh (a reset): for a new root, a project opened, the search changed.
    virtual void Rebuild(bool Flag = true);
    // Shows what changed in the tree's structure since it was last shown (moves, new documents, the
    // Trash): rows move, come and go in place, keeping expansion, selection and scroll position.
    void ShowTreeChanges();
    virtual void Print(bool PrintHeader);
    // Prints the whole tree on Printer, page after page; the number of pages.
    int PrintTo(QPrinter& Printer, bool PrintHeader);

    // --- operations other forms call ---
    void FocusTree(bool Update);
    void EndEditing();
    void SelectNextVisible();
    void SelectPrevVisible();
    void SelectNodeDoc(const QModelIndex& Node);
    // Selects Doc's row without the focus-change event; false when Doc has no row.
    bool SelectDocSilently(TZuDoc* Doc);
    void AddNewDoc(bool AsSibling, bool IsFolder);
    // A drop from the clipboard on Target, handled once the current event is over.
    void PasteFromClipboard(TZuDoc* Target);
    void CompileDrafts();
    void CompileBranch(TZuDoc* Root);
    void ExportSingleDoc();
    void EditTitle();
    bool IsTargetDocument();
    void UpdateMenuImages();
    void UpdateExportButton();
    void PlaceCellButton(QToolButton* Button, TZuDoc* Doc, bool NeedsContent, bool NeedsChildren);

    // --- target of an action ---
    QModelIndex GetTargetNode() const;
    TZuDoc* GetTargetDoc(bool ClearContext);
    void SetContextNode(const QModelIndex& Node);

    // --- hints ---
    bool WantsDocHint();
    void ShowDocHint();
    void ClearHotNode();
    // Whether the word processor is the foreground window; replaceable by tests.
    static std::function<bool()> IsHostForeground;
    // The clock that limits moves to one per tick (milliseconds); replaceable by tests.
    static std::function<qint64()> Clock;

    // --- IZuProjectObserver ---
    void AfterProjectLoaded(TZuProject* Project) override;
    void AfterDocTrashed(TZuDoc* Doc) override;
    void AfterProjectSelectionChanged(TZuProject* Project) override;
    void AfterDocMoved(TZuDoc* Doc, TZuDoc* NewParent, TZuDoc* OldParent, TZuDoc* InsertAfter,
                       TZuDoc* OldPrevSibling) override;
    void AfterNewDocInserted(TZuDoc* Doc) override;
    void AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source) override;
    void AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask) override;
    void AfterDocAddedToInbox(TZuProject* Project) override;
    void AfterProjectClosed(TZuProject* Project, bool Reopening) override;
    void AfterProjectCreated(TZuProject* Project) override;
    void ShowSearchResult(TZuDoc* Doc, const TZuSearchReplaceInfo& Info) override;
    void BeforeProjectClose(bool& Cancel) override;
    void BeforeDocRemove(TZuDoc* Doc, bool& Cancel) override;
    void BeforeSavingToDb(bool Closing) override;
    bool GetActive() override;
    void AfterSearchTextChanged(TZuProject* Project, const QString& SearchText) override;
    QString GetObserverName() override;
    void AfterAttached(TZuProject* Project) override;
    void AfterDetached(TZuProject* Project) override;
    void SetActive(bool Value) override;

protected:
    // A view of ColumnCount columns (a subclass with columns of its own).
    TfrmPrjTreeView(QWidget* Owner, TZuDoc* RootDoc, TZuSelectSource Mode, TZuProject* Project, int ColumnCount);
    void SetRootDocField(TZuDoc* Root) { FRootDoc = Root; }

    // --- IZuTreeCellSource ---
    QVariant CellData(const TZuTreeNodeData& Node, int Column, int Role) override;
    bool IsCellEditable(const TZuTreeNodeData& Node, int Column) override;
    bool CellTextEdited(const TZuTreeNodeData& Node, int Column, const QString& Text) override;

    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;
    virtual void WndProc(vcl::TMessage& Message);

    // Column roles; the multi-column outline places them elsewhere.
    int FMenuColumn = 3;
    int FLabelColumn = 1;
    int FStatusColumn = 2;
    int FTitleColumn = 0;

    // Runs a handler so that no error leaves it into the event loop.
    void Guarded(const char* Source, const std::function<void()>& Handler);
    void PopupMenuAtCell(const QModelIndex& Node, int Column, QMenu* Menu);
    bool MoveFocusedColumn(bool Right);
    void PopupStateChanged(bool Open);
    // The header menu's groups, kept in each item's data as group * 16 + tag.
    enum THeaderGroup { hgColumns = 1, hgTitleFixed = 2, hgStyle = 3, hgFocusDoc = 4, hgWrapping = 5, hgTypeIcon = 6 };
    // Adds a check item of Group to the header menu; a subclass empties the menu to build its own.
    QAction* AddHeaderItem(const QString& Name, int Group, int Tag, bool Checked);
    void ClearHeaderMenu();
    // The height of a row as the project tree measures it.
    int MeasureRow(const QModelIndex& Node);
    // Something dragged over the tree (enter, move, leave, drop), placed in the tree's viewport.
    bool TreeDragInput(QEvent* Event);

private:
    // --- building (PrjTreeViewForm.cpp) ---
    void CreateComponents(int ColumnCount);
    void CreateColumns();
    void ConnectTree();
    // Opens Node's row and the rows below it as their documents were left open.
    void OpenAsStored(const QModelIndex& Node);
    // --- cells and painting (PrjTreeViewCells.cpp) ---
    QVariant DocRowData(TZuDoc* Doc, int Column, int Role);
    QVariant HitRowData(const TZuTreeNodeData& Node, int Column, int Role);
    QColor DocTextColor(TZuDoc* Doc, const QModelIndex& Node);
    QIcon DocIcon(TZuDoc* Doc, int Column);
    QRect GetShapeRect(const TZuStringTree& Tree, const QModelIndex& Node, const QRect& RowRect);
    void AfterItemErase(const TZuStringTree& Tree, QPainter& Canvas, const QModelIndex& Node, const QRect& RowRect);
    void AfterItemPaint(const TZuStringTree& Tree, QPainter& Canvas, const QModelIndex& Node, const QRect& RowRect);
    bool IsOnLightFill(const QModelIndex& Node) const;
    // --- hot row and hints (PrjTreeViewHints.cpp) ---
    void TreeMouseMove(const QPoint& Pos);
    void TreeMouseLeave();
    void TimerDocHintTimer();
    void CancelDocHint();
    // --- actions (PrjTreeViewActions.cpp) ---
    void CreateActions();
    void BuildTreeMenu();
    QAction* NewAction(const QString& Caption, int ImageIndex, const QKeySequence& Shortcut,
                       void (TfrmPrjTreeView::*Execute)());
    void actAddSiblingExecute();
    void actAddChildExecute();
    void actAddSiblingFolderExecute();
    void actAddSubFolderExecute();
    void actConvertToNativeDocExecute();
    void actConvertToFolderExecute();
    void actDocumentPropertiesExecute();
    void actCompileBranchExecute();
    void actExportBranchExecute();
    void actTrashDocExecute();
    void actEmptyTrashExecute();
    void actCopyExecute();
    void actCutExecute();
    void actPasteExecute();
    void actOpenInNewTabExecute();
    void actOpenInNewMultiColOutlinerTabExecute();
    void actOpenInNewCorkBoardTabExecute();
    void actMoveUpExecute();
    void actMoveDownExecute();
    void actMoveRightExecute();
    void actMoveLeftExecute();
    bool BeginMove();
    void FinishMove(TZuDoc* Doc);
    void OutdentDoc(TZuDoc* Doc);
    void StatusMenuPopup();
    void FilterByTarget(bool Status);
    void SetTargetListValue(bool Status, int Id);
    void LabelMenuPopup();
    // --- search hits and replace (PrjTreeViewReplace.cpp) ---
    void CreateReplaceActions();
    QAction* NewReplaceAction(const QString& Name, void (TfrmPrjTreeView::*Execute)());
    void EnsureEditorTab(TZuDoc* Doc);
    void ShowHitMessage(int32_t DocId, int HitIndex);
    void actReplaceSelectedExecute();
    void actReplaceDocExecute();
    void actReplaceBranchExecute();
    void actReplaceAllExecute();
    void AskAndReplace(TZuDoc* Doc, bool Branch);
    // Leaves the last document of Docs with a replaced hit in the editor, that hit selected.
    void ShowLastReplaced(const TZuDocList& Docs, const QString& ReplaceWith);
    // Tells the writer how many of the hits asked for were not replaced, and why.
    static void ReportUnreplaced(const QList<TZuSearchReplaceInfo>& Asked);
    // --- output (PrjTreeViewOutput.cpp) ---
    bool WriteExportFile(TZuDoc* Doc, const QString& Target);
    void ExportCompiledOutputClick();
    // --- input (PrjTreeViewInput.cpp) ---
    bool TreeInput(QObject* Watched, QEvent* Event);
    bool TreeKeyDown(QKeyEvent* Event);
    static bool IsTreeOwnKey(const QKeyEvent& Event);
    bool TreeMouseDown(QMouseEvent* Event);
    bool TreeMouseUp(QMouseEvent* Event);
    bool TreeDoubleClick(QMouseEvent* Event);
    void TreeColumnClick(const QModelIndex& Index);
    void TreeFocusChanged(const QModelIndex& Current);
    void StartTitleEdit(const QString& Ch);
    void PopupMenuAtFocusedRow();
    void SelectDocMessage(int32_t DocId);
    void RefocusMessage();
    // --- drag and drop (PrjTreeViewDragDrop.cpp) ---
    void EnableDragDrop();
    void NoteDragStart(QMouseEvent* Event);
    bool DragDocOut(QMouseEvent* Event);
    void TreeDropMessage(int Serial, int32_t PasteTargetId);
    // --- settings (PrjTreeViewSettings.cpp) ---
    void CreateHeaderMenu();
    void HeaderMenuTriggered(QAction* Item);
    bool HeaderMenuMouseUp(QMouseEvent* Event);

    QPersistentModelIndex FHotNode;
    int FHotColumn = -1;
    TZuProject* FProject;
    Qt::MouseButton FLastMouseButton = Qt::NoButton;
    QPersistentModelIndex FContextNode;
    bool FAlwaysFocusDoc = false;
    bool FWordWrapping = true;
    bool FShowDocTypeIcon = true;
    bool FPopupOpen = false;
    qint64 FLastMoveTime = -1;  // the clock's reading at the last move
    int FVisualStyle = 0;
    TZuSelectSource FMode;
    bool FShowDocHints = true;
    TZuDoc* FRootDoc;
    std::unique_ptr<TZuPrjTreeControllerBase> FController;
    TZuPrjTreeModel* model_;
    QList<QPersistentModelIndex> insertedRows_;  // rows the model announced since they were last opened
    QList<QPersistentModelIndex> filledRows_;    // rows given children by those changes
    bool openingAsStored_ = false;               // expansions made by the view, not the user
    QPersistentModelIndex ctrlClickNode_;        // a Ctrl+click waiting for its mouse-up
    QPersistentModelIndex dragStartNode_;        // the document row a left press may drag out
    QPoint dragStartPos_;
    QList<QAction*> headerItems_;
};

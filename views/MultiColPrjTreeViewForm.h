#pragma once
// The multi-column outline: the children of one root document as the rows of a fifteen-column grid
// in which title, synopsis, notes, targets, output flag and break are edited in place, with a row
// that adds a new document at the end and a totals row. It is the project tree view with its own
// columns, cells, keys and menus; the outline tab window makes one and passes it the project's notices.
#include "views/MultiColPrjTreeViewHeights.h"
#include "views/PrjTreeViewForm.h"

#include <QPointer>

class QPushButton;
class TZuFrozenColumn;
class TZuStickyMenu;
class TZuTagsMenu;

class TfrmMultiColPrjTreeView : public TfrmPrjTreeView {
    Q_OBJECT
public:
    static constexpr unsigned WM_OPEN_TAGS_MENU = 0x400 + 100;
    static constexpr unsigned WM_SAVE_NEW_DOC = 0x400 + 101;

    enum TColumn : int {
        colMenu = 0,
        colTitle = 1,
        colSynopsis = 2,
        colNotes = 3,
        colTags = 4,
        colLabel = 5,
        colStatus = 6,
        colWords = 7,
        colWordsTarget = 8,
        colChars = 9,
        colCharsTarget = 10,
        colOutput = 11,
        colBreak = 12,
        colModified = 13,
        colCreated = 14,
        ColumnCount = 15,
    };
    static constexpr int DefaultRowHeight = 110;
    static constexpr int PlainRowHeight = 22;  // rows without a document, and rows that do not wrap
    static constexpr int RowPadding = 10;
    static constexpr int HotRowColor = 13694975;
    static constexpr int FrameColor = 12164479;

    // RootDoc none: the project's root. The selection source of the outline is the outline tab.
    TfrmMultiColPrjTreeView(QWidget* Owner, TZuDoc* RootDoc, TZuProject* Project);
    ~TfrmMultiColPrjTreeView() override;

    // --- components ---
    QWidget* pnlToolbar;
    QPushButton* lblExport;  // the toolbar's links
    QPushButton* lblPrint;
    QPushButton* lblTreeViewOptions;
    QAction* actEditDocText;
    QAction* actPrintMultiColOutline;
    QMenu* pmBreakType;
    TZuStickyMenu* TagsMenu() const;  // the title cell's tags menu
    // The view over the fixed menu and title columns.
    TZuFrozenColumn* FrozenTitle() const { return frozen_; }

    // --- operations the outline tab uses ---
    // Re-roots on Doc as the selection Source allows; true when the root changed to a document.
    bool SetViewRoot(TZuDoc* Doc, TZuSelectSource Source, bool Rebuild);
    // After Doc became current elsewhere: re-root, or select Doc's row silently.
    void FollowDoc(TZuDoc* Doc, TZuSelectSource Source);
    void RemoveDocNode(TZuDoc* Doc, bool& Cancel);

    // --- cells ---
    // The title cell: the bold title, the collapsed child count, tags and the two dates; as markup or
    // as plain lines.
    QString TitleCellText(TZuDoc* Doc, bool Markup);
    // "count/target" with the count red below a positive target; empty when both are 0 or -1.
    static QString RatioCellText(int Count, int Target);

    // --- commands ---
    void ToggleOutput();
    void SetBreakBefore(int Value);
    bool EditDocText();
    // EditDocText, or where the outline is a tab of its own, the document in a tab as a double-click opens it.
    void EditOrOpenDocText();
    void OpenTagsMenu(const QModelIndex& Node, int Column);
    // Exports the outline as a word-processor table to the desktop; false when nothing was written.
    bool ExportToWordTable();
    // "<title> - Multi-column Outline Export<Ext>" in Folder, numbered " (2)", " (3)"... when taken.
    static QString ExportFileName(const QString& Folder, const QString& ProjectTitle, const QString& Ext);
    // The document the add row made last, until it is saved; one for the process.
    static TZuDoc* PendingNewDoc();
    static void SetPendingNewDoc(TZuDoc* Doc);

    // --- overrides of the project tree view ---
    QMenu* ChoosePopupMenuAt(int X, int Y) override;
    bool GetInsertTarget(int InsertMode, TZuDoc*& Parent, TZuDoc*& InsertAfter, bool ClearContext,
                         bool AllowTopLevel) override;
    QMenu* GetCellPopupMenu(const QModelIndex& Node, int Column) override;
    void GetCellText(const TZuTreeNodeData& Node, int Column, QString& Text, TZuCellTextType TextType) override;
    int GetRootChildCount() override;
    TZuNodeKind ExtraRootRowKind(int Index) override;
    bool IsColumnEditable(int Column) override;
    QColor GetHotRowColor() override;
    QString GetSettingsKey() override;
    bool IsMenuColumn(int Column) override;
    void UpdateEmptyHint() override;
    void AfterSearchTextChanged(TZuProject* Project, const QString& SearchText) override;
    void AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask) override;
    void Rebuild(bool Flag = true) override;

protected:
    QVariant CellData(const TZuTreeNodeData& Node, int Column, int Role) override;
    bool IsCellEditable(const TZuTreeNodeData& Node, int Column) override;
    bool CellTextEdited(const TZuTreeNodeData& Node, int Column, const QString& Text) override;
    void WndProc(vcl::TMessage& Message) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // --- building (MultiColPrjTreeViewForm.cpp) ---
    void CreateColumns();
    void CreateToolbar();
    void CreateMenus();
    void CreateOutlineHeaderMenu();
    void CreateTagsMenu();
    void ConnectOutline();
    bool RootTakesChildren() const;
    void ExportToWordTableClick();
    void PrintClick();
    void OptionsClick();
    // --- cells (MultiColPrjTreeViewCells.cpp) ---
    QVariant DocCellData(TZuDoc* Doc, int Column, int Role);
    QVariant ExtraRowData(const TZuTreeNodeData& Node, int Column, int Role);
    bool DrawsMarkup(const QModelIndex& Node, int Column);
    bool ShowsChildCount(TZuDoc* Doc);
    // --- row heights (MultiColPrjTreeViewHeights.cpp) ---
    int MeasureOutlineRow(const QModelIndex& Node);
    int MeasureRowTexts(TZuDoc* Doc, int Depth);
    int MeasureHitRow(const TZuTreeNodeData& Hit, int Depth);
    // The width Column gives its text in a row at Depth; the title's beside its picture when Icon.
    int TextWidthIn(int Column, int Depth, bool Icon);
    TOutlineRowHeights::TRowKey RowHeightKey(const QModelIndex& Node, TZuDoc* Doc);
    TOutlineRowHeights::TLayoutKey LayoutHeightKey() const;
    void ConnectRowHeights();
    void RowsDataChanged(const QModelIndex& TopLeft, const QModelIndex& BottomRight);
    // --- editing (MultiColPrjTreeViewEdit.cpp) ---
    bool DocTextEdited(TZuDoc* Doc, int Column, const QString& Text);
    bool NewTextOnAddRow(int Column, const QString& Text);
    void SaveNewDoc();
    bool OutlineKeyDown(QKeyEvent* Event);
    bool MoveFocusedColumn(int Step);
    bool OutlineMouseDown(QMouseEvent* Event);
    void FocusedRowChanged(const QModelIndex& Current);
    // --- tags (MultiColPrjTreeViewTags.cpp) ---
    TZuDoc* TagsMenuDoc();

    TZuFrozenColumn* frozen_ = nullptr;  // a child of the tree
    TZuTagsMenu* tagsMenu_ = nullptr;
    QPersistentModelIndex tagsRow_;  // the row the tags menu was opened for, and its document
    TZuDoc* tagsDoc_ = nullptr;
    TOutlineRowHeights heights_;
};

// The multi-column outline: construction, columns, menus, rows and the root it shows.
#include "views/MultiColPrjTreeViewForm.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Messages.h"
#include "views/ZuFrozenColumnU.h"
#include "views/ZuMouseControls.h"
#include "views/ZuTagsMenu.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One entry per column, indexed by its TColumn value.
struct ColumnSpec {
    const char* caption;   // name of the header text
    const char* menuItem;  // name of the header menu's item
    int width;
    int minWidth;  // 0: the control's default
    bool shown;
};

// In column order; the menu column has a picture for a caption and no menu item.
constexpr ColumnSpec kColumns[TfrmMultiColPrjTreeView::ColumnCount] = {
    {nullptr, nullptr, 18, 18, true},
    {"colMcTitle", "mnuMcHdrTitle", 250, 80, true},
    {"colMcSynopsis", "mnuMcHdrSynopsis", 160, 0, true},
    {"colMcNotes", "mnuMcHdrNotes", 130, 0, true},
    {"colMcTags", "mnuMcHdrTags", 80, 0, false},
    {"colMcLabel", "mnuMcHdrLabel", 80, 21, true},
    {"colMcStatus", "mnuMcHdrStatus", 80, 21, true},
    {"colMcWords", "mnuMcHdrWords", 60, 0, false},
    {"colMcWordsTarget", "mnuMcHdrWordsTarget", 60, 0, true},
    {"colMcChars", "mnuMcHdrChars", 60, 0, false},
    {"colMcCharsTarget", "mnuMcHdrCharsTarget", 60, 0, true},
    {"colMcOutput", "mnuMcHdrOutput", 50, 0, true},
    {"colMcBreak", "mnuMcHdrBreak", 100, 0, true},
    {"colMcModified", "mnuMcHdrModified", 140, 0, false},
    {"colMcCreated", "mnuMcHdrCreated", 140, 0, false},
};
// The header's minimum section size for every column, kept by any column whose spec has no
// minWidth of its own.
constexpr int kDefaultMinWidth = 10;
constexpr int kMenuImage = 37;
constexpr int kPrintImage = 53;
constexpr int kToolbarHeight = 30;
constexpr int kToolbarColor = 16773092;

// The add row's new document, until its message saves it. It has no id before it is saved, so the
// pointer is only used after it was found again in the project's tree.
TZuDoc* gPendingNewDoc = nullptr;

}  // namespace

// A null RootDoc falls back to the project's root, and to null when Project is null too. Columns
// come before the menus and the header menu. UpdateHeaderMenu runs last, after the title column
// has been fixed.
TfrmMultiColPrjTreeView::TfrmMultiColPrjTreeView(QWidget* Owner, TZuDoc* RootDoc, TZuProject* Project)
    : TfrmPrjTreeView(Owner, RootDoc ? RootDoc : (Project ? Project->Root : nullptr), ssOutlineTab, Project,
                      ColumnCount)
{
    setObjectName(QStringLiteral("frmMultiColPrjTreeView"));
    FTitleColumn = colTitle;
    FLabelColumn = colLabel;
    FStatusColumn = colStatus;
    FMenuColumn = colMenu;
    SetVisualStyle(0);
    SetShowDocTypeIcon(true);
    SetShowDocHints(false);
    // Also the upper limit that MeasureRowTexts and MeasureHitRow put on a row's height.
    treePrj->DefaultNodeHeight = DefaultRowHeight;
    treePrj->setTreePosition(colTitle);
    treePrj->SetColumnTag(colTitle, 1);
    treePrj->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Each row gets its own height from MeasureOutlineRow; uniform heights would give every row
    // the height of the first.
    treePrj->setUniformRowHeights(false);
    // Left and Right move the focus between the cells of a row: the focused cell is framed, not the
    // row, which would look selected where Qt made the first row current.
    treePrj->ShowFocusedCell = true;
    treePrj->setAllColumnsShowFocus(false);
    CreateColumns();
    CreateMenus();
    CreateTagsMenu();
    CreateOutlineHeaderMenu();
    CreateToolbar();
    treePrj->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    treePrj->SetColumnFixed(colMenu, true);
    ConnectOutline();
    // The frozen view over the menu and title columns hands its drag events to TreeDragInput. The
    // destructor clears that callback.
    frozen_ = new TZuFrozenColumn(treePrj);
    frozen_->SetDragInput([this](QEvent* Event) { return TreeDragInput(Event); });
    SetTitleColumnFixed(true);
    UpdateHeaderMenu();
}

// The tags menu's handlers reach into the tree: it goes while the tree is whole. The overlay
// outlives this part of the view.
TfrmMultiColPrjTreeView::~TfrmMultiColPrjTreeView()
{
    delete tagsMenu_;
    // The overlay lives on, so its callback must no longer reach into this view once it is gone.
    frozen_->SetDragInput(nullptr);
}

// Applies kColumns to the header: a caption, width, visibility and optional minimum per column.
// The menu column alone has a null caption and gets the menu picture instead.
void TfrmMultiColPrjTreeView::CreateColumns()
{
    TZuPrjTreeModel* model = Model();
    QHeaderView* header = treePrj->header();
    header->setStretchLastSection(false);
    header->setFixedHeight(20);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    header->setFont(font);
    header->setMinimumSectionSize(kDefaultMinWidth);
    for (int column = 0; column < ColumnCount; ++column) {
        const ColumnSpec& spec = kColumns[column];
        if (spec.caption)
            model->SetHeader(column, GetLangStr(QString::fromLatin1(spec.caption)));
        else
            model->SetHeader(column, QString(), dmImages()->lstCommon.Icon(kMenuImage));
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        // Smart resize covers colWords through colCharsTarget (7 to 10). Each starts at the wider
        // of its spec width and the header's size hint; a 60-pixel spec with a hint of 75 starts
        // at 75.
        const bool smart = column >= colWords && column <= colCharsTarget;
        treePrj->SetColumnOption(column, TZuStringTree::coSmartResize, smart);
        // Their captions are wider than their numbers: shown whole from the start.
        header->resizeSection(column, smart ? std::max(spec.width, header->sectionSizeHint(column)) : spec.width);
        // The spec's shown flag decides visibility: tags, words, chars, modified and created start
        // hidden.
        header->setSectionHidden(column, !spec.shown);
        if (spec.minWidth > 0)
            treePrj->SetColumnMinWidth(column, spec.minWidth);
    }
    // Label and status draw their picture on the right of the cell.
    treePrj->SetColumnOption(colLabel, TZuStringTree::coImageRight, true);
    treePrj->SetColumnOption(colStatus, TZuStringTree::coImageRight, true);
}

void TfrmMultiColPrjTreeView::CreateMenus()
{
    actEditDocText = new QAction(GetLangStr(QStringLiteral("actEditDocText")), this);
    actEditDocText->setObjectName(QStringLiteral("actEditDocText"));
    connect(actEditDocText, &QAction::triggered, this,
            [this] { Guarded("actEditDocText", [this] { EditOrOpenDocText(); }); });
    // The edit-text action goes to the top of the tree popup. On an empty menu, value(0) yields
    // null and insertAction appends.
    pmTree->insertAction(pmTree->actions().value(0), actEditDocText);
    // Recomputed each time the popup opens: the action is shown and enabled only when the target
    // node is a document.
    connect(pmTree, &QMenu::aboutToShow, this, [this] {
        const TZuTreeNodeData data = Model()->NodeData(GetTargetNode());
        actEditDocText->setVisible(data.IsDoc());
        actEditDocText->setEnabled(data.IsDoc());
    });

    actPrintMultiColOutline = new QAction(dmImages()->lstCommon.Icon(kPrintImage),
                                          GetLangStr(QStringLiteral("actPrintMultiColOutline")), this);
    actPrintMultiColOutline->setObjectName(QStringLiteral("actPrintMultiColOutline"));
    connect(actPrintMultiColOutline, &QAction::triggered, this,
            [this] { Guarded("actPrintMultiColOutline", [this] { Print(true); }); });

    pmBreakType = new QMenu(this);
    pmBreakType->setObjectName(QStringLiteral("pmBreakType"));
    pmBreakType->addSection(GetLangStr(QStringLiteral("sBreakTypeHint")));
    const char* items[] = {"mnuBreakNone", "mnuBreakPage", "mnuBreakSecNextPg", "mnuBreakSecContinuous"};
    // The loop index is the value passed to SetBreakBefore, so the order of items must match the
    // values 0 to 3.
    for (int value = 0; value < 4; ++value) {
        QAction* item = pmBreakType->addAction(GetLangStr(QString::fromLatin1(items[value])));
        item->setObjectName(QString::fromLatin1(items[value]));
        connect(item, &QAction::triggered, this,
                [this, value] { Guarded("pmBreakType", [&] { SetBreakBefore(value); }); });
    }
    // Reports the break menu opening and closing to PopupStateChanged, true on show and false on
    // hide.
    connect(pmBreakType, &QMenu::aboutToShow, this, [this] { PopupStateChanged(true); });
    connect(pmBreakType, &QMenu::aboutToHide, this, [this] { PopupStateChanged(false); });
    // The menu look is applied only when a hook is registered.
    if (ZuApp()->Hooks.ApplyMenuLook.Registered())
        ZuApp()->Hooks.ApplyMenuLook(pmBreakType);
}

// Rebuilds the header menu from scratch. The freeze item, the column items (tagged with their
// column index) and the two style items each go in their own group.
void TfrmMultiColPrjTreeView::CreateOutlineHeaderMenu()
{
    ClearHeaderMenu();
    AddHeaderItem(QStringLiteral("mnuMcHdrFreezeTitle"), hgTitleFixed, 0, true);
    pmHeader->addSeparator();
    QAction* caption = pmHeader->addAction(GetLangStr(QStringLiteral("mnuHdrShowHideColumns")));
    caption->setEnabled(false);
    // Starting at colTitle leaves the menu column, whose menuItem is null, without an item.
    for (int column = colTitle; column < ColumnCount; ++column) {
        QAction* item = AddHeaderItem(QString::fromLatin1(kColumns[column].menuItem), hgColumns, column, true);
        // Columns that show nothing of their own are not offered.
        item->setVisible(column != colTags && column != colWords && column != colChars && column != colModified &&
                         column != colCreated);
    }
    pmHeader->addSeparator();
    // The two style items share one exclusive action group.
    auto* styles = new QActionGroup(pmHeader);
    styles->addAction(AddHeaderItem(QStringLiteral("mnuHdrTextOutline"), hgStyle, 0, true));
    styles->addAction(AddHeaderItem(QStringLiteral("mnuHdrShapeOutline"), hgStyle, 1, false));
}

// A fixed-height coloured strip of link buttons, added at the end of the form's layout. The
// trailing stretch keeps the links to the left.
void TfrmMultiColPrjTreeView::CreateToolbar()
{
    pnlToolbar = new QWidget(this);
    pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
    pnlToolbar->setFixedHeight(kToolbarHeight);
    pnlToolbar->setAutoFillBackground(true);
    QPalette palette = pnlToolbar->palette();
    palette.setColor(QPalette::Window, vcl::ToQColor(kToolbarColor));
    pnlToolbar->setPalette(palette);
    auto* row = new QHBoxLayout(pnlToolbar);
    row->setContentsMargins(6, 2, 6, 2);
    // Makes one link button. An image of -1 means no icon. The click runs the member function Run
    // inside Guarded, labelled with the button's name.
    const auto link = [this, row](const char* name, int image, void (TfrmMultiColPrjTreeView::*Run)()) {
        QIcon icon = image >= 0 ? dmImages()->lstCommon.Icon(image) : QIcon();
        QPushButton* button = NewLinkButton(GetLangStr(QString::fromLatin1(name)), icon, pnlToolbar);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this,
                [this, name, Run] { Guarded(name, [this, Run] { (this->*Run)(); }); });
        row->addWidget(button);
        return button;
    };
    lblExport = link("lblExport", -1, &TfrmMultiColPrjTreeView::ExportToWordTableClick);
    lblPrint = link("lblPrint", kPrintImage, &TfrmMultiColPrjTreeView::PrintClick);
    lblTreeViewOptions = link("lblTreeViewOptions", -1, &TfrmMultiColPrjTreeView::OptionsClick);
    row->addStretch();
    layout()->addWidget(pnlToolbar);
}

void TfrmMultiColPrjTreeView::ExportToWordTableClick() { ExportToWordTable(); }
void TfrmMultiColPrjTreeView::PrintClick() { Print(true); }
void TfrmMultiColPrjTreeView::OptionsClick() { ShowHeaderMenu(QCursor::pos()); }

// Hooks row measuring, the per-cell markup flag and focus changes to the outline's own code, and
// wires height invalidation to the model.
void TfrmMultiColPrjTreeView::ConnectOutline()
{
    treePrj->OnMeasureItem = [this](const QModelIndex& Node) { return MeasureOutlineRow(Node); };
    ConnectRowHeights();
    treePrj->OnBeforeDrawText = [this](TZuStringTree*, const QModelIndex& Node, int Column, bool& HtmlTagAware) {
        HtmlTagAware = DrawsMarkup(Node, Column);
    };
    connect(treePrj, &TZuStringTree::focusChanged, this, [this](const QModelIndex& Current) {
        Guarded("treePrj.OnFocusChanged", [&] { FocusedRowChanged(Current); });
    });
}

// --- rows ----------------------------------------------------------------------------------------

bool TfrmMultiColPrjTreeView::RootTakesChildren() const { return RootDoc() && RootDoc()->CanDrag(true); }

// Visible children plus a totals row, plus an add row when the root takes children. For example, 3
// visible children under a draggable root give 5 rows, and a non-draggable root gives 4.
int TfrmMultiColPrjTreeView::GetRootChildCount()
{
    if (!RootDoc())
        return 0;
    return RootDoc()->GetVisibleChildCount(false) + 1 + (RootTakesChildren() ? 1 : 0);
}

// Index counts the extra rows after the children. With an add row, 0 is the add row and 1 the
// totals row; without one, 0 is the totals row. Any other index is nkNone.
TZuNodeKind TfrmMultiColPrjTreeView::ExtraRootRowKind(int Index)
{
    if (Index == 0)
        return RootTakesChildren() ? nkAddNewRow : nkTotalsRow;
    return Index == 1 && RootTakesChildren() ? nkTotalsRow : nkNone;
}

void TfrmMultiColPrjTreeView::Rebuild(bool Flag)
{
    TfrmPrjTreeView::Rebuild(Flag);
    // frozen_ is null until the constructor creates it, so a rebuild before then skips syncing the
    // frozen view's expansion.
    if (frozen_)
        frozen_->SyncExpansion(QModelIndex());
}

void TfrmMultiColPrjTreeView::UpdateEmptyHint()
{
    // The outline tab says itself when a branch is empty; the project manager's hint is not for here.
    imgUpArrow->hide();
    pnlHint->hide();
}

QColor TfrmMultiColPrjTreeView::GetHotRowColor() { return vcl::ToQColor(HotRowColor); }

QString TfrmMultiColPrjTreeView::GetSettingsKey() { return QStringLiteral("MultiColOutline"); }

// Every column's saved place, width and visibility applies, the menu column's too.
bool TfrmMultiColPrjTreeView::IsMenuColumn(int) { return false; }

// Only title, synopsis, notes and the two target columns take typed text.
bool TfrmMultiColPrjTreeView::IsColumnEditable(int Column)
{
    return Column == colTitle || Column == colSynopsis || Column == colNotes || Column == colWordsTarget ||
           Column == colCharsTarget;
}

// --- the root --------------------------------------------------------------------------------------

bool TfrmMultiColPrjTreeView::SetViewRoot(TZuDoc* Doc, TZuSelectSource Source, bool Rebuild)
{
    TZuDoc* old = RootDoc();
    // A null Doc goes back to the project's root. With source 4 and a current root, the root moves
    // only to a document outside the current subtree; for example, a child of the current root
    // keeps the root. ssPrjMgrTree and source 0 always re-root, and any other source leaves the
    // root alone.
    if (!Doc) {
        if (Project())
            SetRootDocField(Project()->Root);
    } else if (int(Source) == 4 && old) {
        if (Doc != old && !Doc->IsDescendantOf(old, true))
            SetRootDocField(Doc);
    } else if (Source == ssPrjMgrTree || int(Source) == 0) {
        SetRootDocField(Doc);
    }
    // Counts as changed only when the root differs from before and is not null; the rebuild
    // happens only then and only when asked.
    const bool changed = RootDoc() != old && RootDoc() != nullptr;
    if (changed && Rebuild)
        this->Rebuild(true);
    return changed;
}

void TfrmMultiColPrjTreeView::FollowDoc(TZuDoc* Doc, TZuSelectSource Source)
{
    // When re-rooting happened, the rebuild already showed Doc's branch. When Doc already has
    // focus, nothing else is needed.
    if (SetViewRoot(Doc, Source, true) || FocusedDoc() == Doc)
        return;
    SelectDocSilently(Doc);
}

void TfrmMultiColPrjTreeView::RemoveDocNode(TZuDoc* Doc, bool& Cancel)
{
    // Whatever the base answers, Cancel is reset to false, so the removal always goes on.
    TfrmPrjTreeView::BeforeDocRemove(Doc, Cancel);
    Cancel = false;
}

// --- notices -------------------------------------------------------------------------------------

void TfrmMultiColPrjTreeView::AfterSearchTextChanged(TZuProject*, const QString&)
{
    // The rebuild is posted instead of run at once, so it happens after the current handler
    // returns.
    vcl::PostMessage(this, WM_REBUILD);
}

void TfrmMultiColPrjTreeView::AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask)
{
    heights_.Forget(Doc);  // its tags may have changed: the tree measures it again
    TfrmPrjTreeView::AfterDocPropsChanged(Doc, Mask);
    // Counts and targets of any row below the root move the totals.
    if (Doc && RootDoc() && Doc->IsDescendantOf(RootDoc(), true))
        Model()->ExtraRowsChanged();
}

// --- messages ------------------------------------------------------------------------------------

void TfrmMultiColPrjTreeView::WndProc(vcl::TMessage& Message)
{
    // Two messages of the outline's own are handled here; every other message goes to the project
    // tree view.
    switch (Message.Msg) {
    case WM_OPEN_TAGS_MENU:
        // The tags menu opens for the popup's target row, placed at the title column.
        OpenTagsMenu(GetTargetNode(), colTitle);
        break;
    case WM_SAVE_NEW_DOC:
        SaveNewDoc();
        break;
    default:
        TfrmPrjTreeView::WndProc(Message);
        break;
    }
}

// A single pointer for the whole process, shared by every instance of this view.
TZuDoc* TfrmMultiColPrjTreeView::PendingNewDoc() { return gPendingNewDoc; }

// Replaces the pointer without freeing the previous document.
void TfrmMultiColPrjTreeView::SetPendingNewDoc(TZuDoc* Doc) { gPendingNewDoc = Doc; }

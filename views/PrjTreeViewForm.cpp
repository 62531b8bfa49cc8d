// The project tree view: construction, rows and the project notices.
#include "views/PrjTreeViewForm.h"

#include "host/GlobalModule.h"
#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "host/word/WordHelperU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Messages.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

// Defaults to asking the word helper whether the word processor is in front; being a static
// std::function, one assignment replaces it for every view.
std::function<bool()> TfrmPrjTreeView::IsHostForeground = [] { return TWordHelper::IsWordForeground(); };

// The plain project tree has four columns, matching the default roles: 0 title, 1 label, 2 status,
// 3 menu.
TfrmPrjTreeView::TfrmPrjTreeView(QWidget* Owner, TZuDoc* RootDoc, TZuSelectSource Mode, TZuProject* Project)
    : TfrmPrjTreeView(Owner, RootDoc, Mode, Project, 4)
{}

// The steps run in a fixed order. CreateComponents builds the tree, model and menus that InitTree
// styles. The controller must exist before ConnectTree, whose expand and collapse handlers call
// it. SetVisualStyle runs between the two.
TfrmPrjTreeView::TfrmPrjTreeView(QWidget* Owner, TZuDoc* RootDoc, TZuSelectSource Mode, TZuProject* Project,
                                 int ColumnCount)
    : QWidget(Owner),
      FProject(Project),
      FMode(Mode),
      FRootDoc(RootDoc)
{
    setObjectName(QStringLiteral("frmPrjTreeView"));
    CreateComponents(ColumnCount);
    InitTree();
    FController = std::make_unique<TZuPrjTreeControllerBase>();
    SetVisualStyle(0);
    if (dmGlobal)
        dmGlobal->ResetBalloonHint();
    ConnectTree();
}

TfrmPrjTreeView::~TfrmPrjTreeView()
{
    // An edit still open keeps its text; the tree goes before the rows it shows.
    treePrj->EndEditNode();
    // The tree is deleted explicitly while model_, also a child of this form, is still alive.
    // QWidget's own teardown would otherwise free the children in an order of its own.
    delete treePrj;
    // The observer's own destructor leaves every project it is attached to: a view that never was
    // (an outline inside a document tab) may outlive its project.
}

void TfrmPrjTreeView::CreateComponents(int ColumnCount)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    btnReplaceOptions = new QToolButton(this);
    btnReplaceOptions->setObjectName(QStringLiteral("btnReplaceOptions"));
    btnReplaceOptions->setText(GetLangStr(QStringLiteral("btnReplaceOptions")));
    btnReplaceOptions->setIcon(dmImages()->lstCommon.Icon(62));
    btnReplaceOptions->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnReplaceOptions->hide();
    layout->addWidget(btnReplaceOptions);

    model_ = new TZuPrjTreeModel(ColumnCount, this, this);
    treePrj = new TZuStringTree(this);
    treePrj->setObjectName(QStringLiteral("treePrj"));
    treePrj->setModel(model_);
    layout->addWidget(treePrj);
    CreateColumns();

    // The hint panel and the up arrow are kept out of the layout. They float over the tree, and
    // UpdateEmptyHint moves them below the last row.
    pnlHint = new QFrame(this);
    pnlHint->setObjectName(QStringLiteral("pnlHint"));
    pnlHint->setAutoFillBackground(true);
    QPalette hintPalette = pnlHint->palette();
    hintPalette.setColor(QPalette::Window, Qt::white);
    hintPalette.setColor(QPalette::WindowText, Qt::black);
    pnlHint->setPalette(hintPalette);
    auto* hintLayout = new QVBoxLayout(pnlHint);
    lblHint = new QLabel(GetLangStr(QStringLiteral("lblPrjTreeHint")), pnlHint);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setTextFormat(Qt::RichText);
    hintLayout->addWidget(lblHint);
    pnlHint->hide();
    imgUpArrow = new QLabel(this);
    imgUpArrow->setObjectName(QStringLiteral("imgUpArrow"));
    imgUpArrow->setPixmap(dmImages()->pngUpArrow.Pixmap(0));
    imgUpArrow->hide();

    // The export button is likewise created outside the layout and starts hidden.
    btnExportCompiledOutput = new QToolButton(this);
    btnExportCompiledOutput->setObjectName(QStringLiteral("btnExportCompiledOutput"));
    btnExportCompiledOutput->setText(GetLangStr(QStringLiteral("btnExportCompiledOutput")));
    btnExportCompiledOutput->setToolTip(GetLangStr(QStringLiteral("btnExportCompiledOutputHint")));
    btnExportCompiledOutput->hide();

    // The timer fires HintDelayMs (800 ms) after it is started. Its handler runs through Guarded,
    // so an error in TimerDocHintTimer is handled by ZuRunGuarded instead of passing into the
    // event loop.
    TimerDocHint = new QTimer(this);
    TimerDocHint->setObjectName(QStringLiteral("TimerDocHint"));
    TimerDocHint->setInterval(HintDelayMs);
    connect(TimerDocHint, &QTimer::timeout, this,
            [this] { Guarded("TimerDocHint.OnTimer", [this] { TimerDocHintTimer(); }); });

    pmStatus = new QMenu(this);
    pmStatus->setObjectName(QStringLiteral("pmStatus"));
    pmLabels = new QMenu(this);
    pmLabels->setObjectName(QStringLiteral("pmLabels"));
    pmReplace = new QMenu(this);
    pmReplace->setObjectName(QStringLiteral("pmReplace"));
    // The menus exist before CreateActions and BuildTreeMenu run, so those calls can fill them.
    // The header menu is built last.
    CreateActions();
    BuildTreeMenu();
    CreateReplaceActions();
    CreateHeaderMenu();
}

// Only the title column stretches; the other three are resizable by hand. The minimum section size
// of 16 lets the label, status and menu columns stay at 20–22 pixels. The menu column, which has
// only an icon header, starts hidden.
void TfrmPrjTreeView::CreateColumns()
{
    model_->SetHeader(0, GetLangStr(QStringLiteral("colPrjTreeTitle")));
    model_->SetHeader(1, QStringLiteral("L"));
    model_->SetHeader(2, QStringLiteral("S"));
    model_->SetHeader(3, QString(), dmImages()->lstCommon.Icon(37));
    QHeaderView* header = treePrj->header();
    header->setMinimumSectionSize(16);
    header->setFixedHeight(18);
    header->setSectionsMovable(true);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        header->setSectionResizeMode(column, QHeaderView::Interactive);
    header->resizeSection(0, 204);
    header->resizeSection(1, 20);
    header->resizeSection(2, 22);
    header->resizeSection(3, 20);
    header->setSectionHidden(3, true);
}

void TfrmPrjTreeView::InitTree()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    treePrj->setFont(font);
    treePrj->DefaultNodeHeight = DefaultRowHeight;
    treePrj->TextMargin = 2;
    treePrj->SelectionCurveRadius = 6;
    treePrj->GridExtensions = true;
    treePrj->AutoAcceptEditChange = true;
    // Left and Right move the focus along the selected row's cells: the frame shows which one has it.
    treePrj->ShowFocusedCell = true;
    treePrj->setIndentation(16);
    treePrj->setAnimated(true);
    treePrj->setContextMenuPolicy(Qt::NoContextMenu);  // the view opens its menus itself
    // The tree line colour is changed after ApplyTreeColors has set the palette. Reading Colors()
    // back and writing it keeps every other colour that call chose.
    TZuPrjTreeControllerBase::ApplyTreeColors(treePrj);
    TZuTreeColors colors = treePrj->Colors();
    colors.TreeLineColor = vcl::ToQColor(14079444);
    treePrj->SetColors(colors);
    // A menu gets the app's menu look only when some module has registered that hook. Otherwise it
    // keeps Qt's default style.
    const auto look = [](QMenu* menu) {
        if (ZuApp()->Hooks.ApplyMenuLook.Registered())
            ZuApp()->Hooks.ApplyMenuLook(menu);
    };
    look(pmTree);
    look(mnuAddFolder);
}

void TfrmPrjTreeView::ConnectTree()
{
    treePrj->OnBeforeDrawText = [this](TZuStringTree*, const QModelIndex& Node, int, bool& HtmlTagAware) {
        // Only search-hit rows have their text drawn with HTML tags honoured. Every other row
        // draws its tags as plain text.
        HtmlTagAware = TZuPrjTreeControllerBase::NodeData(Node).Kind == nkSearchHit;
    };
    treePrj->OnMeasureItem = [this](const QModelIndex& Node) { return MeasureRow(Node); };
    treePrj->OnAfterItemErase = [this](const TZuStringTree& Tree, QPainter& Canvas, const QModelIndex& Node,
                                       const QRect& Row) { AfterItemErase(Tree, Canvas, Node, Row); };
    treePrj->OnAfterItemPaint = [this](const TZuStringTree& Tree, QPainter& Canvas, const QModelIndex& Node,
                                       const QRect& Row) { AfterItemPaint(Tree, Canvas, Node, Row); };
    connect(treePrj, &TZuStringTree::focusChanged, this, [this](const QModelIndex& Current) {
        Guarded("treePrj.OnFocusChanged", [&] { TreeFocusChanged(Current); });
    });
    connect(treePrj, &TZuStringTree::mouseLeft, this, &TfrmPrjTreeView::TreeMouseLeave);
    connect(treePrj, &QTreeView::expanded, this, [this](const QModelIndex& Node) {
        // While ShowTreeChanges reopens rows, expansions are not passed to the controller as user
        // expansions. Collapses are always passed on.
        if (!openingAsStored_)
            FController->NodeExpanded(treePrj, Node);
    });
    connect(treePrj, &QTreeView::collapsed, this,
            [this](const QModelIndex& Node) { FController->NodeCollapsed(treePrj, Node); });
    connect(treePrj, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& Index) { Guarded("treePrj.OnColumnClick", [&] { TreeColumnClick(Index); }); });
    connect(btnExportCompiledOutput, &QToolButton::clicked, this,
            [this] { Guarded("btnExportCompiledOutput.OnClick", [this] { ExportCompiledOutputClick(); }); });
    // Each insertion records one persistent index per new row, taken in column 0, plus its parent
    // once. For example, rows 2..4 under P add three row entries and one entry for P.
    // ShowTreeChanges consumes both lists.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& Parent, int First, int Last) {
        for (int row = First; row <= Last; ++row)
            insertedRows_.append(QPersistentModelIndex(model_->index(row, 0, Parent)));
        filledRows_.append(QPersistentModelIndex(Parent));
    });
    // A move records only the destination parent: the moved rows keep their own expansion, but the
    // parent may need opening.
    connect(model_, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int, int, const QModelIndex& Destination, int) {
                filledRows_.append(QPersistentModelIndex(Destination));
            });
    // Scrolling moves a different row under the mouse, so any pending document hint is dropped.
    connect(treePrj->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { CancelDocHint(); });
    connect(treePrj->header(), &QHeaderView::sectionClicked, this, [this] { ShowHeaderMenu(QCursor::pos()); });
    // Key events arrive at the tree itself, while mouse events arrive at its viewport, so both are
    // filtered.
    treePrj->installEventFilter(this);
    treePrj->viewport()->installEventFilter(this);
    EnableDragDrop();
}

void TfrmPrjTreeView::Guarded(const char* Source, const std::function<void()>& Handler)
{
    // The Latin-1 source name tells ZuRunGuarded which handler was running.
    ZuRunGuarded(this, QString::fromLatin1(Source), Handler);
}

// --- rows -----------------------------------------------------------------------------------------

int TfrmPrjTreeView::GetRootChildCount() { return FRootDoc ? FRootDoc->GetVisibleChildCount(false) : 0; }

// The flag is ignored. With no project there is nothing to read, and the rows stay as they are.
void TfrmPrjTreeView::Rebuild(bool)
{
    if (!FProject)
        return;
    treePrj->BeginUpdate();
    // The scope guard pairs EndUpdate with BeginUpdate on every way out, including an error thrown
    // by the model.
    const auto end = qScopeGuard([this] { treePrj->EndUpdate(); });
    // The scroll offset is read before the reset and restored after LayoutNow. Restoring it
    // earlier would be clamped to the range of a tree not yet laid out.
    const int offset = treePrj->verticalScrollBar()->value();
    // Rows that the reset frees must not be painted or used as targets afterwards.
    FHotNode = QModelIndex();
    FContextNode = QModelIndex();
    ctrlClickNode_ = QModelIndex();
    model_->SetRootDoc(FRootDoc);
    insertedRows_.clear();
    // The blocker mutes the tree's signals until Rebuild returns. As a result, the stored
    // expansions opened here never reach the controller's NodeExpanded.
    const QSignalBlocker quiet(treePrj);  // initial states are no user expansions
    for (int row = 0; row < model_->rowCount(); ++row)
        OpenAsStored(model_->index(row, 0));
    if (const QModelIndex current = model_->IndexOfDoc(FProject->CurrentDoc, FTitleColumn); current.isValid()) {
        const bool enabled = treePrj->FocusChangeEnabled();
        // Focus-change handling is switched off only around this programmatic selection of the
        // current document. It is then put back to whatever it was, not forced on.
        treePrj->SetFocusChangeEnabled(false);
        treePrj->selectionModel()->setCurrentIndex(current,
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        treePrj->SetFocusChangeEnabled(enabled);
    }
    treePrj->LayoutNow();
    // Restoring the offset here puts the reset tree back at the scroll position it had before.
    treePrj->verticalScrollBar()->setValue(offset);
    // Rows above the compiled output may have come or gone: its button moves with it at once.
    UpdateExportButton();
}

void TfrmPrjTreeView::OpenAsStored(const QModelIndex& Node)
{
    const TZuTreeNodeData data = model_->NodeData(Node);
    if (!data.IsDoc())
        return;
    // A document opens if it was left expanded, or if it holds search results so that its hit rows
    // show.
    if (data.Doc->Expanded || data.Doc->HasSearchResults())
        treePrj->setExpanded(Node, true);
    // Open folders under closed ones are opened too, so they show open when their parent is opened.
    for (int row = 0; row < model_->rowCount(Node); ++row)
        OpenAsStored(model_->index(row, 0, Node));
}

void TfrmPrjTreeView::ShowTreeChanges()
{
    if (!FProject)
        return;
    // Both lists are cleared first, so only the rows announced by this ApplyTreeChanges are
    // handled.
    insertedRows_.clear();
    filledRows_.clear();
    model_->ApplyTreeChanges();
    // Rows new to the tree open as their documents were left; the rows that moved keep their states.
    // The expansions are no user's, but the views that mirror this tree follow them.
    const QList<QPersistentModelIndex> rows = std::exchange(insertedRows_, {});
    const QList<QPersistentModelIndex> filled = std::exchange(filledRows_, {});
    openingAsStored_ = true;
    const auto end = qScopeGuard([this] { openingAsStored_ = false; });
    for (const QPersistentModelIndex& row : rows)
        if (row.isValid())
            OpenAsStored(row);
    // A document the change opened to take rows (a drop on it, an outdent) shows them.
    for (const QPersistentModelIndex& row : filled) {
        // An index that has become invalid is treated as empty node data instead of being read
        // from the model.
        const TZuTreeNodeData data = row.isValid() ? model_->NodeData(row) : TZuTreeNodeData();
        if (data.IsDoc() && data.Doc->Expanded)
            treePrj->setExpanded(row, true);
    }
    // Rows above the compiled output may have come or gone: its button moves with it at once.
    UpdateExportButton();
}

TZuDoc* TfrmPrjTreeView::FocusedDoc() const
{
    const TZuTreeNodeData data = model_->NodeData(treePrj->FocusedNode());
    // A search-hit row or no focused row gives null.
    return data.IsDoc() ? data.Doc : nullptr;
}

TZuDoc* TfrmPrjTreeView::SelectedDoc() const
{
    const QModelIndexList rows = treePrj->selectionModel()->selectedRows();
    // The focused row is used only when nothing is selected. A selected hit row still gives null,
    // without falling back to the focused row.
    if (rows.isEmpty())
        return FocusedDoc();
    const TZuTreeNodeData data = model_->NodeData(rows.first());
    return data.IsDoc() ? data.Doc : nullptr;
}

bool TfrmPrjTreeView::SelectDocSilently(TZuDoc* Doc)
{
    const QModelIndex node = FController->FindNodeOfDoc(treePrj, Doc);
    if (!node.isValid())
        return false;
    TZuPrjTreeControllerBase::SelectNodeSilently(treePrj, node, true);
    return true;
}

void TfrmPrjTreeView::UpdateEmptyHint()
{
    // The hint shows only for an existing, empty project; with no project it stays hidden.
    const bool empty = FProject && FProject->IsEmpty();
    imgUpArrow->setVisible(empty);
    pnlHint->setVisible(empty);
    if (empty) {
        // Both widgets are sized before being placed, because the panel's position depends on the
        // arrow's height. For example, if the rows end at 100, the arrow goes to y 104 and the
        // panel to 104 + arrow height + 4.
        imgUpArrow->adjustSize();
        pnlHint->adjustSize();
        // Below the last row, pointing up at the folders, so that it covers none of them.
        const int top = BottomOfRows() + 4;
        imgUpArrow->move(8, top);
        pnlHint->move(8, top + imgUpArrow->height() + 4);
        // Raising keeps both above the tree, which is a sibling in the form.
        imgUpArrow->raise();
        pnlHint->raise();
    }
}

int TfrmPrjTreeView::BottomOfRows()
{
    // The layout is forced first so that visualRect reports current geometry.
    treePrj->LayoutNow();
    QModelIndex last;
    // indexBelow visits only visible rows, so rows under collapsed parents are skipped. The walk
    // is linear in the number of open rows.
    for (QModelIndex row = model_->index(0, 0); row.isValid(); row = treePrj->indexBelow(row))
        last = row;
    // QRect::bottom() is inclusive, hence the + 1. With no rows, 0 stands for the viewport's top.
    const int bottom = last.isValid() ? treePrj->visualRect(last).bottom() + 1 : 0;
    // Mapping to the form adds the space taken by the header and by the replace button when it is
    // shown.
    return treePrj->viewport()->mapTo(this, QPoint(0, bottom)).y();
}

void TfrmPrjTreeView::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // The hint depends on the tree's geometry, so it is only placed again while it is shown.
    if (pnlHint->isVisible())
        UpdateEmptyHint();
}

void TfrmPrjTreeView::UpdateMenuImages()
{
    // The status and label menus take their pictures from the project's lists when they are built.
}

// --- focus and editing ---------------------------------------------------------------------------

void TfrmPrjTreeView::FocusTree(bool Update)
{
    // The host pane is shown first, because a hidden tree would refuse the focus.
    if (IZuAddInHost* host = ZuApp()->AddInHost())
        host->ShowPrjMgrPane();
    if (treePrj->isEnabled() && treePrj->isVisible())
        treePrj->setFocus();
    if (Update)
        treePrj->viewport()->repaint();
}

void TfrmPrjTreeView::EndEditing() { treePrj->EndEditNode(); }

// --- project notices -----------------------------------------------------------------------------

void TfrmPrjTreeView::AfterProjectLoaded(TZuProject*)
{
    UpdateEmptyHint();
    UpdateMenuImages();
    LoadViewSettings();
}

void TfrmPrjTreeView::AfterDocTrashed(TZuDoc*) { ShowTreeChanges(); }

void TfrmPrjTreeView::AfterProjectSelectionChanged(TZuProject*) {}

void TfrmPrjTreeView::AfterDocMoved(TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*) { ShowTreeChanges(); }

void TfrmPrjTreeView::AfterNewDocInserted(TZuDoc*)
{
    // A new document ends the empty state, so the hint is hidden before the rows are changed.
    UpdateEmptyHint();
    ShowTreeChanges();
}

void TfrmPrjTreeView::AfterDocSelected(TZuDoc*, TZuSelectSource) {}

void TfrmPrjTreeView::AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges)
{
    // A document with no row in this view changes nothing here.
    if (!FController->FindNodeOfDoc(treePrj, Doc).isValid())
        return;
    // The tree measures the changed row again and repaints it alone; the other rows keep their
    // heights, and a row off the screen costs no painting.
    model_->DocChanged(Doc);
}

void TfrmPrjTreeView::AfterDocAddedToInbox(TZuProject* Project)
{
    // Inbox notices from other projects are ignored.
    if (Project == FProject)
        ShowTreeChanges();
}

void TfrmPrjTreeView::AfterProjectClosed(TZuProject*, bool Reopening)
{
    // During a reopen the rows are kept; the following load will fill them again.
    if (Reopening)
        return;
    treePrj->BeginUpdate();
    // The edit is cancelled, not ended as in the destructor, so no text is written into a project
    // that is closing.
    treePrj->CancelEditNode();
    FHotNode = QModelIndex();
    model_->Clear();
    treePrj->EndUpdate();
    FContextNode = QModelIndex();
}

void TfrmPrjTreeView::AfterProjectCreated(TZuProject*)
{
    UpdateMenuImages();
    UpdateEmptyHint();
}

void TfrmPrjTreeView::ShowSearchResult(TZuDoc*, const TZuSearchReplaceInfo&) {}

// The settings are saved while the project is still open. Cancel is left as it came.
void TfrmPrjTreeView::BeforeProjectClose(bool&) { SaveViewSettings(); }

// A document about to be freed may be the node behind a row, and freeing it sends no notice after:
// the rows go now and come back, read afresh, once the removal is over or was refused.
void TfrmPrjTreeView::BeforeDocRemove(TZuDoc* Doc, bool& Cancel)
{
    // The rows are left alone when the removal is already refused, when the model is already empty
    // (for example after an earlier removal in the same batch), or when Doc has no row here.
    if (Cancel || model_->RootDoc() == nullptr || !FController->FindNodeOfDoc(treePrj, Doc).isValid())
        return;
    treePrj->CancelEditNode();
    FHotNode = QModelIndex();
    FContextNode = QModelIndex();
    model_->Clear();
    // The rebuild is posted so that it runs after the removal's event is over. If the project is
    // gone by then, Rebuild returns without reading rows.
    vcl::PostMessage(this, WM_REBUILD);
}
void TfrmPrjTreeView::BeforeSavingToDb(bool) {}
bool TfrmPrjTreeView::GetActive() { return isVisible(); }

void TfrmPrjTreeView::AfterSearchTextChanged(TZuProject*, const QString& SearchText)
{
    // The rebuild is posted, so several text changes in one event each queue a reset of their own.
    vcl::PostMessage(this, WM_REBUILD);
    // A search of blanks only counts as no search and hides the replace options button.
    btnReplaceOptions->setVisible(!SearchText.trimmed().isEmpty());
}

// metaObject gives the runtime class, so a subclass reports its own name.
QString TfrmPrjTreeView::GetObserverName() { return QString::fromLatin1(metaObject()->className()); }
void TfrmPrjTreeView::AfterAttached(TZuProject*) {}
void TfrmPrjTreeView::AfterDetached(TZuProject*) {}
void TfrmPrjTreeView::SetActive(bool) {}

// --- messages ------------------------------------------------------------------------------------

bool TfrmPrjTreeView::event(QEvent* Event)
{
    // Every event that carries a message is consumed here and never reaches QWidget::event, even
    // when WndProc does not know the message.
    if (vcl::TMessage* message = vcl::AsMessage(Event)) {
        Guarded("TfrmPrjTreeView.WndProc", [&] { WndProc(*message); });
        return true;
    }
    return QWidget::event(Event);
}

void TfrmPrjTreeView::WndProc(vcl::TMessage& Message)
{
    switch (Message.Msg) {
    case WM_EDIT_TITLE:
        EditTitle();
        break;
    case WM_SELECT_DOC:
        // The document id travels in WParam, narrowed to 32 bits.
        SelectDocMessage(int32_t(Message.WParam));
        break;
    case WM_REBUILD:
        Rebuild(true);
        break;
    case WM_EDIT_FOCUSED:
        // The edit opens in the current index's own column, not necessarily the title column.
        if (treePrj->currentIndex().isValid())
            treePrj->EditNode(treePrj->currentIndex());
        break;
    case WM_REFOCUS:
        RefocusMessage();
        break;
    case WM_SHOW_HIT:
        ShowHitMessage(int32_t(Message.WParam), int(Message.LParam));
        break;
    case WM_TREE_DROP:
        // WParam carries the drop's serial and LParam the id of the paste target.
        TreeDropMessage(int(Message.WParam), int32_t(Message.LParam));
        break;
    default:
        break;
    }
}

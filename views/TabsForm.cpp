/*
 * Builds and drives the tab strip: a QTabBar whose tabs each hold a TZuTabSheet pointer in their
 * tab data, and each sheet points to a tab window made by the tab window class registry and
 * parented to the pane's editor cover, or to a hidden fallback widget. Opening adds the sheet and
 * its window. Closing removes the tab, drops the window from the project's observers and frees the
 * sheet. A page change deactivates the window shown before and activates the new one. Lay-out,
 * closing the active tab and activating restored tabs are posted to this widget and run later from
 * WndProc, while the handlersOff_ count, raised by HandlersOff guards, makes page changes do
 * nothing during bulk adds, removals and restores.
 */
#include "views/TabsForm.h"

#include "host/ImagesModule.h"
#include "host/KzWindowsU.h"
#include "host/TabWindowClassesU.h"
#include "host/ZuAppU.h"
#include "host/ZuGuardU.h"
#include "host/word/WordHelperU.h"
#include "host/word/WordScreenUpdatingU.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/Messages.h"
#include "views/CorkBoardAligned.h"
#include "views/TabWindowCorkboardForm.h"
#include "views/TabWindowDocContentForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <optional>

namespace {

// Private messages posted to this widget and dispatched by WndProc; each has its own offset from
// vcl::WM_USER, so the three never collide with each other.
constexpr unsigned WM_LAYOUT = vcl::WM_USER + 1;
constexpr unsigned WM_ACTIVATE_RESTORED = vcl::WM_USER + 2;
constexpr unsigned WM_CLOSE_ACTIVE = vcl::WM_USER + 3;
// The strip's fixed height: LayOut places the tab bar 2 pixels down with the remaining 26, and the
// 16-pixel add button is centred at (28 - 16) / 2 = 6.
constexpr int kBarHeight = 28;
// Appended by FitCaption, which also subtracts its width from the room left for the caption.
const QString kEllipsis = QStringLiteral("...");

}  // namespace

// The header of one tab; it owns the tab's window, so freeing the sheet frees the window.
class TZuTabSheet : public QObject {
public:
    explicit TZuTabSheet(QObject* Owner) : QObject(Owner) {}
    // A QPointer reads null once the window is destroyed, so TabWindow and RemoveSheet see a
    // vanished window as null.
    QPointer<TfrmTabWindowBase> Window;
};

// Counts rather than flags, so nested guards only re-enable the handlers when the outermost one
// ends; copying is deleted so that one increment is never undone twice.
class TfrmTabs::HandlersOff {
public:
    explicit HandlersOff(TfrmTabs& Tabs) : tabs_(Tabs) { ++tabs_.handlersOff_; }
    ~HandlersOff() { --tabs_.handlersOff_; }
    HandlersOff(const HandlersOff&) = delete;
    HandlersOff& operator=(const HandlersOff&) = delete;

private:
    TfrmTabs& tabs_;
};

namespace {

// Word's screen updating and the bar's painting stay off for the guard's life.
class TabsFrozen {
public:
    explicit TabsFrozen(QWidget* Bar) : bar_(Bar)
    {
        // The Word screen-updating guard is made only when a host and its Word application exist;
        // the optional member ends it together with this object.
        IZuAddInHost* host = ZuApp()->AddInHost();
        if (word::Application* app = host ? host->WordApp() : nullptr)
            screen_.emplace(*app);
        TKzWindows::SetRedraw(bar_, true);
    }
    ~TabsFrozen() { TKzWindows::SetRedraw(bar_, false); }
    TabsFrozen(const TabsFrozen&) = delete;
    TabsFrozen& operator=(const TabsFrozen&) = delete;

private:
    QWidget* bar_;
    std::optional<TWordScreenUpdatingOff> screen_;
};

}  // namespace

// Null when the active tabs form is absent or of another type.
TfrmTabs* ActiveTabs() { return dynamic_cast<TfrmTabs*>(ZuApp()->ActiveTabsForm()); }

// --- creation ----------------------------------------------------------------------------------------

TfrmTabs::TfrmTabs(QWidget* Owner) : QWidget(Owner)
{
    setObjectName(QStringLiteral("frmTabs"));
    // RestoreTabs reopens only saved tabs whose class is in this list; saved tabs of any other
    // class are dropped.
    FTabClasses = {TabWindowClass::DocContent, TabWindowClass::MultiColTreeView};
    CreateControls();
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(TimerIntervalMs);
    // TimerTick runs only while Word is in front, so the colour, the cover fit and the hint delay
    // all pause otherwise.
    connect(timer_, &QTimer::timeout, this, [this] {
        if (TWordHelper::IsWordForeground())
            TimerTick();
    });
    timer_->start();
}

TfrmTabs::~TfrmTabs()
{
    // The windows go with their sheets; none of them may be told about the bar's own teardown.
    HandlersOff off(*this);
    // Through the bar: a sheet has no meta-object of its own, so a search of the children by its type
    // would find every child.
    for (int i = pageCtrl_->count() - 1; i >= 0; --i)
        delete Sheet(i);
}

void TfrmTabs::CreateControls()
{
    setFixedHeight(kBarHeight);
    // The bar's solid background runs the strip's whole width, behind the tabs and the buttons.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, vcl::ToQColor(vcl::TColor(BarColor)));
    setPalette(background);
    pageCtrl_ = new QTabBar(this);
    pageCtrl_->setObjectName(QStringLiteral("PageCtrl"));
    pageCtrl_->setFont(QFont(QStringLiteral("Tahoma")));
    // Starts with the active colour; ApplyActiveColor swaps the sheet as focus moves.
    pageCtrl_->setStyleSheet(TabBarStyleSheet(activeColor_));
    pageCtrl_->setDrawBase(true);
    pageCtrl_->setExpanding(false);
    pageCtrl_->setMovable(true);
    // Tabs that do not fit scroll, so that the active one is always in view.
    pageCtrl_->setUsesScrollButtons(true);
    // No eliding by the bar: FitCaption has already cut captions to MaxCaptionWidth.
    pageCtrl_->setElideMode(Qt::ElideNone);
    pageCtrl_->setMouseTracking(true);
    pageCtrl_->setContextMenuPolicy(Qt::CustomContextMenu);
    // eventFilter watches mouse moves, leaves and presses on the bar to drive the document hint.
    pageCtrl_->installEventFilter(this);
    connect(pageCtrl_, &QTabBar::currentChanged, this,
            [this] { ZuRunGuarded(this, QStringLiteral("PageCtrl.OnChange"), [this] { OnPageChanged(); }); });
    connect(pageCtrl_, &QTabBar::tabCloseRequested, this, [this] {
        // The close button only asks: the active tab closes once the click has been handled.
        if (CanCloseActiveTab())
            vcl::PostMessage(this, WM_CLOSE_ACTIVE);
    });
    connect(pageCtrl_, &QTabBar::tabBarDoubleClicked, this,
            [this] { ZuRunGuarded(this, QStringLiteral("PageCtrl.OnDblClick"), [this] { CloseActiveTab(); }); });
    // Dragging a tab changes the current index, so the stored last active tab is refreshed and the
    // button positions are recomputed.
    connect(pageCtrl_, &QTabBar::tabMoved, this, [this] {
        UpdateLastActiveTab();
        PostLayOut();
    });

    btnAddTab_ = new QToolButton(this);
    btnAddTab_->setObjectName(QStringLiteral("btnAddTab"));
    btnAddTab_->setFixedSize(16, 16);
    btnAddTab_->setAutoRaise(true);
    btnAddTab_->setText(QStringLiteral("+"));
    btnAddTab_->setCursor(Qt::PointingHandCursor);
    btnAddTab_->setToolTip(GetLangStr(QStringLiteral("sAddNewTabHint")));
    connect(btnAddTab_, &QToolButton::clicked, this,
            [this] { ZuRunGuarded(this, QStringLiteral("btnAddTab.OnClick"), [this] { AddNewTab(); }); });

    btnTabList_ = new QToolButton(this);
    btnTabList_->setObjectName(QStringLiteral("btnTabList"));
    btnTabList_->setPopupMode(QToolButton::InstantPopup);
    btnTabList_->setArrowType(Qt::DownArrow);
    btnTabList_->setMenu(new QMenu(btnTabList_));
    btnTabList_->menu()->setObjectName(QStringLiteral("pmTabList"));
    btnTabList_->hide();
    // The menu is rebuilt each time it opens, so every action's captured index matches the current
    // order; the "&&" read back from the bar also shows as one "&" in a menu.
    connect(btnTabList_->menu(), &QMenu::aboutToShow, this, [this] {
        QMenu* menu = btnTabList_->menu();
        menu->clear();
        for (int i = 0; i < TabCount(); ++i)
            menu->addAction(pageCtrl_->tabText(i), this, [this, i] {
                ZuRunGuarded(this, QStringLiteral("TabList"), [this, i] { SetActivePage(i); });
            });
    });

    pmTabs_ = new QMenu(this);
    pmTabs_->setObjectName(QStringLiteral("pmTabs"));
    actCloseTab_ = pmTabs_->addAction(GetLangStr(QStringLiteral("sCloseTab")));
    actCloseTab_->setObjectName(QStringLiteral("actCloseTab"));
    if (TdmImages* images = dmImages())
        actCloseTab_->setIcon(images->lstCommon.Icon(21));
    connect(actCloseTab_, &QAction::triggered, this,
            [this] { ZuRunGuarded(actCloseTab_, QStringLiteral("actCloseTab"), [this] { CloseActiveTab(); }); });
    // Enabled state is computed when the menu opens, by the same rule the close button uses.
    connect(pmTabs_, &QMenu::aboutToShow, this, [this] { actCloseTab_->setEnabled(CanCloseActiveTab()); });
    // The context menu always acts on the active tab, not on the tab under the mouse.
    connect(pageCtrl_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& Pos) { pmTabs_->popup(pageCtrl_->mapToGlobal(Pos)); });
    if (ZuApp()->Hooks.ApplyMenuLook.Registered())
        ZuApp()->Hooks.ApplyMenuLook(pmTabs_);

    // Kept hidden, so windows parented to it are not shown.
    noCover_ = new QWidget(this);
    noCover_->hide();
}

// --- opening -----------------------------------------------------------------------------------------

QWidget* TfrmTabs::WindowParent()
{
    // Windows go onto the active pane's editor cover when there is one, else onto the hidden
    // fallback.
    if (IPrjMgrPane* pane = ZuApp()->GetActivePrjMgrPane())
        if (QWidget* cover = pane->GetEditorCover())
            return cover;
    return noCover_;
}

bool TfrmTabs::OpenTab(const QString& TabClass, TZuProject* Project, int32_t TabId, bool Activate, TZuDoc* Doc,
                       int32_t Mode)
{
    QWidget* parent = WindowParent();
    // The sheet stays owned here until it is handed to the tab data, so an exception from Create
    // frees it and no tab is added.
    auto sheet = std::make_unique<TZuTabSheet>(this);
    TfrmTabWindowBase* window = TZuTabWindowClasses::Instance().Create(TabClass, sheet.get(), parent, Project, TabId,
                                                                       Doc, Mode);
    sheet->Window = window;
    // Only windows implementing the observer interface are registered, and only when a project is
    // given.
    if (auto* observer = dynamic_cast<IZuProjectObserver*>(window); observer && Project)
        Project->AddObserver(observer);
    // A window over Word's editor lies on the cover; one that is not (the Word editor) stays hidden.
    if (window->CoversWordEditor() && window->parentWidget() != parent)
        window->setParent(parent);
    int index = -1;
    {
        // The first tab becomes current by itself; the page change below decides what that means.
        const QSignalBlocker blocker(pageCtrl_);
        // Signals are blocked so that adding the first tab, which the bar makes current by itself,
        // does not activate it; activation happens only through SetActivePage when Activate is
        // set.
        index = pageCtrl_->addTab(QString());
        // The raw sheet is stored as a QObject pointer; Sheet casts it back.
        pageCtrl_->setTabData(index, QVariant::fromValue(static_cast<QObject*>(sheet.release())));
    }
    QString caption;
    window->GetCaption(caption);
    // SetTabCaption lays out at once; PostLayOut below queues another pass after the event.
    SetTabCaption(index, caption);
    SetTabImage(index, window->GetImageIndex());
    if (Activate)
        SetActivePage(index);
    PostLayOut();
    return true;
}

// Tab id -1 marks a new tab with no saved settings.
bool TfrmTabs::OpenDocTab(TZuDoc* Doc) { return OpenTab(TabWindowClass::DocContent, FProject, -1, true, Doc, 0); }

bool TfrmTabs::OpenMultiColTab(TZuDoc* Doc)
{
    return OpenTab(TabWindowClass::MultiColTreeView, FProject, -1, true, Doc, 0);
}

bool TfrmTabs::OpenCorkboardTab(TZuDoc* Doc) { return OpenTab(TabWindowClass::Corkboard, FProject, -1, true, Doc, 0); }

void TfrmTabs::OpenFileExplorerTab(bool Blink)
{
    // Without a project nothing opens; Blink is passed on as Mode 1, else 0.
    if (FProject)
        OpenTab(TabWindowClass::FileExplorer, FProject, -1, true, nullptr, Blink ? 1 : 0);
}

void TfrmTabs::AddNewTab()
{
    // The tabs pane is shown even when no project is open and no tab can be added.
    if (IZuAddInHost* host = ZuApp()->AddInHost())
        host->ShowTabsPane();
    if (FProject)
        OpenTab(TabWindowClass::StartPage, FProject, -1, true, nullptr, 0);
}

bool TfrmTabs::ActivateDocTab(TZuDoc* Doc)
{
    for (int i = 0; i < TabCount(); ++i)
        if (DocOfTab(i) == Doc && qobject_cast<TfrmTabWindowDocContent*>(TabWindow(i))) {
            SetActivePage(i);
            return true;
        }
    return false;
}

void TfrmTabs::ReplaceActiveTab(const QString& TabClass, TZuProject* Project, int32_t TabId, bool Activate, TZuDoc* Doc,
                                int32_t Mode)
{
    // A window that cannot be made must not cost the tab it was to replace.
    if (!TZuTabWindowClasses::Instance().IsRegistered(TabClass))
        throw vcl::Exception(QStringLiteral("The tab window class \"%1\" is not available.").arg(TabClass));
    // If CloseActiveTab refuses, for example when only one tab exists, the new tab is still opened
    // next to the old one.
    TKzWindows::SetRedraw(pageCtrl_, true);
    const auto redrawOn = qScopeGuard([this] { TKzWindows::SetRedraw(pageCtrl_, false); });
    CloseActiveTab();
    OpenTab(TabClass, Project, TabId, Activate, Doc, Mode);
}

// --- page changes ------------------------------------------------------------------------------------

void TfrmTabs::SetActivePage(int Index)
{
    // setCurrentIndex emits no change for the index already current, so the handlers are run
    // directly.
    if (Index == pageCtrl_->currentIndex())
        OnPageChanged();  // a first tab is current already, but nobody activated it
    else
        pageCtrl_->setCurrentIndex(Index);
}

void TfrmTabs::OnPageChanged()
{
    // Inside a HandlersOff scope, page changes neither deactivate nor activate anything.
    if (handlersOff_ > 0)
        return;
    PageChanging();
    PageChanged();
}

void TfrmTabs::PageChanging()
{
    TfrmTabWindowBase* active = ActiveTabWindow();
    // Re-selecting the window already shown does not deactivate it.
    if (shownWindow_ && shownWindow_ != active)
        shownWindow_->Deactivate();
}

void TfrmTabs::PageChanged()
{
    if (TfrmTabWindowBase* window = ActiveTabWindow())
        ActivateWindow(window);
    UpdateLastActiveTab();
    PostLayOut();
}

void TfrmTabs::ActivateWindow(TfrmTabWindowBase* Window)
{
    // Recorded first, so the next page change knows which window to deactivate.
    shownWindow_ = Window;
    Window->Activate();
    if (Window->CoversWordEditor())
        Window->raise();
    TfrmTabWindowBase::SetEditorCovered(Window->CoversWordEditor());
}

void TfrmTabs::UpdateLastActiveTab()
{
    // Stores the bar index; RestoreTabs falls back to 0 when it is out of range.
    if (FProject)
        FProject->LastActiveTab = pageCtrl_->currentIndex();
}

// --- closing -----------------------------------------------------------------------------------------

bool TfrmTabs::CanCloseTab(int Index)
{
    // Rules: at least two tabs must exist, and a document tab closes only while another document
    // tab remains. With [document, corkboard], the corkboard may close and the document tab may
    // not.
    if (TabCount() < 2)
        return false;
    if (!qobject_cast<TfrmTabWindowDocContent*>(TabWindow(Index)))
        return true;
    for (int i = 0; i < TabCount(); ++i)
        if (i != Index && qobject_cast<TfrmTabWindowDocContent*>(TabWindow(i)))
            return true;
    return false;
}

bool TfrmTabs::CanCloseActiveTab() { return CanCloseTab(ActiveIndex()); }

bool TfrmTabs::CloseTab(int Index)
{
    // Out-of-range indexes are refused here; CanCloseTab alone would accept them whenever two tabs
    // exist.
    if (Index < 0 || Index >= TabCount() || !CanCloseTab(Index))
        return false;
    TabsFrozen frozen(pageCtrl_);
    if (Index == ActiveIndex()) {
        // The neighbour to the left becomes active, or the right one when the first tab closes:
        // closing 3 activates 2, closing 0 activates 1.
        SetActivePage(Index == 0 ? 1 : Index - 1);
        // The page change activates the neighbour, unless its handlers are off just now.
        if (TfrmTabWindowBase* window = ActiveTabWindow(); window && window != shownWindow_)
            ActivateWindow(window);
    }
    {
        HandlersOff off(*this);
        // A tab whose window has already vanished stays in the bar and the call reports failure,
        // although the active page has already moved.
        if (!TabWindow(Index))
            return false;
        // The window may be the caller (a document tab whose document goes): it leaves the bar and
        // the project now and is freed once the current event is over.
        RemoveSheet(Index, true);
    }
    UpdateLastActiveTab();
    PostLayOut();
    return true;
}

void TfrmTabs::CloseActiveTab()
{
    if (TabCount() > 0 && CanCloseActiveTab())
        CloseTab(ActiveIndex());
}

// Sheets are deleted at once here, unlike CloseTab, and the cover is switched off because no
// window is left shown.
void TfrmTabs::CloseAllTabs()
{
    {
        HandlersOff off(*this);
        for (int i = TabCount() - 1; i >= 0; --i)
            RemoveSheet(i, false);
    }
    shownWindow_ = nullptr;
    TfrmTabWindowBase::SetEditorCovered(false);
    PostLayOut();
}

void TfrmTabs::RemoveSheet(int Index, bool Later)
{
    TZuTabSheet* sheet = Sheet(Index);
    if (TfrmTabWindowBase* window = sheet ? sheet->Window.data() : nullptr) {
        // The window leaves the current project's observers and is hidden before its tab goes, so
        // nothing stale stays on the cover.
        if (auto* observer = dynamic_cast<IZuProjectObserver*>(window); observer && FProject)
            FProject->RemoveObserver(observer);
        window->hide();
    }
    pageCtrl_->removeTab(Index);
    if (Later)
        sheet->deleteLater();
    else
        delete sheet;
}

// --- finding -----------------------------------------------------------------------------------------

int TfrmTabs::TabCount() const { return pageCtrl_->count(); }

int TfrmTabs::ActiveIndex() const { return pageCtrl_->currentIndex(); }

TZuTabSheet* TfrmTabs::Sheet(int Index) const
{
    // Out-of-range indexes, including the -1 of no current tab or a tabAt miss, give null, and so
    // TabWindow and DocOfTab give null too.
    if (Index < 0 || Index >= TabCount())
        return nullptr;
    return static_cast<TZuTabSheet*>(pageCtrl_->tabData(Index).value<QObject*>());
}

TfrmTabWindowBase* TfrmTabs::TabWindow(int Index) const
{
    TZuTabSheet* sheet = Sheet(Index);
    return sheet ? sheet->Window.data() : nullptr;
}

TfrmTabWindowBase* TfrmTabs::ActiveTabWindow() const { return TabWindow(ActiveIndex()); }

int TfrmTabs::IndexOfTabWindow(const TfrmTabWindowBase* Window)
{
    for (int i = 0; i < TabCount(); ++i)
        if (Window && TabWindow(i) == Window)
            return i;
    return -1;
}

TfrmTabWindowDocContent* TfrmTabs::ActiveDocTab() const
{
    return qobject_cast<TfrmTabWindowDocContent*>(ActiveTabWindow());
}

TZuDoc* TfrmTabs::DocOfTab(int Index) const
{
    auto* tab = qobject_cast<TfrmTabWindowDocContent*>(TabWindow(Index));
    return tab ? tab->Doc() : nullptr;
}

QString TfrmTabs::TabCaption(int Index) const
{
    // Undoes the doubling done by SetTabCaption: a stored "A&&B" comes back as "A&B". The text may
    // still end in "..." from FitCaption.
    return pageCtrl_->tabText(Index).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// --- saving and restoring ----------------------------------------------------------------------------

void TfrmTabs::GetPersistentTabs(TZuTabInfoArray& Tabs)
{
    Tabs.clear();
    for (int i = 0; i < TabCount(); ++i) {
        TfrmTabWindowBase* window = TabWindow(i);
        if (!window || !window->IsPersistent())
            continue;
        TZuTabInfo info;
        info.TabGroup = -1;
        // The position among persistent tabs only: with [persistent, not, persistent] the saved
        // indexes are 0 and 1.
        info.TabIdx = int32_t(Tabs.size());
        info.TabTypeName = window->ClassName();
        info.Window = window;
        info.TabId = -1;
        Tabs.append(info);
    }
}

void TfrmTabs::SaveTabs()
{
    // A closed file (the system is suspending) keeps the tabs it had.
    if (!FProject || !FProject->Db || !FProject->Db->Connected())
        return;
    // Nor is a file that may not be written (write-protected, or found damaged) asked to take them:
    // the writer was told why when that was found.
    FProject->Db->AwaitIntegrityCheck();
    if (FProject->Db->IsReadOnly())
        return;
    TZuTabInfoArray tabs;
    GetPersistentTabs(tabs);
    // Keeps the project's last active index current at save time.
    UpdateLastActiveTab();
    IDocsDb* db = FProject->Db;
    db->ClearTabs();
    // Without the tabs' ids their settings would be stored under no tab.
    if (!db->SaveTabs(tabs)) {
        KzHelper.ShowError(GetLangStr(QStringLiteral("sErrSavingTabs")));
        return;
    }
    for (const TZuTabInfo& info : tabs)
        info.Window->SaveSettings(db, info.TabId);
}

void TfrmTabs::RestoreTabs(TZuProject* Project, int32_t TabGroup)
{
    // Restored tabs open without activation, and the current index is set with signals blocked;
    // the posted message then activates the chosen window. With LastActiveTab 5 and three tabs,
    // tab 0 is chosen.
    const TZuTabInfoArray saved = Project->Db->LoadTabs(TabGroup);
    for (const TZuTabInfo& info : saved)
        if (FTabClasses.contains(info.TabTypeName) && TZuTabWindowClasses::Instance().IsRegistered(info.TabTypeName))
            OpenTab(info.TabTypeName, Project, info.TabId, false, nullptr, 0);
    if (TabCount() > 0) {
        const QSignalBlocker blocker(pageCtrl_);
        pageCtrl_->setCurrentIndex(Project->LastActiveTab < TabCount() ? Project->LastActiveTab : 0);
    } else if (TZuDoc* doc = FirstDocToShow()) {
        OpenTab(TabWindowClass::DocContent, Project, -1, true, doc, 0);
    }
    // Posted because AfterProjectLoaded runs this under HandlersOff, which would silence any
    // activation made now.
    vcl::PostMessage(this, WM_ACTIVATE_RESTORED);
}

TZuDoc* TfrmTabs::FirstDocToShow() const
{
    if (!FProject)
        return nullptr;
    // The current document as stored may be one hidden since it was saved (the compiled output).
    TZuDoc* current = FProject->CurrentDoc;
    // Falls back to the root's first visible child when the stored current document is missing or
    // hidden.
    return current && current->IsVisible() ? current : FProject->Root->GetFirstVisibleChild();
}

// --- headers -----------------------------------------------------------------------------------------

QString TfrmTabs::FitCaption(const QString& Caption) const
{
    const QFontMetrics metrics(pageCtrl_->font());
    if (metrics.horizontalAdvance(Caption) <= MaxCaptionWidth)
        return Caption;
    // The ellipsis's width is reserved, then characters are dropped from the end until the rest
    // fits; if the ellipsis takes, say, 12 pixels, the text gets 168. When nothing fits, the
    // result is "..." alone.
    const int room = MaxCaptionWidth - metrics.horizontalAdvance(kEllipsis);
    int length = int(Caption.size());
    while (length > 0 && metrics.horizontalAdvance(Caption.left(length)) > room)
        --length;
    return Caption.left(length) + kEllipsis;
}

void TfrmTabs::SetTabCaption(int Index, const QString& Caption)
{
    if (Index < 0 || Index >= TabCount())
        return;
    // A tab's "&" would mark a shortcut letter: doubled, it is shown as the writer typed it.
    pageCtrl_->setTabText(Index, FitCaption(Caption).replace(u'&', QStringLiteral("&&")));
    // A wider or narrower header changes the bar's width, and the add-tab button follows it.
    LayOut();
}

void TfrmTabs::SetTabImage(int Index, int ImageIndex)
{
    if (Index < 0 || Index >= TabCount())
        return;
    TdmImages* images = dmImages();
    // A negative image index or a missing images module clears the icon.
    pageCtrl_->setTabIcon(Index, ImageIndex >= 0 && images ? images->lstCommon.Icon(ImageIndex) : QIcon());
    LayOut();
}

// --- the active tab's views --------------------------------------------------------------------------

bool TfrmTabs::ShowFolderInOutline(TZuDoc* Doc)
{
    TfrmTabWindowDocContent* tab = ActiveDocTab();
    if (!tab)
        return false;
    tab->ShowFolderInOutline(Doc);
    return true;
}

bool TfrmTabs::EditDocText()
{
    TfrmTabWindowDocContent* tab = ActiveDocTab();
    // False for a non-document tab, or for one with no document, without asking for the editor.
    return tab && tab->Doc() && tab->ShowWordEditor();
}

void TfrmTabs::FocusActiveTab()
{
    if (TfrmTabWindowBase* window = ActiveTabWindow()) {
        // Document tabs use their own SetFocus; other windows get QWidget focus.
        if (auto* tab = qobject_cast<TfrmTabWindowDocContent*>(window))
            tab->SetFocus();
        else
            window->setFocus();
    }
}

void TfrmTabs::SelectNextTab(bool Forward)
{
    const int count = TabCount();
    if (count < 2)
        return;
    // Going back adds count - 1 instead of subtracting 1, avoiding a negative remainder: with four
    // tabs, back from 0 gives 3, and forward from 3 gives 0.
    SetActivePage((pageCtrl_->currentIndex() + (Forward ? 1 : count - 1)) % count);
}

QWidget* TfrmTabs::TabBarWidget() { return pageCtrl_; }

void TfrmTabs::CommitCorkboardEdits()
{
    // Only an active corkboard commits; every other tab is left alone.
    if (auto* corkboard = qobject_cast<TfrmTabWindowCorkboard*>(ActiveTabWindow()))
        corkboard->Corkboard()->CommitEdits();
}

// --- project notices ---------------------------------------------------------------------------------

void TfrmTabs::AfterProjectLoaded(TZuProject* Project)
{
    // The whole restore runs with handlers off; an already attached project is preferred over the
    // one passed in.
    HandlersOff off(*this);
    RestoreTabs(FProject ? FProject : Project, -1);
}

void TfrmTabs::AfterProjectClosed(TZuProject* Project, bool /*Reopening*/)
{
    // Closes of other projects are ignored.
    if (Project != FProject)
        return;
    CloseAllTabs();
    FProject = nullptr;
}

void TfrmTabs::AfterProjectCreated(TZuProject* Project)
{
    // A project already attached is kept.
    if (!FProject)
        FProject = Project;
    if (TZuDoc* doc = FirstDocToShow())
        OpenDocTab(doc);
}

// Tabs are saved before the close; Cancel is never set.
void TfrmTabs::BeforeProjectClose(bool& /*Cancel*/) { SaveTabs(); }

// --- messages and lay-out ----------------------------------------------------------------------------

bool TfrmTabs::event(QEvent* Event)
{
    // Posted vcl messages are handled here and consumed; every other event goes to QWidget.
    if (vcl::TMessage* m = vcl::AsMessage(Event)) {
        ZuRunGuarded(this, QStringLiteral("TfrmTabs.WndProc"), [this, m] { WndProc(*m); });
        return true;
    }
    return QWidget::event(Event);
}

void TfrmTabs::WndProc(vcl::TMessage& Message)
{
    switch (Message.Msg) {
    case WM_LAYOUT:
        LayOut();
        break;
    case WM_ACTIVATE_RESTORED:
        if (TfrmTabWindowBase* window = ActiveTabWindow()) {
            // The restored tab was made current with signals blocked, so the shown window is
            // deactivated and the current one activated by hand.
            PageChanging();
            ActivateWindow(window);
        }
        break;
    case WM_CLOSE_ACTIVE:
        CloseActiveTab();
        break;
    default:
        break;
    }
}

void TfrmTabs::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    // Lay-out is posted so that it runs after the resize has been processed.
    PostLayOut();
}

void TfrmTabs::PostLayOut() { vcl::PostMessage(this, WM_LAYOUT); }

void TfrmTabs::LayOut()
{
    // The add-tab button, and the tab list's button when the tabs do not fit, keep their room
    // right of the tabs.
    const int listWidth = 18;
    // With a 400-pixel strip and a 16-pixel add button, the tabs get 376 pixels; if the tabs want
    // 500, another 18 are kept for the list button, leaving 358, and the bar gets min(500, 358).
    int width = this->width() - btnAddTab_->width() - 8;
    if (pageCtrl_->sizeHint().width() > width)
        width -= listWidth;
    pageCtrl_->setGeometry(0, 2, qMin(pageCtrl_->sizeHint().width(), qMax(width, 0)), kBarHeight - 2);
    // The bar scrolls its current tab into view when it is resized, also when its size stays.
    QResizeEvent resized(pageCtrl_->size(), pageCtrl_->size());
    QCoreApplication::sendEvent(pageCtrl_, &resized);
    ShowCloseButtons();
    bool overflow = false;
    for (int i = 0; i < TabCount(); ++i) {
        const QRect r = pageCtrl_->tabRect(i);
        // Any tab starting left of 0 or ending past the usable width means tabs are hidden, which
        // is what shows the list button.
        overflow = overflow || r.left() < 0 || r.right() > width;
    }
    btnTabList_->setVisible(overflow);
    btnTabList_->setGeometry(this->width() - listWidth, 6, 16, 16);
    PlaceAddTabButton();
}

void TfrmTabs::PlaceAddTabButton()
{
    // Nothing to place while the button is hidden.
    if (!btnAddTab_->isVisibleTo(this))
        return;
    const int usable = pageCtrl_->width();
    int x = 6;
    if (TabCount() > 0) {
        // Six pixels right of the last tab, in strip coordinates; once the tabs overflow, the
        // button sits just past the bar's right end instead.
        x = pageCtrl_->x() + pageCtrl_->tabRect(TabCount() - 1).right() + 6;
        // Tabs that do not fit scroll, and the bar's scroll buttons take its right end.
        if (x > usable || pageCtrl_->sizeHint().width() > usable)
            x = usable + 2;
    }
    btnAddTab_->move(x, (kBarHeight - btnAddTab_->height()) / 2);
}

void TfrmTabs::ShowCloseButtons()
{
    // The close button belongs to the active tab, and only while another tab would stay.
    pageCtrl_->setTabsClosable(TabCount() >= 2);
    if (!pageCtrl_->tabsClosable())
        return;
    const auto side = QTabBar::ButtonPosition(
        style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, pageCtrl_));
    for (int i = 0; i < TabCount(); ++i)
        if (QWidget* button = pageCtrl_->tabButton(i, side))
            button->setVisible(i == ActiveIndex());
}

#pragma once
// The tab strip of one Word window: a bar of tab headers above Word's document area. The windows of
// the tabs are not inside the bar: they lie on the editor cover of the window's project manager pane,
// over the document area, and the bar only shows and switches their headers. The strip opens,
// activates, closes, saves and restores tabs, keeps the active tab's colour and the cover in step
// with Word on a timer, and shows a document's hint when the mouse rests on its tab.
#include "host/TabWindowBaseForm.h"
#include "host/ZuTabStripIntf.h"
#include "model/ZuProjectU.h"

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>

class QAction;
class QMenu;
class QTabBar;
class QTimer;
class QToolButton;
class TfrmTabWindowDocContent;
class TZuTabSheet;

namespace vcl {
struct TMessage;
}

class TfrmTabs : public QWidget, public IZuProjectObserver, public IZuTabStrip {
    Q_OBJECT
public:
    // The colours of the active tab: focus in the document area or the tabs, else elsewhere (BGR).
    static constexpr int32_t ActiveTabColor = 0xFFE2CC;
    static constexpr int32_t InactiveTabColor = 0xEAF3F5;
    static constexpr int32_t BarColor = 0xFFEFE4;
    static constexpr int TimerIntervalMs = 150;
    static constexpr int MaxCaptionWidth = 180;

    explicit TfrmTabs(QWidget* Owner = nullptr);
    ~TfrmTabs() override;

    // --- opening ---
    // TabClass is a registered tab window class name; raises, adding no tab, when the window
    // cannot be made.
    bool OpenTab(const QString& TabClass, TZuProject* Project, int32_t TabId, bool Activate, TZuDoc* Doc, int32_t Mode);
    bool OpenDocTab(TZuDoc* Doc) override;
    bool OpenMultiColTab(TZuDoc* Doc) override;
    bool OpenCorkboardTab(TZuDoc* Doc) override;
    void OpenFileExplorerTab(bool Blink);
    void AddNewTab();
    bool ActivateDocTab(TZuDoc* Doc) override;
    void ReplaceActiveTab(const QString& TabClass, TZuProject* Project, int32_t TabId, bool Activate, TZuDoc* Doc,
                          int32_t Mode);

    // --- closing ---
    bool CanCloseTab(int Index);
    bool CanCloseActiveTab();
    bool CloseTab(int Index);
    void CloseActiveTab();
    void CloseAllTabs();

    // --- finding ---
    int TabCount() const;
    int ActiveIndex() const;
    TfrmTabWindowBase* ActiveTabWindow() const;
    TfrmTabWindowBase* TabWindow(int Index) const;
    int IndexOfTabWindow(const TfrmTabWindowBase* Window) override;
    TfrmTabWindowDocContent* ActiveDocTab() const;
    TZuDoc* DocOfTab(int Index) const;
    QString TabCaption(int Index) const;
    QTabBar* PageCtrl() const { return pageCtrl_; }
    QToolButton* AddTabButton() const { return btnAddTab_; }
    QAction* CloseTabAction() const { return actCloseTab_; }

    // --- saving and restoring ---
    void GetPersistentTabs(TZuTabInfoArray& Tabs);
    void SaveTabs();
    void RestoreTabs(TZuProject* Project, int32_t TabGroup);

    // --- headers ---
    void SetTabCaption(int Index, const QString& Caption) override;
    void SetTabImage(int Index, int ImageIndex) override;
    // Caption cut to MaxCaptionWidth in the bar's font, ending in "..." when cut.
    QString FitCaption(const QString& Caption) const;

    // --- the active tab's views ---
    bool ShowFolderInOutline(TZuDoc* Doc) override;
    bool EditDocText();
    void FocusActiveTab() override;
    void SelectNextTab(bool Forward) override;
    QWidget* TabBarWidget() override;
    void CommitCorkboardEdits() override;
    IZuProjectObserver* GetObserver() { return this; }
    TZuProject* Project() const { return FProject; }

    // One tick of the timer (public for tests: the timer runs only while Word is in front).
    void TimerTick();
    // The document hint waiting to be shown and the one shown.
    QString PendingHint() const { return FPendingHint; }
    QString ShownHint() const { return FShownHint; }

    // --- project notices ---
    void AfterProjectLoaded(TZuProject* Project) override;
    void AfterDocTrashed(TZuDoc*) override {}
    void AfterProjectSelectionChanged(TZuProject*) override {}
    void AfterDocMoved(TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*, TZuDoc*) override {}
    void AfterNewDocInserted(TZuDoc*) override {}
    void AfterDocSelected(TZuDoc*, TZuSelectSource) override {}
    void AfterDocPropsChanged(TZuDoc*, TZuDocChanges) override {}
    void AfterDocAddedToInbox(TZuProject*) override {}
    void AfterProjectClosed(TZuProject* Project, bool Reopening) override;
    void AfterProjectCreated(TZuProject* Project) override;
    void ShowSearchResult(TZuDoc*, const TZuSearchReplaceInfo&) override {}
    void BeforeProjectClose(bool& Cancel) override;
    void BeforeDocRemove(TZuDoc*, bool&) override {}
    void BeforeSavingToDb(bool) override {}
    bool GetActive() override { return true; }
    void AfterSearchTextChanged(TZuProject*, const QString&) override {}
    QString GetObserverName() override { return QStringLiteral("TfrmTabs"); }
    void AfterAttached(TZuProject* Project) override { FProject = Project; }
    void AfterDetached(TZuProject*) override {}
    void SetActive(bool) override {}

protected:
    bool event(QEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // Keeps the bar's change handlers off for its life (nesting).
    class HandlersOff;

    void CreateControls();
    void WndProc(vcl::TMessage& Message);
    QWidget* WindowParent();
    TZuTabSheet* Sheet(int Index) const;
    void SetActivePage(int Index);
    void OnPageChanged();
    // The old active window goes inactive, the new one active, the cover follows it.
    void PageChanging();
    void PageChanged();
    void ActivateWindow(TfrmTabWindowBase* Window);
    void RemoveSheet(int Index, bool Later);
    void UpdateLastActiveTab();
    void PostLayOut();
    void LayOut();
    void PlaceAddTabButton();
    void ShowCloseButtons();
    void ApplyActiveColor();
    static QString TabBarStyleSheet(int32_t SelectedColor);
    bool FocusInTabs() const;
    void FitCover();
    void TrackHint(const QPoint& Pos);
    void ShowPendingHint();
    void LeaveBar();
    TZuDoc* FirstDocToShow() const;

    TZuProject* FProject = nullptr;
    QStringList FTabClasses;
    QString FShownHint;
    QString FPendingHint;
    int FHintTicks = 0;

    QTabBar* pageCtrl_ = nullptr;
    QToolButton* btnAddTab_ = nullptr;
    QToolButton* btnTabList_ = nullptr;
    QMenu* pmTabs_ = nullptr;
    QAction* actCloseTab_ = nullptr;
    QTimer* timer_ = nullptr;
    QWidget* noCover_ = nullptr;  // places tab windows while the window has no project manager pane
    int handlersOff_ = 0;
    QPoint mousePos_;  // where the mouse last moved over the bar
    bool mouseInside_ = false;
    int32_t activeColor_ = ActiveTabColor;
    QPointer<TfrmTabWindowBase> shownWindow_;  // the window the last page change activated
};

// The active Word window's tab strip, when it is one of these.
TfrmTabs* ActiveTabs();

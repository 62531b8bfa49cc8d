// The strip's 150 ms timer (the active tab's colour, the cover's fit, the hint delay) and the
// document hint shown when the mouse rests on a document tab.
#include "views/TabsForm.h"

#include "host/KzWindowsU.h"
#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "platform/vcl/Colors.h"
#include "views/TabWindowDocContentForm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>

namespace {

constexpr int kHintDelayTicks = 3;

}  // namespace

// --- the timer ---------------------------------------------------------------------------------------

void TfrmTabs::TimerTick()
{
    try {
        ApplyActiveColor();
    } catch (...) {
        // The colour is cosmetic: the next tick tries again.
    }
    try {
        FitCover();
    } catch (...) {
        // The pane re-fits on the next tick.
    }
    try {
        if (++FHintTicks >= kHintDelayTicks) {
            ShowPendingHint();
            FHintTicks = 0;
        }
    } catch (...) {
        // A hint that cannot be shown would fail on every tick: hints stop for this window.
        timer_->stop();
    }
}

bool TfrmTabs::FocusInTabs() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    if (TKzWindows::GetWindowClassName(focus) == QStringLiteral("_WwG"))
        return true;
    const TfrmTabWindowBase* window = ActiveTabWindow();
    const QWidget* cover = window ? window->parentWidget() : nullptr;
    return (window && window->isAncestorOf(focus)) || (cover && cover->isAncestorOf(focus)) || isAncestorOf(focus);
}

void TfrmTabs::ApplyActiveColor()
{
    if (!isVisible() || ActiveIndex() < 0)
        return;
    const int32_t color = FocusInTabs() ? ActiveTabColor : InactiveTabColor;
    if (color == activeColor_ && !pageCtrl_->styleSheet().isEmpty())
        return;
    activeColor_ = color;
    pageCtrl_->setStyleSheet(TabBarStyleSheet(color));
}

// The active tab stands out by its background and its bold caption; the tab bar sizes each tab for
// the font its state draws it in.
QString TfrmTabs::TabBarStyleSheet(int32_t SelectedColor)
{
    return QStringLiteral("QTabBar { background: %1; } QTabBar::tab:selected { background: %2; font-weight: bold; }")
        .arg(vcl::ToQColor(vcl::TColor(BarColor)).name(), vcl::ToQColor(vcl::TColor(SelectedColor)).name());
}

void TfrmTabs::FitCover()
{
    if (IPrjMgrPane* pane = ZuApp()->GetActivePrjMgrPane())
        pane->RefitEditorCover();
}

// --- the document hint -------------------------------------------------------------------------------

bool TfrmTabs::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched == pageCtrl_) {
        if (Event->type() == QEvent::MouseMove)
            TrackHint(static_cast<QMouseEvent*>(Event)->position().toPoint());
        else if (Event->type() == QEvent::Leave)
            LeaveBar();
        else if (Event->type() == QEvent::MouseButtonPress)
            ZuApp()->HideBalloon();
    }
    return QWidget::eventFilter(Watched, Event);
}

void TfrmTabs::TrackHint(const QPoint& Pos)
{
    mousePos_ = Pos;
    mouseInside_ = true;
    const int index = pageCtrl_->tabAt(Pos);
    TZuDoc* doc = DocOfTab(index);
    if (index < 0 || !TabWindow(index) || !doc) {
        pageCtrl_->setToolTip(QString());
        ZuApp()->HideBalloon();
        return;
    }
    const QString hint = ZuApp()->ProjectOperator()->GetDocHint(FProject, doc);
    if (hint != FShownHint) {
        FPendingHint = hint;
        FHintTicks = 0;
    }
}

void TfrmTabs::ShowPendingHint()
{
    if (FPendingHint.isEmpty() || FPendingHint == FShownHint)
        return;
    const int index = mouseInside_ ? pageCtrl_->tabAt(mousePos_) : -1;
    if (index < 0)
        return;
    const QRect tab = pageCtrl_->tabRect(index).adjusted(5, 5, -5, -5);
    const QRect screen(pageCtrl_->mapToGlobal(tab.topLeft()), tab.size());
    TZuDoc* doc = DocOfTab(index);
    QFont font = QToolTip::font();
    font.setFamily(QStringLiteral("Courier"));
    QToolTip::setFont(font);
    ZuApp()->ShowBalloonAt(FPendingHint, screen, doc ? doc->Title : QString());
    FShownHint = FPendingHint;
    FPendingHint.clear();
}

void TfrmTabs::LeaveBar()
{
    mouseInside_ = false;
    ZuApp()->RestoreHintFont();
    FShownHint.clear();
    ZuApp()->HideBalloon();
}

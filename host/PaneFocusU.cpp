/*
 * Sorts the focused widget into one of four parts: the project tree, the tab bar, the properties
 * pane, or the view, which takes everything else. Each per-part focus function reports whether the
 * focus really arrived there. CyclePaneFocus walks the parts in a ring from the current one and
 * skips any part that cannot take the focus. Without a tab strip or an active project it falls
 * back to the two-part welcome cycle. The other entry points reuse the same helpers so that the
 * focus ends on a visible control.
 */
#include "host/PaneFocusU.h"

#include "host/Kestrova_IMPL.h"
#include "host/PanPrjMgrU.h"
#include "host/PaneFormsU.h"
#include "host/ZuAppU.h"
#include "host/ZuTabStripIntf.h"
#include "platform/addin/WordTaskPane.h"
#include "platform/word/ui/WordWindow.h"

#include <QApplication>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

namespace {

// The enumerators follow the F6 ring order; ptCount sizes the table of focus functions and is the
// modulus of the ring.
enum TPart { ptTree, ptStrip, ptView, ptProperties, ptCount };

// A pane counts as shown only when the add-in reports it visible and its widget is visible too.
bool Shown(adx::WordTaskPane* Pane) { return Pane && Pane->isPaneVisible() && Pane->isVisible(); }

// True when Widget is Area or lies inside it; false when either is null.
bool Holds(QWidget* Area, QWidget* Widget) { return Area && Widget && (Area == Widget || Area->isAncestorOf(Widget)); }

QWidget* PrjMgrFormOf(TAddInModule& Module)
{
    TPanPrjMgr* pane = Module.GetPrjMgrPane();
    // The project manager form counts only while its pane is shown.
    return pane && Shown(pane) ? pane->PrjMgrForm.data() : nullptr;
}

// The parts are checked in this order, so anything outside the tree, the tab bar and the
// properties pane, including a null focus, counts as the view.
TPart PartOf(TAddInModule& Module, QWidget* Focus)
{
    if (Holds(PrjMgrFormOf(Module), Focus))
        return ptTree;
    if (IZuTabStrip* tabs = Module.ActiveTabsForm(); tabs && Holds(tabs->TabBarWidget(), Focus))
        return ptStrip;
    if (Holds(Module.GetDocMetaDataPane(), Focus))
        return ptProperties;
    return ptView;
}

bool FocusTree(TAddInModule& Module)
{
    QWidget* form = PrjMgrFormOf(Module);
    auto* steps = dynamic_cast<IPrjMgrFormSteps*>(form);
    if (!steps)
        return false;
    steps->FocusTree(false);
    // Success is judged by where the focus ended up, not by the call itself.
    return Holds(form, QApplication::focusWidget());
}

bool FocusStrip(TAddInModule& Module)
{
    IZuTabStrip* tabs = Shown(Module.GetTabsPane()) ? Module.ActiveTabsForm() : nullptr;
    QWidget* bar = tabs ? tabs->TabBarWidget() : nullptr;
    if (!bar || !bar->isVisible())
        return false;
    bar->setFocus(Qt::ShortcutFocusReason);
    return bar->hasFocus();
}

bool FocusView(TAddInModule& Module)
{
    IZuTabStrip* tabs = Module.ActiveTabsForm();
    if (!tabs)
        return false;
    tabs->FocusActiveTab();
    QWidget* now = QApplication::focusWidget();
    // Success needs the focus on a visible widget that PartOf places in the view part.
    return now && now->isVisible() && PartOf(Module, now) == ptView;
}

bool FocusProperties(TAddInModule& Module)
{
    adx::WordTaskPane* pane = Module.GetDocMetaDataPane();
    QWidget* first = Shown(pane) ? FirstTabStop(pane) : nullptr;
    if (!first)
        return false;
    first->setFocus(Qt::ShortcutFocusReason);
    return first->hasFocus();
}

// The document of the active window, where the writer types.
bool FocusDocument(TAddInModule& Module)
{
    auto* window = qobject_cast<word::ui::WordWindow*>(Module.GetWordFrameHandle());
    QTextEdit* editor = window ? window->editor() : nullptr;
    if (!editor || !editor->isVisible())
        return false;
    editor->setFocus(Qt::ShortcutFocusReason);
    return editor->hasFocus();
}

// A window without a project has two parts: the welcome page and the document.
void CycleWelcomeFocus(TAddInModule& Module)
{
    TPanPrjMgr* pane = Module.GetPrjMgrPane();
    // While the pane is active the focus goes to the document; otherwise the shown form is tried
    // first and the document is the fallback.
    if (pane && pane->isActivePane()) {
        FocusDocument(Module);
        return;
    }
    if (pane && Shown(pane) && pane->FocusShownForm())
        return;
    FocusDocument(Module);
}

}  // namespace

void FocusTreeAfterOpen(TAddInModule& Module)
{
    TPanPrjMgr* pane = Module.GetPrjMgrPane();
    QPointer<QWidget> form = pane ? pane->PrjMgrForm.data() : nullptr;
    if (!form)
        return;
    // Posted with zero delay and bound to the form, so it runs after pending events and not at all
    // once the form is gone; it moves the focus only when the focus sits outside the form.
    QTimer::singleShot(0, form, [form] {
        auto* steps = dynamic_cast<IPrjMgrFormSteps*>(form.data());
        QWidget* focus = form->window()->focusWidget();
        if (steps && !Holds(form, focus))
            steps->FocusTree(false);
    });
}

QWidget* FirstTabStop(QWidget* Area)
{
    if (!Area)
        return nullptr;
    // Walks the focus chain from Area until it wraps round or ends, taking the first descendant
    // that accepts Tab, is visible within Area, is enabled and has no focus proxy.
    for (QWidget* w = Area->nextInFocusChain(); w && w != Area; w = w->nextInFocusChain())
        if (Area->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(Area) && w->isEnabled() &&
            !w->focusProxy())
            return w;
    return nullptr;
}

void CyclePaneFocus(TAddInModule& Module, bool Forward)
{
    if (!Module.ActiveTabsForm() || !ZuApp()->ActiveProject()) {
        CycleWelcomeFocus(Module);
        return;
    }
    const std::array<std::function<bool(TAddInModule&)>, ptCount> focus{FocusTree, FocusStrip, FocusView,
                                                                        FocusProperties};
    // Starting from the strip (1) forward, the steps try the view (2), the properties (3), then
    // the tree (0). Backward they try (1 + 3) % 4 = 0, the tree, then the properties (3), then the
    // view (2). The current part itself is never retried.
    const int from = PartOf(Module, QApplication::focusWidget());
    for (int step = 1; step < ptCount; ++step) {
        const int part = (from + (Forward ? step : ptCount - step)) % ptCount;
        if (focus[part](Module))
            return;
    }
}

void SwitchTab(TAddInModule& Module, bool Forward)
{
    IZuTabStrip* tabs = Module.ActiveTabsForm();
    if (!tabs)
        return;
    QWidget* focus = QApplication::focusWidget();
    // Taken before the switch, since the switch may move the focus.
    const bool inView = focus && PartOf(Module, focus) == ptView;
    tabs->SelectNextTab(Forward);
    // Keys typed next must reach a control the writer sees: the new tab's view when the old one had them.
    focus = QApplication::focusWidget();
    if (inView || !focus || !focus->isVisible())
        FocusView(Module);
}

void HidePaneMovingFocus(TAddInModule& Module, adx::WordTaskPane* Pane)
{
    if (!Pane)
        return;
    // Whether the pane held the focus must be read before hiding it, because hiding may move the
    // focus.
    const bool hadFocus = Holds(Pane, QApplication::focusWidget());
    Pane->setRegionState(adx::RegionState::Hidden);
    // Also moves the focus when nothing has it or the focused widget is no longer visible.
    if (hadFocus || !QApplication::focusWidget() || !QApplication::focusWidget()->isVisible())
        FocusShownView(Module);
}

// Short-circuits: the tree is tried only when the view fails, and the document only when both
// fail.
bool FocusShownView(TAddInModule& Module) { return FocusView(Module) || FocusTree(Module) || FocusDocument(Module); }

/*
 * Keeps one of two forms in the stretching slot of a vertical layout: the welcome page, made on
 * demand as the pane's child, or the project manager form, made through its hook without a parent
 * and re-parented by Host when shown. Project notices switch between them: a load or create shows
 * the project manager, and a close brings the refreshed welcome page back. The pane also makes the
 * editor cover lazily with the Word frame handle. It shows a clickable warning strip when the word
 * processor is newer than supported, and turns its close button into a posted message that hides
 * the pane and shows a balloon on how to restore it.
 */
#include "host/PanPrjMgrU.h"

#include "host/Kestrova_IMPL.h"
#include "host/HoverLinkU.h"
#include "host/PaneFormsU.h"
#include "host/WelcomeForm.h"
#include "host/WordEditorCoverForm.h"
#include "host/ZuAppU.h"
#include "host/word/WordHelperU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Messages.h"
#include "platform/word/ui/WordWindow.h"

#include <QApplication>
#include <QFrame>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Fill and border colours of the warning strip, written into its style sheet by
// BuildWordTooNewStrip.
const QColor kTooNewBack(255, 255, 220);
const QColor kTooNewBorder(127, 157, 185);

// Runs f and swallows any exception it throws.
template <typename F>
void IgnoringErrors(F f)
{
    try {
        f();
    } catch (...) {
        // Captions and re-fits are cosmetic: a failure leaves the old look.
    }
}

}  // namespace

TPanPrjMgr::TPanPrjMgr()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Auto-fill with a white window colour, so the pane's free area under the forms is white.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // The strip is added to the layout first, so it sits above whichever form Host appends later.
    BuildWordTooNewStrip();
}

TPanPrjMgr::~TPanPrjMgr()
{
    // The cover may sit in the document area, outside the pane's children.
    delete EditorCover.data();
    // QPointer gives nullptr for a form that is already gone (for example after onDestroy), so
    // these deletes are then no-ops.
    delete PrjMgrForm.data();
}

void TPanPrjMgr::BuildWordTooNewStrip()
{
    pnlWordTooNew = new QFrame(this);
    // The object name scopes the style sheet's selector to the frame itself, so the child labels
    // do not get the border.
    pnlWordTooNew->setObjectName(QStringLiteral("pnlWordTooNew"));
    // 47 = 1 + 23 + 22 + 1: the two 1-pixel margins, the fixed first line, and the second line,
    // which takes the rest through its stretch.
    pnlWordTooNew->setFixedHeight(47);
    pnlWordTooNew->setCursor(Qt::PointingHandCursor);
    pnlWordTooNew->setStyleSheet(QStringLiteral("#pnlWordTooNew { background: %1; border: 1px solid %2; }")
                                     .arg(kTooNewBack.name(), kTooNewBorder.name()));
    auto* rows = new QVBoxLayout(pnlWordTooNew);
    rows->setContentsMargins(1, 1, 1, 1);
    rows->setSpacing(0);
    lblWordTooNew = new TZuHoverLink(QStringLiteral("Warning! Tamblor is not"), 36, Qt::red, pnlWordTooNew);
    lblWordTooNew->setFixedHeight(23);
    lblWordTooNew2 = new TZuHoverLink(QStringLiteral("fully compatible with this version of Word"), 36, Qt::red,
                                      pnlWordTooNew);
    rows->addWidget(lblWordTooNew);
    rows->addWidget(lblWordTooNew2, 1);
    // Both lines act as one link: a click opens the website, hovering shows the upgrade balloon,
    // and leaving hides it.
    for (TZuHoverLink* label : {lblWordTooNew, lblWordTooNew2}) {
        label->OnClick = [] { KzHelper.ShellOpen(ZuApp()->GetWebsiteUrl()); };
        label->OnEnter = [this] {
            // The balloon is anchored at the first line whichever line is hovered.
            ZuApp()->ShowBalloon(
                QStringLiteral("Click here to visit %1 and check for an upgrade.").arg(ZuApp()->GetWebsiteUrl()),
                lblWordTooNew, QStringLiteral("Please check for upgrades!"));
        };
        label->OnLeave = [] { ZuApp()->HideBalloon(); };
    }
    // Stays hidden until onCreate finds the word processor unsupported.
    pnlWordTooNew->hide();
    layout()->addWidget(pnlWordTooNew);
}

// --- the two forms ----------------------------------------------------------------------------------

void TPanPrjMgr::Host(QWidget* Form)
{
    // Re-parents only when needed, adds the form to the layout once, and gives it stretch 1 so it
    // fills the space under the strip; hosting a form that is already hosted just shows it again.
    if (Form->parentWidget() != this)
        Form->setParent(this);
    if (layout()->indexOf(Form) < 0)
        layout()->addWidget(Form);
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(Form, 1);
    Form->show();
}

QWidget* TPanPrjMgr::PrjMgrWidget()
{
    // Made once and then reused; while no unit has registered the hook this stays nullptr, and
    // every caller skips the form.
    if (!PrjMgrForm && PaneForms().CreatePrjMgrForm.Registered())
        PrjMgrForm = PaneForms().CreatePrjMgrForm(nullptr);
    return PrjMgrForm;
}

// nullptr when there is no form or the form does not implement IPrjMgrForm.
IPrjMgrForm* TPanPrjMgr::GetPrjMgrForm() { return dynamic_cast<IPrjMgrForm*>(PrjMgrWidget()); }

bool TPanPrjMgr::IsActivePane() { return AddInModule && AddInModule->GetPrjMgrPane() == this; }

void TPanPrjMgr::AttachProject(TZuProject* Project)
{
    // Without a form the project gets no observer, but the cover is still made.
    if (IPrjMgrForm* form = GetPrjMgrForm())
        Project->AddObserver(form->GetObserver());
    // Called only for its effect: the cover exists once a project is attached.
    GetEditorCover();
}

void TPanPrjMgr::ShowPrjMgr()
{
    // The welcome page is hidden first; when no form can be made, the slot under the strip is left
    // empty.
    HideWelcome();
    QWidget* form = PrjMgrWidget();
    if (!form)
        return;
    Host(form);
    if (auto* steps = dynamic_cast<IPrjMgrFormSteps*>(form))
        steps->ShowWindow();
    IgnoringErrors([&] { SetCaption(form->windowTitle()); });
}

void TPanPrjMgr::ShowWelcome(bool Update, bool Refresh)
{
    HidePrjMgr();
    // Made on first use as the pane's child and kept for later switches.
    if (!FWelcome)
        FWelcome = new TfrmWelcome(this);
    Host(FWelcome);
    if (Update)
        FWelcome->repaint();
    if (Refresh)
        FWelcome->RefreshStartPage();
    SetCaption(FWelcome->windowTitle());
}

bool TPanPrjMgr::FocusShownForm()
{
    // A visible welcome page wins. The project manager counts as focused only while this pane is
    // the active one, even after its tree has taken the focus.
    if (FWelcome && FWelcome->isVisible())
        return FWelcome->FocusFilter();
    auto* steps = dynamic_cast<IPrjMgrFormSteps*>(PrjMgrForm.data());
    if (!steps || !PrjMgrForm->isVisible())
        return false;
    steps->FocusTree(false);
    return isActivePane();
}

void TPanPrjMgr::SetCaption(const QString& Text)
{
    IgnoringErrors([&] {
        // Compares first, so an unchanged caption is not set again.
        if (caption() != Text)
            setCaption(Text);
    });
}

void TPanPrjMgr::HideWelcome()
{
    if (FWelcome)
        FWelcome->hide();
}

void TPanPrjMgr::HidePrjMgr()
{
    if (PrjMgrForm)
        PrjMgrForm->hide();
}

// --- the window, the cover and the version ----------------------------------------------------------

QWidget* TPanPrjMgr::GetWordFrameHandle()
{
    // Read only while the pane is in the normal state, then kept; in any other state it stays
    // nullptr, and the next call tries again.
    if (!WordFrameHandle && regionState() == adx::RegionState::Normal)
        WordFrameHandle = hostWindow();
    return WordFrameHandle;
}

TfrmWordEditorCover* TPanPrjMgr::GetEditorCover()
{
    // The cover gets the Word application (nullptr without a module) and the frame handle, which
    // is still nullptr if the pane has not yet been seen in the normal state.
    if (!EditorCover)
        EditorCover = new TfrmWordEditorCover(this, AddInModule ? AddInModule->wordApp() : nullptr,
                                              GetWordFrameHandle());
    return EditorCover;
}

void TPanPrjMgr::RefitEditorCover()
{
    // The refit happens later, when the cover handles the posted message; before the cover exists
    // nothing is posted.
    if (EditorCover)
        IgnoringErrors([&] { vcl::PostMessage(EditorCover, vcl::WM_USER + 3); });
}

bool TPanPrjMgr::IsWordVersionSupported()
{
    word::Application* app = AddInModule ? AddInModule->wordApp() : nullptr;
    // Without a module or an application the version counts as supported, so the warning strip
    // stays hidden.
    return !app || !TWordHelper::IsWordLaterThan2013(*app);
}

void TPanPrjMgr::ShowRestoreHint()
{
    if (!AddInModule || !AddInModule->Enabled)
        return;
    QRect frame;
    if (!AddInModule->GetWordFrameRect(frame))
        return;
    // The hint is a 1×1 rectangle just inside the frame's left edge, halfway down: a frame at
    // (100, 50) sized 800×600 with a border of 2 gives (104, 350).
    const int border = QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const QRect hint(frame.left() + border + 2, frame.top() + frame.height() / 2, 1, 1);
    // The text depends on which form the pane was showing when it was hidden.
    const QString text = FWelcome && !FWelcome->isHidden() ? GetLangStr(QStringLiteral("hintRestoreWelcomePane"))
                                                           : GetLangStr(QStringLiteral("hintRestorePrjMgrAdxPane"));
    ZuApp()->RestoreHintFont();
    ZuApp()->ShowRestoreBalloon(text, hint, ZuApp()->ProductTitle);
}

// --- pane events ------------------------------------------------------------------------------------

void TPanPrjMgr::onCreate()
{
    // At creation the welcome page is shown and its start page refreshed; the frame handle is
    // cleared so that GetWordFrameHandle reads it anew.
    ShowWelcome(false, true);
    WordFrameHandle = nullptr;
    pnlWordTooNew->setVisible(!IsWordVersionSupported());
}

void TPanPrjMgr::onClose()
{
    if (PrjMgrForm)
        PrjMgrForm->close();
    if (FWelcome)
        FWelcome->close();
}

void TPanPrjMgr::onDestroy()
{
    // After these deletes the QPointers are null, so the destructor's deletes of the same forms do
    // nothing.
    delete PrjMgrForm.data();
    delete FWelcome.data();
}

void TPanPrjMgr::onEnter()
{
    // The form is looked up through the application, not taken from this pane's PrjMgrForm.
    if (auto* steps = dynamic_cast<IPrjMgrFormSteps*>(ZuApp()->ActivePrjMgrForm()))
        steps->PaneEntered();
    ZuApp()->CommitCorkboardEdits();
}

void TPanPrjMgr::onExit()
{
    if (auto* steps = dynamic_cast<IPrjMgrFormSteps*>(ZuApp()->ActivePrjMgrForm()))
        steps->PaneExited();
}

void TPanPrjMgr::onCloseButtonClick(bool& close)
{
    close = false;
    vcl::PostMessage(this, vcl::WM_USER + 1);
}

bool TPanPrjMgr::event(QEvent* e)
{
    if (vcl::TMessage* m = vcl::AsMessage(e)) {
        if (m->Msg == vcl::WM_USER + 1) {
            // Hides the pane, points the writer to where it can be restored, then refreshes the
            // region; other posted messages are swallowed without effect.
            setRegionState(adx::RegionState::Hidden);
            ShowRestoreHint();
            refreshRegion();
        }
        return true;
    }
    return adx::WordTaskPane::event(e);
}

// --- project notices --------------------------------------------------------------------------------

void TPanPrjMgr::AfterProjectLoaded(TZuProject*)
{
    ShowPrjMgr();
    // The project manager is shown first, then the warning follows; creating a project shows no
    // such warning.
    if (!IsWordVersionSupported())
        KzHelper.ShowError(QStringLiteral("Sorry but Tamblor is not tested with this version of the word processor!"));
}

void TPanPrjMgr::AfterProjectCreated(TZuProject*) { ShowPrjMgr(); }

// Closing the project brings back the welcome page with a refreshed start page.
void TPanPrjMgr::AfterProjectClosed(TZuProject*, bool) { ShowWelcome(false, true); }

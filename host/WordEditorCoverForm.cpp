/*
 * Implements the cover that hides Word's document area behind tab windows. The constructor finds
 * the document area in the Word frame and leaves the cover hidden on its owner. SetCovering moves
 * the cover onto the document area and shows it only while a child tab window is visible, and
 * moves it back to the owner when covering stops. While it covers, a focus-change handler steers
 * the keyboard focus away from the document underneath. Posted messages let other code ask for
 * covering or a refit from the event loop.
 */
#include "host/WordEditorCoverForm.h"

#include "host/PaneFormsU.h"
#include "host/PrjMgrFormIntf.h"
#include "host/ZuAppU.h"
#include "host/ZuTabStripIntf.h"
#include "host/word/WordHelperU.h"
#include "platform/vcl/Messages.h"

#include <QApplication>

TfrmWordEditorCover::TfrmWordEditorCover(QWidget* Owner, word::Application* App, QWidget* WordFrame)
    : QWidget(Owner),
      WordApp(App),
      owner_(Owner)
{
    setObjectName(QStringLiteral("frmWordEditorCover"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    hide();
    QWidget* area = nullptr;
    // When no document area is found, EditorWnd stays null: IsCovering is then false and
    // FitToEditor does nothing.
    if (WordFrame && App && TWordHelper::FindDocPaneWindow(WordFrame, *App, area))
        EditorWnd = area;
    // Every focus change in the application comes through here; the connection goes with the
    // cover.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* Now) { KeepFocusOffCoveredEditor(Now); });
}

// Keys never go to the document under the cover: the writer cannot see what they would change. The
// focus goes to the shown tab's view instead.
void TfrmWordEditorCover::KeepFocusOffCoveredEditor(QWidget* Focus)
{
    // Leaves the focus alone while already redirecting (the steps below move the focus and
    // re-enter here), while nothing is covered, and for a widget outside the document area or
    // inside the cover, that is, in a tab window.
    if (redirecting_ || !Focus || !IsCovering() || !EditorWnd->isAncestorOf(Focus) || isAncestorOf(Focus))
        return;
    redirecting_ = true;
    // Checked again after each step, because each step can move the focus.
    const auto stillUnder = [this] {
        QWidget* now = QApplication::focusWidget();
        return now && EditorWnd && EditorWnd->isAncestorOf(now) && !isAncestorOf(now);
    };
    if (IZuTabStrip* tabs = ZuApp()->ActiveTabsForm())
        tabs->FocusActiveTab();
    // A view that takes no focus (the empty project's hint) leaves it to the project tree.
    if (auto* form = dynamic_cast<IPrjMgrFormSteps*>(ZuApp()->ActivePrjMgrForm()); form && stillUnder())
        form->FocusTree(false);
    // When neither the tab nor the tree took the focus, it is dropped rather than left on the
    // hidden document.
    if (stillUnder())
        QApplication::focusWidget()->clearFocus();
    redirecting_ = false;
}

TfrmWordEditorCover::~TfrmWordEditorCover() = default;

// Covering means shown and parented directly on the document area; a cover shown on its owner does
// not count.
bool TfrmWordEditorCover::IsCovering() const { return isVisible() && EditorWnd && parentWidget() == EditorWnd.data(); }

bool TfrmWordEditorCover::HasVisibleChild() const
{
    for (const QObject* child : children())
        if (const auto* w = qobject_cast<const QWidget*>(child); w && !w->isHidden())
            return true;
    return false;
}

void TfrmWordEditorCover::FitToEditor()
{
    if (!EditorWnd)
        return;
    const QRect wanted(QPoint(0, 0), EditorWnd->size());
    if (geometry() != wanted)
        setGeometry(wanted);
}

void TfrmWordEditorCover::SetCovering(bool On)
{
    if (!On) {
        hide();
        // Back to its owner, hidden: the pane frees it with itself.
        if (parentWidget() != owner_.data())
            setParent(owner_);
        return;
    }
    // An empty cover is not shown, so the document stays in view while no tab window is visible.
    if (!HasVisibleChild())
        return;
    if (EditorWnd && parentWidget() != EditorWnd.data())
        setParent(EditorWnd);
    show();
    raise();
    FitToEditor();
    // Focus already inside the document when the cover comes up is moved at once; the handler
    // would otherwise act only on the next focus change.
    KeepFocusOffCoveredEditor(QApplication::focusWidget());
}

bool TfrmWordEditorCover::event(QEvent* e)
{
    if (vcl::TMessage* m = vcl::AsMessage(e)) {
        // WM_USER + 2 asks for covering and WM_USER + 3 for a refit. Every message AsMessage
        // recognises is taken as handled, other numbers included.
        if (m->Msg == vcl::WM_USER + 2)
            SetCovering(true);
        else if (m->Msg == vcl::WM_USER + 3)
            FitToEditor();
        return true;
    }
    return QWidget::event(e);
}

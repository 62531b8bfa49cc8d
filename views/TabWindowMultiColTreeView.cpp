/*
 * Hosts one TfrmMultiColPrjTreeView in pnlMain, below a hint strip that only shows when the
 * outline's root has no visible children. Init creates the outline, and every other method checks
 * FOutline first, so calls before Init do nothing. Most project notices are forwarded to the
 * outline. The ones that can add, remove or rename the root's children, or rename the root, also
 * refresh the caption or hint. FActive, set by Activate and cleared by Deactivate, decides whether
 * selections and search text reach the outline and whether Activate rebuilds it.
 */
#include "views/TabWindowMultiColTreeView.h"

#include "host/ImagesModule.h"
#include "host/TabWindowClassesU.h"
#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Colors.h"
#include "views/MultiColPrjTreeViewForm.h"
#include "views/TabsForm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The key under which SaveSettings stores the root's document id. Init reads it back through
// InitialTabRoot when a tab is restored.
const QString kRootSetting = QStringLiteral("MultiColTreeViewRootDoc");
constexpr int kHintHeight = 43;
constexpr vcl::TColor kHintColor = 0xFFEFE4;
constexpr int kHintImage = 48;

}  // namespace

TfrmTabWindowMultiColTreeView::TfrmTabWindowMultiColTreeView()
{
    setObjectName(QStringLiteral("frmTabWindowMultiColTreeView"));
    CreateControls();
}

TfrmTabWindowMultiColTreeView::~TfrmTabWindowMultiColTreeView()
{
    // The outline goes first, while the project it watches is still known.
    delete FOutline;
}

void TfrmTabWindowMultiColTreeView::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The hint panel starts hidden. Only UpdateHint shows it, and it keeps a fixed height of 43
    // pixels.
    pnlHint = new QFrame(this);
    pnlHint->setObjectName(QStringLiteral("pnlHint"));
    pnlHint->setFixedHeight(kHintHeight);
    pnlHint->setAutoFillBackground(true);
    pnlHint->setFrameShape(QFrame::StyledPanel);
    QPalette hintPalette = pnlHint->palette();
    hintPalette.setColor(QPalette::Window, vcl::ToQColor(kHintColor));
    hintPalette.setColor(QPalette::WindowText, Qt::black);
    pnlHint->setPalette(hintPalette);
    auto* hintRow = new QHBoxLayout(pnlHint);
    hintRow->setContentsMargins(4, 2, 4, 2);
    lblIcon = new QLabel(pnlHint);
    lblIcon->setObjectName(QStringLiteral("lblIcon"));
    lblIcon->setPixmap(dmImages()->lstCommon.Pixmap(kHintImage));
    lblIcon->setAlignment(Qt::AlignTop);
    lblHint = new QLabel(pnlHint);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    // Plain text, so a root title that contains markup is shown literally.
    lblHint->setTextFormat(Qt::PlainText);
    lblHint->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    hintRow->addWidget(lblIcon);
    hintRow->addWidget(lblHint, 1);
    pnlHint->hide();
    layout->addWidget(pnlHint);

    // pnlMain gets stretch factor 1, so it takes all the height left below the hint panel.
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setAutoFillBackground(true);
    QPalette white = pnlMain->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnlMain->setPalette(white);
    auto* mainLayout = new QVBoxLayout(pnlMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlMain, 1);
}

// --- tab window ------------------------------------------------------------------------------------

void TfrmTabWindowMultiColTreeView::Init(QWidget*, TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t)
{
    // The outline is created here, not in the constructor, because its root depends on the
    // project, the tab id and Doc. FActive is reset so that the next Activate rebuilds the
    // outline.
    FActive = false;
    FProject = Project;
    FOutline = new TfrmMultiColPrjTreeView(pnlMain, InitialTabRoot(Project, TabId, kRootSetting, Doc), Project);
    pnlMain->layout()->addWidget(FOutline);
    FOutline->show();
    setFocusProxy(FOutline->treePrj);  // the tab takes the keys on its outline, which shows its focused cell
}

TZuDoc* TfrmTabWindowMultiColTreeView::Root() const { return FOutline ? FOutline->RootDoc() : nullptr; }

bool TfrmTabWindowMultiColTreeView::Activate()
{
    // The rebuild runs only when the tab was inactive. The first Activate after Init or Deactivate
    // rebuilds and focuses; a repeated Activate while active only refocuses and refreshes the
    // hint. The result comes from ActivateOverEditor alone.
    const bool wasActive = FActive;
    FActive = true;
    const bool result = ActivateOverEditor();
    if (FOutline) {
        if (!wasActive)
            FOutline->Rebuild(true);
        SetFocus();
    }
    UpdateHint();
    return result;
}

void TfrmTabWindowMultiColTreeView::Deactivate()
{
    FActive = false;
    TfrmTabWindowBase::Deactivate();
}

void TfrmTabWindowMultiColTreeView::SetFocus()
{
    // Focus goes to the tree only when it is visible and enabled; otherwise the call does nothing.
    if (FOutline && FOutline->treePrj->isVisible() && FOutline->treePrj->isEnabled())
        FOutline->treePrj->setFocus();
}

// Without an outline or a root, the caption is empty.
void TfrmTabWindowMultiColTreeView::GetCaption(QString& Caption) { Caption = Root() ? Root()->Title : QString(); }

void TfrmTabWindowMultiColTreeView::SaveSettings(IDocsDb* Db, int32_t TabId)
{
    TfrmTabWindowBase::SaveSettings(Db, TabId);
    // Nothing extra is stored for tab id -1 or without a root. The root's id is stored as a
    // decimal string, e.g. id 42 becomes "42".
    if (TabId != -1 && Root())
        Db->SetTabSetting(TabId, kRootSetting, QString::number(Root()->GetDocId()));
}

// A tab whose root is missing or of a system kind is not persistent.
bool TfrmTabWindowMultiColTreeView::IsPersistent() { return Root() && !Root()->IsSystemKind(); }

void TfrmTabWindowMultiColTreeView::SetViewRootDoc(TZuDoc* Doc)
{
    // A null Doc or a missing outline is ignored. After re-rooting, the caption and hint are
    // refreshed, because both are read from Root().
    if (!FOutline || !Doc)
        return;
    FOutline->SetViewRoot(Doc, TZuSelectSource(0), true);
    UpdateTabCaption();
    UpdateHint();
}

void TfrmTabWindowMultiColTreeView::UpdateHint()
{
    TZuDoc* root = Root();
    // Hidden when there is no root or the root has at least one visible child. For a childless
    // root that is the trash or lies in it, the text is sNoChildrenCantAdd, otherwise sNoChildren.
    // Either text is filled with the root's title, and its CRLF pairs become "\n".
    if (!root || root->GetVisibleChildCount(false) > 0) {
        pnlHint->hide();
        return;
    }
    const bool trash = root->IsTrash() || root->IsInTrash();
    lblHint->setText(
        GetLangStrFmt(trash ? QStringLiteral("sNoChildrenCantAdd") : QStringLiteral("sNoChildren"), {root->Title})
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    pnlHint->show();
}

// --- project notices -------------------------------------------------------------------------------

void TfrmTabWindowMultiColTreeView::AfterProjectLoaded(TZuProject* Project)
{
    if (FOutline)
        FOutline->AfterProjectLoaded(Project);
}

void TfrmTabWindowMultiColTreeView::AfterDocTrashed(TZuDoc* Doc)
{
    if (!FOutline)
        return;
    FOutline->AfterDocTrashed(Doc);
    UpdateHint();
}

void TfrmTabWindowMultiColTreeView::AfterProjectSelectionChanged(TZuProject* Project)
{
    if (FOutline)
        FOutline->AfterProjectSelectionChanged(Project);
}

void TfrmTabWindowMultiColTreeView::AfterDocMoved(TZuDoc* Doc, TZuDoc* NewParent, TZuDoc* OldParent,
                                                  TZuDoc* InsertAfter, TZuDoc* OldPrevSibling)
{
    if (!FOutline)
        return;
    FOutline->AfterDocMoved(Doc, NewParent, OldParent, InsertAfter, OldPrevSibling);
    UpdateHint();  // the root may have lost its last child or gained a first one
}

void TfrmTabWindowMultiColTreeView::AfterNewDocInserted(TZuDoc* Doc)
{
    if (!FOutline)
        return;
    FOutline->AfterNewDocInserted(Doc);
    UpdateHint();
}

void TfrmTabWindowMultiColTreeView::AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source)
{
    // An inactive tab ignores selections. After the outline follows Doc, the caption and hint are
    // refreshed from Root().
    if (!FOutline || !FActive)
        return;
    FOutline->FollowDoc(Doc, Source);
    UpdateTabCaption();
    UpdateHint();
}

void TfrmTabWindowMultiColTreeView::AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask)
{
    if (!FOutline)
        return;
    FOutline->AfterDocPropsChanged(Doc, Mask);
    // Only a title change of the root itself touches the caption and hint; changes to other
    // documents go to the outline alone.
    if (Doc && Doc == Root() && (Mask & chTitle)) {
        UpdateTabCaption();
        UpdateHint();  // it names the root
    }
}

void TfrmTabWindowMultiColTreeView::AfterDocAddedToInbox(TZuProject* Project)
{
    if (FOutline)
        FOutline->AfterDocAddedToInbox(Project);
}

void TfrmTabWindowMultiColTreeView::AfterProjectClosed(TZuProject* Project, bool Reopening)
{
    if (FOutline)
        FOutline->AfterProjectClosed(Project, Reopening);
}

void TfrmTabWindowMultiColTreeView::AfterProjectCreated(TZuProject* Project)
{
    if (FOutline)
        FOutline->AfterProjectCreated(Project);
}

void TfrmTabWindowMultiColTreeView::ShowSearchResult(TZuDoc* Doc, const TZuSearchReplaceInfo& Info)
{
    if (FOutline)
        FOutline->ShowSearchResult(Doc, Info);
}

void TfrmTabWindowMultiColTreeView::BeforeProjectClose(bool& Cancel)
{
    if (FOutline)
        FOutline->BeforeProjectClose(Cancel);
}

void TfrmTabWindowMultiColTreeView::BeforeDocRemove(TZuDoc* Doc, bool& Cancel)
{
    if (!Doc || !FOutline)
        return;
    TZuDoc* root = Root();
    // The root goes with any branch that holds it.
    if (root && (Doc == root || root->IsDescendantOf(Doc, true))) {
        TfrmTabs* tabs = ActiveTabs();
        const int index = tabs ? tabs->IndexOfTabWindow(this) : -1;
        if (index < 0 || !tabs->CloseTab(index))
            Cancel = true;
        return;
    }
    // The outline may itself set Cancel. The hint is refreshed either way.
    FOutline->RemoveDocNode(Doc, Cancel);
    UpdateHint();
}

void TfrmTabWindowMultiColTreeView::BeforeSavingToDb(bool Closing)
{
    if (FOutline)
        FOutline->BeforeSavingToDb(Closing);
}

void TfrmTabWindowMultiColTreeView::AfterSearchTextChanged(TZuProject* Project, const QString& SearchText)
{
    // Search text reaches the outline only while the tab is active.
    if (FOutline && FActive)
        FOutline->AfterSearchTextChanged(Project, SearchText);
}

QString TfrmTabWindowMultiColTreeView::GetObserverName() { return QString::fromLatin1(metaObject()->className()); }

void TfrmTabWindowMultiColTreeView::AfterAttached(TZuProject* Project)
{
    // The outline is added to the same project's observers when this tab is attached, and removed
    // again in AfterDetached.
    if (FOutline && Project)
        Project->AddObserver(FOutline);
}

void TfrmTabWindowMultiColTreeView::AfterDetached(TZuProject* Project)
{
    if (FOutline && Project)
        Project->RemoveObserver(FOutline);
}

namespace {
const TZuTabWindowClassRegistrar<TfrmTabWindowMultiColTreeView> registrar;
}  // namespace

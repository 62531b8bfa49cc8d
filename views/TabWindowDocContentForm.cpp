/*
 * Holds several inner tab views, built from the registered tab window classes, and shows one at a
 * time, picked by which view accepts the tab's document. Init fixes the document and builds the
 * views. ChooseInnerView and ShowInnerViewOfType pick a view, and SwitchTo deactivates the old one
 * and activates the new one only while the tab is active. Most project notices go on only to the
 * view in use. A selection made while the tab is active reaches every observing view. FActive, set
 * by Activate and cleared by Deactivate, also controls covering the word editor and passing on
 * search results.
 */
#include "views/TabWindowDocContentForm.h"

#include "host/TabWindowClassesU.h"
#include "host/ZuAppU.h"
#include "host/word/MSWordEditorForm.h"
#include "model/DocsDbU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/Exception.h"
#include "views/TabWindowMultiColTreeView.h"
#include "views/TabsForm.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Tab setting holding the document id; SaveSettings writes -1 when there is no document.
const QString kDocIdSetting = QStringLiteral("DocId");
constexpr int kCompiledOutputImage = 58;

}  // namespace

TfrmTabWindowDocContent::TfrmTabWindowDocContent()
{
    setObjectName(QStringLiteral("frmTabWindowDocContent"));
    lblInvisibleHint_ = new QLabel(GetLangStr(QStringLiteral("sInvisibleDocTabHint")), this);
    lblInvisibleHint_->setObjectName(QStringLiteral("lblInvisibleHint"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInvisibleHint_, 0, Qt::AlignCenter);
}

TfrmTabWindowDocContent::~TfrmTabWindowDocContent()
{
    // The inner views may live on another parent (the cover): they go with their tab.
    for (const QPointer<TfrmTabWindowBase>& view : FInnerViews)
        delete view.data();
}

// --- creation ----------------------------------------------------------------------------------------

void TfrmTabWindowDocContent::Init(QWidget* AParent, TZuProject* Project, int32_t TabId, TZuDoc* Doc, int32_t /*Mode*/)
{
    FProject = Project;
    // InitialDoc always yields some document if the project has one; a project with none leaves
    // FDoc null, and the tab is refused by the exception below.
    FDoc = InitialDoc(TabId, Doc);
    if (!FDoc)
        throw vcl::Exception(GetLangStr(QStringLiteral("sMustContainOneDoc")));
    CreateInnerViews(AParent, TabId);
    if (!ChooseInnerView(FDoc, false) && !FInnerViews.isEmpty())
        FInnerView = FInnerViews.first();
}

TZuDoc* TfrmTabWindowDocContent::InitialDoc(int32_t TabId, TZuDoc* Doc) const
{
    if (!FProject)
        return Doc;
    // A new tab (TabId -1) takes the given document, and a restored tab takes its saved id. If
    // that yields none, the project's current document is used, then the root's first child.
    TZuDoc* doc = TabId == -1 ? Doc : SavedTabDoc(FProject, TabId, kDocIdSetting);
    if (!doc)
        doc = FProject->CurrentDoc;
    if (!doc)
        doc = FProject->Root->GetFirstChild(false);
    return doc;
}

void TfrmTabWindowDocContent::CreateInnerViews(QWidget* AParent, int32_t TabId)
{
    // The word editor always goes on AParent; the other views go on this form's parent if it is
    // already set, else on AParent too.
    QWidget* own = parentWidget() ? parentWidget() : AParent;
    const TZuTabWindowClasses& classes = TZuTabWindowClasses::Instance();
    const struct {
        QString name;
        QWidget* parent;
    } views[] = {{TabWindowClass::WordEditor, AParent},
                 {TabWindowClass::EmptyPrjHint, own},
                 {TabWindowClass::MultiColTreeView, own}};
    // Unregistered classes are skipped, so the list may hold fewer than three views. Its order
    // decides every fallback: the first created view is used when none accepts a document.
    for (const auto& view : views)
        if (classes.IsRegistered(view.name))
            FInnerViews.append(classes.Create(view.name, this, view.parent, FProject, TabId, FDoc, 0));
}

// --- choosing the inner view -------------------------------------------------------------------------

bool TfrmTabWindowDocContent::ViewAccepts(TfrmTabWindowBase* View, TZuDoc* Doc, bool Strict) const
{
    if (!View || !View->AcceptsDoc(Doc))
        return false;
    // The outline takes anything; chosen from the project tree it is for folders only.
    return !Strict || !View->IsOfType(ttMultiColOutline) || Doc->IsFolder();
}

bool TfrmTabWindowDocContent::ChooseInnerView(TZuDoc* Doc, bool Strict)
{
    if (!Doc)
        return false;
    // The current view is kept while it still accepts the document. Otherwise the first accepting
    // view in creation order wins, checked without Strict. For example, a non-folder chosen from
    // the project tree while the outline is shown fails the strict check, so the first view
    // accepting it takes over.
    if (!ViewAccepts(FInnerView, Doc, Strict)) {
        TfrmTabWindowBase* chosen = nullptr;
        for (const QPointer<TfrmTabWindowBase>& view : FInnerViews)
            if (!chosen && ViewAccepts(view, Doc, false))
                chosen = view;
        if (!chosen && !FInnerViews.isEmpty())
            chosen = FInnerViews.first();
        if (chosen != FInnerView)
            SwitchTo(chosen, Doc);
    }
    CoverWordEditor();
    return true;
}

void TfrmTabWindowDocContent::SwitchTo(TfrmTabWindowBase* View, TZuDoc* Doc)
{
    // Only an active tab activates or deactivates inner views; an inactive one just records the
    // choice, and Activate finishes it later.
    if (FActive && FInnerView)
        FInnerView->Deactivate();
    FInnerView = View;
    // The editor followed nothing while another view was in use: it starts on the document to show.
    if (auto* editor = qobject_cast<TMSWordEditor*>(View))
        editor->SetCurrentDoc(Doc);
    if (FActive && FInnerView)
        FInnerView->Activate();
}

void TfrmTabWindowDocContent::CoverWordEditor()
{
    // Only the active tab sets whether the word editor is covered.
    if (FActive)
        SetEditorCovered(CoversWordEditor());
}

bool TfrmTabWindowDocContent::ShowInnerViewOfType(TZuDoc* Doc, TZuTabType Type)
{
    if (!Doc)
        return false;
    // Unlike ChooseInnerView, this replaces a view that accepts the document but is of another
    // type. SwitchTo then runs even when the search picks the same view again.
    if (!FInnerView || !ViewAccepts(FInnerView, Doc, false) || !FInnerView->IsOfType(Type)) {
        TfrmTabWindowBase* chosen = nullptr;
        for (const QPointer<TfrmTabWindowBase>& view : FInnerViews)
            if (!chosen && view && view->IsOfType(Type) && ViewAccepts(view, Doc, false))
                chosen = view;
        if (!chosen && !FInnerViews.isEmpty())
            chosen = FInnerViews.first();
        SwitchTo(chosen, Doc);
        // The chosen view is told of the document at once only while active; otherwise Activate
        // tells it.
        if (FActive)
            if (auto* observer = dynamic_cast<IZuProjectObserver*>(chosen))
                observer->AfterDocSelected(Doc, ssDocTabSwitch);
    }
    CoverWordEditor();
    UpdateTabCaption();
    return true;
}

void TfrmTabWindowDocContent::ShowFolderInOutline(TZuDoc* Doc)
{
    if (auto* outline = qobject_cast<TfrmTabWindowMultiColTreeView*>(FInnerView.data()))
        outline->SetViewRootDoc(Doc);
}

// --- tab window --------------------------------------------------------------------------------------

bool TfrmTabWindowDocContent::Activate()
{
    // The view is picked before FActive is set, so SwitchTo here neither deactivates nor
    // activates; the activation below does it once.
    if (!ChooseInnerView(FDoc, false))
        return false;
    FActive = true;
    if (!FInnerView || !FInnerView->Activate())
        return false;
    CoverWordEditor();
    // The view may still show the document it had before this tab's document changed.
    if (auto* observer = InnerObserver())
        observer->AfterDocSelected(FDoc, ssDocTabSwitch);
    // Makes the project's current document follow this tab, but only when the project already has
    // a current document.
    if (FProject && FProject->CurrentDoc && FProject->CurrentDoc != FDoc)
        ZuApp()->ProjectOperator()->SetCurrentDoc(this, FProject, FDoc, ssDocTab, false, true);
    return true;
}

void TfrmTabWindowDocContent::Deactivate()
{
    FActive = false;
    if (FInnerView)
        FInnerView->Deactivate();
}

void TfrmTabWindowDocContent::SetFocus()
{
    if (!FInnerView)
        return;
    if (auto* editor = qobject_cast<TMSWordEditor*>(FInnerView.data()))
        editor->SetFocus();
    else
        FInnerView->setFocus();
}

int TfrmTabWindowDocContent::GetImageIndex()
{
    // Documents of type dtPrjExport get image 58; any other document, or none, returns -1.
    return FDoc && FDoc->DocType == dtPrjExport ? kCompiledOutputImage : -1;
}

void TfrmTabWindowDocContent::GetCaption(QString& Caption)
{
    // The inner view's caption wins; the document's title is used only when the view leaves
    // Caption empty.
    if (FInnerView)
        FInnerView->GetCaption(Caption);
    if (Caption.isEmpty() && FDoc)
        Caption = FDoc->Title;
}

void TfrmTabWindowDocContent::SaveSettings(IDocsDb* Db, int32_t TabId)
{
    Db->SetTabSetting(TabId, kDocIdSetting, QString::number(FDoc ? FDoc->GetDocId() : -1));
    // Every inner view saves its settings under the same tab id, not just the one in use.
    for (const QPointer<TfrmTabWindowBase>& view : FInnerViews)
        if (view)
            view->SaveSettings(Db, TabId);
}

bool TfrmTabWindowDocContent::CoversWordEditor() { return FInnerView && FInnerView->CoversWordEditor(); }

// The tab takes any document that one of its views accepts, judged without the strict folder rule.
bool TfrmTabWindowDocContent::AcceptsDoc(TZuDoc* Doc)
{
    for (const QPointer<TfrmTabWindowBase>& view : FInnerViews)
        if (ViewAccepts(view, Doc, false))
            return true;
    return false;
}

// A tab with no document, or on a system-kind document, reports itself as not persistent.
bool TfrmTabWindowDocContent::IsPersistent() { return FDoc && !FDoc->IsSystemKind(); }

// --- project notices ---------------------------------------------------------------------------------

IZuProjectObserver* TfrmTabWindowDocContent::InnerObserver() const
{
    return dynamic_cast<IZuProjectObserver*>(FInnerView.data());
}

// Runs the notice on the view in use only, and does nothing when there is none or it is not a
// project observer.
template <class F>
void TfrmTabWindowDocContent::PassOn(F&& Notice)
{
    if (IZuProjectObserver* observer = InnerObserver())
        Notice(observer);
}

void TfrmTabWindowDocContent::AfterProjectLoaded(TZuProject* Project)
{
    PassOn([&](IZuProjectObserver* o) { o->AfterProjectLoaded(Project); });
}

void TfrmTabWindowDocContent::AfterDocTrashed(TZuDoc* Doc)
{
    PassOn([&](IZuProjectObserver* o) { o->AfterDocTrashed(Doc); });
}

void TfrmTabWindowDocContent::AfterProjectSelectionChanged(TZuProject* Project)
{
    PassOn([&](IZuProjectObserver* o) { o->AfterProjectSelectionChanged(Project); });
}

void TfrmTabWindowDocContent::AfterDocMoved(TZuDoc* Doc, TZuDoc* NewParent, TZuDoc* OldParent, TZuDoc* InsertAfter,
                                            TZuDoc* OldPrevSibling)
{
    PassOn([&](IZuProjectObserver* o) { o->AfterDocMoved(Doc, NewParent, OldParent, InsertAfter, OldPrevSibling); });
}

void TfrmTabWindowDocContent::AfterNewDocInserted(TZuDoc* Doc)
{
    PassOn([&](IZuProjectObserver* o) { o->AfterNewDocInserted(Doc); });
}

void TfrmTabWindowDocContent::AfterDocSelected(TZuDoc* Doc, TZuSelectSource Source)
{
    // Inactive tabs ignore selection, and selecting the document already shown does nothing.
    if (!FActive || Doc == FDoc)
        return;
    FDoc = Doc;
    // Only a selection from the project tree keeps the outline strictly for folders.
    ChooseInnerView(Doc, Source == ssPrjMgrTree);
    // Every observing inner view is told, whether it is shown or not.
    for (const QPointer<TfrmTabWindowBase>& view : FInnerViews)
        if (auto* observer = dynamic_cast<IZuProjectObserver*>(view.data()))
            observer->AfterDocSelected(Doc, Source);
    UpdateTabCaption();
    UpdateTabImage();
}

void TfrmTabWindowDocContent::AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask)
{
    // Only a mask of exactly chDocType takes this path; a type change combined with other bits is
    // passed on like any other change.
    if (Doc == FDoc && Mask == chDocType) {
        // Converted between document and folder: shown anew as if chosen in the project tree.
        if (FActive) {
            // Clearing FDoc defeats the same-document check in AfterDocSelected, so a view is
            // chosen again under the strict rule. A folder turned into a document thus leaves the
            // outline.
            FDoc = nullptr;
            AfterDocSelected(Doc, ssPrjMgrTree);
        }
        return;
    }
    PassOn([&](IZuProjectObserver* o) { o->AfterDocPropsChanged(Doc, Mask); });
    if (Doc == FDoc && (Mask & chTitle))
        UpdateTabCaption();
}

void TfrmTabWindowDocContent::AfterDocAddedToInbox(TZuProject* Project)
{
    PassOn([&](IZuProjectObserver* o) { o->AfterDocAddedToInbox(Project); });
}

void TfrmTabWindowDocContent::AfterProjectClosed(TZuProject* Project, bool Reopening)
{
    PassOn([&](IZuProjectObserver* o) { o->AfterProjectClosed(Project, Reopening); });
}

void TfrmTabWindowDocContent::AfterProjectCreated(TZuProject* Project)
{
    PassOn([&](IZuProjectObserver* o) { o->AfterProjectCreated(Project); });
}

void TfrmTabWindowDocContent::ShowSearchResult(TZuDoc* Doc, const TZuSearchReplaceInfo& Info)
{
    if (FActive)
        PassOn([&](IZuProjectObserver* o) { o->ShowSearchResult(Doc, Info); });
}

void TfrmTabWindowDocContent::BeforeProjectClose(bool& Cancel)
{
    PassOn([&](IZuProjectObserver* o) { o->BeforeProjectClose(Cancel); });
}

void TfrmTabWindowDocContent::BeforeDocRemove(TZuDoc* Doc, bool& Cancel)
{
    PassOn([&](IZuProjectObserver* o) { o->BeforeDocRemove(Doc, Cancel); });
    // The inner view may cancel first; otherwise removing this tab's document requires closing its
    // tab.
    if (Cancel || Doc != FDoc)
        return;
    TfrmTabs* tabs = ActiveTabs();
    // Index is -1 when there is no active tabs form.
    const int index = tabs ? tabs->IndexOfTabWindow(this) : -1;
    // The only tab, or the only document tab, cannot go: then neither can its document.
    if (!tabs || !tabs->CloseTab(index))
        Cancel = true;
}

void TfrmTabWindowDocContent::BeforeSavingToDb(bool Closing)
{
    PassOn([&](IZuProjectObserver* o) { o->BeforeSavingToDb(Closing); });
}

void TfrmTabWindowDocContent::AfterSearchTextChanged(TZuProject* Project, const QString& SearchText)
{
    PassOn([&](IZuProjectObserver* o) { o->AfterSearchTextChanged(Project, SearchText); });
}

QString TfrmTabWindowDocContent::GetObserverName()
{
    // The document title is added to the observer name only when the tab has a document.
    return FDoc ? ClassName() + QStringLiteral(" - ") + FDoc->Title : ClassName();
}

namespace {
// Registers this class with the tab window classes during static initialization.
const TZuTabWindowClassRegistrar<TfrmTabWindowDocContent> registrar;
}  // namespace

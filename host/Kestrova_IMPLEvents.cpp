// The add-in module's handlers of the word processor's events, the Save-As guard, and the shortcuts
// that go to the active window's forms.
#include "host/Kestrova_IMPL.h"
#include "host/PanPrjMgrU.h"
#include "host/PaneFormsU.h"
#include "host/WordEditorCoverForm.h"
#include "host/ZuAppU.h"
#include "host/word/WordHelperU.h"
#include "model/ZuProjectU.h"
#include "model/util/OstrelUtils.h"
#include "platform/addin/WordAppEvents.h"
#include "platform/vcl/Messages.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"

namespace {

// The story type in which a caret position is kept as the project's saved selection; the
// selection-change handler compares SelRestoreMode with it.
constexpr int kMainTextStory = 1;

}  // namespace

// Binds each word-processor event to its handler. Close and save go through AttachBeforeClose and
// SetSaveAsGuard so they can be detached and attached again later; document change gets an empty
// handler.
void TAddInModule::BuildEvents()
{
    adxWordAppEvents = new adx::WordAppEvents(this);
    adxWordAppEvents->onQuit = [this] { adxWordAppEventsQuit(); };
    adxWordAppEvents->onDocumentChange = [] {};
    adxWordAppEvents->onDocumentOpen = [this](const word::DocumentPtr& doc) { adxWordAppEventsDocumentOpen(doc); };
    // adxWordAppEvents must exist before this point, since both helpers dereference it.
    AttachBeforeClose(true);
    SetSaveAsGuard(true);
    adxWordAppEvents->onWindowActivate = [this](const word::DocumentPtr& doc, word::Window* wn) {
        adxWordAppEventsWindowActivate(doc, wn);
    };
    adxWordAppEvents->onWindowSelectionChange = [this](word::Window* wn) { adxWordAppEventsWindowSelectionChange(wn); };
}

// Passing false leaves no close handler, so closes pass unseen; TQuietClose relies on this to
// close a working copy without the close being turned into a project close.
void TAddInModule::AttachBeforeClose(bool On)
{
    if (On)
        adxWordAppEvents->onDocumentBeforeClose = [this](const word::DocumentPtr& doc, bool& cancel) {
            adxWordAppEventsDocumentBeforeClose(doc, cancel);
        };
    else
        adxWordAppEvents->onDocumentBeforeClose = nullptr;
}

// With the guard off, saves are not intercepted at all, Save As included.
void TAddInModule::SetSaveAsGuard(bool On)
{
    if (On)
        adxWordAppEvents->onDocumentBeforeSave = [this](const word::DocumentPtr& doc, bool& saveAsUI, bool& cancel) {
            adxWordAppEventsDocumentBeforeSave(doc, saveAsUI, cancel);
        };
    else
        adxWordAppEvents->onDocumentBeforeSave = nullptr;
}

// --- closing and saving -----------------------------------------------------------------------------

void TAddInModule::adxWordAppEventsDocumentBeforeClose(const word::DocumentPtr& Doc, bool& Cancel)
{
    // Cancel starts false, so a close is stopped only by a matching project form or by an
    // observer.
    Cancel = false;
    IPrjMgrForm* form = nullptr;
    try {
        form = FindPrjMgrByWorkingDoc(Doc->fullName());
    } catch (const word::OleError&) {
        form = nullptr;  // a document we cannot read is nobody's working document
    }
    if (form) {
        // The project closes first (saving it); its form then closes the document itself.
        Cancel = true;
        // The message is posted, not sent, so the project closes after this event has returned and
        // the word processor has dropped its own close.
        if (auto* target = dynamic_cast<QObject*>(form))
            vcl::PostMessage(target, vcl::WM_USER + 5);
        return;
    }
    NotifyDocumentBeforeClose(Doc, Cancel);
}

void TAddInModule::NotifyDocumentBeforeClose(const word::DocumentPtr& Doc, bool& Cancel)
{
    // Observers hear only of documents with a visible window while an active document is
    // accessible; other closes go unannounced.
    if (!HasActiveDocument())
        return;
    word::Window* window = Doc->activeWindow();
    if (!window || !window->visible())
        return;
    const bool isActive = wordApp()->activeDocument() == Doc;
    // The loop runs over a copy, so an observer may add or remove observers while being called;
    // the first observer that sets Cancel stops the rest.
    for (IMSWordEventObserver* observer : QList<IMSWordEventObserver*>(WordEventObservers)) {
        observer->DocumentBeforeClose(Doc.get(), isActive, Cancel);
        if (Cancel)
            return;
    }
}

void TAddInModule::adxWordAppEventsDocumentBeforeSave(const word::DocumentPtr& Doc, bool& SaveAsUI, bool& Cancel)
{
    // Only the Save As dialog is guarded, and only on versions IsWord2003OrLater accepts; ordinary
    // saves pass with Cancel false.
    if (!SaveAsUI || !TWordHelper::IsWord2003OrLater(*wordApp())) {
        Cancel = false;
        return;
    }
    // Without a matching form, Cancel keeps the value the word processor passed in.
    if (FindPrjMgrByWorkingDoc(Doc->fullName())) {
        Cancel = true;
        KzHelper.ShowInfo(GetLangStr(QStringLiteral("sCantSaveAsPrjWorkDoc")));
    }
}

// --- opening, quitting, windows ---------------------------------------------------------------------

void TAddInModule::adxWordAppEventsDocumentOpen(const word::DocumentPtr& Doc)
{
    word::Window* window = Doc->activeWindow();
    // As with closing, a document opened without a visible window is not announced to observers.
    if (!window || !window->visible())
        return;
    for (IMSWordEventObserver* observer : QList<IMSWordEventObserver*>(WordEventObservers))
        observer->DocumentOpen(Doc.get());
}

void TAddInModule::adxWordAppEventsQuit()
{
    for (IMSWordEventObserver* observer : QList<IMSWordEventObserver*>(WordEventObservers))
        observer->Quit();
}

void TAddInModule::adxWordAppEventsWindowActivate(const word::DocumentPtr& Doc, word::Window* Wn)
{
    // Handing the cover its own current state re-applies that state to the newly active window
    // without changing it.
    try {
        if (TPanPrjMgr* pane = GetPrjMgrPane()) {
            TfrmWordEditorCover* cover = pane->GetEditorCover();
            cover->SetCovering(cover->IsCovering());
        }
    } catch (...) {
        // Re-showing the cover is cosmetic; the observers are told in any case.
    }
    for (IMSWordEventObserver* observer : QList<IMSWordEventObserver*>(WordEventObservers))
        observer->WindowActivate(Doc.get(), Wn);
}

void TAddInModule::adxWordAppEventsWindowSelectionChange(word::Window* Wn)
{
    try {
        if (!Wn)
            return;
        const word::DocumentPtr doc = Wn->document();
        if (!doc)
            return;
        TZuProject* project = FindProjectByWorkingDoc(doc->fullName());
        if (!project)
            return;
        const word::Selection sel = Wn->selection();
        // The previous position is kept only if it was in the main text with a non-negative start.
        // Example: the caret at 120–130 in the main text, then a click into another story: Saved
        // fields become kMainTextStory, 120, 130, and the current fields take the new story. Moves
        // between other stories leave the Saved fields as they were.
        if (project->SelRestoreMode == kMainTextStory && project->SelStart >= 0) {
            project->SavedSelMode = project->SelRestoreMode;
            project->SavedSelStart = project->SelStart;
            project->SavedSelEnd = project->SelEnd;
        }
        project->SelRestoreMode = sel.storyType();
        project->SelStart = sel.start();
        project->SelEnd = sel.end();
    } catch (...) {
        // The caret is a convenience: a failure to record it must not disturb the user's typing.
    }
}

// --- shortcuts to the active window's forms ---------------------------------------------------------

void TAddInModule::PostToActivePrjMgrForm(unsigned Msg)
{
    TPanPrjMgr* pane = GetPrjMgrPane();
    // Nothing is posted without a project manager pane, an active project and a form; the queued
    // message is handled after the shortcut returns.
    if (!pane || !ZuApp()->ActiveProject() || !pane->PrjMgrForm)
        return;
    vcl::PostMessage(pane->PrjMgrForm, Msg, 0, 0);
}

// Next and previous document differ only in the message posted to the form.
void TAddInModule::NextDocShortcut() { PostToActivePrjMgrForm(vcl::WM_USER + 2); }

void TAddInModule::PrevDocShortcut() { PostToActivePrjMgrForm(vcl::WM_USER + 3); }

void TAddInModule::NewTabShortcut()
{
    // Nothing happens when there is no tabs pane or its form does not implement ITabsFormSteps.
    if (auto* tabs = dynamic_cast<ITabsFormSteps*>(ActiveTabsForm()))
        tabs->AddNewTab();
}

void TAddInModule::SavePrjShortcut()
{
    TPanPrjMgr* pane = GetPrjMgrPane();
    if (!pane || !ZuApp()->ActiveProject())
        return;
    // Saving is called directly on the form, not posted as the document shortcuts are.
    if (auto* steps = dynamic_cast<IPrjMgrFormSteps*>(pane->PrjMgrForm.data()))
        steps->SaveProject();
}

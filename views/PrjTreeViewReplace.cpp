// The project tree view: the search hits under their documents, showing one in the editor, and
// replacing one hit, a document's, a branch's or the whole project's.
#include "views/PrjTreeViewForm.h"

#include "host/ImagesModule.h"
#include "host/ZuAppU.h"
#include "host/word/MSWordEditorForm.h"
#include "host/word/ZuReplaceAllU.h"
#include "model/DocsDbU.h"
#include "model/ZuModelServicesIntf.h"
#include "model/ZuProjectOperatorU.h"
#include "model/util/DiSqliteUtils.h"
#include "model/util/OstrelUtils.h"
#include "model/util/ZuReplaceCaseU.h"
#include "platform/vcl/Messages.h"
#include "views/InputReplaceStrForm.h"
#include "views/TabWindowDocContentForm.h"
#include "views/TabsForm.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

// --- hit rows ----------------------------------------------------------------------------------------

const TZuSearchReplaceInfo* TfrmPrjTreeView::HitOf(const TZuTreeNodeData& Node)
{
    if (!Node.IsHit() || Node.HitIndex < 0 || Node.HitIndex >= Node.Doc->GetSearchResultCount())
        return nullptr;
    return &Node.Doc->SearchResults.at(Node.HitIndex);
}

TZuDoc* TfrmPrjTreeView::GetFocusedDoc() const { return model_->NodeData(treePrj->FocusedNode()).Doc; }

// The editor shows a hit in a document tab. The active tab serves when it is a document tab showing
// the editor; a document tab showing its folder's outline is the writer's outline and is left as it
// is, like any other tab: the hit's document gets a document tab of its own.
void TfrmPrjTreeView::EnsureEditorTab(TZuDoc* Doc)
{
    auto* tabs = dynamic_cast<TfrmTabs*>(ZuApp()->ActiveTabsForm());
    if (!tabs)
        return;
    const TfrmTabWindowDocContent* tab = tabs->ActiveDocTab();
    if (tab && tab->InnerView() && tab->InnerView()->IsOfType(ttWordEditor) && tabs->EditDocText())
        return;
    if (!tabs->ActivateDocTab(Doc))
        tabs->OpenDocTab(Doc);
}

namespace {

// The document the Word editor of the active tab shows, loaded: the text the writer sees, edits not yet
// saved included, so that a replace goes through the editor for it.
TZuDoc* EditorShownDoc()
{
    auto* tabs = dynamic_cast<TfrmTabs*>(ZuApp()->ActiveTabsForm());
    const TfrmTabWindowDocContent* tab = tabs ? tabs->ActiveDocTab() : nullptr;
    auto* editor = tab ? dynamic_cast<TMSWordEditor*>(tab->InnerView()) : nullptr;
    return editor && editor->GetActive() && editor->Loaded() ? editor->CurrentDoc() : nullptr;
}

}  // namespace

void TfrmPrjTreeView::ShowHit(TZuDoc* Doc, int HitIndex)
{
    if (!FProject || !Doc || HitIndex < 0 || HitIndex >= Doc->GetSearchResultCount())
        return;
    EnsureEditorTab(Doc);
    // The tab switch may have run a search or a save: the hit is read again.
    if (HitIndex >= Doc->GetSearchResultCount())
        return;
    ZuApp()->ProjectOperator()->ShowSearchHit(FProject, Doc, FMode, Doc->SearchResults.at(HitIndex));
    CancelDocHint();
    ZuApp()->HideBalloon();
}

void TfrmPrjTreeView::ShowHitMessage(int32_t DocId, int HitIndex)
{
    TZuDoc* doc = FProject && DocId >= 0 ? FProject->Root->FindById(DocId, true) : nullptr;
    ShowHit(doc, HitIndex);
}

// --- replace actions -----------------------------------------------------------------------------------

QAction* TfrmPrjTreeView::NewReplaceAction(const QString& Name, void (TfrmPrjTreeView::*Execute)())
{
    auto* action = new QAction(GetLangStr(Name), this);
    action->setObjectName(Name);
    connect(action, &QAction::triggered, this, [this, action, Execute] {
        Guarded("pmReplace", [&] {
            UpdateReplaceActions();
            if (action->isEnabled())
                (this->*Execute)();
        });
    });
    return action;
}

void TfrmPrjTreeView::CreateReplaceActions()
{
    using V = TfrmPrjTreeView;
    actReplaceSelected = NewReplaceAction(QStringLiteral("actReplaceSelected"), &V::actReplaceSelectedExecute);
    actReplaceBranch = NewReplaceAction(QStringLiteral("actReplaceBranch"), &V::actReplaceBranchExecute);
    actReplaceDoc = NewReplaceAction(QStringLiteral("actReplaceDoc"), &V::actReplaceDocExecute);
    actReplaceAll = NewReplaceAction(QStringLiteral("actReplaceAll"), &V::actReplaceAllExecute);
    pmReplace->addActions({actReplaceSelected, actReplaceBranch, actReplaceDoc, actReplaceAll});
    connect(pmReplace, &QMenu::aboutToShow, this, &TfrmPrjTreeView::UpdateReplaceActions);
    connect(btnReplaceOptions, &QToolButton::clicked, this,
            [this] { pmReplace->popup(btnReplaceOptions->mapToGlobal(btnReplaceOptions->rect().bottomRight())); });
}

void TfrmPrjTreeView::UpdateReplaceActions()
{
    const TZuTreeNodeData focused = model_->NodeData(treePrj->FocusedNode());
    TZuDoc* doc = GetFocusedDoc();
    const bool docWithHits = doc && doc->DocType == dtDocument && doc->HasSearchResults();
    actReplaceSelected->setEnabled(HitOf(focused) != nullptr);
    actReplaceDoc->setEnabled(focused.IsHit() || docWithHits);
    actReplaceBranch->setEnabled(doc && doc->HasSearchResultsBelow());
    actReplaceAll->setEnabled(FProject && FProject->Root->HasSearchResultsBelow());
}

void TfrmPrjTreeView::actReplaceSelectedExecute()
{
    const TZuTreeNodeData focused = model_->NodeData(treePrj->FocusedNode());
    const TZuSearchReplaceInfo* hit = HitOf(focused);
    if (!FProject || !hit)
        return;
    TZuSearchReplaceInfo info = *hit;
    if (!InputReplaceStr(FProject->Db, info.MatchText, info.ReplaceWith))
        return;
    info.Replace = true;
    EnsureEditorTab(focused.Doc);
    if (HitOf(focused))
        focused.Doc->SearchResults[focused.HitIndex].Outcome = TZuReplaceOutcome::None;
    ZuApp()->ProjectOperator()->ShowSearchHit(FProject, focused.Doc, FMode, info);
    const TZuSearchReplaceInfo* done = HitOf(focused);
    ReportUnreplaced({done ? *done : info});
}

void TfrmPrjTreeView::actReplaceDocExecute()
{
    TZuDoc* doc = GetFocusedDoc();
    if (doc && doc->DocType == dtDocument && doc->HasSearchResults())
        AskAndReplace(doc, false);
}

void TfrmPrjTreeView::actReplaceBranchExecute()
{
    TZuDoc* doc = GetFocusedDoc();
    if (doc && doc->HasSearchResultsBelow())
        AskAndReplace(doc, true);
}

void TfrmPrjTreeView::actReplaceAllExecute()
{
    if (FProject)
        AskAndReplace(FProject->Root, true);
}

void TfrmPrjTreeView::AskAndReplace(TZuDoc* Doc, bool Branch)
{
    if (!FProject)
        return;
    IPrjMgrForm* form = ZuApp()->ActivePrjMgrForm();
    const QString search = form ? form->GetSearchText().trimmed() : QString();
    // Several words, or a query with operators, name no one text: the box stays empty and every hit
    // is replaced all the same.
    QString findWhat;
    if (IsQuotedPhrase(search) && search.size() >= 2)
        findWhat = search.mid(1, search.size() - 2);
    else if (IsSingleWordQuery(search))
        findWhat = search;
    QString replaceWith;
    if (InputReplaceStr(FProject->Db, findWhat, replaceWith))
        ReplaceHits(Doc, Branch, replaceWith);
}

void TfrmPrjTreeView::ReplaceHits(TZuDoc* Doc, bool Branch, const QString& ReplaceWith)
{
    TZuBusyCursor busy;
    TZuDocList docs;
    if (Doc->DocType == dtDocument && Doc->HasSearchResults())
        docs.Add(Doc);
    if (Branch)
        Doc->GetVisibleDescendantsOfKinds(docs, true, DocTypeBit(dtDocument));
    if (docs.IsEmpty())
        return;
    const QList<TZuSearchReplaceInfo> asked = ReplaceAllHits(FProject, docs, ReplaceWith, EditorShownDoc(), FMode);
    ShowLastReplaced(docs, ReplaceWith);
    ZuApp()->ProjectOperator()->SaveAll(nullptr, FProject, false);
    ReportUnreplaced(asked);
    // The hits listed were this search's before the replacing: the search runs again on the saved text.
    if (IPrjMgrForm* form = ZuApp()->ActivePrjMgrForm())
        form->SearchAgain();
}

// Replacing hit by hit in the editor would leave the last document replaced shown there with its last
// replacement selected; the documents replaced where they are stored were never shown, so that one is
// shown now, from the text just written.
void TfrmPrjTreeView::ShowLastReplaced(const TZuDocList& Docs, const QString& ReplaceWith)
{
    for (qsizetype d = Docs.size() - 1; d >= 0; --d) {
        TZuDoc* doc = Docs.at(d);
        for (int i = doc->GetSearchResultCount() - 1; i >= 0; --i) {
            TZuSearchReplaceInfo shown = doc->SearchResults.at(i);
            if (shown.Outcome != TZuReplaceOutcome::Replaced)
                continue;
            shown.MatchText = MatchCasePattern(shown.MatchText, ReplaceWith);
            shown.Length = int(shown.MatchText.size());
            shown.Replace = false;
            EnsureEditorTab(doc);
            ZuApp()->ProjectOperator()->ShowSearchHit(FProject, doc, FMode, shown);
            return;
        }
    }
}

void TfrmPrjTreeView::ReportUnreplaced(const QList<TZuSearchReplaceInfo>& Asked)
{
    int counts[5] = {};
    for (const TZuSearchReplaceInfo& hit : Asked)
        ++counts[int(hit.Outcome)];
    const int missed = int(Asked.size()) - counts[int(TZuReplaceOutcome::Replaced)];
    if (missed == 0)
        return;
    const std::pair<TZuReplaceOutcome, const char*> reasons[] = {
        {TZuReplaceOutcome::TextGone, "sReplaceTextGone"},
        {TZuReplaceOutcome::Deleted, "sReplaceDeleted"},
        {TZuReplaceOutcome::Failed, "sReplaceFailed"},
        {TZuReplaceOutcome::None, "sReplaceNotShown"},
    };
    QStringList why;
    for (const auto& [outcome, name] : reasons)
        if (counts[int(outcome)] > 0)
            why << GetLangStrFmt(QString::fromLatin1(name), {counts[int(outcome)]});
    ZuApp()->ShowWarningAlert(
        GetLangStrFmt(QStringLiteral("sReplaceNotAll"), {missed, int(Asked.size()), why.join(QStringLiteral("; "))}));
}

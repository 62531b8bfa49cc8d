#include "views/PrjMgrTreeU.h"

#include "host/ZuAppU.h"
#include "views/PrjTreeViewForm.h"

namespace {

class TZuPrjMgrTree : public IZuPrjMgrTree {
public:
    TZuPrjMgrTree(QWidget* Owner, TZuProject* Project)
        : view_(new TfrmPrjTreeView(Owner, Project->Root, ssPrjMgrTree, Project))
    {
    }
    ~TZuPrjMgrTree() override { delete view_.data(); }

    QWidget* Widget() override { return view_; }
    IZuProjectObserver* Observer() override { return view_; }
    void Rebuild() override { view_->Rebuild(); }
    void FocusDoc(TZuDoc* Doc) override
    {
        if (view_->GetFocusedDoc() == Doc || !view_->SelectDocSilently(Doc))
            return;
        // Brought into view where it is, not centred: the rows the writer sees stay put when they can.
        view_->treePrj->scrollTo(view_->Controller()->FindNodeOfDoc(view_->treePrj, Doc), QAbstractItemView::EnsureVisible);
    }
    void ExpandAll() override
    {
        // The nodes keep the state, so that the rebuild that follows a search shows them open too.
        TZuDocList all;
        if (view_->RootDoc())
            view_->RootDoc()->GetDescendants(all, true, TZuDocTypes(0xFFFF));
        for (TZuDoc* doc : all)
            doc->Expanded = doc->FirstChild != nullptr;
        view_->treePrj->setUpdatesEnabled(false);
        view_->treePrj->expandAll();
        view_->treePrj->setUpdatesEnabled(true);
    }
    void AddDocument(bool AsSibling) override { view_->AddNewDoc(AsSibling, false); }
    void SelectNextDoc() override { view_->SelectNextVisible(); }
    void SelectPrevDoc() override { view_->SelectPrevVisible(); }
    void Focus() override { view_->FocusTree(true); }
    void CompileDrafts() override { view_->CompileDrafts(); }
    void PaneExited() override
    {
        view_->EndEditing();
        if (view_->ShowDocHints())
            ZuApp()->RestoreHintFont();
    }

private:
    QPointer<TfrmPrjTreeView> view_;   // a child of the form, freed here first: it shows the project
};

}  // namespace

std::unique_ptr<IZuPrjMgrTree> CreatePrjMgrTree(QWidget* Owner, TZuProject* Project)
{
    return std::make_unique<TZuPrjMgrTree>(Owner, Project);
}

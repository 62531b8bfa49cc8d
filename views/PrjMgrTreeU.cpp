#include "views/PrjMgrTreeU.h"

#include "host/ZuAppU.h"
#include "views/PrjTreeViewForm.h"
#include "views/ZuPrjTreeModelU.h"

namespace {

class TZuPrjMgrTree : public IZuPrjMgrTree {
public:
    TZuPrjMgrTree(QWidget* Owner, TZuProject* Project)
        : view_(new TfrmPrjTreeView(Owner, Project->Root, ssPrjMgrTree, Project))
    {}
    ~TZuPrjMgrTree() override { delete view_.data(); }

    QWidget* Widget() override { return view_; }
    IZuProjectObserver* Observer() override { return view_; }
    void Rebuild() override { view_->Rebuild(); }
    void FocusDoc(TZuDoc* Doc) override
    {
        if (view_->GetFocusedDoc() == Doc || !view_->SelectDocSilently(Doc))
            return;
        // Brought into view where it is, not centred: the rows the writer sees stay put when they can.
        view_->treePrj->scrollTo(view_->Controller()->FindNodeOfDoc(view_->treePrj, Doc),
                                 QAbstractItemView::EnsureVisible);
    }
    void ExpandAll() override
    {
        // Only the nodes are marked: the view rebuilds its rows after every search notice and opens
        // them from this state, so opening the rows it is about to drop would be work for nothing.
        if (view_->RootDoc())
            MarkExpanded(view_->RootDoc());
    }
    void AddDocument(bool AsSibling) override { view_->AddNewDoc(AsSibling, false); }
    void SelectNextDoc() override { view_->SelectNextVisible(); }
    void SelectPrevDoc() override { view_->SelectPrevVisible(); }
    void Focus() override { view_->FocusTree(true); }
    void FocusFirstHit() override
    {
        const QModelIndex row = FirstHit({});
        view_->FocusTree(false);
        if (row.isValid())
            view_->treePrj->setCurrentIndex(row);
        else if (QAbstractItemModel* model = view_->treePrj->model(); model->rowCount() > 0)
            view_->treePrj->setCurrentIndex(model->index(0, 0));
    }
    void CompileDrafts() override { view_->CompileDrafts(); }
    void PaneExited() override
    {
        view_->EndEditing();
        if (view_->ShowDocHints())
            ZuApp()->RestoreHintFont();
    }

private:
    static void MarkExpanded(TZuDoc* Parent)
    {
        for (TZuDoc* doc = Parent->FirstChild; doc; doc = doc->NextSibling) {
            doc->Expanded = doc->FirstChild != nullptr;
            if (doc->Expanded)
                MarkExpanded(doc);
        }
    }

    // Depth-first over the rows the tree shows.
    QModelIndex FirstHit(const QModelIndex& Parent) const
    {
        QAbstractItemModel* model = view_->treePrj->model();
        for (int r = 0; r < model->rowCount(Parent); ++r) {
            const QModelIndex row = model->index(r, 0, Parent);
            if (view_->Model()->NodeData(row).IsHit())
                return row;
            if (view_->treePrj->isExpanded(row))
                if (QModelIndex inner = FirstHit(row); inner.isValid())
                    return inner;
        }
        return {};
    }

    QPointer<TfrmPrjTreeView> view_;  // a child of the form, freed here first: it shows the project
};

}  // namespace

std::unique_ptr<IZuPrjMgrTree> CreatePrjMgrTree(QWidget* Owner, TZuProject* Project)
{
    return std::make_unique<TZuPrjMgrTree>(Owner, Project);
}

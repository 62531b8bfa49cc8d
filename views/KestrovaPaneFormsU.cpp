/*
 * Gives the pane hosts subclasses of the project manager, tab and document properties forms that
 * also implement the step interfaces the panes call. Each adapter forwards a step to the base
 * form's own method. The factories registered below create the forms on demand.
 */
#include "views/KestrovaPaneFormsU.h"

#include "host/KestrovaPartsU.h"
#include "host/PaneFormsU.h"
#include "host/ZuAppU.h"
#include "model/ZuProjectOperatorU.h"
#include "views/DocMetaDataForm.h"
#include "views/PrjMgrForm.h"
#include "views/TabsForm.h"

namespace {

// The project manager form as the panes and the module drive it.
class TKestrovaPrjMgrForm : public TfrmPrjMgr, public IPrjMgrFormSteps {
public:
    TKestrovaPrjMgrForm() = default;
    void ShowWindow() override { TfrmPrjMgr::ShowWindow(); }
    // The bool argument is dropped; the tree is focused either way.
    void FocusTree(bool) override { TfrmPrjMgr::FocusTree(); }
    // Entering or leaving the pane needs no action from this form.
    void PaneEntered() override {}
    void PaneExited() override {}
    void SaveProject() override
    {
        // Without a loaded project there is nothing to save.
        if (TZuProject* project = GetProject())
            ZuApp()->ProjectOperator()->SaveAll(nullptr, project, false);
    }
};

class TKestrovaDocMetaDataForm : public TfrmDocMetaData, public IDocMetaDataFormSteps {
public:
    explicit TKestrovaDocMetaDataForm(QWidget* Owner) : TfrmDocMetaData(Owner, ZuApp()->ProjectOperator()) {}
    void CommitEdits() override { TfrmDocMetaData::CommitEdits(); }
};

class TKestrovaTabsForm : public TfrmTabs, public ITabsFormSteps {
public:
    explicit TKestrovaTabsForm(QWidget* Owner) : TfrmTabs(Owner) {}
    void AddNewTab() override { TfrmTabs::AddNewTab(); }
};

}  // namespace

void RegisterKestrovaPaneForms()
{
    // The parent passed in is ignored; this form is created without one.
    PaneForms().CreatePrjMgrForm.Register([](QWidget*) { return new TKestrovaPrjMgrForm; });
    PaneForms().CreateTabsForm.Register([](QWidget* Parent) { return new TKestrovaTabsForm(Parent); });
    PaneForms().CreateDocMetaDataForm.Register([](QWidget* Parent) { return new TKestrovaDocMetaDataForm(Parent); });
}

namespace {
const TZuPartRegistrar registrar(&RegisterKestrovaPaneForms);
}  // namespace

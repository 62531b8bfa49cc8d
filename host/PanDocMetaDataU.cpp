/*
 * Hosts the document properties form in a margin-free layout. The form is made at creation only
 * when a unit registered its hook. The pane stays hidden without an active project, commits
 * corkboard edits when the focus enters it and the form's edits when the focus leaves, and turns
 * its close button into a posted message, so the pane is hidden rather than closed.
 */
#include "host/PanDocMetaDataU.h"

#include "host/DocMetaDataFormIntf.h"
#include "host/PaneFormsU.h"
#include "host/ZuAppU.h"
#include "platform/vcl/Messages.h"

#include <QVBoxLayout>

TPanDocMetaData::TPanDocMetaData()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TPanDocMetaData::onCreate()
{
    if (!PaneForms().CreateDocMetaDataForm.Registered())
        return;
    MetaDataForm = PaneForms().CreateDocMetaDataForm(this);
    layout()->addWidget(MetaDataForm);
    MetaDataForm->show();
}

void TPanDocMetaData::onActivate()
{
    if (MetaDataForm)
        vcl::PostMessage(MetaDataForm, vcl::WM_USER + 2);
}

void TPanDocMetaData::onBeforeShow(bool& visible)
{
    if (!ZuApp()->ActiveProject())
        visible = false;
}

void TPanDocMetaData::onEnter() { ZuApp()->CommitCorkboardEdits(); }

void TPanDocMetaData::onExit()
{
    if (auto* form = dynamic_cast<IDocMetaDataFormSteps*>(MetaDataForm.data()))
        form->CommitEdits();
}

void TPanDocMetaData::onCloseButtonClick(bool& close)
{
    close = false;
    // The hiding waits for this message to come back through event, after the close handling has
    // returned.
    vcl::PostMessage(this, vcl::WM_USER + 1);
}

bool TPanDocMetaData::event(QEvent* e)
{
    // Every vcl message posted to the pane is consumed here; only WM_USER + 1, from the close
    // button, hides the pane.
    if (vcl::TMessage* m = vcl::AsMessage(e)) {
        if (m->Msg == vcl::WM_USER + 1)
            setRegionState(adx::RegionState::Hidden);
        return true;
    }
    return adx::WordTaskPane::event(e);
}

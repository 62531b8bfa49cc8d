/*
 * Hosts the tab-strip form, made through its hook at creation only when a unit registered it. The
 * pane is kept hidden without an active project and is set to 28 pixels high after each show.
 */
#include "host/PanTabsU.h"

#include "host/PaneFormsU.h"
#include "host/ZuAppU.h"

#include <QVBoxLayout>

namespace {
constexpr int kTabsHeight = 28;
}

TPanTabs::TPanTabs()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TPanTabs::onCreate()
{
    if (!PaneForms().CreateTabsForm.Registered())
        return;
    TabsForm = PaneForms().CreateTabsForm(this);
    layout()->addWidget(TabsForm);
}

void TPanTabs::onShow()
{
    if (TabsForm)
        TabsForm->show();
}

void TPanTabs::onBeforeShow(bool& visible)
{
    if (!ZuApp()->ActiveProject())
        visible = false;
}

void TPanTabs::onAfterShow() { setHeight(kTabsHeight); }

void TPanTabs::onDestroy()
{
    try {
        // Through the QPointer, a form that is already gone gives nullptr, and the delete does
        // nothing.
        delete TabsForm.data();
    } catch (...) {
        // The strip's own clean-up failing must not stop the window from closing.
    }
}

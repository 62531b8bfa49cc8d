#pragma once
// The top pane of a word-processor window: the tab strip, shown while the window has an open project.
#include "platform/addin/WordTaskPane.h"

#include <QPointer>

class TPanTabs : public adx::WordTaskPane {
public:
    TPanTabs();
    QPointer<QWidget> TabsForm;  // owned by the pane

protected:
    void onCreate() override;
    void onShow() override;
    void onBeforeShow(bool& visible) override;
    void onAfterShow() override;
    void onDestroy() override;
};

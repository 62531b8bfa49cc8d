#pragma once
// The right pane of a word-processor window: the document properties form, shown while the window
// has an open project.
#include "platform/addin/WordTaskPane.h"

#include <QPointer>

class TPanDocMetaData : public adx::WordTaskPane {
public:
    TPanDocMetaData();
    QPointer<QWidget> MetaDataForm;  // owned by the pane

protected:
    void onCreate() override;
    void onActivate() override;
    void onBeforeShow(bool& visible) override;
    void onEnter() override;
    void onExit() override;
    void onCloseButtonClick(bool& close) override;
    bool event(QEvent* e) override;
};

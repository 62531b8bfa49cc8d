#pragma once
// An add-in module made inside the test, connected to the fixture's word processor, with a panes
// manager whose panes record their events.
#include "../wordui/WordAppFixture.h"

#include "platform/addin/AddinModule.h"
#include "platform/addin/TaskPaneClasses.h"
#include "platform/addin/TaskPaneItem.h"
#include "platform/addin/TaskPanesManager.h"
#include "platform/addin/WordTaskPane.h"

#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

namespace testutil {

// Events of every RecordingPane, "<caption> <event>".
inline QStringList& PaneEvents()
{
    static QStringList events;
    return events;
}

class RecordingPane : public adx::WordTaskPane {
    Q_OBJECT
public:
    RecordingPane() { (new QVBoxLayout(this))->addWidget(new QLineEdit(this)); }
    // While set, the before-show handler refuses.
    static inline bool refuseShow = false;
    // While set, the close-button handler keeps the pane open.
    static inline bool keepOpen = false;

protected:
    void onCreate() override { log("create"); }
    void onBeforeShow(bool& visible) override
    {
        log("before show");
        visible = !refuseShow;
    }
    void onShow() override { log("show"); }
    void onAfterShow() override { log("after show"); }
    void onActivate() override { log("activate"); }
    void onEnter() override { log("enter"); }
    void onExit() override { log("exit"); }
    void onCloseButtonClick(bool& close) override
    {
        log("close button");
        close = !keepOpen;
    }
    void onClose() override { log("close"); }
    void onDestroy() override { log("destroy"); }

private:
    void log(const char* event) { PaneEvents().append(caption() + ' ' + event); }
};

inline adx::TaskPaneClassRegistration<RecordingPane> gRecordingPane{"RecordingPane"};

class TestModule : public adx::AddinModule {
    Q_OBJECT
public:
    TestModule() : panes(new adx::TaskPanesManager(this)) {}
    adx::TaskPanesManager* panes;
    QStringList errors;

protected:
    void onError(adx::ErrorEventArgs& args) override
    {
        errors.append(args.message);
        args.handled = handleErrors;
    }

public:
    bool handleErrors = true;
};

// The fixture's word processor with a connected TestModule; items are added by the test before connect().
class ModuleFixture : public WordAppFixture {
protected:
    ModuleFixture() { PaneEvents().clear(); }
    ~ModuleFixture() override
    {
        if (module.isConnected())
            module.finalize();
        RecordingPane::refuseShow = false;
        RecordingPane::keepOpen = false;
    }
    adx::TaskPaneItem* addItem(adx::TaskPaneItemSettings settings)
    {
        settings.taskPaneClassName = "RecordingPane";
        return module.panes->addItem(settings);
    }
    void connect()
    {
        module.create();
        module.initialize(&app_);
    }
    TestModule module;
};

}  // namespace testutil

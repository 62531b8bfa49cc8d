#pragma once
// The forms the three panes host, made through hooks that their units register when the add-in
// starts: the project manager form (an IPrjMgrForm), the tab-strip form (an IZuTabStrip and a project
// observer) and the document properties form (an IDocMetaDataForm). A pane whose form nobody
// registered stays empty.
#include "host/ZuHookU.h"

class QWidget;

struct TZuPaneForms {
    // Parent is the form's parent and owner; the project manager form is made without owner and
    // parented into its pane when shown.
    TZuHook<QWidget*(QWidget* Parent)> CreatePrjMgrForm{"The project manager form"};
    TZuHook<QWidget*(QWidget* Parent)> CreateTabsForm{"The tab strip"};
    TZuHook<QWidget*(QWidget* Parent)> CreateDocMetaDataForm{"The document properties form"};
};

TZuPaneForms& PaneForms();

// What the panes need of a project manager form beyond IPrjMgrForm.
class IPrjMgrFormSteps {
public:
    virtual ~IPrjMgrFormSteps() = default;
    virtual void ShowWindow() = 0;  // shown in its pane
    virtual void FocusTree(bool Update) = 0;
    virtual void PaneEntered() = 0;  // the keyboard focus came into the pane
    virtual void PaneExited() = 0;   // and left it: pending edits end
    virtual void SaveProject() = 0;  // the form's save command
};

// What the right pane needs of the document properties form beyond IDocMetaDataForm.
class IDocMetaDataFormSteps {
public:
    virtual ~IDocMetaDataFormSteps() = default;
    virtual void CommitEdits() = 0;  // the focus left the pane: pending edits are stored
};

// What the add-in module needs of the tab-strip form beyond IZuTabStrip.
class ITabsFormSteps {
public:
    virtual ~ITabsFormSteps() = default;
    virtual void AddNewTab() = 0;  // adds and selects a new start-page tab
};

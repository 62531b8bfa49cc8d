#pragma once
// An add-in's items at the end of a built-in menu (File ... Help) of every word-processor window,
// with a ribbon or without: what belongs there whichever way the window shows the add-in's commands.
#include "platform/addin/WindowComponent.h"

#include <QHash>
#include <QList>
#include <QPointer>

class QAction;

namespace adx {

class CommandGroup;

class BuiltInMenuItems : public WindowComponent {
    Q_OBJECT
public:
    // controlId: a built-in menu's control id (word::ui::BuiltInMenu).
    BuiltInMenuItems(AddinModule* module, int controlId);
    CommandGroup* items() const { return items_; }

protected:
    void enterWindow(word::ui::WordWindow* window) override;
    void leaveWindow(word::ui::WordWindow* window) override;

private:
    int controlId_;
    CommandGroup* items_;
    QHash<word::ui::WordWindow*, QList<QPointer<QAction>>> added_;
};

}  // namespace adx

#pragma once
// An add-in's command bar in the menu bar of every word-processor window without a ribbon: the
// built-in menus it names mark the place, and its popups follow them in the order given.
#include "platform/addin/WindowComponent.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QMenu;

namespace adx {

class CommandGroup;
using CommandBarPopup = CommandGroup;

class CommandBar : public WindowComponent {
    Q_OBJECT
public:
    CommandBar(AddinModule* module, const QString& name);
    QString name() const { return name_; }
    // A built-in menu by its control id (30002 File ... 30010 Help); the next popup goes after it.
    void addBuiltInMenu(int controlId);
    CommandBarPopup* addPopup(const QString& caption);

protected:
    void enterWindow(word::ui::WordWindow* window) override;
    void leaveWindow(word::ui::WordWindow* window) override;

private:
    struct Entry {
        int builtInId = 0;
        CommandBarPopup* popup = nullptr;
    };
    QMenu* buildMenu(const CommandBarPopup* popup, QWidget* parent) const;

    QString name_;
    QList<Entry> entries_;
    QHash<word::ui::WordWindow*, QList<QPointer<QMenu>>> menus_;
};

}  // namespace adx

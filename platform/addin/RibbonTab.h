#pragma once
// An add-in's tab on the ribbon of every word-processor window that has one: groups of buttons.
#include "platform/addin/WindowComponent.h"

#include <QHash>
#include <QPointer>
#include <QString>

class QWidget;

namespace adx {

class CommandGroup;
using RibbonGroup = CommandGroup;

class RibbonTab : public WindowComponent {
    Q_OBJECT
public:
    RibbonTab(AddinModule* module, const QString& caption);
    QString caption() const { return caption_; }
    RibbonGroup* addGroup(const QString& caption = QString());
    const QList<RibbonGroup*>& groups() const { return groups_; }

protected:
    void enterWindow(word::ui::WordWindow* window) override;
    void leaveWindow(word::ui::WordWindow* window) override;

private:
    QWidget* buildPage() const;
    QWidget* buildGroup(const RibbonGroup* group, QWidget* page) const;

    QString caption_;
    QList<RibbonGroup*> groups_;
    QHash<word::ui::WordWindow*, QPointer<QWidget>> pages_;
};

}  // namespace adx

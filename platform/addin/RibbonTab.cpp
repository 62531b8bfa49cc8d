#include "platform/addin/RibbonTab.h"

#include "platform/addin/AddinModule.h"
#include "platform/addin/CommandControl.h"
#include "platform/word/ui/WordWindow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace adx {

RibbonTab::RibbonTab(AddinModule* module, const QString& caption) : WindowComponent(module), caption_(caption) {}

RibbonGroup* RibbonTab::addGroup(const QString& caption)
{
    auto* group = new CommandGroup(this, module(), caption);
    groups_.append(group);
    return group;
}

QWidget* RibbonTab::buildPage() const
{
    auto* page = new QWidget;
    page->setObjectName("adxRibbonTab");
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 2, 4, 2);
    for (RibbonGroup* group : groups_) {
        if (group != groups_.first()) {
            auto* line = new QFrame(page);
            line->setFrameShape(QFrame::VLine);
            row->addWidget(line);
        }
        auto* box = new QWidget(page);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(2, 0, 2, 0);
        auto* buttons = new QHBoxLayout;
        for (CommandControl* control : group->buttons()) {
            auto* button = new QToolButton(box);
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            button->setAutoRaise(true);
            button->setDefaultAction(control->makeAction(button));
            buttons->addWidget(button);
        }
        column->addLayout(buttons);
        auto* caption = new QLabel(group->caption(), box);
        caption->setAlignment(Qt::AlignHCenter);
        column->addWidget(caption);
        row->addWidget(box);
    }
    row->addStretch(1);
    return page;
}

void RibbonTab::enterWindow(word::ui::WordWindow* window)
{
    if (!window->usesRibbon() || pages_.value(window))
        return;
    QWidget* page = buildPage();
    window->ribbon()->addTab(page, caption_);
    pages_.insert(window, page);
    window->updateRibbonVisibility();
}

void RibbonTab::leaveWindow(word::ui::WordWindow* window)
{
    delete pages_.take(window).data();
    window->updateRibbonVisibility();
}

}  // namespace adx

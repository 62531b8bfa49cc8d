/*
 * Builds a separate ribbon page for each word-processor window from the tab's command groups and
 * keeps track of the pages by window. enterWindow builds a page only for a window that uses a
 * ribbon and has no live page yet, adds it as a tab under the tab's caption and records it.
 * leaveWindow deletes the recorded page. Each page is built once, from the groups and buttons that
 * exist at that moment.
 */
#include "platform/addin/RibbonTab.h"

#include "platform/addin/AddinModule.h"
#include "platform/addin/CommandControl.h"
#include "platform/word/ui/WordWindow.h"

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
    row->setContentsMargins(4, 2, 4, 0);
    row->setSpacing(16);
    for (RibbonGroup* group : groups_)
        row->addWidget(buildGroup(group, page));
    // The trailing stretch keeps the groups packed at the start of the row rather than spread
    // across the page.
    row->addStretch(1);
    return page;
}

// The group's buttons in a row, its caption small under them.
QWidget* RibbonTab::buildGroup(const RibbonGroup* group, QWidget* page) const
{
    auto* box = new QWidget(page);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (CommandControl* control : group->buttons()) {
        auto* button = new QToolButton(box);
        // A control without an icon name shows its text; one with an icon name shows only the
        // icon.
        button->setToolButtonStyle(control->iconName().isEmpty() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        button->setIconSize(QSize(20, 20));
        button->setAutoRaise(true);
        // The action is made per button, so each window's page gets its own actions, and the
        // button takes its text, icon and state from it.
        button->setDefaultAction(control->makeAction(button));
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    auto* caption = new QLabel(group->caption(), box);
    caption->setObjectName("adxRibbonGroupCaption");
    caption->setAlignment(Qt::AlignHCenter);
    QFont small = caption->font();
    // Scales the label's own font, for example 10 pt down to 8.5 pt.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    caption->setFont(small);
    column->addWidget(caption);
    return box;
}

void RibbonTab::enterWindow(word::ui::WordWindow* window)
{
    // QHash::value gives a null QPointer both for an unknown window and for one whose page has
    // since been destroyed, so entering a window twice adds one page, while a destroyed page is
    // rebuilt.
    if (!window->usesRibbon() || pages_.value(window))
        return;
    QWidget* page = buildPage();
    window->ribbon()->addTab(page, caption_);
    pages_.insert(window, page);
    window->updateRibbonVisibility();
}

void RibbonTab::leaveWindow(word::ui::WordWindow* window)
{
    // take removes the entry even when its page is already gone; data() is then null, and deleting
    // null does nothing.
    delete pages_.take(window).data();
    window->updateRibbonVisibility();
}

}  // namespace adx

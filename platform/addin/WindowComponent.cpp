/*
 * Follows the module's connection: on connect it links to the window list's open and closing
 * signals and enters every open window; on disconnect it cuts those links before leaving the
 * windows, so a window opened during leaving is not entered. A closing window goes to
 * windowClosing, which subclasses may override.
 */
#include "platform/addin/WindowComponent.h"

#include "platform/addin/AddinModule.h"
#include "platform/word/ui/WindowList.h"
#include "platform/word/ui/WordWindow.h"

namespace adx {

WindowComponent::WindowComponent(AddinModule* module) : QObject(module), module_(module)
{
    connect(module, &AddinModule::connected, this, &WindowComponent::attach);
    connect(module, &AddinModule::disconnecting, this, &WindowComponent::detach);
}

// Active exactly while the module reports itself connected.
bool WindowComponent::isActive() const { return module_->isConnected(); }

void WindowComponent::attach()
{
    auto& list = word::ui::WindowList::instance();
    // The connections are kept so that detach cuts only these links and leaves the component's
    // other connections alone.
    links_ << connect(&list, &word::ui::WindowList::windowOpened, this, &WindowComponent::enterWindow)
           << connect(&list, &word::ui::WindowList::windowClosing, this, &WindowComponent::windowClosing);
    for (auto* window : list.windows())
        enterWindow(window);
}

void WindowComponent::detach()
{
    for (const auto& link : links_)
        disconnect(link);
    links_.clear();
    for (auto* window : word::ui::WindowList::instance().windows())
        leaveWindow(window);
    // Runs only after every open window has been left.
    detached();
}

}  // namespace adx

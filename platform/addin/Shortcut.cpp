#include "platform/addin/Shortcut.h"

#include "platform/addin/AddinModule.h"
#include "platform/addin/ShortcutFilter.h"

namespace adx {

Shortcut::Shortcut(AddinModule* module, const QKeySequence& keys) : QObject(module), module_(module), keys_(keys)
{
    ShortcutFilter::instance().add(this);
}

Shortcut::~Shortcut() { ShortcutFilter::instance().remove(this); }

bool Shortcut::matches(QKeyCombination pressed) const
{
    // Only the first key combination of the sequence is compared, so for a two-chord sequence such
    // as Ctrl+K, Ctrl+C the first chord alone triggers it.
    return module_->isConnected() && module_->handleShortcuts() && !keys_.isEmpty() && keys_[0] == pressed;
}

void Shortcut::trigger()
{
    if (onAction)
        module_->guarded(QStringLiteral("shortcut %1").arg(keys_.toString()), onAction);
}

}  // namespace adx

/*
 * Runs Handler through the guarded call of the add-in module that owns Sender; without such a
 * module it catches any exception and shows its description in an error box.
 */
#include "host/ZuGuardU.h"

#include "model/util/OstrelUtils.h"
#include "platform/addin/AddinModule.h"
#include "platform/addin/ErrorEvents.h"

void ZuRunGuarded(const QObject* Sender, const QString& Source, const std::function<void()>& Handler)
{
    if (adx::AddinModule* module = adx::ModuleOf(Sender)) {
        module->guarded(Source, Handler);
        return;
    }
    try {
        Handler();
    } catch (...) {
        KzHelper.ShowError(adx::DescribeException(std::current_exception()));
    }
}

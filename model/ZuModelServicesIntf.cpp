/*
 * Keeps the model's services in two file-level pointers. An installed object wins over the
 * provider, which is called on every lookup while nothing is installed. With neither set, a lookup
 * throws.
 */
#include "model/ZuModelServicesIntf.h"

#include "platform/vcl/Exception.h"

namespace {
IZuModelServices* installed = nullptr;
TZuModelServicesProvider provider = nullptr;
}  // namespace

IZuModelServices* ZuModelServices()
{
    if (installed)
        return installed;
    if (provider)
        return provider();
    throw vcl::Exception(QStringLiteral("The application's services are not available."));
}

IZuModelServices* SetZuModelServices(IZuModelServices* Services)
{
    IZuModelServices* previous = installed;
    installed = Services;
    return previous;
}

void SetZuModelServicesProvider(TZuModelServicesProvider Provider) { provider = Provider; }

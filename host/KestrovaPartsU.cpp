#include "host/KestrovaPartsU.h"

#include <vector>

namespace {

// Filled while the program starts (registrars are static objects), so a function-local list.
std::vector<TZuPartRegistration>& Registrations()
{
    static std::vector<TZuPartRegistration> list;
    return list;
}

}  // namespace

TZuPartRegistrar::TZuPartRegistrar(TZuPartRegistration Registration) { Registrations().push_back(Registration); }

void RunPartRegistrations()
{
    for (TZuPartRegistration registration : Registrations())
        registration();
}

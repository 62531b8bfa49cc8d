#include "views/PrjTreeViewHooksU.h"

TZuTreeViewHooks& TreeViewHooks()
{
    static auto* const hooks = new TZuTreeViewHooks;  // lives as long as the process
    return *hooks;
}

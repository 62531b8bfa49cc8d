// The plug-in's entry points: the add-in class CoKestrova of the "Kestrova Library", its class
// factory, the pane classes, the mouse-idle hook and the error report, in place while the library is
// loaded.
#include "host/AppIdle.h"
#include "host/ErrorReportU.h"
#include "host/Kestrova_IMPL.h"
#include "host/KestrovaPaneClassesU.h"
#include "platform/addin/AddinServer.h"

namespace {

// The add-in object of the library: it has no members of its own beyond the module it makes.
const QUuid CLASS_CoKestrova("{8f3c2a61-4d7e-4b9a-a5c2-6e1d0b7f3a94}");

TKestrovaPaneClasses gPaneClasses;
TMouseIdleHook gMouseIdleHook;
TZuErrorReportAttachment gErrorReport;
adx::AddinClassFactory gFactory(CLASS_CoKestrova, QStringLiteral("Kestrova.CoKestrova"),
                                [] { return new TAddInModule; });

}  // namespace

ADX_EXPORT_SERVER(gFactory)

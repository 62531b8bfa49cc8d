// Where the project tree and the controller find the compile dialogs.
#include "views/CompileFormsU.h"

#include "host/KestrovaPartsU.h"
#include "host/ZuAppU.h"
#include "host/word/CompileOptionsForm.h"
#include "host/word/NativeDocCompilerMSWordForm.h"
#include "views/PrjTreeViewHooksU.h"

#include <memory>

void RegisterCompileForms()
{
    ZuApp()->SetNativeDocCompilerFactory([] { return std::make_unique<TfrmNativeDocCompilerMSWord>(); });
    TreeViewHooks().EditCompileOptions.Register(
        [](TZuProject*, TZuCompileOptions& Options) { return ShowCompileOptions(Options); });
}

namespace {
const TZuPartRegistrar registrar(&RegisterCompileForms);
}  // namespace

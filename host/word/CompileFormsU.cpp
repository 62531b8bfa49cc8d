// Where the project tree and the controller find the compile dialogs.
#include "host/word/CompileFormsU.h"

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

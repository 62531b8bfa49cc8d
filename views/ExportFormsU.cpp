// Where the project tree finds the export dialogs.
#include "views/ExportFormsU.h"

#include "host/KestrovaPartsU.h"
#include "host/ZuAppU.h"
#include "host/word/ExportForm.h"
#include "host/word/FinishExportForm.h"
#include "views/PrjTreeViewHooksU.h"

void RegisterExportForms()
{
    // Each export builds fresh options from the root document and the visible-only flag, and runs
    // the export dialog on the stack under the application's parent window.
    TreeViewHooks().ExportBranch.Register([](TZuProject* Project, TZuDoc* Root, bool VisibleOnly) {
        TZuExportOptions options;
        options.RootDoc = Root;
        options.VisibleOnly = VisibleOnly;
        options.Project = Project;
        TfrmExport form(ZuApp()->GetParentWindowHandle());
        form.Execute(options);
    });
    TreeViewHooks().ShowFinishExportDlg.Register([](const QString& FileName) { ShowFinishExportDlg(FileName); });
}

namespace {
// A namespace-scope object, constructed during static initialisation with RegisterExportForms as
// its argument.
const TZuPartRegistrar registrar(&RegisterExportForms);
}  // namespace

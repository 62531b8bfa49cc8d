// Where the project tree finds the dialogs that follow an export.
#include "host/word/ExportFormsU.h"

#include "host/word/FinishExportForm.h"
#include "views/PrjTreeViewHooksU.h"

void RegisterExportForms()
{
    TreeViewHooks().ShowFinishExportDlg.Register([](const QString& FileName) { ShowFinishExportDlg(FileName); });
}

/*
 * Wires the Word importer into the host by registering its class and an import hook that builds a
 * fresh importer for every call. The project tree's save-filter and file-conversion hooks are both
 * answered by the file type manager. The registrar object below receives the registration function
 * when this unit's statics are initialised.
 */
#include "views/ImportHooksU.h"

#include "host/KestrovaPartsU.h"
#include "host/ZuAppU.h"
#include "host/word/MSWordSupportedDocsImporterU.h"
#include "host/word/ZuFileTypeMgr.h"
#include "views/PrjTreeViewHooksU.h"

void RegisterImportHooks()
{
    GetDocImporterClassList().RegisterImporterClass(&TMSWordSupportedDocsImporter::Class);
    ZuApp()->Hooks.ImportWordFile.Register([](TZuDoc* Doc, const QString& FileName, bool Convert) {
        TMSWordSupportedDocsImporter importer;
        return importer.Import(Doc, FileName, Convert);
    });
    TreeViewHooks().GetSaveFilter.Register([] {
        QString filter;
        FileTypeMgr().GetSaveFilter(filter);
        return filter;
    });
    TreeViewHooks().ConvertFile.Register(
        [](const QString& Source, const QString& Target) { return FileTypeMgr().ConvertFile(Source, Target); });
}

namespace {
const TZuPartRegistrar registrar(&RegisterImportHooks);
}  // namespace

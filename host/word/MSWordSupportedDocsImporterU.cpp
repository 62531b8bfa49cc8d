// Importing a file through the word processor.
#include "host/word/MSWordSupportedDocsImporterU.h"

#include "host/ZuAppU.h"
#include "host/word/DocFileNoticeU.h"
#include "host/word/WordHelperU.h"
#include "model/ZuDocU.h"
#include "model/util/OstrelUtils.h"
#include "platform/word/Application.h"
#include "platform/word/FileNotices.h"
#include "platform/word/OleError.h"

#include <QVariant>

const TZuDocImporterClass TMSWordSupportedDocsImporter::Class{
    &TMSWordSupportedDocsImporter::CanImport,
    []() -> std::unique_ptr<TZuDocImporter> { return std::make_unique<TMSWordSupportedDocsImporter>(); }};

namespace {
const bool registered = (GetDocImporterClassList().RegisterImporterClass(&TMSWordSupportedDocsImporter::Class), true);
}

bool TMSWordSupportedDocsImporter::CanImport(const QString& FileName)
{
    word::Application* app = AddInWordApp();
    return app && TWordHelper::CanOpenFile(*app, FileName);
}

bool TMSWordSupportedDocsImporter::Import(TZuDoc* Doc, const QString& FileName, bool Convert)
{
    TZuDocImporter::Import(Doc, FileName, Convert);
    if (!CanImport(FileName))
        return false;
    word::Application& app = *AddInWordApp();
    Doc->Ext = ZuApp()->DefaultDocExt(true);
    Doc->InternalDocVer = float(TWordHelper::VersionToFloat(app.version()));
    bool imported = false;
    word::FileNotice notice;
    {
        const word::FileNoticeHold hold;
        imported = WriteContent(Doc, FileName, app) && ReadContent(Doc, FileName, app);
        notice = hold.held();
    }
    if (imported)
        TellDocFileNotice(*Doc, notice);
    Doc->AutoSynopsis();
    Doc->ContentDirty = imported;
    return imported;
}

// The native file as it is stored on disk, anything else converted into the native format.
bool TMSWordSupportedDocsImporter::WriteContent(TZuDoc* Doc, const QString& FileName, word::Application& App)
{
    const QString content = Doc->GetContentFileName();
    if (ZuApp()->IsWordDocFile(FileName))
        return KzHelper.CopyFile(FileName, content, false);
    return TWordHelper::ConvertFile(FileName, content, QVariant(TWordHelper::GetNativeSaveFormat(App)), &App, false,
                                    false, nullptr);
}

// Text, statistics and page setup come from the content as the editor will load it, so the index
// text has the editor's paragraph marks (search hits point at the right characters) and a file's
// own page size and margins are kept. A file that is open keeps the page setup it shows.
bool TMSWordSupportedDocsImporter::ReadContent(TZuDoc* Doc, const QString& FileName, word::Application& App)
{
    try {
        const TWordFileReader reader(App, Doc->GetContentFileName());
        TWordHelper::UpdateDocStatistics(*Doc, App, reader.Doc());
        TWordHelper::GetDocText(reader.Doc(), Doc->FtsText);
        TWordHelper::SaveDocPageSetup(*Doc, App, reader.Doc());
    } catch (const word::OleError&) {
        return false;  // the content cannot be read back: a damaged file, reported as not imported
    }
    word::DocumentPtr open;
    if (TWordHelper::FindOpenDocument(App, FileName, open))
        TWordHelper::SaveDocPageSetup(*Doc, App, open);
    return true;
}

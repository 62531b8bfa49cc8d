// The importer registry and the properties every import fills.
#include "host/word/ZuDocImporterBaseU.h"

#include "model/ZuDocU.h"
#include "model/util/OstrelUtils.h"
#include "platform/vcl/DateTime.h"

#include <QFileInfo>

bool TZuDocImporter::Import(TZuDoc* Doc, const QString& FileName, bool /*Convert*/)
{
    Doc->Ext = KzHelper.ExtractFileExt(FileName);
    Doc->ContentDirty = true;
    // The file name without its directory and last extension: "a/b.report.rtf" gives "b.report".
    Doc->Title = QFileInfo(FileName).completeBaseName();
    Doc->SetDocType(dtDocument);
    Doc->IncludedInOutput = Doc->CanIncludeInOutput();
    Doc->ImportedFrom = FileName;
    TDateTime created = 0, modified = 0, accessed = 0;
    bool read = false;
    try {
        // Access time is read but not used; only creation and modification times are stored.
        read = KzHelper.GetLocalFileTimes(FileName, created, modified, accessed);
    } catch (const std::exception&) {
        read = false;  // a file without readable times is dated now, as below
    }
    // On failure both dates become the same current time.
    if (!read)
        created = modified = vcl::Now();
    Doc->CreatedTime = created;
    Doc->SetFileContentModifiedTime(modified);
    Doc->ImportedTime = vcl::Now();
    // The base class only fills properties; false tells callers the content itself was not
    // imported.
    return false;
}

void TZuDocImporterClassList::RegisterImporterClass(const TZuDocImporterClass* Class)
{
    // Registering the same class pointer twice keeps one entry; classes are compared by address.
    if (!classes_.contains(Class))
        classes_.append(Class);
}

const TZuDocImporterClass* TZuDocImporterClassList::FindImporterClass(const QString& FileName, bool Convert) const
{
    // Without Convert, a set default class wins before any class is asked about the file.
    if (!Convert && DefaultImporterClass)
        return DefaultImporterClass;
    for (const TZuDocImporterClass* importer : classes_)
        if (importer->CanImport(FileName))
            return importer;
    return DefaultImporterClass;
}

TZuDocImporterClassList& GetDocImporterClassList()
{
    static TZuDocImporterClassList list;
    return list;
}

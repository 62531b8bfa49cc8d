// What loading does about files that earlier versions or damage left behind.
#include "model/ZuProjectRepairU.h"

#include "model/DocsDbU.h"
#include "model/ZuProjectU.h"
#include "model/ZuTransactionU.h"
#include "model/util/OstrelUtils.h"

#include <QDir>
#include <QFileInfo>

// "<name> (rescued).zuprj" beside the file, numbered when that name is taken.
QString RescuedCopyName(const QFileInfo& file)
{
    for (int n = 1;; ++n) {
        const QString mark = n == 1 ? QStringLiteral(" (rescued)") : QStringLiteral(" (rescued %1)").arg(n);
        const QString name = file.dir().filePath(file.completeBaseName() + mark + u'.' + file.suffix());
        if (!QFileInfo::exists(name))
            return name;
    }
}

// Earlier versions added a compiled-output row in every session.
void KeepOneExportFolder(TZuProject* project, IDocsDb& db)
{
    TZuDocList outputs;
    for (TZuDoc* doc = project->Root->FirstChild; doc != nullptr; doc = doc->NextSibling)
        if (doc->DocType == dtPrjExport)
            outputs.Add(doc);
    for (qsizetype i = 1; i < outputs.size(); ++i) {
        TZuDoc* extra = outputs[i];
        if (!db.IsReadOnly()) {
            TZuTransaction transaction(db);
            db.DeleteDocs(extra->GetDocId(), false);
            transaction.Commit();
        }
        extra->Detach();
        extra->FreeChildren(true);
        delete extra;
    }
}

void OfferRescuedCopy(IDocsDb& db)
{
    const QFileInfo file(db.GetFileName());
    const QString copy = RescuedCopyName(file);
    if (!KzHelper.Confirm(GetLangStrFmt(QStringLiteral("sPrjFileDamaged"), {file.filePath(), copy})))
        return;
    if (db.SaveRescuedCopy(copy) != TRescuedCopy::Failed)  // a copy still damaged holds what could be read
        KzHelper.ShowInfo(GetLangStrFmt(QStringLiteral("sPrjRescuedCopySaved"), {copy}));
    else
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjRescuedCopyFailed"), {copy}));
}

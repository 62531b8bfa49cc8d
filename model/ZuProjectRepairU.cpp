// What loading does about files that earlier versions or damage left behind.
#include "model/ZuProjectRepairU.h"

#include "model/DocsDbU.h"
#include "model/ZuProjectU.h"
#include "model/ZuTransactionU.h"
#include "model/util/OstrelUtils.h"
#include "model/util/ZuDurableFileU.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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

// A rescued copy was written straight at its name before: a kill left an empty file there. Nothing can
// be in an empty file, and no other program makes files of that name.
void RemoveLeftoversBeside(const QString& ProjectFile)
{
    const QFileInfo file(ProjectFile);
    RemoveFilesLeftInMaking(file.absolutePath());
    const QRegularExpression rescued(
        QStringLiteral("^%1 \\(rescued( [0-9]+)?\\)\\.%2$")
            .arg(QRegularExpression::escape(file.completeBaseName()), QRegularExpression::escape(file.suffix())));
    for (const QFileInfo& copy : file.dir().entryInfoList(QDir::Files | QDir::Hidden))
        if (copy.size() == 0 && !copy.isSymLink() && rescued.match(copy.fileName()).hasMatch() &&
            !KzHelper.IsFileInUse(copy.absoluteFilePath()))
            QFile::remove(copy.absoluteFilePath());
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
    QString why;
    if (db.SaveRescuedCopy(copy, why) != TRescuedCopy::Failed)  // a copy still damaged holds what could be read
        KzHelper.ShowInfo(GetLangStrFmt(QStringLiteral("sPrjRescuedCopySaved"), {copy}));
    else
        KzHelper.ShowError(GetLangStrFmt(QStringLiteral("sPrjRescuedCopyFailed"), {copy, why}));
}

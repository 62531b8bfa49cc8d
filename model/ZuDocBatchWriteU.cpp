#include "model/ZuDocBatchWriteU.h"

#include "model/DocsDbU.h"
#include "model/ZuProjectU.h"
#include "model/ZuTransactionU.h"

namespace {

void WriteDoc(TZuProject* project, IDocsDb& db, TZuDoc* doc)
{
    // The index row takes the new text while the content is marked as waiting.
    if (db.SaveDocFtsText(doc, false))
        doc->FtsPropsDirty = false;
    if (doc->ContentDirty)
        db.SaveDocContent(doc);
    if (db.SaveDocNoneTextProperties(doc, -1))
        doc->RowDirty = false;
    project->UpdateModifiedTime(doc);
}

}  // namespace

void WriteDocsInBatches(TZuProject* Project, const TZuDocList& Docs, int BatchSize)
{
    IDocsDb& db = *Project->Db;
    if (Docs.isEmpty() || !db.Connected())
        return;
    db.AwaitIntegrityCheck();
    if (db.IsReadOnly() || db.FileMoved())
        return;
    const qsizetype size = qMax(BatchSize, 1);
    for (qsizetype first = 0; first < Docs.size(); first += size) {
        TZuDocList batch;
        for (qsizetype i = first; i < qMin(first + size, Docs.size()); ++i)
            batch.Add(Docs.at(i));
        TZuDirtyMarks marks(batch);
        TZuTransaction transaction(db);
        for (TZuDoc* doc : batch)
            WriteDoc(Project, db, doc);
        transaction.Commit();
        marks.Keep();
    }
    Project->SetModified(true);
}

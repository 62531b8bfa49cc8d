/*
 * Writes documents' pending changes. WriteMarkedDoc saves one document's index text, content, row
 * and tags, and clears each dirty flag only when that save reports success. WriteDocsInBatches
 * splits the list into transactions of BatchSize documents and reloads the tag list once at the
 * end if any tags were written. It then marks the project modified.
 */
#include "model/ZuDocBatchWriteU.h"

#include "model/DocsDbU.h"
#include "model/ZuProjectU.h"
#include "model/ZuTransactionU.h"

bool WriteMarkedDoc(TZuProject* Project, IDocsDb& Db, TZuDoc* Doc, bool SaveFtsText)
{
    // A closed connection writes nothing, so a pending index text stays pending.
    const bool indexed = (SaveFtsText || Doc->FtsPropsDirty) && Db.SaveDocFtsText(Doc, false);
    if (indexed)
        Doc->FtsPropsDirty = false;
    if (Doc->ContentDirty)
        Db.SaveDocContent(Doc);
    // The row's values are in the index already when it was written above.
    if (Doc->RowDirty && Db.SaveDocNoneTextProperties(Doc, -1) && (indexed || Db.SaveDocFtsText(Doc, false)))
        Doc->RowDirty = false;
    bool tagsWritten = false;
    if (Doc->TagsDirty && Db.SaveDocTags(Doc)) {
        Doc->TagsDirty = false;
        tagsWritten = true;
    }
    Project->UpdateModifiedTime(Doc);
    return tagsWritten;
}

void WriteDocsInBatches(TZuProject* Project, const TZuDocList& Docs, int BatchSize)
{
    IDocsDb& db = *Project->Db;
    if (Docs.isEmpty() || !db.Connected())
        return;
    db.AwaitIntegrityCheck();
    if (db.IsReadOnly() || db.FileMoved())
        return;
    // A BatchSize of zero or less becomes 1. For example, 5 documents in batches of 2 give the
    // batches 0–1, 2–3 and 4.
    const qsizetype size = qMax(BatchSize, 1);
    bool tagsWritten = false;
    for (qsizetype first = 0; first < Docs.size(); first += size) {
        TZuDocList batch;
        for (qsizetype i = first; i < qMin(first + size, Docs.size()); ++i)
            batch.Add(Docs.at(i));
        TZuDirtyMarks marks(batch);
        TZuTransaction transaction(db);
        for (TZuDoc* doc : batch)
            tagsWritten = WriteMarkedDoc(Project, db, doc, true) || tagsWritten;
        transaction.Commit();
        // Keep is reached only after Commit returns.
        marks.Keep();
    }
    if (tagsWritten)
        db.LoadTagList(Project->Tags);
    Project->SetModified(true);
}

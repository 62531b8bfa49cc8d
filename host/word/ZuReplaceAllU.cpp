#include "host/word/ZuReplaceAllU.h"

#include "host/ZuAppU.h"
#include "host/word/ZuStoredHitReplaceU.h"
#include "model/ZuDocBatchWriteU.h"
#include "model/ZuProjectOperatorU.h"
#include "platform/vcl/Ui.h"
#include "platform/word/FileNotices.h"

#include <QStringList>

namespace {

void ReplaceInEditor(TZuProject* project, TZuDoc* doc, const QString& replaceWith, TZuSelectSource source)
{
    TZuProjectOperator* op = ZuApp()->ProjectOperator();
    // Read afresh each time: replacing a hit moves the ones after it.
    for (int hit = 0; hit < doc->GetSearchResultCount(); ++hit) {
        TZuSearchReplaceInfo info = doc->SearchResults.at(hit);
        info.Replace = true;
        info.ReplaceWith = replaceWith;
        op->ShowSearchHit(project, doc, source, info);
    }
}

}  // namespace

QList<TZuSearchReplaceInfo> ReplaceAllHits(TZuProject* Project, const TZuDocList& Docs, const QString& ReplaceWith,
                                           TZuDoc* EditorDoc, TZuSelectSource Source)
{
    QList<TZuSearchReplaceInfo> asked;
    TZuDocList changed;
    QStringList notices;
    // Replacing never stops for what a document's file cannot keep: the changed ones are told together.
    const word::FileNoticeHold quiet;
    for (TZuDoc* doc : Docs) {
        if (!doc->HasSearchResults())
            continue;
        for (TZuSearchReplaceInfo& hit : doc->SearchResults)
            hit.Outcome = TZuReplaceOutcome::None;
        word::FileNotice notice;
        if (doc == EditorDoc) {
            ReplaceInEditor(Project, doc, ReplaceWith, Source);
        } else if (ReplaceStoredHits(Project, doc, ReplaceWith, notice)) {
            changed.Add(doc);
            if (!notice.isEmpty() && !doc->FileNoticeTold) {
                notices.append(notice.text(doc->Title));
                doc->FileNoticeTold = true;
            }
        }
        asked << doc->SearchResults;
    }
    // Told before the save that loses what they name.
    if (!notices.isEmpty())
        vcl::GetUi().showWarning(notices.join(QStringLiteral("\r\n\r\n")));
    WriteDocsInBatches(Project, changed, kReplaceBatchSize);
    return asked;
}

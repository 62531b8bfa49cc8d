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

// What the changed documents' files cannot keep, told once for all of them. A document counts as told
// only once the writer has seen it, so that a replace cut short by an error still tells what it changed.
class TUntoldNotices {
public:
    void Add(TZuDoc* Doc, const word::FileNotice& Notice)
    {
        if (Notice.isEmpty() || Doc->FileNoticeTold)
            return;
        texts_.append(Notice.text(Doc->Title));
        docs_.append(Doc);
    }
    void Tell()
    {
        if (texts_.isEmpty())
            return;
        vcl::GetUi().showWarning(texts_.join(QStringLiteral("\r\n\r\n")));
        for (TZuDoc* doc : docs_)
            doc->FileNoticeTold = true;
        texts_.clear();
        docs_.clear();
    }

private:
    QStringList texts_;
    QList<TZuDoc*> docs_;
};

}  // namespace

QList<TZuSearchReplaceInfo> ReplaceAllHits(TZuProject* Project, const TZuDocList& Docs, const QString& ReplaceWith,
                                           TZuDoc* EditorDoc, TZuSelectSource Source)
{
    QList<TZuSearchReplaceInfo> asked;
    TZuDocList changed;
    TUntoldNotices notices;
    // Replacing never stops for what a document's file cannot keep: the changed ones are told together.
    const word::FileNoticeHold quiet;
    try {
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
                notices.Add(doc, notice);
            }
            asked << doc->SearchResults;
        }
    } catch (...) {
        notices.Tell();  // the documents changed so far are saved later all the same
        throw;
    }
    // Told before the save that loses what they name.
    notices.Tell();
    WriteDocsInBatches(Project, changed, kReplaceBatchSize);
    return asked;
}

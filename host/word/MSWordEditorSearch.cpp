// Showing one hit of the project-wide search in the working document, and replacing it.
#include "host/word/MSWordEditorForm.h"

#include "host/word/WordScreenUpdatingU.h"
#include "host/word/ZuHitReplaceU.h"
#include "model/util/OstrelUtils.h"
#include "platform/word/Document.h"
#include "platform/word/Find.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"

// Only hits in the document text are handled. ReplaceHitIn reports where the hit is. A range it
// gives is selected; otherwise the Nth occurrence is searched from the start, unless the hit lies
// in notes or the replace failed. The scroll at the end runs even after an OleError.
void TMSWordEditor::ShowSearchResult(TZuDoc* Doc, const TZuSearchReplaceInfo& Info)
{
    if (Info.Where != kHitInDocText || !workingDoc_)
        return;
    const TZuHitPlace place = ReplaceHitIn(workingDoc_, Doc, Info);
    try {
        if (place.Shown)
            word::Range(*place.Shown).select();
        else if (!place.InNotes && place.Outcome != TZuReplaceOutcome::Failed)
            SelectNthOccurrence(Info.MatchText, OccurrenceNumber(Doc, Info));
    } catch (const word::OleError&) {
        if (Info.Replace && place.Outcome != TZuReplaceOutcome::Replaced)
            RecordHitOutcome(Doc, Info, TZuReplaceOutcome::Failed);  // counted and reported by the one who asked
    }
    word::Window* window = workingDoc_->activeWindow();
    window->scrollIntoView(window->selection().range(), true);
}

// One plus the number of earlier results with the same match text. For example, Index 3 with
// earlier texts "a","b","a" and MatchText "a" gives 3. Index is capped at the result count.
int TMSWordEditor::OccurrenceNumber(const TZuDoc* Doc, const TZuSearchReplaceInfo& Info)
{
    int n = 1;
    if (Doc == nullptr)
        return n;
    const int before = qMin(int(Info.Index), Doc->GetSearchResultCount());
    for (int i = 0; i < before; ++i)
        if (Doc->SearchResults.at(i).MatchText == Info.MatchText)
            ++n;
    return n;
}

void TMSWordEditor::SelectNthOccurrence(const QString& Text, int N)
{
    if (wordApp_ == nullptr || !workingDoc_)
        return;
    word::Selection selection = workingDoc_->activeWindow()->selection();
    // Starts at the beginning so that the Nth find counts from the top. Matching is case-sensitive
    // and whole-word. The loop stops at the first miss, leaving the selection on the last hit
    // found.
    selection.setRange(0, 0);
    TWordScreenUpdatingOff screenOff(*wordApp_);
    word::FindOptions options;
    options.findText = Text;
    options.matchCase = true;
    options.matchWholeWord = true;
    options.forward = true;
    options.wrap = word::FindContinue;
    bool found = true;
    for (int i = 0; i < N && found; ++i)
        found = selection.find().execute(options);
}

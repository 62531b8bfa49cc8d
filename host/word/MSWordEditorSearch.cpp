// Showing one hit of the project-wide search in the working document, and replacing it.
#include "host/word/MSWordEditorForm.h"

#include "host/ZuAppU.h"
#include "host/word/WordScreenUpdatingU.h"
#include "model/util/OstrelUtils.h"
#include "platform/word/Document.h"
#include "platform/word/Find.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"

namespace {

constexpr uint8_t kWhereDocText = 8;

}  // namespace

void TMSWordEditor::ShowSearchResult(TZuDoc* Doc, const TZuSearchReplaceInfo& Info)
{
    if (Info.Where != kWhereDocText || !workingDoc_)
        return;
    bool replaced = false;
    try {
        word::Range hit = workingDoc_->range(Info.Start, Info.Start + Info.Length);
        if (hit.text() != Info.MatchText) {
            // The text was edited since the search: the hit is found again by its text.
            SelectNthOccurrence(Info.MatchText, OccurrenceNumber(Doc, Info));
        } else {
            if (Info.Replace) {
                hit.setText(Info.ReplaceWith);
                replaced = true;
                const int delta = int(Info.ReplaceWith.size() - Info.MatchText.size());
                if (delta != 0 && Doc != nullptr)
                    Doc->ShiftSearchResults(Info.Index + 1, delta);
            }
            hit.select();
        }
    } catch (const word::OleError&) {
        // Word could not show the hit; a replacement it could not make is reported below.
    }
    if (Info.Replace && !replaced)
        ZuApp()->ShowWarningAlert(GetLangStr(QStringLiteral("sFaildReplaceSome")));
    word::Window* window = workingDoc_->activeWindow();
    window->scrollIntoView(window->selection().range(), true);
}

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

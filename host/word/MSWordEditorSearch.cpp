// Showing one hit of the project-wide search in the working document, and replacing it.
#include "host/word/MSWordEditorForm.h"

#include "host/ZuAppU.h"
#include "host/word/WordScreenUpdatingU.h"
#include "model/util/OstrelUtils.h"
#include "platform/word/Document.h"
#include "platform/word/Find.h"
#include "platform/word/Notes.h"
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
        // The indexed text is the main text, then each footnote's and endnote's text.
        const int mainLength = workingDoc_->range().end();
        if (Info.Start >= mainLength) {
            replaced = ShowNoteHit(Doc, Info, Info.Start - mainLength);
        } else if (word::Range hit = workingDoc_->range(Info.Start, Info.Start + Info.Length);
                   hit.text() != Info.MatchText ||
                   word::TouchesTrackedDeletion(*workingDoc_->textDocument(), Info.Start, Info.Start + Info.Length)) {
            // The text was edited since the search (changed, or deleted as a tracked change, which no
            // replacement may rewrite): the hit is found again by its text.
            SelectNthOccurrence(Info.MatchText, OccurrenceNumber(Doc, Info));
        } else {
            if (Info.Replace) {
                hit.setText(Info.ReplaceWith);
                replaced = true;
                ShiftLaterHits(Doc, Info);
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

void TMSWordEditor::ShiftLaterHits(TZuDoc* Doc, const TZuSearchReplaceInfo& Info)
{
    const int delta = int(Info.ReplaceWith.size() - Info.MatchText.size());
    if (delta != 0 && Doc != nullptr)
        Doc->ShiftSearchResults(Info.Index + 1, delta);
}

// A hit Offset characters into the notes' part of the indexed text: each note's text followed by its
// paragraph mark. True when it was replaced.
bool TMSWordEditor::ShowNoteHit(TZuDoc* Doc, const TZuSearchReplaceInfo& Info, int Offset)
{
    for (word::Notes notes : {workingDoc_->footnotes(), workingDoc_->endnotes()}) {
        const int count = notes.count();
        for (int i = 1; i <= count; ++i) {
            word::Note note = notes.item(i);
            const QString text = note.text();
            if (Offset > text.size()) {
                Offset -= int(text.size()) + 1;
                continue;
            }
            if (text.mid(Offset, Info.Length) != Info.MatchText ||
                word::TouchesTrackedDeletion(*note.body(), Offset, Offset + Info.Length))
                return false;
            bool replaced = false;
            if (Info.Replace) {
                word::ReplaceBodyText(*note.body(), Offset, Offset + Info.Length, Info.ReplaceWith);
                workingDoc_->markChanged();
                ShiftLaterHits(Doc, Info);
                replaced = true;
            }
            note.reference().select();
            return replaced;
        }
    }
    return false;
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

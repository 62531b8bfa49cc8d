// Showing one hit of the project-wide search in the working document, and replacing it.
#include "host/word/MSWordEditorForm.h"

#include "host/word/WordScreenUpdatingU.h"
#include "model/util/OstrelUtils.h"
#include "model/util/ZuReplaceCaseU.h"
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
    TZuReplaceOutcome outcome = TZuReplaceOutcome::None;
    try {
        // The indexed text is the main text, then each footnote's and endnote's text.
        const int mainLength = workingDoc_->range().end();
        if (Info.Start >= mainLength) {
            outcome = ShowNoteHit(Doc, Info, Info.Start - mainLength);
        } else if (const int start = FindHitAgain(Doc, Info, outcome); start < 0) {
            SelectNthOccurrence(Info.MatchText, OccurrenceNumber(Doc, Info));
        } else {
            word::Range hit = workingDoc_->range(start, start + Info.Length);
            // Later hits move with this one when the text was edited since the search.
            int delta = start - Info.Start;
            if (Info.Replace) {
                const QString replacement = MatchCasePattern(Info.MatchText, Info.ReplaceWith);
                hit.setText(replacement);
                hit = workingDoc_->range(start, start + int(replacement.size()));
                delta += int(replacement.size()) - Info.Length;
                RecordOutcome(Doc, Info, TZuReplaceOutcome::Replaced, start, int(replacement.size()));
            }
            ShiftLaterHits(Doc, Info, delta);
            hit.select();
        }
    } catch (const word::OleError&) {
        outcome = TZuReplaceOutcome::Failed;   // counted and reported by the one who asked
    }
    if (Info.Replace && outcome != TZuReplaceOutcome::None)
        RecordOutcome(Doc, Info, outcome);
    word::Window* window = workingDoc_->activeWindow();
    window->scrollIntoView(window->selection().range(), true);
}

void TMSWordEditor::ShiftLaterHits(TZuDoc* Doc, const TZuSearchReplaceInfo& Info, int Delta)
{
    if (Delta != 0 && Doc != nullptr)
        Doc->ShiftSearchResults(Info.Index + 1, Delta);
}

void TMSWordEditor::RecordOutcome(TZuDoc* Doc, const TZuSearchReplaceInfo& Info, TZuReplaceOutcome Outcome,
                                  int Start, int Length)
{
    if (Doc == nullptr || Info.Index >= Doc->GetSearchResultCount())
        return;
    TZuSearchReplaceInfo& own = Doc->SearchResults[Info.Index];
    own.Outcome = Outcome;
    if (Outcome == TZuReplaceOutcome::Replaced && Length > 0) {   // a note's hit keeps its place
        own.Start = Start;
        own.Length = Length;
    }
}

int TMSWordEditor::FindHitAgain(const TZuDoc* Doc, const TZuSearchReplaceInfo& Info, TZuReplaceOutcome& Why) const
{
    const QTextDocument& marks = *workingDoc_->textDocument();
    const int length = int(Info.MatchText.size());
    if (length == 0 || Info.Length != length) {
        Why = TZuReplaceOutcome::TextGone;
        return -1;
    }
    const auto deleted = [&](int at) { return word::TouchesTrackedDeletion(marks, at, at + length); };
    if (workingDoc_->range(Info.Start, Info.Start + length).text() == Info.MatchText) {
        if (!deleted(Info.Start))
            return Info.Start;
        Why = TZuReplaceOutcome::Deleted;   // the writer deleted this very hit: it is not searched for elsewhere
        return -1;
    }
    const QString text = workingDoc_->range().text();
    const auto wordChar = [&](int at) { return at >= 0 && at < text.size() && text.at(at).isLetterOrNumber(); };
    const bool wordStart = Info.MatchText.front().isLetterOrNumber();
    const bool wordEnd = Info.MatchText.back().isLetterOrNumber();
    const auto replacedAlready = [&](int at) {
        for (const TZuSearchReplaceInfo& other : Doc ? Doc->SearchResults : TZuSearchResultArray())
            if (other.Outcome == TZuReplaceOutcome::Replaced && at < other.Start + other.Length &&
                other.Start < at + length)
                return true;
        return false;
    };
    int best = -1;
    TZuReplaceOutcome why = TZuReplaceOutcome::TextGone;
    for (int at = int(text.indexOf(Info.MatchText)); at >= 0; at = int(text.indexOf(Info.MatchText, at + 1))) {
        if ((wordStart && wordChar(at - 1)) || (wordEnd && wordChar(at + length)) || replacedAlready(at))
            continue;
        if (deleted(at)) {
            why = TZuReplaceOutcome::Deleted;
            continue;
        }
        if (best < 0 || qAbs(at - Info.Start) < qAbs(best - Info.Start))
            best = at;
    }
    if (best < 0)
        Why = why;
    return best;
}

// A hit Offset characters into the notes' part of the indexed text: each note's text followed by its
// paragraph mark.
TZuReplaceOutcome TMSWordEditor::ShowNoteHit(TZuDoc* Doc, const TZuSearchReplaceInfo& Info, int Offset)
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
            if (text.mid(Offset, Info.Length) != Info.MatchText)
                return TZuReplaceOutcome::TextGone;
            if (word::TouchesTrackedDeletion(*note.body(), Offset, Offset + Info.Length))
                return TZuReplaceOutcome::Deleted;
            TZuReplaceOutcome outcome = TZuReplaceOutcome::None;
            if (Info.Replace) {
                const QString replacement = MatchCasePattern(Info.MatchText, Info.ReplaceWith);
                word::ReplaceBodyText(*note.body(), Offset, Offset + Info.Length, replacement);
                workingDoc_->markChanged();
                ShiftLaterHits(Doc, Info, int(replacement.size()) - Info.Length);
                outcome = TZuReplaceOutcome::Replaced;
            }
            note.reference().select();
            return outcome;
        }
    }
    return TZuReplaceOutcome::TextGone;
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

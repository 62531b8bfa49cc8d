#include "host/word/ZuHitReplaceU.h"

#include "model/util/ZuReplaceCaseU.h"
#include "platform/word/Document.h"
#include "platform/word/Find.h"
#include "platform/word/Notes.h"
#include "platform/word/OleError.h"

#include <QTextDocument>

namespace {

void ShiftLaterHits(TZuDoc* Doc, const TZuSearchReplaceInfo& Info, int Delta)
{
    if (Delta != 0 && Doc != nullptr)
        Doc->ShiftSearchResults(Info.Index + 1, Delta);
}

// Where the hit's text stands now in the main text; -1 when nowhere, Why then saying so.
int FindHitAgain(word::Document& WordDoc, const TZuDoc* Doc, const TZuSearchReplaceInfo& Info, TZuReplaceOutcome& Why)
{
    const QTextDocument& marks = *WordDoc.textDocument();
    const int length = int(Info.MatchText.size());
    // Nothing is ever replaced for an empty text; shown, an empty text is the caret left where a hit
    // was replaced by nothing.
    if ((length == 0 && Info.Replace) || Info.Length != length) {
        Why = TZuReplaceOutcome::TextGone;
        return -1;
    }
    const auto deleted = [&](int at) { return word::TouchesTrackedDeletion(marks, at, at + length); };
    if (WordDoc.range(Info.Start, Info.Start + length).text() == Info.MatchText) {
        if (!deleted(Info.Start))
            return Info.Start;
        Why = TZuReplaceOutcome::Deleted;  // the writer deleted this very hit: it is not searched for elsewhere
        return -1;
    }
    const QString text = WordDoc.range().text();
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
TZuHitPlace NoteHit(word::Document& WordDoc, TZuDoc* Doc, const TZuSearchReplaceInfo& Info, int Offset)
{
    TZuHitPlace place;
    place.InNotes = true;
    place.Outcome = TZuReplaceOutcome::TextGone;
    for (word::Notes notes : {WordDoc.footnotes(), WordDoc.endnotes()}) {
        const int count = notes.count();
        for (int i = 1; i <= count; ++i) {
            word::Note note = notes.item(i);
            const QString text = note.text();
            if (Offset > text.size()) {
                Offset -= int(text.size()) + 1;
                continue;
            }
            if (text.mid(Offset, Info.Length) != Info.MatchText)
                return place;
            if (word::TouchesTrackedDeletion(*note.body(), Offset, Offset + Info.Length)) {
                place.Outcome = TZuReplaceOutcome::Deleted;
                return place;
            }
            place.Outcome = TZuReplaceOutcome::None;
            if (Info.Replace) {
                const QString replacement = MatchCasePattern(Info.MatchText, Info.ReplaceWith);
                word::ReplaceBodyText(*note.body(), Offset, Offset + Info.Length, replacement);
                WordDoc.markChanged();
                ShiftLaterHits(Doc, Info, int(replacement.size()) - Info.Length);
                place.Outcome = TZuReplaceOutcome::Replaced;
                RecordHitOutcome(Doc, Info, place.Outcome);  // a note's hit keeps its place
            }
            place.Shown = note.reference();
            return place;
        }
    }
    return place;
}

}  // namespace

TZuHitPlace ReplaceHitIn(const std::shared_ptr<word::Document>& WordDoc, TZuDoc* Doc, const TZuSearchReplaceInfo& Info)
{
    TZuHitPlace place;
    try {
        // The indexed text is the main text, then each footnote's and endnote's text.
        const int mainLength = WordDoc->range().end();
        if (Info.Start >= mainLength) {
            place = NoteHit(*WordDoc, Doc, Info, Info.Start - mainLength);
        } else if (const int start = FindHitAgain(*WordDoc, Doc, Info, place.Outcome); start >= 0) {
            word::Range hit = WordDoc->range(start, start + Info.Length);
            // Later hits move with this one when the text was edited since the search.
            int delta = start - Info.Start;
            if (Info.Replace) {
                const QString replacement = MatchCasePattern(Info.MatchText, Info.ReplaceWith);
                // The range then holds the new text. While changes are tracked the old text stays before
                // it, marked deleted, so the text grows by the whole replacement.
                hit.setText(replacement);
                delta += WordDoc->range().end() - mainLength;
                place.Outcome = TZuReplaceOutcome::Replaced;
                RecordHitOutcome(Doc, Info, place.Outcome, hit.start(), hit.end() - hit.start());
            }
            ShiftLaterHits(Doc, Info, delta);
            place.Shown = hit;
        }
    } catch (const word::OleError&) {
        place.Outcome = TZuReplaceOutcome::Failed;  // counted and reported by the one who asked
    }
    if (Info.Replace && place.Outcome != TZuReplaceOutcome::None && place.Outcome != TZuReplaceOutcome::Replaced)
        RecordHitOutcome(Doc, Info, place.Outcome);
    return place;
}

void RecordHitOutcome(TZuDoc* Doc, const TZuSearchReplaceInfo& Info, TZuReplaceOutcome Outcome, int Start, int Length)
{
    if (Doc == nullptr || Info.Index >= Doc->GetSearchResultCount())
        return;
    TZuSearchReplaceInfo& own = Doc->SearchResults[Info.Index];
    own.Outcome = Outcome;
    if (Outcome == TZuReplaceOutcome::Replaced && Length > 0) {  // a note's hit keeps its place
        own.Start = Start;
        own.Length = Length;
    }
}

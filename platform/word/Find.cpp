/*
 * Plain-text search and replace over Word stories. A story's text is read as one string,
 * FindInText locates hits in a half-open window, and Find applies them to a range, to the
 * selection, or to a note or comment body. Replacing first collects every hit and drops those
 * overlapping a tracked deletion when marks are given. It then writes from the last hit back, so
 * earlier positions stay valid. Wildcard, sounds-like and word-form options are refused before any
 * search.
 */
#include "platform/word/Find.h"

#include "platform/word/Document.h"
#include "platform/word/OleError.h"
#include "platform/word/RevisionMarks.h"
#include "platform/word/Selection.h"
#include "platform/word/Window.h"

#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace word {
namespace {

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// A hit is whole when the characters just outside it, if any, are not letters, digits or
// underscores; "cat" at 4 in "the cat_" fails because '_' follows at 7.
bool IsWholeWord(const QString& text, int at, int length)
{
    return (at == 0 || !IsWordCharacter(text.at(at - 1))) &&
           (at + length >= text.size() || !IsWordCharacter(text.at(at + length)));
}

void CheckOptions(const FindOptions& options)
{
    if (options.matchWildcards || options.matchSoundsLike || options.matchAllWordForms)
        throw OleError(OleError::NotAvailable, QStringLiteral("Only plain text can be searched for."));
}

// The first hit in [from, to), else, when the search wraps, in the rest of [0, length).
int Search(const QString& text, int from, int to, const FindOptions& options)
{
    // Only FindContinue wraps; the retry scans the whole text, which also catches a hit straddling
    // the edge of the first window.
    const int hit = FindInText(text, from, to, options);
    if (hit >= 0 || options.wrap != FindContinue)
        return hit;
    return FindInText(text, 0, int(text.size()), options);
}

QList<RevisionSpan> DeletedSpans(const QTextDocument& marks)
{
    QList<RevisionSpan> deleted;
    for (const RevisionSpan& span : RevisionSpans(marks))
        if (span.revision.type == RevisionType::Delete)
            deleted.append(span);
    return deleted;
}

// Spans are half-open: [2,5) and [5,8) do not touch, while [2,5) and [4,6) do.
bool Touches(const QList<RevisionSpan>& spans, int start, int end)
{
    return std::any_of(spans.cbegin(), spans.cend(),
                       [&](const RevisionSpan& span) { return span.start < end && start < span.end; });
}

// The hits of [from, to) in text, front to back, leaving out those that touch a tracked deletion.
QList<int> HitsToReplace(const QString& text, int from, int to, const FindOptions& options, const QTextDocument* marks)
{
    FindOptions forward = options;
    forward.forward = true;
    const QList<RevisionSpan> deleted = marks ? DeletedSpans(*marks) : QList<RevisionSpan>();
    const int length = int(options.findText.size());
    QList<int> hits;
    // Each search restarts after the previous hit, so hits never overlap: "aa" in "aaaa" gives 0
    // and 2.
    for (int hit = FindInText(text, from, to, forward); hit >= 0; hit = FindInText(text, hit + length, to, forward)) {
        if (!Touches(deleted, hit, hit + length))
            hits.append(hit);
    }
    return hits;
}

}  // namespace

bool TouchesTrackedDeletion(const QTextDocument& marks, int start, int end)
{
    return Touches(DeletedSpans(marks), start, end);
}

QString WithoutTrackedDeletions(QString text, const QTextDocument& marks)
{
    // Deleted characters become blanks instead of being removed, keeping every index equal to its
    // story position; carriage returns stay so paragraph breaks survive. Spans are clamped to the
    // text.
    for (const RevisionSpan& span : DeletedSpans(marks))
        for (int at = qMax(0, span.start); at < qMin(span.end, int(text.size())); ++at)
            if (text.at(at) != u'\r')
                text[at] = u' ';
    return text;
}

int FindInText(const QString& text, int from, int to, const FindOptions& options)
{
    const int length = int(options.findText.size());
    // An empty search text, or a window shorter than it, finds nothing.
    if (length == 0 || to - from < length)
        return -1;
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // A view of [from, to) keeps hits inside the window, and adding from makes their indexes
    // absolute. The whole-word check reads the full text, so characters just outside the window
    // still count.
    const QStringView window = QStringView(text).mid(from, to - from);
    qsizetype at = options.forward ? window.indexOf(options.findText, 0, cs)
                                   : window.lastIndexOf(options.findText, -1, cs);
    while (at >= 0) {
        if (!options.matchWholeWord || IsWholeWord(text, from + int(at), length))
            return from + int(at);
        // Backward, the next try starts one before the rejected hit; at 0 nothing is left, since
        // lastIndexOf from -1 would start again at the end.
        at = options.forward ? window.indexOf(options.findText, at + 1, cs)
                             : (at == 0 ? -1 : window.lastIndexOf(options.findText, at - 1, cs));
    }
    return -1;
}

Find::Find(Range range) : range_(std::move(range)) {}

Find::Find(Window& window) : window_(&window) {}

bool Find::execute(const FindOptions& options)
{
    if (range_) {
        range_->document()->enter("Find.execute");
        CheckOptions(options);
        // The whole story's text is read so that positions match the range's own offsets in the
        // story.
        const QString text = Range(range_->document(),
                                   range_->document()->newAnchor(range_->storyType(), range_->anchor()->section, 0,
                                                                 range_->storyLength()))
                                 .text();
        const int hit = Search(text, range_->start(), range_->end(), options);
        if (hit < 0)
            return false;
        range_->setRange(hit, hit + int(options.findText.size()));
        return true;
    }
    Selection selection(*window_);
    window_->enter("Find.execute");
    CheckOptions(options);
    Range whole = selection.range();
    whole.setRange(0, whole.storyLength());
    const QString text = whole.text();
    // Forward the search starts behind a selected hit, so that searching again finds the next one.
    const int from = selection.start() == selection.end() ? selection.start() : selection.end();
    // Backward searches end at the selection's start, so the selected text itself is not found
    // again.
    const int hit = options.forward ? Search(text, from, int(text.size()), options)
                                    : Search(text, 0, selection.start(), options);
    if (hit < 0)
        return false;
    selection.setRange(hit, hit + int(options.findText.size()));
    return true;
}

int Find::replaceAll(const FindOptions& options, const QString& replacement)
{
    if (!range_)
        throw OleError(OleError::NotAvailable, QStringLiteral("Replace all works on a range."));
    const DocumentPtr doc = range_->document();
    doc->enter("Find.replaceAll");
    CheckOptions(options);
    const int story = range_->storyType(), section = range_->anchor()->section;
    const QString text = Range(doc, doc->newAnchor(story, section, 0, range_->storyLength())).text();
    const int length = int(options.findText.size());
    // Tracked deletions are looked up only in the main text story; hits in other stories are
    // replaced without that check.
    const QList<int> hits = HitsToReplace(text, range_->start(), range_->end(), options,
                                          story == MainTextStory ? doc->data().text.get() : nullptr);
    // From the last hit back, so that the positions found are still where the hits are.
    for (auto it = hits.crbegin(); it != hits.crend(); ++it)
        Range(doc, doc->newAnchor(story, section, *it, *it + length)).setText(replacement);
    return int(hits.size());
}

void ReplaceBodyText(QTextDocument& body, int start, int end, const QString& text)
{
    QTextCursor cursor(&body);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QString plain = text;
    // Word's paragraph mark \r and manual line break \v become the separators QTextDocument uses
    // for a new block and a line break.
    plain.replace(QLatin1Char('\r'), QChar::ParagraphSeparator).replace(QLatin1Char('\v'), QChar::LineSeparator);
    cursor.insertText(plain);
}

int ReplaceAllInBody(QTextDocument& body, const FindOptions& options, const QString& replacement)
{
    CheckOptions(options);
    // The last character counted by characterCount, the document's closing paragraph separator, is
    // left out.
    const QString text = WordText(body, 0, body.characterCount() - 1);
    const QList<int> hits = HitsToReplace(text, 0, int(text.size()), options, &body);
    const int length = int(options.findText.size());
    QTextCursor step(&body);  // one step of the body's own undo
    step.beginEditBlock();
    // Back to front, as in replaceAll, so the positions still to be replaced have not moved.
    for (auto it = hits.crbegin(); it != hits.crend(); ++it)
        ReplaceBodyText(body, *it, *it + length, replacement);
    step.endEditBlock();
    return int(hits.size());
}

}  // namespace word

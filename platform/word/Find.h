#pragma once
// Word's Find on a range or on the selection: plain text, with match case and whole words.
#include "platform/word/Range.h"
#include "platform/word/WordConstants.h"

#include <QString>

#include <optional>

class QTextDocument;

namespace word {

class Window;

struct FindOptions {
    QString findText;
    bool matchCase = false;
    bool matchWholeWord = false;  // the hit is neither preceded nor followed by a letter or digit
    bool forward = true;
    int wrap = FindStop;  // a FindWrap; FindAsk behaves as FindStop (nobody is asked)
    // Word's pattern matching does not exist here: asking for it throws OleError(NotAvailable).
    bool matchWildcards = false;
    bool matchSoundsLike = false;
    bool matchAllWordForms = false;
};

class Find {
public:
    // A find on a range searches inside it and redefines the range to the hit.
    explicit Find(Range range);
    // A find on the selection searches from it through the story and selects the hit.
    explicit Find(Window& window);

    // True when found.
    bool execute(const FindOptions& options);
    // Word's Execute with Replace all, on a find of a range: every hit inside the range (searching
    // forward, without wrapping) becomes the replacement text, except text a tracked change deleted.
    // Returns the number replaced; the range keeps its bounds (a bound inside a hit moves as edits
    // move it).
    int replaceAll(const FindOptions& options, const QString& replacement);

private:
    std::optional<Range> range_;
    Window* window_ = nullptr;
};

// The first hit of options.findText in [from, to) of text, searching forward or backward; -1 when
// there is none.
int FindInText(const QString& text, int from, int to, const FindOptions& options);

// Text read from marks (a story's whole text) with what tracked changes deleted blanked out, paragraph
// marks kept: its positions stay the story's, and nothing deleted is searched.
QString WithoutTrackedDeletions(QString text, const QTextDocument& marks);
// True when [start, end) of the story of marks holds a character a tracked change deleted.
bool TouchesTrackedDeletion(const QTextDocument& marks, int start, int end);

// The text of a note or comment body: [start, end) becomes text, which takes the format of the
// character at start.
void ReplaceBodyText(QTextDocument& body, int start, int end, const QString& text);
// Every hit in a note's or comment's body, outside tracked deletions, as one step of the body's undo;
// the number replaced.
int ReplaceAllInBody(QTextDocument& body, const FindOptions& options, const QString& replacement);

}  // namespace word

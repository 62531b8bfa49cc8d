#pragma once
// The selection of a document's window: what the user sees highlighted or where the caret is.
#include "platform/word/WordConstants.h"

#include <QString>

#include <memory>

namespace word {

class Document;
class Find;
class Font;
class ParagraphFormat;
class Range;
class Window;
using DocumentPtr = std::shared_ptr<Document>;

class Selection {
public:
    explicit Selection(Window& window);

    DocumentPtr document() const;
    int storyType() const;  // a StoryType: 1 the main text
    int start() const;
    int end() const;
    QString text() const;
    // The selected area as a range of its own (moving it does not move the selection).
    Range range() const;
    // Selects [start, end) of the story the selection is in.
    void setRange(int start, int end);

    // Searches from the selection on (or back); a hit becomes the selection.
    Find find() const;
    // Replaces the selection with the text and leaves the caret after it.
    void typeText(const QString& text);
    void insertParagraphAfter();
    // Selects the whole story.
    void wholeStory();
    // EndOf and EndKey with UnitStory (the only unit here): the end of the story, moving the caret
    // (Move) or extending the selection (Extend); the number of positions moved.
    int endOf(int unit = UnitStory, int extend = Move);
    int endKey(int unit = UnitStory, int extend = Move);
    // GoTo: GoToSection with GoToFirst, GoToLast, GoToNext, GoToPrevious or GoToAbsolute with a
    // count; the caret goes to the start of that section and the range there is returned.
    Range goTo(int what, int which, int count = 1);

    Font font() const;
    ParagraphFormat paragraphFormat() const;

private:
    void enter(const char* operation) const;
    int moveToStoryEnd(int unit, int extend);
    Window* window_;
    DocumentPtr doc_;
};

}  // namespace word

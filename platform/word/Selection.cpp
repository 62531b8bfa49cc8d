/*
 * Implements a window's selection by reading the window's current selection anchor on every call
 * and doing edits through a Range built on a fresh copy of that anchor. Each operation first
 * enters the window under its name. Changes follow one pattern: take range(), move or edit that
 * copy, then select() it so it becomes the window's selection.
 */
#include "platform/word/Selection.h"

#include "platform/word/Document.h"
#include "platform/word/Find.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Window.h"

namespace word {

// doc_ shares ownership of the window's document, while the window is held only by pointer, so it
// must outlive this selection.
Selection::Selection(Window& window) : window_(&window), doc_(window.doc_->shared_from_this()) {}

void Selection::enter(const char* operation) const { window_->enter(operation); }

DocumentPtr Selection::document() const
{
    enter("Selection.document");
    return doc_;
}

int Selection::storyType() const
{
    enter("Selection.storyType");
    return window_->selection_->story;
}

int Selection::start() const
{
    enter("Selection.start");
    return window_->selection_->start;
}

int Selection::end() const
{
    enter("Selection.end");
    return window_->selection_->end;
}

QString Selection::text() const
{
    enter("Selection.text");
    // text, font and paragraphFormat build their Range on the window's own anchor, unlike range(),
    // which copies it.
    return Range(doc_, window_->selection_).text();
}

Range Selection::range() const
{
    enter("Selection.range");
    const RangeAnchor& s = *window_->selection_;
    // A new anchor with the same story, section and bounds, so moving the returned range leaves
    // the selection where it was.
    return Range(doc_, doc_->newAnchor(s.story, s.section, s.start, s.end));
}

void Selection::setRange(int start, int end)
{
    enter("Selection.setRange");
    Range moved = range();
    moved.setRange(start, end);
    moved.select();
}

Find Selection::find() const
{
    enter("Selection.find");
    return Find(*window_);
}

void Selection::typeText(const QString& text)
{
    enter("Selection.typeText");
    Range typed = range();
    typed.setText(text);
    // Collapsing to the end puts the caret after the inserted text.
    typed.collapse(CollapseEnd);
    typed.select();
}

void Selection::insertParagraphAfter()
{
    enter("Selection.insertParagraphAfter");
    Range extended = range();
    extended.insertParagraphAfter();
    extended.select();
}

void Selection::wholeStory()
{
    enter("Selection.wholeStory");
    Range story = range();
    story.setRange(0, story.storyLength());
    story.select();
}

int Selection::endOf(int unit, int extend)
{
    enter("Selection.endOf");
    return moveToStoryEnd(unit, extend);
}

int Selection::endKey(int unit, int extend)
{
    enter("Selection.endKey");
    return moveToStoryEnd(unit, extend);
}

int Selection::moveToStoryEnd(int unit, int extend)
{
    if (unit != UnitStory)
        throw OleError(OleError::BadParameter, QStringLiteral("Only the story unit is available."));
    Range moved = range();
    const int length = moved.storyLength();
    // The caret cannot go behind the main text's final paragraph mark.
    const int target = moved.storyType() == MainTextStory ? length - 1 : length;
    // Measured from the selection's end: with end 10 in a main text of length 51, the target is 50
    // and 40 is returned.
    const int before = window_->selection_->end;
    // Extend keeps the start and moves only the end; Move collapses both ends onto the target.
    moved.setRange(extend == Extend ? moved.start() : target, target);
    moved.select();
    return target - before;
}

Range Selection::goTo(int what, int which, int count)
{
    enter("Selection.goTo");
    if (what != GoToSection)
        throw OleError(OleError::BadParameter, QStringLiteral("Only sections can be gone to."));
    Sections sections(doc_);
    const int total = sections.count();
    int current = 1;
    // The current section is the last one that starts at or before the selection's start.
    for (int i = 1; i <= total; ++i)
        if (sections.item(i).range().start() <= window_->selection_->start)
            current = i;
    // Any other which, GoToFirst and GoToAbsolute included, takes count as the section number, so
    // GoToFirst with the default count reaches section 1.
    int target = count;
    if (which == GoToLast)
        target = total;
    else if (which == GoToNext)
        target = current + count;
    else if (which == GoToPrevious)
        target = current - count;
    // Out-of-range targets are clamped: going next by 2 from section 4 of 4 gives 6, bounded to 4.
    target = qBound(1, target, total);
    Range there = sections.item(target).range();
    there.collapse(CollapseStart);
    there.select();
    return there;
}

Font Selection::font() const
{
    enter("Selection.font");
    return Font(Range(doc_, window_->selection_));
}

ParagraphFormat Selection::paragraphFormat() const
{
    enter("Selection.paragraphFormat");
    return ParagraphFormat(Range(doc_, window_->selection_));
}

}  // namespace word

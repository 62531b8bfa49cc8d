/*
 * Follows which bookmarks are open as a writer walks runs in order. Each run's anchor names are
 * compared with the open list to report which bookmarks end and start before the run. Bookmarks
 * that cover no characters come from a format property on the run or on the paragraph's block
 * format.
 */
#include "platform/word/formats/BookmarkRuns.h"

#include "platform/word/DocumentContent.h"

namespace word::formats {

BookmarkRuns::Marks BookmarkRuns::before(const QTextCharFormat& format)
{
    Marks marks;
    const QStringList names = format.anchorNames();
    // Ends are collected before starts, in the order the bookmarks were opened; a name present on
    // both sides stays open and is not reported.
    for (const QString& name : std::as_const(open_))
        if (!names.contains(name))
            marks.ended.append(name);
    for (const QString& name : names)
        if (!open_.contains(name))
            marks.started.append(name);
    for (const QString& name : std::as_const(marks.ended))
        open_.removeOne(name);
    open_ += marks.started;
    marks.points = format.property(PointBookmarksProperty).toStringList();
    return marks;
}

QStringList BookmarkRuns::atEnd(const QTextBlock& block)
{
    return block.blockFormat().property(EndBookmarksProperty).toStringList();
}

// Swapping out the open list empties it, so a second call returns nothing.
QStringList BookmarkRuns::close()
{
    QStringList open;
    open.swap(open_);
    return open;
}

}  // namespace word::formats

#pragma once
// Where a writer puts the starts and ends of bookmarks as it writes runs in order: a bookmark starts
// before the first run whose characters lie in it and ends before the first run after it.
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>

namespace word::formats {

class BookmarkRuns {
public:
    struct Marks {
        QStringList ended;    // before the run, first
        QStringList points;   // bookmarks on no characters: start and end, before the run
        QStringList started;  // start before the run
    };
    // What stands before a run of that format.
    Marks before(const QTextCharFormat& format);
    // What stands at a paragraph's end: the bookmarks on no characters there.
    static QStringList atEnd(const QTextBlock& block);
    // The bookmarks still open where the text ends.
    QStringList close();

private:
    QStringList open_;
};

}  // namespace word::formats

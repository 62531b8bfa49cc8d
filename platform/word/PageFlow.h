#pragma once
// Pages of a main text whose sections differ in page size, orientation or margins. The text is laid
// out once, without pages, at the widest section's text width (96 pixels an inch); each paragraph of
// a narrower section carries an extra right margin that makes it wrap at its own section's width.
// That margin is the layout's alone: LayoutRightMarginProperty records how much of the paragraph's
// right margin it is, and whatever reads a paragraph's own indent takes it off (OwnRightMargin).
// The laid-out text is then cut into pages of each section's text height: a line or table row that
// does not fit starts the next page, and a paragraph marked "page break before" or "always after"
// (see ui/PageEnds.h) ends the page before or after it, and a page break in front of a paragraph's
// text ends the page where that paragraph starts, even an empty page; a page that continues a table
// leaves room for its heading rows (RepeatedHeadings.h). The window's paged view and the statistics
// cut the same way, so their page counts agree.
#include "platform/word/DocumentContent.h"

#include <QList>

#include <functional>

class QRectF;
class QTextBlock;
class QTextDocument;
class QTextTable;

namespace word {

inline constexpr double PixelsPerPoint = 96.0 / 72.0;

// The part [top, bottom) of the laid-out text.
struct Band {
    double top = 0, bottom = 0;
    double height() const { return bottom - top; }
};

// A page: the part [top, bottom) of the laid-out text it shows, and its section (from 0). A page
// that continues a table shows the table's heading band above that part.
struct PageSlice {
    double top = 0, bottom = 0;
    int section = 0;
    Band heading;
};

// The paragraph's right margin as it was read or set, without the layout's share.
double OwnRightMargin(const QTextBlockFormat& format);

// The width, in pixels, the whole text is laid out at: the widest section's text width.
double LayoutWidth(const QList<SectionSpan>& spans);
// Whether all sections share one text width (no paragraph then needs a layout margin).
bool UniformWidths(const QList<SectionSpan>& spans);
// The section (from 0) that holds the position.
int SectionAt(const QList<SectionSpan>& spans, int position);
// The layout margin a paragraph at that position needs.
double LayoutMarginAt(const QList<SectionSpan>& spans, int position);
// The block format a paragraph should have to wrap at its section's width; the same format when it
// already does.
QTextBlockFormat WithLayoutMargin(const QTextBlockFormat& format, double margin);
// Gives every paragraph of the text outside tables its section's layout margin (no undo step is
// kept apart: callers join it to an edit or lay out a copy).
void MarkLayoutMargins(QTextDocument& text, const QList<SectionSpan>& spans);

// The layout's pages are the text area alone: the document margin goes, without an undo step for a
// text nobody edited yet, and the modified flag stays.
void UseNoDocumentMargin(QTextDocument& text);

// Cuts the laid-out text into pages. sectionAt maps a position to its section, heights gives each
// section's text height in pixels. A text always has at least one page.
QList<PageSlice> FlowPages(const QTextDocument& text, const std::function<int(int)>& sectionAt,
                           const QList<double>& heights);
// The text of a table row in the layout, from its cells' first line to their last.
Band RowExtent(const QTextDocument& text, const QTextTable& table, int row);
// The page (from 0) that shows the layout's y.
int PageAtY(const QList<PageSlice>& pages, double y);
// The y of the line holding the position in the laid-out text.
double LayoutY(const QTextDocument& text, int position);
// Calls visit with each paragraph (and its bounding box) of the laid-out text that may meet
// [top, bottom), from the one at top on: painting a part of a long text looks at that part alone.
void ForEachBlockBetween(const QTextDocument& text, double top, double bottom,
                         const std::function<void(const QTextBlock&, const QRectF&)>& visit);

}  // namespace word

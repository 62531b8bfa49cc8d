/*
 * Finds tables whose repeating heading rows would not fit on a page of their section, and stops
 * those rows repeating while keeping count of them. Each table's page setup comes from the section
 * spans. Its heading rows are copied into a separate document and laid out at the section's text
 * width. That height is then compared with the page's text height. HeadingRows later gives writers
 * whichever count applies.
 */
#include "platform/word/formats/TableHeadings.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

namespace word::formats {

namespace {

// Page setup is in points, and 96/72 gives 1.333 pixels per point, so a 612-point page is 816
// pixels wide.
constexpr double kPixelsPerPoint = 96.0 / 72.0;  // the layout's units

// The height of the table's first `rows` rows laid out alone at that width.
double HeadingHeight(const QTextTable& table, int rows, double width)
{
    // The selection runs from the first cell's start to the end of the last cell of the last
    // heading row, covering every cell in those rows.
    QTextCursor cells = table.cellAt(0, 0).firstCursorPosition();
    cells.setPosition(table.cellAt(rows - 1, table.columns() - 1).lastCursorPosition().position(),
                      QTextCursor::KeepAnchor);
    QTextDocument alone;
    alone.setDefaultFont(table.document()->defaultFont());
    // With no margin and the section's text width, the measured height compares directly with the
    // page's text height.
    alone.setDocumentMargin(0);
    alone.setTextWidth(width);
    QAbstractTextDocumentLayout* layout = alone.documentLayout();  // the cursor below places itself in it
    QTextCursor(&alone).insertFragment(cells.selection());
    return layout->documentSize().height();
}

// The last span reaches the end of the text.
const PageSetup& PageAt(const QList<SectionSpan>& spans, int position)
{
    for (const SectionSpan& span : spans)
        if (position < span.end)
            return span.properties.pageSetup;
    // Any position past every span's end takes the last section; spans must not be empty.
    return spans.last().properties.pageSetup;
}

}  // namespace

int HeadingRows(const QTextTable& table)
{
    const QTextTableFormat format = table.format();
    // HeadingRowsProperty is set only on tables whose rows were set aside, so when present it
    // counts the heading rows rather than headerRowCount.
    return format.hasProperty(HeadingRowsProperty) ? format.intProperty(HeadingRowsProperty) : format.headerRowCount();
}

void KeepTallHeadingsFromRepeating(const DocumentContent& content, const QList<QTextTable*>& tables)
{
    if (tables.isEmpty())
        return;
    const QList<SectionSpan> spans = SectionSpans(content);
    for (QTextTable* table : tables) {
        // The count is capped at the table's rows, so an oversized header count measures only rows
        // that exist.
        const int rows = std::min(table->format().headerRowCount(), table->rows());
        if (rows == 0)
            continue;
        const PageSetup& page = PageAt(spans, table->firstPosition());
        // For example, a 612-point page with 72-point side margins and no gutter gives 468 points,
        // or 624 pixels.
        const double width = (page.pageWidth - page.leftMargin - page.rightMargin - page.gutter) * kPixelsPerPoint;
        const double height = (page.pageHeight - page.topMargin - page.bottomMargin) * kPixelsPerPoint;
        // The width is held to at least one pixel so that a page filled by its margins still lays
        // out.
        if (HeadingHeight(*table, rows, std::max(width, 1.0)) < height)
            continue;
        QTextTableFormat format = table->format();
        // Clearing headerRowCount stops Qt repeating the rows, while the property keeps the file's
        // marks for writing.
        format.setHeaderRowCount(0);
        format.setProperty(HeadingRowsProperty, rows);
        table->setFormat(format);
    }
}

}  // namespace word::formats

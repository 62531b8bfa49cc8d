// Filling a table as a report does: text written into formatted cells, rows added after a
// formatted row, and many edits laid out once in a batch.
#include "common/QtPrinters.h"
#include "common/TestFolder.h"
#include "platform/word/Application.h"
#include "platform/word/Document.h"
#include "platform/word/Documents.h"
#include "platform/word/EditBatch.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/Tables.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

namespace {

using namespace word;

class TableFilling : public ::testing::Test {
protected:
    Application app;
    testutil::TestFolder folder;
};

// An empty cell formatted as a template formats it: the cell's mark takes the format, and so does
// text written into the cell later, also after the document went through a file, and in the rows
// added after it, one or several at a time.
TEST_F(TableFilling, TextWrittenIntoACellTakesTheFormatSetOnTheEmptyCell)
{
    for (const bool throughFile : {false, true}) {
        SCOPED_TRACE(throughFile ? "saved and opened again" : "in memory");
        DocumentPtr doc = app.documents().add(false);
        Table table = doc->tables().add(doc->content(), 2, 3);
        table.cell(1, 1).range().setText("Heading");
        for (int column = 1; column <= 3; ++column) {
            Range cell = table.cell(2, column).range();
            cell.font().setSize(8);
            cell.font().setBold(column == 2);
        }
        EXPECT_EQ(table.cell(2, 1).range().font().size(), 8);
        if (throughFile) {
            const QString file = folder.file("template.docx");
            doc->saveAs(file);
            doc->close(DoNotSaveChanges);
            doc = app.documents().open(file);
            table = doc->tables().item(1);
        }
        table.cell(2, 1).range().setText("first");
        Row added = table.rows().add();
        added.cells().item(1).range().setText("second");
        added.cells().item(2).range().setText("bold");
        Row more = table.rows().append(2);  // several at once, each like the last
        EXPECT_EQ(more.index(), 4);
        EXPECT_EQ(table.rows().count(), 5);
        table.cell(4, 1).range().setText("third");
        table.cell(5, 2).range().setText("bold too");
        EXPECT_THROW(table.rows().append(0), OleError);
        for (const auto& [row, column, bold] :
             {std::tuple{2, 1, false}, {3, 1, false}, {3, 2, true}, {3, 3, false}, {4, 1, false}, {5, 2, true}}) {
            Range cell = table.cell(row, column).range();
            EXPECT_EQ(cell.font().size(), 8) << row << "," << column;
            EXPECT_EQ(cell.font().bold(), bold) << row << "," << column;
        }
        EXPECT_EQ(table.cell(1, 1).range().font().size(), 12);  // the heading row keeps its own
        doc->close(DoNotSaveChanges);
    }
}

// Cells of a long table written inside a batch: ranges follow each edit, nothing is laid out until
// the batch ends (nested batches end with the outermost), and then everything is.
TEST_F(TableFilling, ABatchLaysTheEditsOutOnceAtItsEndAndRangesFollowEachEdit)
{
    DocumentPtr doc = app.documents().add(false);
    doc->content().setText("before\rafter");
    Table table = doc->tables().add(doc->range(7, 7), 1, 2);
    Range after = doc->range(doc->content().end() - 6, doc->content().end() - 1);
    ASSERT_EQ(after.text(), "after");
    QAbstractTextDocumentLayout* layout = doc->textDocument()->documentLayout();
    const double heightBefore = layout->documentSize().height();
    int sizeChanges = 0;
    const QObject counter;  // ends the connection before sizeChanges goes
    QObject::connect(layout, &QAbstractTextDocumentLayout::documentSizeChanged, &counter, [&] { ++sizeChanges; });
    {
        const EditBatch batch(doc);
        {
            const EditBatch inner(doc);
            table.cell(1, 1).range().setText("row 1");
        }
        for (int row = 2; row <= 40; ++row) {
            table.rows().add();
            table.cell(row, 1).range().setText(QStringLiteral("row %1").arg(row));
            table.cell(row, 2).range().setText("text");
        }
        EXPECT_EQ(sizeChanges, 0);
        EXPECT_EQ(after.text(), "after");
    }
    EXPECT_GT(sizeChanges, 0);
    EXPECT_GT(layout->documentSize().height(), heightBefore + 20 * 39 / 2);
    EXPECT_EQ(table.cell(40, 1).range().text(), "row 40\a");
    doc->close(DoNotSaveChanges);
    EXPECT_THROW(EditBatch{doc}, OleError);
}

}  // namespace

#pragma once
// Tables of the main text (top level), counted from 1, with their rows and cells.
#include "platform/word/Range.h"

#include <QPointer>
#include <QTextTable>

#include <memory>

namespace word {

class Document;
using DocumentPtr = std::shared_ptr<Document>;

class Cell {
public:
    Cell(DocumentPtr doc, QPointer<QTextTable> table, int row, int column);
    // The cell's text with its end-of-cell mark.
    Range range();
    int rowIndex() const { return row_ + 1; }
    int columnIndex() const { return column_ + 1; }

private:
    DocumentPtr doc_;
    QPointer<QTextTable> table_;
    int row_, column_;  // from 0
};

class Cells {
public:
    Cells(DocumentPtr doc, QPointer<QTextTable> table, int row) : doc_(std::move(doc)), table_(table), row_(row) {}
    int count();
    Cell item(int index);

private:
    DocumentPtr doc_;
    QPointer<QTextTable> table_;
    int row_;
};

class Row {
public:
    Row(DocumentPtr doc, QPointer<QTextTable> table, int row) : doc_(std::move(doc)), table_(table), row_(row) {}
    Cells cells() { return Cells(doc_, table_, row_); }
    int index() const { return row_ + 1; }

private:
    DocumentPtr doc_;
    QPointer<QTextTable> table_;
    int row_;
};

class Rows {
public:
    Rows(DocumentPtr doc, QPointer<QTextTable> table) : doc_(std::move(doc)), table_(table) {}
    int count();
    Row item(int index);
    // Appends a row at the end, formatted like the last one.
    Row add();
    // Not Word's: appends count rows at once, each formatted like the last one, and returns the
    // first of them. Each row added alone costs a pass over the whole table.
    Row append(int count);

private:
    Row append(QTextTable& table, int count);

    DocumentPtr doc_;
    QPointer<QTextTable> table_;
};

class Table {
public:
    Table(DocumentPtr doc, QPointer<QTextTable> table) : doc_(std::move(doc)), table_(table) {}
    Rows rows() { return Rows(doc_, table_); }
    Cell cell(int row, int column);
    Range range();

private:
    DocumentPtr doc_;
    QPointer<QTextTable> table_;
};

class Tables {
public:
    explicit Tables(DocumentPtr doc) : doc_(std::move(doc)) {}
    int count();
    Table item(int index);
    // A new table of empty cells in place of the range.
    Table add(const Range& range, int rows, int columns);

private:
    DocumentPtr doc_;
};

// Checks that the table still exists and asks the fault injector (shared by the table classes).
QTextTable& LiveTable(Document& doc, const QPointer<QTextTable>& table, const char* operation);
// The top-level tables of a text, in document order.
QList<QTextTable*> TopLevelTables(const QTextDocument& text);

}  // namespace word

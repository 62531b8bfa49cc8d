#pragma once
// The floor of a database benchmark: SQLite alone running one statement on the project file through
// a connection of its own (with the index's tokenizer), every column of every row read as SQLite
// gives it, nothing built from it.
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace benchsupport {

// Which tokenizer the index is read with: the project's own, or SQLite's stock one (for an index
// made by StockIndexCopy).
enum class TTokenizer { Own, Stock };

// Every stored node of the tree with every column the loader reads, in the loader's order: the floor
// of opening a project.
extern const char* const TreeRowsSql;

// Opens File read-only, runs Sql (with Text bound to its one parameter, when given) to the end and
// closes; returns the number of rows.
int64_t BareQuery(const QString& File, const char* Sql, const QString& Text = {},
                  TTokenizer Tokenizer = TTokenizer::Own);

// The first column of the first row Sql gives (empty when none), read as BareQuery reads.
QByteArray BareValue(const QString& File, const QByteArray& Sql);

// A copy of File's full-text table indexed by SQLite's stock porter tokenizer, made on first use
// beside File and reused while it is there.
QString StockIndexCopy(const QString& File);

}  // namespace benchsupport

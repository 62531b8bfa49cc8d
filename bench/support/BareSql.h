#pragma once
// The floor of a database benchmark: SQLite alone running one statement on the project file through
// a connection of its own (with the index's tokenizer), every column of every row read as SQLite
// gives it, nothing built from it.
#include <QString>

#include <cstdint>

namespace benchsupport {

// Opens File read-only, runs Sql (with Text bound to its one parameter, when given) to the end and
// closes; returns the number of rows.
int64_t BareQuery(const QString& File, const char* Sql, const QString& Text = {});

}  // namespace benchsupport

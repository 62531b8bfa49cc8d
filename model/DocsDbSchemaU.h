#pragma once
// The project file's schema, exactly as a new file gets it, and the additions an older file gets
// when it is opened. The file is shared with any program that reads the same format: the tables,
// columns, declared types, indexes and full-text table must not drift.
#include <QString>

#include <vector>

// Each text runs as one batch, in this order, when a project file is made.
const std::vector<QString>& ProjectTableScripts();
QString FormatVerRowSql();
QString ProjectOptionsTableSql();
QString AllocatedDocIdsTableSql();
// Seeds AllocatedDocIds with the largest DocId (NULL in an empty file, which SQLite makes 1).
QString AllocatedDocIdsSeedSql();

// One addition made when its probe finds the column missing.
struct TColumnUpgrade {
    QString Table;
    QString Column;
    QString AddSql;      // alter table ... add ...
    QString FillSql;     // run after AddSql when not empty
};
const std::vector<TColumnUpgrade>& ColumnUpgrades();

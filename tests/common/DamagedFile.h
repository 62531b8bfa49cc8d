#pragma once
// A project file that opens but fails SQLite's integrity check: the cells of an index that loading
// never reads are garbled.
#include "model/util/SqliteDb.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace testutil {

inline void DamageStatusIndex(const QString& fileName)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        sqlite::Database raw(fileName);
        raw.open(sqlite::Database::OpenMode::ReadOnly);
        sqlite::Statement root = raw.prepare("select rootpage from sqlite_master where name='idx_Docs_Status'");
        page = root.step() ? root.columnInt64(0) : 0;
        sqlite::Statement size = raw.prepare("pragma page_size");
        pageSize = size.step() ? size.columnInt64(0) : 0;
    }
    ASSERT_GT(page, 0);
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(page * pageSize - 24);
    f.write(QByteArray(24, '\x7f'));
}

}  // namespace testutil

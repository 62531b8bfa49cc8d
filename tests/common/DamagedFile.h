#pragma once
// Project files that open but fail SQLite's integrity check, in places loading never reads: the cells
// of an index (building the indexes again mends it), the search index's word lists (building it again
// from its texts mends it), or the header of a table's page (nothing mends that in a copy).
#include "model/util/SqliteDb.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace testutil {

// Overwrites Bytes at Offset within the root page of Name.
inline void GarbleRootPage(const QString& fileName, const char* name, qint64 offset, const QByteArray& bytes)
{
    qint64 page = 0;
    qint64 pageSize = 0;
    {
        sqlite::Database raw(fileName);
        raw.open(sqlite::Database::OpenMode::ReadOnly);
        sqlite::Statement root = raw.prepare(
            QStringLiteral("select rootpage from sqlite_master where name='%1'").arg(name));
        page = root.step() ? root.columnInt64(0) : 0;
        sqlite::Statement size = raw.prepare("pragma page_size");
        pageSize = size.step() ? size.columnInt64(0) : 0;
    }
    ASSERT_GT(page, 1);
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek((page - 1) * pageSize + (offset < 0 ? pageSize + offset : offset));
    f.write(bytes);
}

inline void DamageStatusIndex(const QString& fileName)
{
    GarbleRootPage(fileName, "idx_Docs_Status", -24, QByteArray(24, '\x7f'));
}

inline void DamageSearchWordLists(const QString& fileName)
{
    GarbleRootPage(fileName, "DocsFTS_segdir", 0, QByteArray(1, '\x7f'));  // no kind of page
}

inline void DamageRefsTable(const QString& fileName)
{
    GarbleRootPage(fileName, "Refs", 0, QByteArray(1, '\x7f'));  // no kind of page
}

}  // namespace testutil

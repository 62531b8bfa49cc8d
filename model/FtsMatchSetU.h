#pragma once
// The documents one full-text query matches, read in a single pass of the index and kept for as
// long as the query and the file stay the same: testing every node of a tree then costs one MATCH,
// not one per node (the index cannot look up a single row inside a MATCH).
#include "model/util/SqliteDb.h"

#include <QHash>
#include <QString>

#include <cstdint>

class TFtsMatchSet {
public:
    // Runs Query (the expression as SQLite reads it) unless the set already holds its answer for the
    // file as it is now. A malformed query raises and leaves the set empty.
    void Ensure(sqlite::Database& Db, const QString& Query, bool WithOffsets);
    // Null when the document does not match; else its offsets() text (empty without offsets).
    const QString* Find(int32_t DocId) const;
    // Forgets the answer and the statements (before the connection closes).
    void Clear();

private:
    // Changes by this connection (committed or not) and commits by any other connection.
    struct TFileState {
        int64_t OwnChanges = -1;
        int64_t DataVersion = -1;
        bool operator==(const TFileState&) const = default;
    };
    TFileState CurrentState(sqlite::Database& Db);

    QString query_;
    bool withOffsets_ = false;
    bool valid_ = false;
    TFileState state_;
    QHash<int32_t, QString> offsets_;   // the matching documents
    sqlite::Statement dataVersion_;
};

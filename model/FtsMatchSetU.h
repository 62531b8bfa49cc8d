#pragma once
// The documents one full-text query matches, read in a single pass of the index and kept for as
// long as the query and the file stay the same: testing every node of a tree then costs one MATCH,
// not one per node (the index cannot look up a single row inside a MATCH). The pass also reads each
// matching document's text, which offsets() has just read anyway, for its hits.
#include "model/util/SqliteDb.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <cstdint>

class TFtsMatchSet {
public:
    struct TMatch {
        QByteArray Offsets;  // offsets() of the row; empty without offsets
        QByteArray Text;     // the row's indexed text as UTF-8, until taken; read with offsets only
    };

    // Runs the search for MatchExpr unless the set already holds its answer for the file as this
    // connection last read or wrote it (a commit of another connection shows from this connection's
    // next statement on). A malformed expression raises and leaves the set empty.
    void Ensure(sqlite::Database& Db, const QString& MatchExpr, bool WithOffsets);
    // Null when the document does not match.
    TMatch* Find(int32_t DocId);
    QSet<int32_t> Ids() const;
    // The expression of the answer held is one quoted phrase, whose hits are whole occurrences.
    bool QuotedPhrase() const { return phrase_; }
    // Forgets the answer (before the connection closes or opens another file).
    void Clear();

private:
    // Changes by this connection (committed or not) and the file's version as this connection knows
    // it; both are read without a statement, so that testing a node costs no lock of the file.
    struct TFileState {
        int64_t OwnChanges = -1;
        int64_t DataVersion = -1;
        bool operator==(const TFileState&) const = default;
    };
    static TFileState CurrentState(sqlite::Database& Db);

    QString matchExpr_;
    bool withOffsets_ = false;
    bool phrase_ = false;
    bool valid_ = false;
    TFileState state_;
    QHash<int32_t, TMatch> matches_;  // by document id
};

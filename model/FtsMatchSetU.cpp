/*
 * Keeps the rows that one full-text MATCH returned, optionally with each row's offsets() and text,
 * and reruns the query only when something it depends on changes. Ensure compares the expression,
 * the offsets choice and a TFileState snapshot against what the last pass stored. That snapshot is
 * this connection's total change count and the file's data version, read by CurrentState. Find and
 * Ids read the hash that Ensure filled, and Clear empties it so the next Ensure queries again.
 */
#include "model/FtsMatchSetU.h"

#include "model/DocsDbSchemaU.h"
#include "model/DocsDbSearchU.h"
#include "model/util/ZuSearchTextU.h"

#include <sqlite3.h>

TFtsMatchSet::TFileState TFtsMatchSet::CurrentState(sqlite::Database& Db)
{
    TFileState state;
    state.OwnChanges = sqlite3_total_changes64(Db.handle());
    unsigned int version = 0;
    // If the file control fails, DataVersion stays -1, so the comparison rests on the change count
    // alone.
    if (sqlite3_file_control(Db.handle(), "main", SQLITE_FCNTL_DATA_VERSION, &version) == SQLITE_OK)
        state.DataVersion = version;
    return state;
}

void TFtsMatchSet::Ensure(sqlite::Database& Db, const QString& MatchExpr, bool WithOffsets)
{
    const TFileState state = CurrentState(Db);
    if (valid_ && state == state_ && WithOffsets == withOffsets_ && MatchExpr == matchExpr_)
        return;
    // The set is invalidated before the query runs, so a prepare, bind or step that raises leaves
    // it empty and invalid, and the next call retries.
    valid_ = false;
    matches_.clear();
    sqlite::Statement rows = Db.prepare(
        QString::fromLatin1(WithOffsets
                                ? "select rowid, offsets(DocsFTS), [text] from DocsFTS where DocsFTS MATCH ? and %1"
                                : "select rowid from DocsFTS where DocsFTS MATCH ? and %1")
            .arg(NotSearchIndexCanarySql()));
    const QString normalised = NormaliseSearchQuery(MatchExpr);
    rows.bind(1, RewriteFtsQuery(normalised));
    while (rows.step())
        matches_.insert(int32_t(rows.columnInt64(0)),
                        WithOffsets ? TMatch{rows.columnBlob(1), rows.columnBlob(2)} : TMatch{});
    matchExpr_ = MatchExpr;
    withOffsets_ = WithOffsets;
    phrase_ = IsQuotedPhrase(normalised);
    state_ = CurrentState(Db);  // as the query left it: another connection's commit shows here
    valid_ = true;
}

TFtsMatchSet::TMatch* TFtsMatchSet::Find(int32_t DocId)
{
    const auto found = matches_.find(DocId);
    // The pointer stays usable only until matches_ changes, that is until Clear or an Ensure that
    // reruns the query.
    return found == matches_.end() ? nullptr : &found.value();
}

QSet<int32_t> TFtsMatchSet::Ids() const
{
    QSet<int32_t> ids;
    ids.reserve(matches_.size());
    for (auto match = matches_.keyBegin(); match != matches_.keyEnd(); ++match)
        ids.insert(*match);
    return ids;
}

void TFtsMatchSet::Clear()
{
    valid_ = false;
    matches_.clear();
    // squeeze releases the buckets, so a large answer does not keep its memory once forgotten.
    matches_.squeeze();
    matchExpr_.clear();
}

#include "model/FtsMatchSetU.h"

#include <sqlite3.h>

TFtsMatchSet::TFileState TFtsMatchSet::CurrentState(sqlite::Database& Db)
{
    if (!dataVersion_.valid())
        dataVersion_ = Db.prepare(QStringLiteral("PRAGMA data_version"));
    TFileState state;
    state.OwnChanges = sqlite3_total_changes64(Db.handle());
    dataVersion_.reset();
    if (dataVersion_.step())
        state.DataVersion = dataVersion_.columnInt64(0);
    dataVersion_.reset();   // a statement left mid-row would hold the read lock
    return state;
}

void TFtsMatchSet::Ensure(sqlite::Database& Db, const QString& Query, bool WithOffsets)
{
    const TFileState state = CurrentState(Db);
    if (valid_ && state == state_ && WithOffsets == withOffsets_ && Query == query_)
        return;
    valid_ = false;
    offsets_.clear();
    sqlite::Statement rows = Db.prepare(QString::fromLatin1(
        WithOffsets ? "select rowid, offsets(DocsFTS) from DocsFTS where DocsFTS MATCH ?"
                    : "select rowid from DocsFTS where DocsFTS MATCH ?"));
    rows.bind(1, Query);
    while (rows.step())
        offsets_.insert(int32_t(rows.columnInt64(0)), WithOffsets ? rows.columnText(1) : QString());
    query_ = Query;
    withOffsets_ = WithOffsets;
    state_ = state;
    valid_ = true;
}

const QString* TFtsMatchSet::Find(int32_t DocId) const
{
    const auto found = offsets_.constFind(DocId);
    return found == offsets_.cend() ? nullptr : &found.value();
}

void TFtsMatchSet::Clear()
{
    valid_ = false;
    offsets_.clear();
    offsets_.squeeze();
    query_.clear();
    dataVersion_ = sqlite::Statement();
}

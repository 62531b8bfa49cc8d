/*
 * Keeps the recent-projects list in a Projects table of a SQLite database. Load rebuilds the
 * in-memory items from rows sorted by a chosen column. SaveInfo and RemoveInfo go through
 * WriteCommitted, which wraps each write in a transaction and turns any exception into false.
 * BeginUpdate, EndUpdate and CancelUpdate hand out raw transaction control and let exceptions
 * through.
 */
#include "model/ZuProjectInfoU.h"

#include "model/util/SqliteDb.h"

#include <QFileInfo>

bool TZuProjectInfoList::Load(int SortKind, bool IncludeMissing)
{
    Items_.clear();
    // The column always comes from SortColumnName's fixed names, never from caller text; for
    // example, pskLastClosed lists the most recently closed project first.
    sqlite::Statement rows = Db_.prepare(
        QStringLiteral("select FileName, ProjectName from Projects order by %1 desc").arg(SortColumnName(SortKind)));
    while (rows.step()) {
        const QString fileName = rows.columnText(0);
        if (!IncludeMissing && !QFileInfo::exists(fileName))
            continue;  // the row stays: the file may come back (a drive plugged in again)
        auto info = std::make_unique<TZuProjectInfo>();
        info->FileName = fileName;
        // The name is taken from the file, for example "My.Book" for ".../My.Book.zu".
        info->ProjectName = QFileInfo(fileName).completeBaseName();
        Items_.push_back(std::move(info));
    }
    // Load has no false path.
    return true;
}

QString TZuProjectInfoList::SortColumnName(int SortKind)
{
    switch (SortKind) {
    case pskLastClosed:
        return QStringLiteral("LastClosed");
    case pskCreated:
        return QStringLiteral("Created");
    case pskLastModified:
        return QStringLiteral("LastModified");
    // Any other sort kind falls back to sorting by name.
    default:
        return QStringLiteral("ProjectName");
    }
}

TZuProjectInfo* TZuProjectInfoList::FindByFileName(const QString& FileName) const
{
    for (const auto& item : Items_) {
        // The match ignores case, as RemoveInfo's lower() comparison does.
        if (item->FileName.compare(FileName, Qt::CaseInsensitive) == 0)
            return item.get();
    }
    return nullptr;
}

template <typename Write>
bool TZuProjectInfoList::WriteCommitted(Write write)
{
    try {
        // If beginTransaction itself throws, a rollback is still attempted and its failure is
        // ignored.
        Db_.beginTransaction();
        write();
        Db_.commit();
        return true;
    } catch (const std::exception&) {
        // The recent list is a convenience: its callers go on without it, so a failure is a false result.
        try {
            Db_.rollback();
        } catch (const std::exception&) {
            // SQLite ends a transaction it cannot roll back by itself; nothing is left to undo.
        }
        return false;
    }
}

bool TZuProjectInfoList::SaveInfo(const TZuProjectInfo& Info)
{
    return WriteCommitted([&] {
        Db_.prepare(QStringLiteral("replace into Projects(FileName, ProjectName, Created, LastClosed,  "
                                   "LastModified) values(?, ?, ?, ?, ?)"))
            .bind(1, Info.FileName)
            .bind(2, Info.ProjectName)
            .bind(3, vcl::ToJulianDay(Info.Created))
            .bind(4, vcl::ToJulianDay(Info.LastClosed))
            .bind(5, vcl::ToJulianDay(Info.Modified))
            .run();
    });
}

bool TZuProjectInfoList::RemoveInfo(const TZuProjectInfo& Info)
{
    return WriteCommitted([&] {
        // Both sides are lowered so that a path differing only in case still matches.
        Db_.prepare(QStringLiteral("delete from Projects where lower(FileName) = lower(?)"))
            .bind(1, Info.FileName)
            .run();
    });
}

// Unlike SaveInfo and RemoveInfo, these three throw on failure; each BeginUpdate must be ended by
// EndUpdate or CancelUpdate.
void TZuProjectInfoList::BeginUpdate() { Db_.beginTransaction(); }

void TZuProjectInfoList::EndUpdate() { Db_.commit(); }

void TZuProjectInfoList::CancelUpdate() { Db_.rollback(); }

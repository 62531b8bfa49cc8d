// Each path that writes what the writer keeps runs once while the folder's disk is recorded; then every
// power cut it could meet (at each write, sync, creation and deletion there, and right after the path
// reported success) is laid on the folder, with the names changed since the folder's last sync lost
// and kept and with none, all or a random part of the sectors written since the last sync, and the
// folder is opened again through the program. It must pass the integrity check, hold
// either the state before or the state after, and once success was reported, the state after.
#include "PowerCutFixture.h"

#include "common/ScriptedEnv.h"
#include "model/ZuUserDataU.h"
#include "model/ZuZipBakMgrU.h"
#include "model/util/OstrelUtils.h"
#include "model/util/SqliteDb.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testutil::PowerCutDisk;

using PowerCut = testutil::PowerCutFixture;

TEST_F(PowerCut, ASaveOnceReportedIsKept)
{
    ASSERT_NO_FATAL_FAILURE(CreateProjectWithOneAndTwo());
    const int32_t id = one->GetDocId();
    EveryCut([&] { EditOne("One, revised"); }, [&] { CloseProject(); },
             [&](bool reported) {
                 return OneOf(StoredDoc(file, id), reported, "One / ", "One, revised / about One, revised");
             });
}

// The schema is committed before the project's row and folders: a file cut off between them is refused
// with the reason when it is opened, never opened half made (nor given a row made up for it).
TEST_F(PowerCut, ANewProjectIsSoundAndWholeOnceReported)
{
    EveryCut([&] { CreateProject(); }, [&] { CloseProject(); },
             [&](bool reported) -> QString {
                 if (const QString damage = Integrity(file); !damage.isEmpty())
                     return damage;
                 testutil::Ui().reset();
                 Stored stored;
                 try {
                     if (!stored.db.Open(file, false))
                         return reported ? "the project file is gone" : QString();
                 } catch (const sqlite::Error& e) {
                     if (reported)
                         return "does not open: " + e.message();
                     const bool told = e.message() == GetLangStrFmt("sNotAPrjFile", {file}) ||
                                       e.message() == GetLangStrFmt("sPrjNeverCompleted", {file});
                     return told ? QString() : "refused for another reason: " + e.message();
                 }
                 stored.project = std::make_unique<TZuProject>(file, &stored.db);
                 if (!op.LoadProject(nullptr, stored.project.get()))
                     return "opens, but does not load";
                 if (!testutil::Ui().calls().empty())
                     return "opens with a notice: " + testutil::Ui().calls().front().text;
                 TZuDoc* root = stored.project->Root;
                 for (const TZuDocType kind : {dtInbox, dtDrafts, dtResearch, dtNotes, dtTrash})
                     if (!root->FindChildByType(kind, false))
                         return QString("opens without the default folder of kind %1").arg(int(kind));
                 if (stored.project->StatusList.Count() == 0 || stored.project->LabelList.Count() == 0)
                     return "opens without the default statuses and labels";
                 return {};
             });
}

TEST_F(PowerCut, ARescuedCopyOnceReportedIsKept)
{
    ASSERT_NO_FATAL_FAILURE(CreateProjectWithOneAndTwo());
    const int32_t id = one->GetDocId();
    const QString copy = folder.file("Copy.zuprj");
    EveryCut(
        [&] {
            QString why;
            ASSERT_EQ(db.SaveRescuedCopy(copy, why), TRescuedCopy::Saved) << why.toStdString();
        },
        [&] { CloseProject(); },
        [&](bool reported) -> QString {
            if (!reported && !QFileInfo::exists(copy))
                return {};
            if (!reported)
                return Integrity(copy);  // a copy not yet reported may be anything SQLite reads whole
            return OneOf(StoredDoc(copy, id), true, {}, "One / ");
        });
}

TEST_F(PowerCut, TheOptionsFileIsSoundAndKeepsAnOptionOnceWritten)
{
    const QString options = folder.file("user_options.zufile");
    EveryCut(
        [&] {
            TZuUserData data(options);
            ASSERT_TRUE(data.SetOptionBool("ZUAddinEnabled", false));
        },
        [] {},
        [&](bool reported) -> QString {
            if (const QString damage = Integrity(options); !damage.isEmpty())
                return damage;
            try {
                TZuUserData data(options);
                if (!QDir(folder.path()).entryList({"*.damaged-*"}).isEmpty())
                    return "the options file was damaged and set aside";
                const bool enabled = data.GetOptionBool("ZUAddinEnabled", true);
                return enabled && reported ? "the option written is lost" : QString();
            } catch (const std::exception& e) {
                return QString("does not open: ") + e.what();
            }
        });
}

TEST_F(PowerCut, ABackupKeepsEveryRevisionOnceReported)
{
    ASSERT_NO_FATAL_FAILURE(CreateProjectWithOneAndTwo());
    TZuZipBakMgr first(folder.file("Novel.zip"));
    ASSERT_EQ(first.Backup({file, &db, "first", {}}), 1);
    ASSERT_NO_FATAL_FAILURE(EditOne("One, revised"));
    EveryCut(
        [&] {
            TZuZipBakMgr second(folder.file("Novel.zip"));
            ASSERT_EQ(second.Backup({file, &db, "second", "remarks"}), 2);
        },
        [&] { CloseProject(); },
        [&](bool reported) -> QString {
            TZuZipBakMgr archive(folder.file("Novel.zip"));
            const std::unique_ptr<TZuRevList> revs = archive.GetRevList();
            const int count = revs ? revs->Count() : 0;
            if (count != 2 && (reported || count != 1))
                return QString("%1 revision(s) listed: %2").arg(count).arg(archive.LastError());
            for (int i = 0; i < count; ++i)
                if (!archive.Restore(revs->GetItem(i).RevNo, folder.file("Check.zuprj")))
                    return "a revision does not restore: " + archive.LastError();
            return {};
        });
}

TEST_F(PowerCut, ARevertOnceReportedLeavesTheRevisionInPlace)
{
    ASSERT_NO_FATAL_FAILURE(CreateProjectWithOneAndTwo());
    const int32_t id = one->GetDocId();
    TZuZipBakMgr archive(folder.file("Novel.zip"));
    ASSERT_EQ(archive.Backup({file, &db, "first", {}}), 1);
    ASSERT_NO_FATAL_FAILURE(EditOne("One, revised"));
    CloseProject();
    EveryCut([&] { ASSERT_TRUE(archive.Restore(1, file)) << archive.LastError().toStdString(); }, [] {},
             [&](bool reported) {
                 return OneOf(StoredDoc(file, id), reported, "One, revised / about One, revised", "One / ");
             });
}

// The disk must be able to fail: a write that syncs nothing (synchronous=OFF) reaches it in any order,
// and some cut must find the file damaged or holding part of the rows; the same write with durable
// commits never.
TEST_F(PowerCut, TheDiskFindsDamageOnlyWhereWritesAreNotSynced)
{
    const QString rows = folder.file("Rows.db");
    const auto damagedStates = [&](const QString& synchronous) {
        QFile::remove(rows);
        {
            sqlite::Database made(rows);
            made.open(sqlite::Database::OpenMode::ReadWriteCreate);
            made.execute("create table Rows(Id integer primary key, Text text not null); create index RowText on "
                         "Rows(Text);");
        }
        PowerCutDisk disk(folder.path());
        {
            sqlite::Database db(rows);
            db.open();
            db.execute("PRAGMA synchronous=" + synchronous);
            db.beginTransaction();
            sqlite::Statement insert = db.prepare("insert into Rows(Text) values (?)");
            for (int i = 0; i < 300; ++i) {
                insert.bind(1, QString("row %1 ").arg(i).repeated(12)).run();
                insert.reset();
            }
            db.commit();
        }
        disk.cutNow();
        int damaged = 0;
        disk.checkEveryState(disk.cuts() - 1, [&](bool) {
            QString problem = Integrity(rows);
            if (problem.isEmpty()) {
                sqlite::Database db(rows);
                db.open(sqlite::Database::OpenMode::ReadOnly);
                sqlite::Statement count = db.prepare("select count(*) from Rows");
                const int n = count.step() ? count.columnInt(0) : -1;
                if (n != 0 && n != 300)
                    problem = QString("%1 rows").arg(n);
            }
            damaged += problem.isEmpty() ? 0 : 1;
            return QString();  // counted, not failed
        });
        return damaged;
    };
    EXPECT_GT(damagedStates("OFF"), 0);
    EXPECT_EQ(damagedStates("EXTRA"), 0);
}

}  // namespace

// Each path that writes what the writer keeps runs once while the folder's disk is recorded; then every
// power cut it could meet (at each write, sync, creation and deletion there, and right after the path
// reported success) is laid on the folder, with the names changed since the folder's last sync lost
// and kept, and the folder is opened again through the program. It must pass the integrity check, hold
// either the state before or the state after, and once success was reported, the state after.
#include "common/PowerCutDisk.h"
#include "common/ScriptedEnv.h"
#include "common/StoredProject.h"
#include "model/ZuUserDataU.h"
#include "model/ZuZipBakMgrU.h"
#include "model/util/OstrelUtils.h"
#include "model/util/SqliteDb.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testutil::PowerCutDisk;

class PowerCut : public ::testing::Test, protected testutil::StoredProject {
protected:
    testutil::RecordingFileSystem recordingFileSystem;

    // What is wrong after the cut (empty: nothing); Reported says whether the cut came after the path
    // reported success.
    using Check = std::function<QString(bool reported)>;

    // Records Path on the folder, then checks every cut. Close must leave no connection into the folder.
    void EveryCut(const std::function<void()>& path, const std::function<void()>& close, const Check& check)
    {
        PowerCutDisk disk(folder.path());
        path();
        if (HasFatalFailure())
            return;
        disk.cutNow();
        const int reported = disk.cuts() - 1;
        close();
        for (int cut = 0; cut < disk.cuts(); ++cut)
            for (const bool keepNames : {false, true}) {
                disk.restore(cut, keepNames);
                const QString problem = check(cut >= reported);
                EXPECT_TRUE(problem.isEmpty())
                    << "cut " << cut << " of " << disk.cuts()
                    << (keepNames ? ", unsynced names kept: " : ", unsynced names lost: ") << problem.toStdString();
            }
    }

    void CloseProject()
    {
        project.reset();
        db.Close();
    }

    // Empty when the file is absent or passes SQLite's integrity check.
    static QString Integrity(const QString& fileName)
    {
        if (!QFileInfo::exists(fileName))
            return {};
        try {
            sqlite::Database raw(fileName);
            raw.open();  // a journal left hot is rolled back first, as the program's own open does
            sqlite::Statement check = raw.prepare("PRAGMA integrity_check");
            const QString result = check.step() ? check.columnText(0) : QString("no result");
            return result == "ok" ? QString() : "integrity check: " + result;
        } catch (const sqlite::Error& e) {
            return "integrity check: " + e.message();
        }
    }

    // The title and synopsis of the document Id as the project file holds them, or why it cannot be read.
    QString StoredDoc(const QString& fileName, int32_t id)
    {
        if (const QString damage = Integrity(fileName); !damage.isEmpty())
            return damage;
        Stored stored;
        try {
            if (!stored.db.Open(fileName, false))
                return "no project file";
        } catch (const std::exception& e) {
            return QString("does not open: ") + e.what();
        }
        stored.project = std::make_unique<TZuProject>(fileName, &stored.db);
        if (!op.LoadProject(nullptr, stored.project.get()))
            return "does not load";
        const TZuDoc* doc = stored.project->Root->FindById(id, true);
        return doc ? doc->Title + " / " + doc->Synopsis : "no document";
    }

    // Either state before the report, the state after once it came.
    static QString OneOf(const QString& found, bool reported, const QString& before, const QString& after)
    {
        if (found == after || (!reported && found == before))
            return {};
        return "holds \"" + found + "\"";
    }

    void EditOne(const QString& title)
    {
        one->Title = title;
        one->SetSynopsis("about " + title);
        ASSERT_TRUE(op.SaveDoc(nullptr, project.get(), one, nullptr, false));
    }
};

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
    EveryCut([&] { ASSERT_EQ(db.SaveRescuedCopy(copy), TRescuedCopy::Saved); }, [&] { CloseProject(); },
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

}  // namespace

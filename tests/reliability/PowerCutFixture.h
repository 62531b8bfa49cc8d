#pragma once
// A stored project in a folder whose disk is recorded (PowerCutDisk.h): a path runs once, then every
// state a power cut could leave on the way is laid on the folder and checked through the program.
#include "common/PowerCutDisk.h"
#include "common/StoredProject.h"
#include "model/util/SqliteDb.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace testutil {

class PowerCutFixture : public ::testing::Test, protected StoredProject {
protected:
    RecordingFileSystem recordingFileSystem;

    // What is wrong after the cut (empty: nothing); Reported says whether the cut came after the path
    // reported success.
    using Check = std::function<QString(bool reported)>;

    // Records Path on the folder, then checks every state a cut can leave. Close must leave no
    // connection into the folder.
    void EveryCut(const std::function<void()>& path, const std::function<void()>& close, const Check& check)
    {
        PowerCutDisk disk(folder.path());
        path();
        if (HasFatalFailure())
            return;
        disk.cutNow();
        const int reported = disk.cuts() - 1;
        close();
        disk.checkEveryState(reported, check);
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

    // The project file loaded into Stored as the next session loads it; why it does not load, or empty.
    QString Load(const QString& fileName, Stored& stored)
    {
        if (const QString damage = Integrity(fileName); !damage.isEmpty())
            return damage;
        try {
            if (!stored.db.Open(fileName, false))
                return "no project file";
        } catch (const std::exception& e) {
            return QString("does not open: ") + e.what();
        }
        stored.project = std::make_unique<TZuProject>(fileName, &stored.db);
        return op.LoadProject(nullptr, stored.project.get()) ? QString() : QString("does not load");
    }

    // The title and synopsis of the document Id as the project file holds them, or why it cannot be read.
    QString StoredDoc(const QString& fileName, int32_t id)
    {
        Stored stored;
        if (const QString problem = Load(fileName, stored); !problem.isEmpty())
            return problem;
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

}  // namespace testutil

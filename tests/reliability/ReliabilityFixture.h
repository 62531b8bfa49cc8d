#pragma once
// A stored project (Drafts/One and Drafts/Two) with ways to break things: make statements fail,
// write to the file past every layer of ours, and describe a tree in one line.
#include "common/StoredProject.h"
#include "model/util/DiSqliteUtils.h"
#include "model/util/SqliteDb.h"

#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testutil {

class Reliability : public ::testing::Test, protected StoredProject {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(CreateProjectWithOneAndTwo()); }
    void TearDown() override { db.SetFaultHook(nullptr); }

    // The first statement starting with Prefix fails with Code, once (a busy one through all its
    // retries, as a file locked by another program does); later ones run.
    void FailOnce(const QString& prefix, int code)
    {
        const int times = (code & 0xff) == SQLITE_BUSY ? sqlite::Database::BusyRetries + 1 : 1;
        auto fired = std::make_shared<int>(0);
        db.SetFaultHook([prefix, code, times, fired](const QString& sql) {
            if (*fired >= times || !sql.trimmed().startsWith(prefix, Qt::CaseInsensitive))
                return SQLITE_OK;
            ++*fired;
            return code;
        });
    }
    // Runs SQL on a file through a plain connection of its own.
    static void Raw(const QString& fileName, const QString& sql)
    {
        sqlite::Database raw(fileName);
        raw.open();
        RegisterFtsModule(raw);  // the index's guard lets only connections that read it as we do write it
        raw.execute(sql);
    }
    static qint64 RawNumber(const QString& fileName, const QString& sql)
    {
        sqlite::Database raw(fileName);
        raw.open(sqlite::Database::OpenMode::ReadOnly);
        sqlite::Statement st = raw.prepare(sql);
        return st.step() ? st.columnInt64(0) : -1;
    }
    static QByteArray Bytes(const QString& fileName)
    {
        QFile f(fileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString OutlineOfFile();
    // Nine edits of every kind a writer makes.
    void EditEverything()
    {
        op.SetDocTitle(nullptr, project.get(), one, "One edited");
        op.SetDocSynopsis(nullptr, project.get(), one, "its synopsis");
        op.SetDocNotes(project.get(), one, "its notes");
        op.SetDocStatus(project.get(), one, 3);
        op.SetDocLabel(project.get(), two, 2);
        op.SetTargetWordCount(project.get(), two, 900);
        op.AddNewTagToDoc(project.get(), "red", two);
        TZuDoc* three = op.NewDoc(project.get(), Drafts(), two, false);
        three->Title = "Three";
        op.SaveDoc(nullptr, project.get(), three, nullptr, true);
        WriteContent(one, "typed while the file takes no write");
        op.SetCurrentDoc(nullptr, project.get(), two, ssPrjMgrTree, true, true);
    }
    void ExpectEverythingIn(const QString& fileName)
    {
        auto stored = Reload(fileName);
        TZuDoc* drafts = stored->project->GetDraftsFolder();
        ASSERT_EQ(Outline(drafts), "One edited,Two,Three");
        TZuDoc* a = drafts->FirstChild;
        TZuDoc* b = a->NextSibling;
        EXPECT_EQ(a->Synopsis, "its synopsis");
        EXPECT_EQ(a->Notes, "its notes");
        EXPECT_EQ(a->Status, 3);
        EXPECT_EQ(b->Label, 2);
        EXPECT_EQ(b->TargetWordCount, 900);
        EXPECT_EQ(stored->db.GetDocTagsText(b->GetDocId(), ","), "red");
        EXPECT_EQ(StoredContent(stored->project.get(), a), "typed while the file takes no write");
    }

public:
    // The files in Root and every folder below it, hidden ones included.
    static int FilesUnder(const QString& root)
    {
        int files = 0;
        for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); it.next())
            ++files;
        return files;
    }
    // Every node below Parent as "Title(child,child)", in order.
    static QString Outline(const TZuDoc* parent)
    {
        QStringList parts;
        for (const TZuDoc* doc = parent->FirstChild; doc; doc = doc->NextSibling)
            parts << (doc->FirstChild ? doc->Title + "(" + Outline(doc) + ")" : doc->Title);
        return parts.join(u',');
    }
};

}  // namespace testutil

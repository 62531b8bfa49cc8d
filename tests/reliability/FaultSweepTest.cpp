// Every statement step of the write paths is made to fail once, with an I/O error and with a full
// disk: each failure must be reported, and the next save must store everything that was pending.
#include "ReliabilityFixture.h"

#include "common/ScriptedEnv.h"
#include "model/DocsDbU.h"

#include <QRegularExpression>

namespace {

bool IsWrite(const QString& sql)
{
    static const QRegularExpression write("^\\s*(insert|update|replace|delete|begin|commit|create|drop)\\b",
                                          QRegularExpression::CaseInsensitiveOption);
    return write.match(sql).hasMatch();
}

// One session of edits on a fresh project, with the write step FailAt (1-based; 0 for none)
// failing with Code.
struct Session : testutil::StoredProject {
    int writeSteps = 0;
    QString failedSql;

    void Prepare()
    {
        ASSERT_NO_FATAL_FAILURE(CreateProjectWithOneAndTwo());
        ASSERT_EQ(op.AddTag(project.get(), "red"), 0);
    }
    // The user's edits, each through its own operation; true when a failure was reported (raised to
    // the caller, shown, or returned as false for the caller to show).
    bool Edit(int failAt, int code)
    {
        db.SetFaultHook([this, failAt, code](const QString& sql) {
            if (!IsWrite(sql) || ++writeSteps != failAt)
                return SQLITE_OK;
            failedSql = sql;
            return code;
        });
        const size_t shown = testutil::Ui().calls().size();
        bool raised = false;
        const auto check = [&](const std::function<bool()>& step) {
            try {
                raised = !step() || raised;
            } catch (const std::exception&) {
                raised = true;
            }
        };
        const auto run = [&](const std::function<void()>& step) {
            check([&] {
                step();
                return true;
            });
        };
        TZuProject* p = project.get();
        TZuDoc* fresh = nullptr;
        run([&] {
            fresh = op.NewDoc(p, Drafts(), two, false);
            fresh->Title = "Fresh";
            WriteContent(fresh, "fresh");
            op.SaveDoc(nullptr, p, fresh, nullptr, true);
        });
        run([&] { op.SetDocTitle(nullptr, p, one, "One renamed"); });
        run([&] { op.SetDocSynopsis(nullptr, p, two, "A quiet start"); });
        run([&] { op.SetDocStatus(p, one, 5); });
        run([&] { op.SetDocLabel(p, two, 2); });
        run([&] { op.SetTargetWordCount(p, one, 900); });
        run([&] { op.AddDocTag(p, one, 0); });
        run([&] { op.AddNewTagToDoc(p, "blue", two); });
        run([&] {
            WriteContent(one, "typed");
            op.SaveDirtyDocs(p, nullptr, true);
        });
        // tree changes: whatever they leave in the tree must reach the file with the next save
        TZuDoc* research = p->Root->FindChildByType(dtResearch, false);
        check([&] { return op.MoveDoc(nullptr, p, nullptr, two, research, Drafts(), nullptr, one, true, true); });
        check([&] { return op.DuplicateDoc(nullptr, p, " copy", one, Drafts(), one); });
        check([&] { return op.ConvertDocToFolder(p, fresh); });
        check([&] {
            auto* clipping = new TZuDoc(p->Root);
            clipping->Title = "Clipping";
            return op.AddDocToInbox(p, clipping);
        });
        run([&] {
            if (TZuDoc* copy = one->NextSibling; copy && copy->Title.endsWith(" copy"))
                op.MoveDocToTrash(nullptr, p, nullptr, copy);
        });
        run([&] { op.SaveAll(nullptr, p, false); });
        db.SetFaultHook(nullptr);
        return raised || testutil::Ui().calls().size() > shown;
    }
};

// One line per node: its place, title, kind and properties, and its tags as the file holds them.
QString Describe(const TZuDoc* parent, IDocsDb& db, const QString& path = {})
{
    QString text;
    for (const TZuDoc* doc = parent->FirstChild; doc; doc = doc->NextSibling) {
        if (doc->DocType == dtPrjExport)
            continue;  // made in memory by loading
        const QString place = path + "/" + doc->Title;
        text += QString("%1 kind=%2 status=%3 label=%4 target=%5 synopsis=%6 tags=%7\n")
                    .arg(place)
                    .arg(int(doc->DocType))
                    .arg(doc->Status)
                    .arg(doc->Label)
                    .arg(doc->GetTargetWordCount())
                    .arg(doc->Synopsis, db.GetDocTagsText(doc->GetDocId(), ","));
        text += Describe(doc, db, place);
    }
    return text;
}

// The stored project holds every edit: the file as the next session loads it equals the project in
// memory, and no property edit was dropped on the way.
void ExpectEverythingStored(Session& s, const std::string& where)
{
    const QString inMemory = Describe(s.project->Root, s.db);
    auto stored = s.Reload();
    TZuProject* p = stored->project.get();
    EXPECT_EQ(Describe(p->Root, stored->db), inMemory) << where;
    TZuDoc* one = p->Root->FindById(s.one->GetDocId(), true);
    TZuDoc* two = p->Root->FindById(s.two->GetDocId(), true);
    ASSERT_TRUE(one && two) << where;
    EXPECT_EQ(one->Title, "One renamed") << where;
    EXPECT_EQ(two->Synopsis, "A quiet start") << where;
    EXPECT_EQ(one->Status, 5) << where;
    EXPECT_EQ(two->Label, 2) << where;
    EXPECT_EQ(one->TargetWordCount, 900) << where;
    EXPECT_EQ(stored->db.GetDocTagsText(one->GetDocId(), ","), "red") << where;
    EXPECT_EQ(stored->db.GetDocTagsText(two->GetDocId(), ","), "blue") << where;
    EXPECT_EQ(s.StoredContent(p, one), "typed") << where;
    EXPECT_TRUE(stored->db.DocMatches(one, "Title:renamed", false)) << where;
    EXPECT_TRUE(testutil::Reliability::Outline(p->Root).contains("Research Folder(Two)")) << where;
    EXPECT_TRUE(testutil::Reliability::Outline(p->Root).contains("Inbox(Clipping)")) << where;
}

TEST(FaultSweep, EveryFailingWriteIsReportedAndTheNextSaveStoresWhatWasPending)
{
    int steps = 0;
    {
        Session clean;
        ASSERT_NO_FATAL_FAILURE(clean.Prepare());
        EXPECT_FALSE(clean.Edit(0, SQLITE_OK));
        steps = clean.writeSteps;
        ASSERT_NO_FATAL_FAILURE(ExpectEverythingStored(clean, "no failure"));
    }
    ASSERT_GT(steps, 0);
    for (const int code : {SQLITE_IOERR, SQLITE_FULL}) {
        for (int failAt = 1; failAt <= steps; ++failAt) {
            Session s;
            ASSERT_NO_FATAL_FAILURE(s.Prepare());
            const bool reported = s.Edit(failAt, code);
            const std::string where = "step " + std::to_string(failAt) + " (" + s.failedSql.toStdString() +
                                      ") failing with " + std::to_string(code);
            EXPECT_TRUE(reported) << where;
            ASSERT_NO_THROW(s.op.SaveAll(nullptr, s.project.get(), true)) << where;
            ExpectEverythingStored(s, where);
            testutil::Ui().reset();
        }
    }
}

}  // namespace

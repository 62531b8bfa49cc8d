// More paths under a power cut: edits of the tree's documents, a drop, Replace All, a copy of the
// project; and what a cut leaves while a project file is made (a new project, a copy, a rescued copy):
// never an empty file at the writer's name, and nothing left over once the project is opened again.
#include "PowerCutFixture.h"

#include "common/CaseNames.h"
#include "common/WordHostDouble.h"
#include "host/word/ZuReplaceAllU.h"
#include "model/ZuProjectRepairU.h"
#include "model/util/DiSqliteUtils.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"
#include "views/ZuDragDropHelperU.h"

#include <QDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

class PowerCutPaths : public testutil::PowerCutFixture {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(CreateProjectWithOneAndTwo()); }

    // The project file as the next session loads it, in one line; or why it does not load.
    QString Described(const QString& fileName)
    {
        Stored stored;
        if (const QString problem = Load(fileName, stored); !problem.isEmpty())
            return problem;
        QStringList docs;
        TZuDocList all;
        stored.project->Root->GetDescendants(all, true, DocTypeBit(dtDocument) | DocTypeBit(dtUserFolder));
        for (TZuDoc* doc : all)
            docs << QString("%1<%2>[%3|%4|%5|%6|%7|%8|%9]")
                        .arg(doc->Title, doc->Parent ? doc->Parent->Title : QString(), doc->Synopsis, doc->Notes)
                        .arg(doc->Status)
                        .arg(doc->Label)
                        .arg(doc->TargetWordCount)
                        .arg(stored.db.GetDocTagsText(doc->GetDocId(), ","), StoredText(stored.project.get(), doc));
        return docs.join(" ");
    }
    // The main text of Doc's stored content, empty when it has none.
    QString StoredText(TZuProject* stored, TZuDoc* doc)
    {
        const QByteArray bytes = StoredContent(stored, doc);
        if (bytes.isEmpty())
            return {};
        try {
            return word::ReadDocumentFile(doc->GetContentFileName()).text->toPlainText().trimmed();
        } catch (const word::OleError& e) {
            return "unreadable content: " + e.message();
        }
    }
    // Steps run one after another, each reported when it returns: every cut must leave the state
    // before the first or after one of them, and once the last was reported, the state after it.
    void EveryStepKept(const std::vector<std::function<void()>>& steps)
    {
        QStringList states{Described(file)};
        EveryCut(
            [&] {
                for (const auto& step : steps) {
                    step();
                    states << Described(file);
                }
            },
            [&] { CloseProject(); },
            [&](bool reported) {
                const QString found = Described(file);
                if (found == states.last() || (!reported && states.contains(found)))
                    return QString();
                return "holds " + found;
            });
    }
    TZuDoc* WithText(TZuDoc* doc, word::Application& app, const QString& text)
    {
        doc->FtsText = text;
        StoreContent(doc, WriteDocx(app, doc->Title + ".docx", text));
        return doc;
    }
    QStringList FilesInFolder() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(PowerCutPaths, EditsOfDocumentsOnceReportedAreKept)
{
    TZuProject* p = project.get();
    EveryStepKept({
        [&] { op.SetDocTitle(nullptr, p, one, "One edited"); },
        [&] { op.SetDocSynopsis(nullptr, p, one, "its synopsis"); },
        [&] { op.SetDocNotes(p, one, "its notes"); },
        [&] { op.SetDocStatus(p, one, 3); },
        [&] { op.SetDocLabel(p, two, 2); },
        [&] { op.SetTargetWordCount(p, two, 900); },
        [&] { op.AddNewTagToDoc(p, "red", two); },
        [&] {
            TZuDoc* three = op.NewDoc(p, Drafts(), two, false);
            three->Title = "Three";
            op.SaveDoc(nullptr, p, three, nullptr, true);
        },
        [&] { op.MoveDocToTrash(nullptr, p, nullptr, one); },
        [&] { ASSERT_TRUE(op.SaveAll(nullptr, p, false)); },
    });
}

TEST_F(PowerCutPaths, ADropOnceReportedIsKept)
{
    TZuDoc* part = AddStored(Drafts(), "Part", true);
    EveryStepKept({[&] {
        QStringList lines{two->GetNamedCopyPath(), one->GetNamedCopyPath()};
        ASSERT_TRUE(
            TZuDragDropHelper::GetInstance().DropNodes(nullptr, project.get(), deMove, {}, dmOnNode, part, lines));
    }});
}

TEST_F(PowerCutPaths, ReplaceAllOnceReportedIsKept)
{
    testutil::WordHostDouble host;
    TZuDocList docs;
    docs.Add(WithText(one, host.app, "A gust came."));
    docs.Add(WithText(two, host.app, "Then a second gust."));
    EveryStepKept({[&] {
        for (TZuDoc* doc : docs)
            ASSERT_TRUE(project->Db->DocMatches(doc, "gust", true));
        ReplaceAllHits(project.get(), docs, "breeze", nullptr, ssPrjMgrTree);
        ASSERT_TRUE(op.SaveAll(nullptr, project.get(), false));
    }});
}

TEST_F(PowerCutPaths, ACopyOfTheProjectOnceReportedIsWhole)
{
    const QString copy = folder.file("Copy.zuprj");
    const QString original = Described(file);
    EveryCut([&] { ASSERT_TRUE(CopyDatabaseFile(file, copy, true)); }, [&] { CloseProject(); },
             [&](bool reported) -> QString {
                 if (!reported && !QFileInfo::exists(copy))
                     return {};
                 const QString found = Described(copy);
                 return found == original ? QString() : "the copy holds " + found;
             });
}

// A project file is made under a name of its own and renamed into place: a cut leaves no empty or half
// file at the writer's name, and what it leaves beside it goes when the project is opened again.
class FilesCutOffWhileMade;
struct MakerCase {
    const char* name;
    const char* made;  // the file the writer asked for
    std::function<void(FilesCutOffWhileMade&)> make;
};

class FilesCutOffWhileMade : public PowerCutPaths, public ::testing::WithParamInterface<MakerCase> {
public:
    void NewProject()
    {
        CloseProject();
        QFile::remove(file);
        CreateProject();
    }
    void CopyProject() { ASSERT_TRUE(CopyDatabaseFile(file, folder.file("Copy.zuprj"), true)); }
    void RescueProject()
    {
        QString why;
        ASSERT_EQ(db.SaveRescuedCopy(RescuedCopyName(QFileInfo(file)), why), TRescuedCopy::Saved) << why.toStdString();
    }
};

TEST_P(FilesCutOffWhileMade, LeaveNoEmptyFileAndNothingOnceTheProjectOpensAgain)
{
    const QString made = folder.file(GetParam().made);
    EveryCut([&] { ASSERT_NO_FATAL_FAILURE(GetParam().make(*this)); }, [&] { CloseProject(); },
             [&](bool) -> QString {
                 if (QFileInfo::exists(made) && QFileInfo(made).size() == 0)
                     return GetParam().made + QString(" is empty");
                 if (!QFileInfo::exists(file)) {  // a new project cut off: the writer makes it again
                     TDocsDb again;
                     again.CreateNewDb(file);
                 }
                 Described(file);  // the next session opens the project
                 QStringList left = FilesInFolder();
                 left.removeAll(GetParam().made);
                 left.removeAll(QFileInfo(file).fileName());
                 left.removeAll(QFileInfo(file).fileName() + "-journal");  // not hot: SQLite's own, it ignores it
                 return left.isEmpty() ? QString() : "left beside it: " + left.join(", ");
             });
}

INSTANTIATE_TEST_SUITE_P(All, FilesCutOffWhileMade,
                         ::testing::Values(MakerCase{"NewProject", "Novel.zuprj", &FilesCutOffWhileMade::NewProject},
                                           MakerCase{"CopyProject", "Copy.zuprj", &FilesCutOffWhileMade::CopyProject},
                                           MakerCase{"RescuedCopy", "Novel (rescued).zuprj",
                                                     &FilesCutOffWhileMade::RescueProject}),
                         testutil::NameBy(&MakerCase::name));

}  // namespace

// The automatic backup at close, with the real plug-in in the word processor's windows, for a project
// that came from someone else and names its own backup target: the writer's files beside that target
// are never touched, and a target not chosen here is asked about before the window goes, even when it
// is the program's last, whose end would take any passing notice with it.
#include "KestrovaSessionFixture.h"

#include "common/CaseNames.h"
#include "model/DocsDbU.h"
#include "model/util/SqliteDb.h"
#include "platform/word/ui/WindowList.h"

#include <QDir>
#include <QMenu>

#include <algorithm>
#include <climits>

namespace {

using testutil::KestrovaSession;
using testutil::Settle;

// What the writer's database holds; empty when it is gone or no longer a database.
QString Holds(const QString& file)
{
    try {
        sqlite::Database db(file);
        db.open(sqlite::Database::OpenMode::ReadOnly);
        sqlite::Statement row = db.prepare("select Name from Accounts");
        return row.step() ? row.columnText(0) : QString();
    } catch (const sqlite::Error&) {
        return {};
    }
}

class KestrovaBackup : public KestrovaSession {
protected:
    // A project with the document One, made here and closed, then given the backup options a project
    // from someone else may hold.
    void ReceivedProject(const QString& file, const QString& target)
    {
        ASSERT_NO_FATAL_FAILURE(CreateProjectWithOne(file));
        TDocsDb db;
        ASSERT_TRUE(db.Open(file, false));
        db.SetOptionStr("bak.target", target);
        db.SetOptionBool("bak.auto", true);
        db.Close();
    }
    // One more word in One, as the writer types it.
    void WriteAWord()
    {
        ClickRow("One");
        Type(" More.");
    }
    void CloseProjectFromItsMenu()
    {
        for (QAction* action : find<QMenu>("pmProject")->actions())
            if (action->text() == "&Close Project") {
                action->trigger();
                Settle();
                return;
            }
        ADD_FAILURE() << "no Close Project in the project menu";
    }
    // The index of the first call whose text starts with Text; -1 when none.
    static int CallIndex(const QString& text)
    {
        const auto& calls = testutil::Ui().calls();
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].text.startsWith(text))
                return int(i);
        return -1;
    }
};

struct NeighbourCase {
    const char* name;
    const char* target;     // as the project stores it; "@" stands for the project's folder
    const char* neighbour;  // the writer's file, in the project's folder ("@/...") or the current one
    const char* archive;    // where the revision goes
};

class UsersFilesBesideTheTarget : public KestrovaBackup, public ::testing::WithParamInterface<NeighbourCase> {
protected:
    void TearDown() override
    {
        QDir::setCurrent(started_);
        KestrovaBackup::TearDown();
    }
    QString started_ = QDir::currentPath();
};

TEST_P(UsersFilesBesideTheTarget, SurviveTheAutomaticBackupOfAReceivedProject)
{
    const NeighbourCase& c = GetParam();
    ASSERT_TRUE(QDir(folder.path()).mkpath("F"));
    ASSERT_TRUE(QDir(folder.path()).mkpath("Started"));
    const auto at = [&](const char* text) { return QString(text).replace("@", folder.file("F")); };
    ASSERT_NO_FATAL_FAILURE(ReceivedProject(folder.file("F/received.zuprj"), at(c.target)));
    // The writer's own files: a database of theirs, or any file of a name that only looks like a
    // backup's temporary one. The program was started in another folder.
    QDir::setCurrent(folder.file("Started"));
    const QString neighbour = at(c.neighbour).startsWith('/') ? at(c.neighbour) : folder.file("Started/") + c.neighbour;
    {
        sqlite::Database db(neighbour);
        db.open(sqlite::Database::OpenMode::ReadWriteCreate);
        db.execute("create table Accounts (Name); insert into Accounts values ('years of work');");
    }
    const QStringList started = QDir(folder.file("Started")).entryList(QDir::Files);

    ASSERT_NO_FATAL_FAILURE(OpenRecentProject());
    WriteAWord();
    CloseProjectFromItsMenu();
    EXPECT_EQ(Holds(neighbour), "years of work") << neighbour.toStdString();
    EXPECT_EQ(QDir(folder.file("Started")).entryList(QDir::Files), started);
    EXPECT_GE(CallIndex("New revision 1 of the project"), 0);
    EXPECT_TRUE(QFileInfo(at(c.archive)).isFile()) << at(c.archive).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, UsersFilesBesideTheTarget,
                         ::testing::Values(NeighbourCase{"ADatabase", "@/data", "@/data.sqlite", "@/data"},
                                           NeighbourCase{"ANameLikeATemporaryArchive", "@/notes", "@/notes.backup",
                                                         "@/notes"},
                                           // Relative: beside the project, never in the folder the program started in.
                                           NeighbourCase{"InTheCurrentFolder", "data", "data.sqlite", "@/data"}),
                         testutil::NameBy(&NeighbourCase::name));

TEST_F(KestrovaBackup, AnUnconfirmedTargetIsAskedAboutBeforeTheOnlyWindowGoesAndItsRevisionIsSeen)
{
    const QString file = folder.file("Novel.zuprj");
    const QString target = folder.file("Elsewhere/Novel.zip");
    ASSERT_TRUE(QDir(folder.path()).mkpath("Elsewhere"));
    ASSERT_NO_FATAL_FAILURE(ReceivedProject(file, target));
    ASSERT_NO_FATAL_FAILURE(OpenRecentProject());
    start_->close();
    Settle();
    ASSERT_EQ(word::ui::WindowList::instance().windows().size(), 1) << "the project's window is the only one";
    WriteAWord();

    // The program ends as its last window goes: what is shown must be shown before.
    int atClosing = INT_MAX;
    QObject::connect(&word::ui::WindowList::instance(), &word::ui::WindowList::windowClosing, &app_,
                     [&] { atClosing = std::min(atClosing, int(testutil::Ui().calls().size())); });
    testutil::Ui().reset();
    testutil::Ui().answer(vcl::mrYes);
    const word::DocumentPtr projectWindow = app_.activeDocument();
    widgetOf(projectWindow)->close();
    Settle();
    ASSERT_TRUE(projectWindow->isClosed());
    const int asked = CallIndex("This project saves a revision automatically when it closes, into [" + target);
    const int told = CallIndex("New revision 1 of the project");
    ASSERT_GE(asked, 0);
    ASSERT_GE(told, 0);
    EXPECT_LT(asked, atClosing);
    EXPECT_LT(told, atClosing);
    EXPECT_EQ(testutil::Ui().calls()[size_t(told)].kind, vcl::UiCall::MessageBox) << "a passing alert goes unseen";
    EXPECT_TRUE(QFileInfo(target).isFile());

    // Confirmed by the answer: the next close of the changed project backs up there unasked.
    start_ = addDocument();
    Settle();
    ASSERT_NO_FATAL_FAILURE(OpenRecentProject());
    WriteAWord();
    testutil::Ui().reset();
    app_.activeDocument()->close();
    Settle();
    EXPECT_EQ(CallIndex("This project saves a revision automatically"), -1);
    EXPECT_GE(CallIndex("New revision 2 of the project"), 0);
}

}  // namespace

/*
 * Tests the user-options file, a SQLite database whose UserOptions table holds keyed options and
 * whose Projects table holds recently used projects. TZuUserData opens or makes the file; its
 * option getters and setters read and write UserOptions, and GetProjectInfoList gives a list whose
 * SaveInfo and RemoveInfo write Projects while Load reads it back sorted, with or without projects
 * whose files are gone. Parameterised cases start from files left half made or damaged, and check
 * each sort order. A last test uses the application's own options file under the application data
 * folder.
 */
#include "host/ZuAppU.h"
#include "model/ZuProjectInfoU.h"
#include "model/ZuUserDataU.h"
#include "model/util/DiSqliteUtils.h"
#include "model/util/MyShellUtils.h"
#include "model/util/SqliteDb.h"

#include "common/CaseNames.h"
#include "common/DamagedFile.h"
#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A user-options file in a fresh folder, and project files to list in it.
class UserData : public ::testing::Test {
protected:
    // Only a path: the first TZuUserData opened on it makes the file, as the fresh-file test reads
    // its tables right after construction.
    QString optionsFile() const { return folder.file("user_options.zufile"); }
    QString project(const QString& name, bool exists = true) const
    {
        // With exists false no file is written, which gives a recorded project whose file is
        // missing.
        return exists ? folder.write(name, "x") : folder.file(name);
    }
    // Created and modified default to 1, so tests that only care about the close time need give
    // nothing else; the title set here is stored, yet the tests expect Load to list the file's
    // base name ("a" for a.zuprj).
    static TZuProjectInfo Info(const QString& file, TDateTime lastClosed, TDateTime created = 1, TDateTime modified = 1)
    {
        TZuProjectInfo info;
        info.FileName = file;
        info.ProjectName = "Title of " + QFileInfo(file).completeBaseName();
        info.Created = created;
        info.LastClosed = lastClosed;
        info.Modified = modified;
        return info;
    }
    // Loads again on every call, so the names reflect what the database holds at that moment.
    QStringList listed(TZuUserData& data, int sortKind, bool includeMissing) const
    {
        TZuProjectInfoList& list = data.GetProjectInfoList();
        list.Load(sortKind, includeMissing);
        QStringList names;
        for (int i = 0; i < list.Count(); ++i)
            names << list.GetItem(i)->ProjectName;
        return names;
    }
    // Opens its own connection, so it counts rows committed to the file, not what the data object
    // holds.
    int rowCount()
    {
        sqlite::Database db(optionsFile());
        db.open();
        return GetRecordCountFromDb(db, "Projects");
    }

    testutil::TestFolder folder;
};

TEST_F(UserData, FreshFileHasBothTablesAsDeclaredAndTheAddInIsOnByDefault)
{
    TZuUserData data(optionsFile());
    // An absent option yields the caller's default, and GetOptionStr yields "" for it: the default
    // is not written into the file.
    EXPECT_TRUE(data.GetOptionBool("ZUAddinEnabled", true));
    EXPECT_EQ(data.GetOptionStr("ZUAddinEnabled"), "");

    sqlite::Database db(optionsFile());
    db.open();
    sqlite::Statement tables = db.prepare("select name, sql from sqlite_master where type='table' order by name");
    ASSERT_TRUE(tables.step());
    EXPECT_EQ(tables.columnText(0), "Projects");
    // Compared as text, so any change to how the tables are created, down to bracket quoting or
    // the constraint name, fails here.
    EXPECT_EQ(tables.columnText(1),
              "CREATE TABLE [Projects] ([FileName] TEXT NOT NULL ON CONFLICT REPLACE, [ProjectName] TEXT NOT NULL, "
              "[Created] REAL NOT NULL, [LastClosed] REAL NOT NULL, [LastModified] REAL NOT NULL, "
              "CONSTRAINT [sqlite_autoindex_Projects_1] PRIMARY KEY ([FileName]))");
    ASSERT_TRUE(tables.step());
    EXPECT_EQ(tables.columnText(0), "UserOptions");
    EXPECT_EQ(tables.columnText(1), "CREATE TABLE [UserOptions] ([OptionKey] TEXT NOT NULL, [OptionValue] TEXT, "
                                    "CONSTRAINT [sqlite_autoindex_UserOptions_1] PRIMARY KEY ([OptionKey]))");
    EXPECT_FALSE(tables.step());
}

TEST_F(UserData, OptionsSurviveReopeningAndAreFoundIgnoringCase)
{
    {
        TZuUserData data(optionsFile());
        EXPECT_TRUE(data.SetOptionBool("ZUAddinEnabled", false));
        EXPECT_TRUE(data.SetOptionBool("Other", true));
    }
    TZuUserData data(optionsFile());
    // Keys are matched ignoring case, and false is stored as "0".
    EXPECT_FALSE(data.GetOptionBool("zuaddinenabled", true));
    EXPECT_TRUE(data.GetOptionBool("OTHER", false));
    EXPECT_EQ(data.GetOptionStr("ZUADDINENABLED"), "0");
    EXPECT_TRUE(data.GetOptionBool("Missing", true));
}

// A start cut short leaves a file with one table or none; the next start must work with it.
struct HalfMadeCase {
    const char* name;
    const char* sql;  // what the cut-short start had written
};
class HalfMadeFile : public UserData, public ::testing::WithParamInterface<HalfMadeCase> {};

TEST_P(HalfMadeFile, IsRepairedOnTheNextStart)
{
    {
        sqlite::Database db(optionsFile());
        db.open(sqlite::Database::OpenMode::ReadWriteCreate);
        // An empty statement leaves a file with no table at all.
        if (*GetParam().sql != '\0')
            db.execute(GetParam().sql);
    }
    TZuUserData data(optionsFile());
    EXPECT_TRUE(data.SetOptionBool("ZUAddinEnabled", false));
    EXPECT_FALSE(data.GetOptionBool("ZUAddinEnabled", true));
    EXPECT_TRUE(data.GetProjectInfoList().SaveInfo(Info(project("a.zuprj"), 1)));
    EXPECT_EQ(listed(data, pskProjectName, false), QStringList{"a"});
}

INSTANTIATE_TEST_SUITE_P(
    All, HalfMadeFile,
    ::testing::Values(HalfMadeCase{"NoTable", ""},
                      HalfMadeCase{"ProjectsOnly", "create table Projects (FileName TEXT NOT NULL ON CONFLICT REPLACE, "
                                                   "ProjectName TEXT NOT NULL, Created REAL NOT NULL, LastClosed REAL "
                                                   "NOT NULL, LastModified REAL NOT NULL, PRIMARY KEY (FileName))"},
                      HalfMadeCase{"OptionsOnly",
                                   "create table UserOptions (OptionKey TEXT NOT NULL, OptionValue TEXT, "
                                   "PRIMARY KEY (OptionKey))"}),
    testutil::NameBy(&HalfMadeCase::name));

// Damage that SQLite reports as "not a database" (the header lost) or as a malformed page would make
// every later write of the recent list and every new project fail: the file is set aside, made again,
// and the writer told once.
struct DamageCase {
    const char* name;
    std::function<void(const QString&)> damage;
};
class DamagedFile : public UserData, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, IsSetAsideAndMadeAgainTellingTheWriterOnce)
{
    {
        TZuUserData data(optionsFile());
        ASSERT_TRUE(data.SetOptionBool("ZUAddinEnabled", false));
        ASSERT_TRUE(data.GetProjectInfoList().SaveInfo(Info(project("old.zuprj"), 1)));
    }
    // The damage is done after the first data object is gone, so its connection cannot rewrite the
    // file.
    GetParam().damage(optionsFile());
    QFile damaged(optionsFile());
    ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
    // Kept to prove that the file set aside is the damaged one, byte for byte.
    const QByteArray damagedBytes = damaged.readAll();
    damaged.close();

    {
        TZuUserData data(optionsFile());
        // The old option is lost with the damaged file: the new file starts with the default.
        EXPECT_TRUE(data.GetOptionBool("ZUAddinEnabled", true));
        EXPECT_TRUE(data.GetProjectInfoList().SaveInfo(Info(project("new.zuprj"), 2)));
        EXPECT_EQ(listed(data, pskProjectName, false), QStringList{"new"});
    }
    // The damaged file is renamed beside the options file, with "damaged-" and a suffix after its
    // name.
    const QStringList aside = QDir(folder.path()).entryList({"user_options.zufile.damaged-*"});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(folder.file(aside.front()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damagedBytes);
    // Exactly one alert, and it names the file set aside so the writer can find it.
    ASSERT_EQ(testutil::Ui().calls().size(), 1u);
    EXPECT_EQ(testutil::Ui().calls().front().kind, vcl::UiCall::Alert);
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains(aside.front()));
    EXPECT_EQ(testutil::Ui().calls().front().alertStay, vcl::AlertStay::UntilClosed) << "it must be read to the end";

    // Opening the remade file again raises no second alert.
    TZuUserData again(optionsFile());
    EXPECT_EQ(listed(again, pskProjectName, false), QStringList{"new"});
    EXPECT_EQ(testutil::Ui().calls().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(All, DamagedFile,
                         ::testing::Values(DamageCase{"HeaderZeroed",
                                                      [](const QString& file) {
                                                          QFile f(file);
                                                          ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                                                          // Zeroes the 100-byte SQLite header, so the file no
                                                          // longer reads as a database.
                                                          f.write(QByteArray(100, '\0'));
                                                      }},
                                           DamageCase{"TablePageGarbled",
                                                      [](const QString& file) {
                                                          testutil::GarbleRootPage(file, "Projects", 0,
                                                                                   QByteArray(1, '\x7f'));
                                                      }}),
                         testutil::NameBy(&DamageCase::name));

struct SortCase {
    const char* name;
    int kind;
    QStringList expected;
};
class RecentSort : public UserData, public ::testing::WithParamInterface<SortCase> {};

// b was closed last, c created last, a modified last; by the stored title c comes first, and so it
// does for an unknown order.
TEST_P(RecentSort, ListsTheLatestFirst)
{
    TZuUserData data(optionsFile());
    TZuProjectInfoList& list = data.GetProjectInfoList();
    // Each project wins one order: closed b 30, c 20, a 10; created c 3, b 2, a 1; modified a 30,
    // b 20, c 10.
    ASSERT_TRUE(list.SaveInfo(Info(project("a.zuprj"), 10, 1, 30)));
    ASSERT_TRUE(list.SaveInfo(Info(project("b.zuprj"), 30, 2, 20)));
    ASSERT_TRUE(list.SaveInfo(Info(project("c.zuprj"), 20, 3, 10)));
    EXPECT_EQ(listed(data, GetParam().kind, false), GetParam().expected);
}

// Kind 7 matches no psk constant and is listed in the same order as pskProjectName.
INSTANTIATE_TEST_SUITE_P(All, RecentSort,
                         ::testing::Values(SortCase{"ByProjectName", pskProjectName, {"c", "b", "a"}},
                                           SortCase{"ByLastClosed", pskLastClosed, {"b", "c", "a"}},
                                           SortCase{"ByCreated", pskCreated, {"c", "b", "a"}},
                                           SortCase{"ByLastModified", pskLastModified, {"a", "b", "c"}},
                                           SortCase{"UnknownOrder", 7, {"c", "b", "a"}}),
                         testutil::NameBy(&SortCase::name));

TEST_F(UserData, MissingFilesAreListedOnlyWhenAskedAndStayRecorded)
{
    TZuUserData data(optionsFile());
    TZuProjectInfoList& list = data.GetProjectInfoList();
    ASSERT_TRUE(list.SaveInfo(Info(project("here.zuprj"), 1)));
    ASSERT_TRUE(list.SaveInfo(Info(project("gone.zuprj", false), 2)));
    // Sorted by close time, gone (2) comes before here (1) once missing files are asked for, yet
    // its item comes back with LastClosed 0.
    EXPECT_EQ(listed(data, pskLastClosed, false), QStringList{"here"});
    EXPECT_EQ(listed(data, pskLastClosed, true), (QStringList{"gone", "here"}));
    EXPECT_EQ(list.GetItem(0)->FileName, folder.file("gone.zuprj"));
    EXPECT_EQ(list.GetItem(0)->LastClosed, 0);
}

TEST_F(UserData, RecordingReplacesTheSameNameAndRemovingIgnoresCase)
{
    TZuUserData data(optionsFile());
    TZuProjectInfoList& list = data.GetProjectInfoList();
    const QString file = project("Saga.zuprj");
    ASSERT_TRUE(list.SaveInfo(Info(file, 1)));
    // The second save replaces the first row, since the file name is the primary key with ON
    // CONFLICT REPLACE.
    ASSERT_TRUE(list.SaveInfo(Info(file, 5)));
    EXPECT_EQ(rowCount(), 1);
    {
        sqlite::Database db(optionsFile());
        db.open();
        sqlite::Statement row = db.prepare("select LastClosed from Projects");
        ASSERT_TRUE(row.step());
        // Times are stored as Julian day numbers in the REAL column.
        EXPECT_DOUBLE_EQ(row.columnDouble(0), vcl::ToJulianDay(5));
    }

    // A name differing only in case is a second row: the primary key compares case-sensitively.
    ASSERT_TRUE(list.SaveInfo(Info(file.toUpper(), 2)));
    EXPECT_EQ(rowCount(), 2);
    list.Load(pskLastClosed, true);
    // FindByFileName ignores case and gives the first match in load order; newest first, the row
    // closed at 5 precedes the one closed at 2.
    EXPECT_EQ(list.FindByFileName(file.toLower())->FileName, file);  // the first of the two, newest first
    EXPECT_EQ(list.FindByFileName(folder.file("other.zuprj")), nullptr);

    // Removal matches ignoring case, so both rows go.
    EXPECT_TRUE(list.RemoveInfo(Info(file.toLower(), 0)));
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(UserData, AFailedWriteGivesFalseAndLeavesNoTransactionOpen)
{
    TZuUserData data(optionsFile());
    TZuProjectInfoList& list = data.GetProjectInfoList();
    {
        sqlite::Database db(optionsFile());
        db.open();
        // Dropped through a second connection, so every later write to Projects by the data object
        // fails.
        db.execute("drop table Projects");
    }
    // An update left open here must not trap the later option write in a transaction.
    list.BeginUpdate();
    EXPECT_FALSE(list.SaveInfo(Info(project("a.zuprj"), 1)));
    EXPECT_FALSE(list.RemoveInfo(Info(project("a.zuprj"), 1)));
    EXPECT_TRUE(data.SetOptionBool("ZUAddinEnabled", false));  // a later write finds no stale transaction
    EXPECT_FALSE(data.GetOptionBool("ZUAddinEnabled", true));
}

TEST_F(UserData, DefaultListsCarryTheImageNamesInIdOrder)
{
    TZuUserData data(optionsFile());
    // The default lists hold ten statuses and nine labels.
    ASSERT_EQ(data.DefaultStatuses().Count(), 10);
    ASSERT_EQ(data.DefaultLabels().Count(), 9);
    EXPECT_EQ(data.DefaultStatuses().GetStatusName(0), "N/A");
    EXPECT_EQ(data.DefaultStatuses().GetStatusName(9), "Status 2");
    EXPECT_EQ(data.DefaultLabels().GetLabelName(2), "Scene");
    // Each default status's Id equals its position, so an Id can index the list.
    for (int i = 0; i < data.DefaultStatuses().Count(); ++i)
        EXPECT_EQ(data.DefaultStatuses().GetItem(i)->Id, i);
}

TEST(UserDataLocation, IsTheOptionsFileInVellicorUnderTheApplicationData)
{
    const QString file = GetAppDataPath() + "/Vellicor/user_options.zufile";
    EXPECT_EQ(ZuApp()->UserOptionsFile(), file);
    TZuUserData& data = ZuApp()->UserData();
    // UserData gives one shared object on every call.
    EXPECT_EQ(&ZuApp()->UserData(), &data);
    EXPECT_TRUE(data.SetOptionBool("ZUAddinEnabled", true));
    // The application's options file exists after a write through it.
    EXPECT_TRUE(QFileInfo::exists(file));
}

}  // namespace

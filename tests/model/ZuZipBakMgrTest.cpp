#include "host/ZuAppU.h"
#include "model/DocsDbU.h"
#include "model/ZuZipArchiveU.h"
#include "model/ZuZipBakMgrU.h"
#include "model/util/OstrelUtils.h"
#include "model/util/SqliteDb.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

namespace {

// One entry of an archive as any zip reader sees it.
struct TEntry {
    QByteArray Data;
    QDateTime Time;
    quint8 OpSys = 0xff;
    quint32 Attributes = 0;
    quint16 Method = 0;
};

// Reads an archive with libzip directly, independent of the code under test.
std::map<QString, TEntry> ReadArchive(const QString& file)
{
    std::map<QString, TEntry> entries;
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(file).constData(), ZIP_RDONLY, &code);
    if (zip == nullptr)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(zip, zip_uint64_t(i), 0, &st);
        TEntry entry;
        entry.Time = QDateTime::fromSecsSinceEpoch(st.mtime);
        entry.Method = st.comp_method;
        zip_file_get_external_attributes(zip, zip_uint64_t(i), 0, &entry.OpSys, &entry.Attributes);
        entry.Data.resize(qsizetype(st.size));
        zip_file_t* f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(f, entry.Data.data(), st.size);
        zip_fclose(f);
        entries[QString::fromUtf8(st.name)] = entry;
    }
    zip_discard(zip);
    return entries;
}

// Changes an archive behind the manager's back, with libzip directly.
void EditArchive(const QString& file, const std::function<void(zip_t*)>& edit)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE, &code);
    ASSERT_NE(zip, nullptr);
    edit(zip);
    ASSERT_EQ(zip_close(zip), 0);
}

// Adds an entry under exactly that name, replacing one of the same name.
void Put(zip_t* zip, const char* name, const QByteArray& bytes)
{
    void* copy = std::malloc(size_t(bytes.size()) + 1);
    std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
    zip_file_add(zip, name, zip_source_buffer(zip, copy, zip_uint64_t(bytes.size()), 1), ZIP_FL_OVERWRITE);
}

QByteArray FileBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every row of every table, as text: two databases with equal dumps hold the same content.
QString Dump(const QString& file)
{
    sqlite::Database db(file);
    db.open(sqlite::Database::OpenMode::ReadOnly);
    QString dump;
    QStringList tables;
    sqlite::Statement names = db.prepare("select name from sqlite_master where type='table' order by name");
    while (names.step())
        tables << names.columnText(0);
    for (const QString& table : tables) {
        sqlite::Statement rows = db.prepare("select * from [" + table + "] order by rowid");
        dump += table + "\n";
        while (rows.step()) {
            for (int c = 0; c < rows.columnCount(); ++c)
                dump += (rows.isNull(c) ? "NULL" : QString::fromLatin1(rows.columnBlob(c).toHex())) + "|";
            dump += "\n";
        }
    }
    return dump;
}

class Backups : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.CreateNewDb(projectFile));
        project.CreateDefaultFolders();
        AddDocs(3);
    }
    // Documents with text content in Drafts, stored as the application stores them; the project stays
    // open, as it is while the user works.
    void AddDocs(int count)
    {
        TZuDoc* drafts = project.GetDraftsFolder();
        db.BeginTransaction();
        ASSERT_TRUE(db.SaveDoc(project.Root, true, &project, -1));  // the default folders, when new
        for (int i = 0; i < count; ++i) {
            auto* doc = new TZuDoc(project.Root);
            doc->SetDocType(dtDocument);
            doc->Title = QString("Chapter %1 – Ü").arg(drafts->GetChildCount(false) + 1);
            doc->Ext = ".txt";
            doc->FtsText = QString("Text of %1, ").arg(doc->Title).repeated(200 + i);
            QFile content(doc->GetContentFileName());
            ASSERT_TRUE(content.open(QIODevice::WriteOnly));
            content.write(doc->FtsText.toUtf8());
            content.close();
            doc->ContentDirty = true;
            drafts->AddChild(doc, drafts->GetLastChild());
            ASSERT_TRUE(db.SaveDoc(doc, false, &project, -1));
        }
        ASSERT_TRUE(db.SaveProject(&project));
        db.Commit();
    }
    int Backup(const QString& name, const QString& remarks = {})
    {
        TZuZipBakMgr mgr(archive);
        TZuBackupParams params;
        params.ProjectFile = projectFile;
        params.RevName = name;
        params.Remarks = remarks;
        return mgr.Backup(params);
    }
    void SetProjectTime(const QDateTime& time)
    {
        QFile file(projectFile);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    // The index as its lines, blank lines left out.
    QStringList IndexLines() const
    {
        const QString text = QString::fromUtf8(ReadArchive(archive)["Revision_index.ini"].Data);
        return text.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    }

    testutil::TestFolder folder;
    const QString projectFile = folder.file("Saga.zuprj");
    const QString archive = folder.file("backups/of saga/Saga - backup.zip");
    TDocsDb db;
    TZuProject project{projectFile, &db};
};

TEST_F(Backups, FirstBackupCreatesTheArchiveWithReadmeAndRevisionOne)
{
    const QDateTime projectTime(QDate(2024, 3, 5), QTime(14, 10, 42));
    SetProjectTime(projectTime);
    ASSERT_EQ(Backup("First"), 1);

    auto entries = ReadArchive(archive);
    std::vector<QString> names;
    for (const auto& [name, entry] : entries)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<QString>{"REV 0000001 First/Saga.zuprj", "Readme.txt", "Revision_index.ini"}));
    for (const auto& [name, entry] : entries) {
        EXPECT_EQ(entry.OpSys, ZIP_OPSYS_DOS) << name.toStdString();
        EXPECT_EQ(entry.Attributes, 32u) << name.toStdString();
        EXPECT_EQ(entry.Method, ZIP_CM_DEFLATE) << name.toStdString();
    }

    const QString readme = QString::fromUtf8(entries["Readme.txt"].Data);
    EXPECT_TRUE(readme.startsWith("Warning: Don't modify or delete any files/folders in this zip archive, unless "
                                  "you know what you are doing!\r\n\r\nThis is a backup archive for a Tamblor Word "
                                  "Add-in project.\r\nOriginal Tamblor project file: " +
                                  projectFile + "\r\n\r\n"));
    EXPECT_FALSE(readme.contains(QRegularExpression("[^\r]\n")));
    // The DOS date-time 0 has no real date; libzip reads it as a day of 1980.
    EXPECT_LT(entries["Readme.txt"].Time, QDateTime(QDate(1981, 1, 1), QTime(0, 0)));
    EXPECT_EQ(entries["REV 0000001 First/Saga.zuprj"].Time, projectTime.addSecs(-projectTime.time().second() % 2));
    EXPECT_LE(qAbs(entries["Revision_index.ini"].Time.secsTo(QDateTime::currentDateTime())), 5);

    const QString copy = folder.write("copy.zuprj", entries["REV 0000001 First/Saga.zuprj"].Data);
    EXPECT_EQ(Dump(copy), Dump(projectFile));
}

TEST_F(Backups, IndexHoldsTheKeysInOrderWithUsTimesAndBase64Remarks)
{
    const QString remarks = "Before the rewrite\r\nZweite Zeile – naïve € ✓";
    ASSERT_EQ(Backup("First"), 1);
    ASSERT_EQ(Backup("Second", remarks), 2);

    const QStringList lines = IndexLines();
    ASSERT_EQ(lines.size(), 12);
    const QRegularExpression usTime("^Backup_time=\\d{1,2}/\\d{1,2}/\\d{4}( \\d{1,2}:\\d{2}:\\d{2} [AP]M)?$");
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"[REV 1]", "Rev_no=1", "Rev_name=First"}));
    EXPECT_TRUE(usTime.match(lines[3]).hasMatch()) << lines[3].toStdString();
    EXPECT_EQ(lines.mid(4, 5), (QStringList{"Project_file=REV 0000001 First/Saga.zuprj", "Remarks=", "[REV 2]",
                                            "Rev_no=2", "Rev_name=Second"}));
    EXPECT_TRUE(usTime.match(lines[9]).hasMatch()) << lines[9].toStdString();
    EXPECT_EQ(lines[10], "Project_file=REV 0000002 Second/Saga.zuprj");
    EXPECT_EQ(lines[11], "Remarks=" + QString::fromLatin1(remarks.toUtf8().toBase64()));

    auto entries = ReadArchive(archive);
    EXPECT_EQ(entries.count("REV 0000001 First/Revision_remarks.txt"), 0u);
    EXPECT_EQ(QString::fromUtf8(entries["REV 0000002 Second/Revision_remarks.txt"].Data), remarks);
}

TEST_F(Backups, TwoRevisionsAreListedOldestFirstAndRestoreTheirRows)
{
    const QString first = Dump(projectFile);
    ASSERT_EQ(Backup("First", "one"), 1);
    AddDocs(2);
    const QString second = Dump(projectFile);
    ASSERT_NE(first, second);
    ASSERT_EQ(Backup("", "two\r\nlines ✓"), 2);

    TZuZipBakMgr mgr(archive);
    const std::unique_ptr<TZuRevList> list = mgr.GetRevList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->GetItem(0).RevNo, 1);
    EXPECT_EQ(list->GetItem(0).RevName, "First");
    EXPECT_EQ(list->GetItem(0).Remarks, "one");
    EXPECT_EQ(list->GetItem(1).RevNo, 2);
    EXPECT_EQ(list->GetItem(1).Remarks, "two\r\nlines ✓");
    EXPECT_NEAR(list->GetItem(1).BackupTime, vcl::Now(), 5.0 / 86400);

    db.Close();  // as the application closes the project before it restores a revision
    ASSERT_TRUE(mgr.Restore(1, projectFile)) << mgr.LastError().toStdString();
    EXPECT_EQ(Dump(projectFile), first);
    ASSERT_TRUE(mgr.Restore(2, projectFile)) << mgr.LastError().toStdString();
    EXPECT_EQ(Dump(projectFile), second);
}

TEST_F(Backups, UnnamedRevisionIsNamedAfterTheProjectFilesTime)
{
    SetProjectTime(QDateTime(QDate(2024, 3, 5), QTime(14, 10, 42)));
    ASSERT_EQ(Backup(""), 1);
    EXPECT_EQ(ReadArchive(archive).count("REV 0000001 2024-03-05 1410/Saga.zuprj"), 1u);
    EXPECT_TRUE(IndexLines().contains("Rev_name=2024-03-05 1410"));

    const QString proposal = TZuZipBakMgr(archive).GetDefaultRevName();
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d{2}-\\d{2} \\d{4}$").match(proposal).hasMatch());
    EXPECT_EQ(proposal, QDateTime::currentDateTime().toString("yyyy-MM-dd HHmm"));
}

// The folder of a revision is named by the user; a path separator must not open other folders.
TEST_F(Backups, RevisionNameCannotLeaveItsFolder)
{
    ASSERT_EQ(Backup("../../x\\y"), 1);
    EXPECT_EQ(ReadArchive(archive).count("REV 0000001 .._.._x_y/Saga.zuprj"), 1u);
    EXPECT_TRUE(IndexLines().contains("Rev_name=../../x\\y"));
}

struct InterruptCase {
    const char* name;
    bool existingArchive;
    double at;  // the fraction written when the write is broken off
};
class InterruptedBackup : public Backups, public ::testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptedBackup, LeavesTheArchiveAsItWas)
{
    if (GetParam().existingArchive) {
        ASSERT_EQ(Backup("First"), 1);
    }
    const QByteArray before = FileBytes(archive);
    AddDocs(3);
    const QString folderBefore = QDir(QFileInfo(archive).path()).entryList(QDir::Files).join('|');
    const QString tempBefore = QDir::temp().entryList(QDir::Files).join('|');

    TZuZipBakMgr mgr(archive);
    bool asked = false;
    mgr.InterruptWrite = [&](double done) {
        asked = true;
        return done >= GetParam().at;
    };
    TZuBackupParams params;
    params.ProjectFile = projectFile;
    params.RevName = "Second";
    EXPECT_THROW(mgr.Backup(params), EZuZipError);
    EXPECT_TRUE(asked);

    EXPECT_EQ(QFileInfo::exists(archive), GetParam().existingArchive);
    EXPECT_EQ(FileBytes(archive), before);
    EXPECT_EQ(QDir(QFileInfo(archive).path()).entryList(QDir::Files).join('|'), folderBefore);
    EXPECT_EQ(QDir::temp().entryList(QDir::Files).join('|'), tempBefore);
    if (GetParam().existingArchive) {
        EXPECT_EQ(TZuZipBakMgr(archive).GetRevList()->Count(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(All, InterruptedBackup,
                         ::testing::Values(InterruptCase{"ExistingArchiveAtStart", true, 0.0},
                                           InterruptCase{"ExistingArchiveHalfway", true, 0.5},
                                           InterruptCase{"NewArchiveHalfway", false, 0.5}),
                         testutil::NameBy(&InterruptCase::name));

// How a restore goes wrong: the index does not know the revision, its copy is missing or damaged, or the
// project it would replace is still open (the fixture keeps it open).
struct RestoreFailure {
    const char* name;
    int revNo;
    std::function<void(zip_t*)> damage;
    const char* why;  // part of the message that reports it
};
class RefusedRestore : public Backups, public ::testing::WithParamInterface<RestoreFailure> {};

TEST_P(RefusedRestore, LeavesTheProjectUntouchedAndSaysWhy)
{
    ASSERT_EQ(Backup("First"), 1);
    EditArchive(archive, GetParam().damage);
    AddDocs(1);
    const QByteArray before = FileBytes(projectFile);

    TZuZipBakMgr mgr(archive);
    EXPECT_FALSE(mgr.Restore(GetParam().revNo, projectFile));
    EXPECT_TRUE(mgr.LastError().contains(GetParam().why)) << mgr.LastError().toStdString();
    EXPECT_EQ(FileBytes(projectFile), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"Saga.zuprj"});
}

const char* const kCopy = "REV 0000001 First/Saga.zuprj";

// Overwrites the middle of the copy's first table page, so that SQLite opens it and finds it broken.
void BreakATablePage(zip_t* zip)
{
    zip_stat_t st;
    zip_stat(zip, kCopy, 0, &st);
    QByteArray bytes(qsizetype(st.size), 0);
    zip_file_t* f = zip_fopen(zip, kCopy, 0);
    zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    for (int i = 4096 + 8; i < 4096 + 200; ++i)
        bytes[i] = char(0x5a);
    Put(zip, kCopy, bytes);
}

void NotADatabase(zip_t* zip) { Put(zip, kCopy, QByteArray(8192, 'x')); }

INSTANTIATE_TEST_SUITE_P(
    All, RefusedRestore,
    ::testing::Values(RestoreFailure{"UnknownRevision", 7, [](zip_t*) {}, "Revision 7 is not in the backup archive"},
                      RestoreFailure{"MissingCopy", 1,
                                     [](zip_t* zip) { zip_delete(zip, zip_name_locate(zip, kCopy, 0)); },
                                     "Revision 1 is not in the backup archive"},
                      RestoreFailure{"NotADatabase", 1, NotADatabase,
                                     "Revision 1 is damaged and was not restored: file is not a database"},
                      RestoreFailure{"BrokenPage", 1, BreakATablePage, "Revision 1 is damaged and was not restored: "},
                      RestoreFailure{"ProjectStillOpen", 1, [](zip_t*) {}, "is in use; the revision was not restored"}),
    testutil::NameBy(&RestoreFailure::name));

// SQLite's check and every row of a file as the next opening of the project finds it: the connection
// writes, so a journal left beside the file is played into it first.
QString AsOpened(const QString& file)
{
    sqlite::Database db(file);
    db.open(sqlite::Database::OpenMode::ReadWrite);
    sqlite::Statement check = db.prepare("PRAGMA integrity_check");
    const QString integrity = check.step() ? check.columnText(0) : QString();
    check = sqlite::Statement();
    db.close();
    return integrity + "\n" + Dump(file);
}

// A project file closed with a journal that a writer killed in a transaction left beside it (pages of
// the file already changed, their old content in the journal): a revision restored over it is never
// rolled back by that journal, and reports success only over a sound file.
TEST_F(Backups, ARestoreOverAProjectWithAKilledWritersJournalPutsTheRevisionInWhole)
{
    ASSERT_EQ(Backup("First"), 1);
    const QString revision = AsOpened(projectFile);
    AddDocs(2);
    db.Close();
    const QString killed = folder.file("killed.zuprj");
    {
        sqlite::Database writer(projectFile);
        writer.open(sqlite::Database::OpenMode::ReadWrite);
        writer.execute("pragma cache_size = 1; begin; delete from Docs; with recursive n(i) as (select 1 union all "
                       "select i + 1 from n where i < 3000) insert into ProjectOptions (OptionKey, OptionValue) "
                       "select 'k' || i, hex(randomblob(200)) from n;");
        ASSERT_TRUE(QFile::exists(projectFile + "-journal"));
        ASSERT_TRUE(QFile::copy(projectFile, killed));
        ASSERT_TRUE(QFile::copy(projectFile + "-journal", killed + "-journal"));
        writer.execute("rollback;");
    }
    ASSERT_TRUE(QFile::remove(projectFile));
    ASSERT_TRUE(QFile::rename(killed, projectFile));
    ASSERT_TRUE(QFile::rename(killed + "-journal", projectFile + "-journal"));

    TZuZipBakMgr mgr(archive);
    ASSERT_TRUE(mgr.Restore(1, projectFile)) << mgr.LastError().toStdString();
    EXPECT_EQ(AsOpened(projectFile), revision);
    EXPECT_FALSE(QFile::exists(projectFile + "-journal"));
}

struct UsTimeCase {
    TDateTime time;
    const char* text;
};
class RevisionIndexTime : public ::testing::TestWithParam<UsTimeCase> {};

// The index keeps US English times whatever the user's locale, and reads them back.
TEST_P(RevisionIndexTime, IsWrittenAndReadInUsEnglish)
{
    const QLocale userLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ZuApp()->FormatDateTime(GetParam().time), GetParam().text);
    EXPECT_EQ(ZuApp()->ParseDateTime(GetParam().text), GetParam().time);
    QLocale::setDefault(userLocale);
}

INSTANTIATE_TEST_SUITE_P(
    All, RevisionIndexTime,
    ::testing::Values(UsTimeCase{vcl::EncodeDateTime(2024, 3, 5, 14, 10, 42), "3/5/2024 2:10:42 PM"},
                      UsTimeCase{vcl::EncodeDateTime(2024, 12, 31, 0, 0, 5), "12/31/2024 12:00:05 AM"},
                      UsTimeCase{vcl::EncodeDateTime(2024, 3, 6, 12, 0, 0), "3/6/2024 12:00:00 PM"},
                      UsTimeCase{vcl::EncodeDateTime(2024, 3, 6), "3/6/2024"}),
    testutil::NameBy(&UsTimeCase::text));

TEST(RevisionIndexTimeText, ThatDoesNotParseReadsAsZero)
{
    EXPECT_EQ(ZuApp()->ParseDateTime("05.03.2024 14:10"), 0);
    EXPECT_EQ(ZuApp()->ParseDateTime("0"), 0);
}

// A missing target becomes an archive at the first backup, with its readme; listing or restoring
// it finds nothing and makes nothing.
TEST_F(Backups, AMissingTargetIsMadeOnlyByABackup)
{
    EXPECT_EQ(TZuZipBakMgr(archive).GetRevList(), nullptr);
    EXPECT_FALSE(TZuZipBakMgr(archive).Restore(1, folder.file("restored.zuprj")));
    EXPECT_FALSE(QFileInfo::exists(archive));
    ASSERT_EQ(Backup("first"), 1);
    EXPECT_EQ(ReadArchive(archive).count("Readme.txt"), 1u);
    EXPECT_TRUE(QString::fromUtf8(ReadArchive(archive)["Readme.txt"].Data).contains("project file: " + projectFile));
}

// What a received project may name as its backup target: an empty file, someone's document (a zip
// without our index), a pipe, a link to a file or to a place where none is yet. None is deleted,
// changed or written through; only our own archives (and new files) take a backup.
TEST_F(Backups, TargetsThatAreNotOurArchivesAreNeverChangedNorWrittenThrough)
{
    const QString documents = folder.file("Documents");
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString thesis = documents + "/thesis.docx";
    EditArchive(thesis, [](zip_t* zip) { Put(zip, "word/document.xml", "<w:document>years of work</w:document>"); });
    const QString kept = folder.write("Documents/kept.txt", "kept words");
    const QString pipe = documents + "/pipe.zip";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString linkToFile = documents + "/link.zip";
    ASSERT_TRUE(QFile::link(kept, linkToFile));
    const QString dangling = documents + "/dangling.zip";
    ASSERT_TRUE(QFile::link(documents + "/made-through-a-link.zip", dangling));
    const QString empty = folder.write("Documents/empty.zip", "");

    const auto state = [&] {
        QStringList all;
        for (const QString& f :
             QDir(documents).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QFileInfo info(documents + "/" + f);
            all << f + "=" + info.symLinkTarget() + "|" +
                       (info.isFile() ? QString::fromLatin1(FileBytes(info.filePath()).toHex()) : "-");
        }
        return all;
    };
    const QStringList before = state();
    for (const QString& target : {empty, thesis, pipe, linkToFile, dangling}) {
        TZuZipBakMgr mgr(target);
        TZuBackupParams params;
        params.ProjectFile = projectFile;
        EXPECT_EQ(mgr.Backup(params), -1) << target.toStdString();
        EXPECT_TRUE(mgr.LastError().startsWith("Cannot open the backup archive [" + target + "]"))
            << mgr.LastError().toStdString();
        EXPECT_FALSE(mgr.Restore(1, projectFile)) << target.toStdString();
    }
    EXPECT_EQ(state(), before);
}

// A target that is some other file is left alone; a project that cannot be copied stops the backup
// before the target is touched.
TEST_F(Backups, FailuresBeforeWritingLeaveTheTargetAlone)
{
    const QString notAZip = folder.write("notes.zip", "my own notes, not an archive");
    TZuZipBakMgr mgr(notAZip);
    TZuBackupParams params;
    params.ProjectFile = projectFile;
    EXPECT_EQ(mgr.Backup(params), -1);
    EXPECT_TRUE(mgr.LastError().startsWith("Cannot open the backup archive [" + notAZip + "]"));
    EXPECT_FALSE(mgr.Restore(1, projectFile));
    EXPECT_EQ(mgr.GetRevList(), nullptr);
    EXPECT_EQ(FileBytes(notAZip), "my own notes, not an archive");

    const QString tempBefore = QDir::temp().entryList(QDir::Files).join('|');
    params.ProjectFile = folder.file("missing.zuprj");
    EXPECT_THROW(TZuZipBakMgr(archive).Backup(params), sqlite::Error);
    EXPECT_FALSE(QFileInfo::exists(archive));
    EXPECT_EQ(QDir::temp().entryList(QDir::Files).join('|'), tempBefore);
}

// An archive written by an older program: "\" in entry names, times in another locale or unreadable,
// remarks in Windows-1252, a last section without a number.
TEST_F(Backups, ReadsAnIndexWrittenElsewhere)
{
    const QString remarksCp1252 = QString::fromLatin1(QByteArray("caf\xe9 \x80").toBase64());
    const QByteArray index = "[REV 3]\r\nRev_no=3\r\nRev_name=Old\r\nBackup_time=3/5/2024 2:10:42 PM\r\n"
                             "Project_file=REV 0000003 Old\\Saga.zuprj\r\nRemarks=" +
                             remarksCp1252.toLatin1() +
                             "\r\n[REV 4]\r\nRev_no=4\r\nRev_name=Midnight\r\nBackup_time=3/6/2024\r\n"
                             "[REV 5]\r\nRev_no=5\r\nBackup_time=05.03.2024 14:10:42\r\n"
                             "[REV 6]\r\nRev_name=Lost\r\nBackup_time=not a time\r\n";
    QDir().mkpath(QFileInfo(archive).path());
    EditArchive(archive, [&](zip_t* zip) {
        Put(zip, "Readme.txt", "old");
        Put(zip, "Revision_index.ini", index);
        Put(zip, "REV 0000003 Old\\Saga.zuprj", FileBytes(projectFile));
    });
    const QString original = Dump(projectFile);
    AddDocs(1);

    TZuZipBakMgr mgr(archive);
    const QLocale userLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::unique_ptr<TZuRevList> list = mgr.GetRevList();
    QLocale::setDefault(userLocale);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 4);
    EXPECT_EQ(list->GetItem(0).BackupTime, vcl::EncodeDateTime(2024, 3, 5, 14, 10, 42));
    EXPECT_EQ(list->GetItem(0).Remarks, "café €");
    EXPECT_EQ(list->GetItem(1).BackupTime, vcl::EncodeDateTime(2024, 3, 6));
    EXPECT_EQ(list->GetItem(2).BackupTime, vcl::EncodeDateTime(2024, 3, 5, 14, 10, 42));
    EXPECT_EQ(list->GetItem(3).RevNo, -1);
    EXPECT_EQ(list->GetItem(3).BackupTime, 0);

    db.Close();  // an open project file is in use and is not replaced
    ASSERT_TRUE(mgr.Restore(3, projectFile)) << mgr.LastError().toStdString();
    EXPECT_EQ(Dump(projectFile), original);
    EXPECT_EQ(Backup("Next"), 0);  // the last section has no number
}

}  // namespace

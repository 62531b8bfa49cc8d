/*
 * Checks TDocsDb against real SQLite project files made in a temporary folder. Each test builds a
 * TZuDoc tree under a TZuProject and stores it with SaveDoc and SaveProject. It then reads the
 * result back, either by loading it into a fresh project or by querying the file through a second,
 * read-only connection (RawFile). The tests cover the exact schema of a new file, id allocation
 * and rollback, loading trees with bad parent links, deletion, refused and upgraded files, failed
 * commits, calls on a closed connection, content blobs, the full-text index rows, tags, tabs and
 * options. SetFaultHook makes chosen SQL statements fail with a given SQLite code. The fixture
 * keeps db open, so tests that inspect the file either close db first or read through their own
 * connection.
 */
#include "model/DocsDbSchemaU.h"
#include "model/DocsDbU.h"

#include "model/ZuProjectInfoU.h"
#include "model/util/DiSqliteUtils.h"
#include "model/util/OstrelUtils.h"
#include "model/util/ZuSearchTokensAheadU.h"
#include "platform/vcl/Exception.h"

#include "common/ScriptedEnv.h"
#include "common/TestFolder.h"

#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Reads the file through a connection of its own, as another program would.
class RawFile {
public:
    // Opening read-only keeps the checks from ever writing to the file. This connection is
    // separate from TDocsDb's, so it sees only what TDocsDb has committed.
    explicit RawFile(const QString& file) : db_(file) { db_.open(sqlite::Database::OpenMode::ReadOnly); }
    QString text(const QString& sql)
    {
        sqlite::Statement st = db_.prepare(sql);
        // Only the first column of the first row is returned. SQL NULL becomes "<null>" and an
        // empty result becomes "<no row>", so a check can tell both apart from an empty string.
        return st.step() ? (st.isNull(0) ? QStringLiteral("<null>") : st.columnText(0)) : QStringLiteral("<no row>");
    }
    // QString::toInt gives 0 for text that is not a number, so "<null>" and "<no row>" both read
    // as 0 here.
    int number(const QString& sql) { return text(sql).toInt(); }
    sqlite::Database& db() { return db_; }

private:
    sqlite::Database db_;
};

// Returns the whole file as bytes, used to prove a file was left byte for byte unchanged. A file
// that cannot be opened reads as an empty array.
QByteArray ReadAll(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Each test gets its own temporary folder and a project file novel.zuprj there, which SetUp
// creates. Members are initialised in declaration order, which is why folder comes before file
// (file asks folder for its path) and db comes before project (project keeps &db).
class DocsDbTest : public ::testing::Test {
protected:
    // Passing true lets Open create the file when it is missing. The missing-file test shows that
    // false neither creates a file nor connects.
    void SetUp() override { ASSERT_TRUE(db.Open(file, true)); }

    // Appends a new node as the parent's last child. The node has no id until a SaveDoc stores it.
    // Folder kinds get the extension "folder" and everything else gets ".docx", which the
    // round-trip test checks after reloading.
    TZuDoc* AddDoc(TZuDoc* parent, const QString& title, TZuDocType kind = dtDocument)
    {
        auto* doc = new TZuDoc(project.Root);
        doc->SetDocType(kind);
        doc->Title = title;
        doc->Ext = doc->IsFolder() ? QStringLiteral("folder") : QStringLiteral(".docx");
        parent->AddChild(doc, parent->GetLastChild());
        return doc;
    }
    // Stores every node and then the project row.
    void SaveAll()
    {
        // The true flag stores the whole subtree under Root. Passing -1 as the parent id makes
        // SaveDoc use each node's own parent. The project row is written afterwards, so the
        // documents it points to by id already have ids.
        ASSERT_TRUE(db.SaveDoc(project.Root, true, &project, -1));
        ASSERT_TRUE(db.SaveProject(&project));
    }
    void Reopen()
    {
        // Passing false means a file that went missing fails the assertion instead of being
        // silently recreated empty.
        db.Close();
        ASSERT_TRUE(db.Open(file, false));
    }

    testutil::TestFolder folder;
    // The base name "novel" is also the title a project gets when its row has to be made again
    // from defaults.
    QString file = folder.file("novel.zuprj");
    TDocsDb db;
    // The project is bound to the fixture's connection, so its nodes are saved through db.
    TZuProject project{file, &db};
};

// --- the file format -----------------------------------------------------------------------------

struct Column {
    const char* name;
    const char* type;
    bool notNull;
    const char* defaultValue;  // nullptr: none
    int pk;
};

struct TableCase {
    const char* table;
    std::vector<Column> columns;
};

std::vector<TableCase> ExpectedTables()
{
    // SQLite reports a default as its SQL text. That is why an empty-string default is written
    // here as '' with the quotes, and a numeric one as bare digits.
    return {
        {"Project",
         {{"ProjectId", "INTEGER", true, nullptr, 1},
          {"ProjectTitle", "TEXT", true, nullptr, 0},
          {"ProjectNotes", "TEXT", true, "''", 0},
          {"Created", "REAL", true, nullptr, 0},
          {"Modified", "REAL", true, nullptr, 0},
          {"LastClosedTime", "REAL", true, nullptr, 0},
          {"Deadline", "REAL", true, "0", 0},
          {"LastTopMostDoc", "INTEGER", true, nullptr, 0},
          {"LastSelectedDoc", "INTEGER", true, nullptr, 0},
          {"IsOpened", "INTEGER", true, nullptr, 0},
          {"LastActiveTab", "INTEGER", false, nullptr, 0},
          {"DbStructVerNo", "INTEGER", false, nullptr, 0},
          {"PrjMetaData", "TEXT", false, nullptr, 0}}},
        {"Docs",
         {{"DocId", "INTEGER", true, nullptr, 1},
          {"DocType", "INTEGER", true, "0", 0},
          {"ParentId", "INTEGER", true, nullptr, 0},
          {"Idx", "INTEGER", true, nullptr, 0},
          {"Expanded", "INTEGER", true, nullptr, 0},
          {"Status", "INTEGER", true, nullptr, 0},
          {"Label", "INTEGER", true, nullptr, 0},
          {"StartDate", "REAL", true, nullptr, 0},
          {"EndDate", "REAL", true, "0", 0},
          {"Content", "BLOB", false, nullptr, 0},
          {"PublishedDate", "REAL", true, nullptr, 0},
          {"CreatedTime", "REAL", true, "0", 0},
          {"ModifiedTime", "REAL", true, "0", 0},
          {"FileContentModifiedTime", "REAL", true, "0", 0},
          {"ImportedTime", "REAL", true, nullptr, 0},
          {"IncludedInOutput", "INTEGER", true, "1", 0},
          {"PageBreakBefore", "INTEGER", true, "0", 0},
          {"LineBreakBeforeCard", "INTEGER", true, "0", 0},
          {"WordCount", "INTEGER", true, "0", 0},
          {"TargetWordCount", "INTEGER", true, "0", 0},
          {"CharCount", "INTEGER", true, nullptr, 0},
          {"TargetCharCount", "INTEGER", true, "0", 0},
          {"PageCount", "INTEGER", true, nullptr, 0},
          {"TargetPageCount", "INTEGER", true, nullptr, 0},
          {"Bytes", "INTEGER", true, nullptr, 0},
          {"ParagraphCount", "INTEGER", true, "0", 0},
          {"LineCount", "INTEGER", true, "0", 0},
          {"DocLastTopLine", "INTEGER", true, nullptr, 0},
          {"DocLastSelectionStart", "INTEGER", true, "0", 0},
          {"DocLastSelectionEnd", "INTEGER", true, "0", 0},
          {"DocLastZoom", "INTEGER", true, "100", 0},
          {"InternalDocVer", "TEXT", false, nullptr, 0},
          {"ImportedFrom", "TEXT", true, "''", 0},
          {"MetaData", "TEXT", false, nullptr, 0},
          {"BreakBefore", "INTEGER", false, nullptr, 0},
          {"CorkboardFreeformMode", "INTEGER", false, nullptr, 0},
          {"CardXPos", "INTEGER", false, "-1", 0},
          {"CardYPos", "INTEGER", false, "-1", 0}}},
        {"Refs",
         {{"RefId", "INTEGER", true, nullptr, 1},
          {"DocId", "INTEGER", true, nullptr, 0},
          {"RefType", "INTEGER", true, nullptr, 0},
          {"RefName", "TEXT", true, nullptr, 0},
          {"RefUrl", "TEXT", true, nullptr, 0}}},
        {"DocTags",
         {{"DocId", "INTEGER", true, nullptr, 0},
          {"TagId", "INTEGER", true, nullptr, 0},
          {"Idx", "INTEGER", true, nullptr, 0}}},
        {"Tags",
         {{"TagId", "INTEGER", true, nullptr, 1},
          {"TagName", "TEXT", true, nullptr, 0},
          {"TagColor", "INTEGER", false, "0", 0},
          {"TagFontColor", "INTEGER", false, "0", 0}}},
        {"Statuses",
         {{"StatusId", "INTEGER", true, nullptr, 1},
          {"StatusName", "TEXT", true, nullptr, 0},
          {"LabelColor", "INTEGER", false, nullptr, 0},
          {"IconData", "BLOB", false, nullptr, 0}}},
        {"Labels",
         {{"LabelId", "INTEGER", true, nullptr, 1},
          {"LabelName", "TEXT", true, nullptr, 0},
          {"LabelColor", "INTEGER", false, nullptr, 0},
          {"IconData", "BLOB", false, nullptr, 0}}},
        {"Tabs",
         {{"TabGroup", "INTEGER", true, "-1", 0},
          {"TabIdx", "INTEGER", true, nullptr, 0},
          {"TabTypeName", "TEXT", true, nullptr, 0}}},
        {"TabSettings",
         {{"TabId", "INTEGER", true, nullptr, 0},
          {"SettingId", "TEXT", true, nullptr, 0},
          {"SettingValue", "TEXT", false, nullptr, 0}}},
        {"FormatVer", {{"Ver", "INTEGER", true, "1", 0}}},
        {"ProjectOptions", {{"OptionKey", "TEXT", true, nullptr, 1}, {"OptionValue", "TEXT", false, nullptr, 0}}},
        {"AllocatedDocIds", {{"ID", "INTEGER", true, nullptr, 1}, {"Notes", "TEXT", false, nullptr, 0}}},
    };
}

TEST_F(DocsDbTest, NewFileHasExactlyTheSharedSchema)
{
    // Closing first lets the checks see the file exactly as TDocsDb leaves it after Close.
    db.Close();
    RawFile raw(file);
    for (const TableCase& t : ExpectedTables()) {
        // notnull is bracketed because NOTNULL is an SQL keyword in SQLite.
        sqlite::Statement st = raw.db().prepare(QStringLiteral("select name, type, [notnull], dflt_value, pk from "
                                                               "pragma_table_info('%1')")
                                                    .arg(t.table));
        size_t i = 0;
        while (st.step()) {
            // Asserting before the index stops the loop on an extra column rather than reading
            // past the expected list.
            ASSERT_LT(i, t.columns.size()) << t.table << " has an extra column " << st.columnText(0).toStdString();
            const Column& c = t.columns[i++];
            const std::string where = std::string(t.table) + "." + c.name;
            EXPECT_EQ(st.columnText(0), c.name) << where;
            EXPECT_EQ(st.columnText(1), c.type) << where;
            EXPECT_EQ(st.columnInt(2) != 0, c.notNull) << where;
            // A column with no default and one whose default is NULL both compare as a null
            // QString here.
            EXPECT_EQ(st.isNull(3) ? QString() : st.columnText(3), c.defaultValue ? QString(c.defaultValue) : QString())
                << where;
            EXPECT_EQ(st.columnInt(4), c.pk) << where;
        }
        // Catches a table that has fewer columns than expected, which the loop alone would not
        // notice.
        EXPECT_EQ(i, t.columns.size()) << t.table;
    }
    // AUTOINCREMENT stops SQLite from reusing the rowid of a deleted row. Together with
    // AllocatedDocIds, this is what the id test below relies on.
    EXPECT_EQ(raw.text("select sql from sqlite_master where name='Docs'").contains("AUTOINCREMENT"), true);
    EXPECT_EQ(raw.text("select sql from sqlite_master where name='Statuses'").contains("AUTOINCREMENT"), true);
    EXPECT_EQ(raw.text("select sql from sqlite_master where name='AllocatedDocIds'").contains("ON CONFLICT FAIL"),
              true);
    // sqlite_master keeps the CREATE text exactly as written, so spacing and column order must
    // match character for character.
    EXPECT_EQ(raw.text("select sql from sqlite_master where name='DocsFTS'"),
              "CREATE VIRTUAL TABLE [DocsFTS] USING FTS3 (Title,Ext,Text,Author,Synopsis,Notes,Status, Label,Tag, "
              "TOKENIZE porter)");

    // index name -> table, unique, columns
    const std::vector<std::array<QString, 4>> indexes = {
        {"idx_Docs_ParentId", "Docs", "0", "ParentId"},
        {"idx_Docs_Status", "Docs", "0", "Status"},
        {"idx_Docs_Label", "Docs", "0", "Label"},
        {"idx_Refs_DocId", "Refs", "0", "DocId"},
        {"idx_DocTags_DocId", "DocTags", "0", "DocId"},
        {"idx_DocTags_TagId", "DocTags", "0", "TagId"},
        {"idx_Tabs_Unique", "Tabs", "1", "TabGroup,TabIdx"},
        {"TabSettings_Unique", "TabSettings", "1", "TabId,SettingId"},
        {"sqlite_autoindex_ProjectOptions_1", "ProjectOptions", "1", "OptionKey"}};
    // "unique" is quoted because UNIQUE is a keyword. group_concat joins the index's column names
    // with commas, for example "TabGroup,TabIdx".
    for (const auto& [name, table, unique, columns] : indexes) {
        EXPECT_EQ(raw.text(QString("select \"unique\" from pragma_index_list('%1') where name='%2'").arg(table, name)),
                  unique)
            << name.toStdString();
        EXPECT_EQ(raw.text(QString("select group_concat(name) from pragma_index_info('%1')").arg(name)), columns)
            << name.toStdString();
    }
    // The shadow tables the FTS3 module makes for DocsFTS carry automatic indexes of their own.
    // Those are left out, so any other extra index breaks the count.
    EXPECT_EQ(
        raw.number(
            "select count(*) from sqlite_master where type='index' and name not like 'sqlite_autoindex_DocsFTS%'"),
        int(indexes.size()));

    // A new file holds exactly one FormatVer row and one AllocatedDocIds row, both 1, and no
    // project or document rows. The sum below is zero only when both tables are empty.
    EXPECT_EQ(raw.text("select group_concat(Ver) from FormatVer"), "1");
    EXPECT_EQ(raw.text("select group_concat(ID) from AllocatedDocIds"), "1");
    EXPECT_EQ(raw.number("select count(*) from Project") + raw.number("select count(*) from Docs"), 0);
}

TEST_F(DocsDbTest, FirstDocumentGetsIdTwoAndIdsAreNeverHandedOutTwice)
{
    // The root itself gets no row. With id 1 already in AllocatedDocIds, the first stored node A
    // gets 2 and its child B gets 3.
    TZuDoc* a = AddDoc(project.Root, "A", dtDrafts);
    TZuDoc* b = AddDoc(a, "B");
    SaveAll();
    EXPECT_EQ(a->GetDocId(), 2);
    EXPECT_EQ(b->GetDocId(), 3);

    // false deletes B together with its descendants. Its id 3 stays allocated, so C gets 4 rather
    // than reusing 3.
    db.DeleteDocs(b->GetDocId(), false);
    TZuDoc* c = AddDoc(a, "C");
    ASSERT_TRUE(db.SaveDoc(c, false, &project, -1));
    EXPECT_EQ(c->GetDocId(), 4);
}

TEST_F(DocsDbTest, RolledBackIdsGoBackToMinusOneAndStoreAgainLater)
{
    TZuDoc* drafts = AddDoc(project.Root, "Drafts", dtDrafts);
    TZuDoc* doc = AddDoc(drafts, "Scene");
    // Ids are handed out while the rows are inserted, inside the transaction.
    db.BeginTransaction();
    ASSERT_TRUE(db.SaveDoc(drafts, true, &project, -1));
    EXPECT_NE(doc->GetDocId(), -1);
    // Rolling back sets both nodes back to -1. A later save then inserts them again instead of
    // updating rows that no longer exist.
    db.Rollback();
    EXPECT_EQ(drafts->GetDocId(), -1);
    EXPECT_EQ(doc->GetDocId(), -1);

    db.BeginTransaction();
    ASSERT_TRUE(db.SaveDoc(drafts, true, &project, -1));
    db.Commit();
    Reopen();
    TZuProject loaded(file, &db);
    ASSERT_TRUE(db.LoadChildren(loaded.Root, true));
    // The second argument of FindById searches the whole subtree, not just direct children.
    ASSERT_NE(loaded.Root->FindById(doc->GetDocId(), true), nullptr);
    EXPECT_EQ(loaded.Root->FindById(doc->GetDocId(), true)->Title, "Scene");
}

TEST_F(DocsDbTest, TreeAndProjectRowReadBackIdentical)
{
    TZuDoc* drafts = AddDoc(project.Root, "Drafts", dtDrafts);
    drafts->Expanded = true;
    // A title with characters outside ASCII checks that text survives the round trip unchanged.
    TZuDoc* doc = AddDoc(drafts, QString::fromUtf8("Chapter \xF0\x9F\x93\x96 één"));
    TZuDoc* sibling = AddDoc(drafts, "Second");
    doc->Status = 3;
    doc->Label = 2;
    doc->StartDate = vcl::EncodeDateTime(2024, 5, 6, 7, 8, 9);
    doc->EndDate = vcl::EncodeDateTime(2024, 6, 1);
    doc->PublishedDate = vcl::EncodeDateTime(2023, 1, 2);
    doc->CreatedTime = vcl::EncodeDateTime(2022, 3, 4, 5, 6);
    doc->ModifiedTime = vcl::EncodeDateTime(2022, 3, 5);
    doc->ImportedTime = vcl::EncodeDateTime(2021, 1, 1);
    doc->IncludedInOutput = false;
    doc->LineBreakBeforeCard = true;
    doc->BreakBefore = bbSecBrContinuous;
    doc->WordCount = 1200;
    doc->TargetWordCount = 3000;
    doc->CharCount = 7000;
    doc->TargetCharCount = 9000;
    doc->PageCount = 4;
    doc->TargetPageCount = 10;
    doc->Bytes = 12345;
    doc->ParagraphCount = 40;
    doc->LineCount = 90;
    doc->DocLastTopLine = 17;
    doc->DocLastSelectionStart = 100;
    doc->DocLastSelectionEnd = 120;
    doc->DocLastZoom = 150;
    // 2.5 is exact in binary floating point, so reading the TEXT column back can be compared
    // within 1e-6.
    doc->InternalDocVer = 2.5f;
    doc->ImportedFrom = "/home/writer/old.docx";
    doc->MetaData = R"({"Sections":[1]})";
    doc->CorkboardFreeformMode = true;
    doc->CardXPos = 40;
    doc->CardYPos = 80;
    doc->Author = "Ann";
    doc->Synopsis = "What happens";
    doc->Notes = "Remember the rain";
    project.ProjectTitle = "Novel";
    project.ProjectNotes = "notes";
    project.Created = vcl::EncodeDateTime(2020, 1, 2, 3, 4, 5);
    project.Modified = vcl::EncodeDateTime(2020, 2, 3);
    project.Deadline = vcl::EncodeDateTime(2025, 12, 31);
    project.LastActiveTab = 2;
    project.PrjMetaData = R"({"PrjMgrOutline":{}})";
    // CurrentDoc and LastTopMostDoc are stored by id. They come back as pointers into the loaded
    // tree, so they are compared with FindById results, not with the old pointers.
    project.CurrentDoc = sibling;
    project.LastTopMostDoc = drafts;
    SaveAll();
    Reopen();

    TZuProject loaded(file, &db);
    ASSERT_TRUE(db.LoadChildren(loaded.Root, true));
    ASSERT_TRUE(db.LoadProject(&loaded));
    TZuDoc* d = loaded.Root->FindById(doc->GetDocId(), true);
    ASSERT_NE(d, nullptr);
    // Title, Ext, Author, Synopsis and Notes have no column in Docs; they live in DocsFTS.
    // Matching them after reloading shows that they are read back from each document's index row.
    EXPECT_EQ(d->Parent->GetDocId(), drafts->GetDocId());
    EXPECT_EQ(d->NextSibling->Title, "Second");
    EXPECT_TRUE(d->Parent->Expanded);
    EXPECT_EQ(d->Parent->Ext, "folder");
    for (const auto& [got, want] : std::vector<std::pair<QString, QString>>{{d->Title, doc->Title},
                                                                            {d->Ext, ".docx"},
                                                                            {d->Author, doc->Author},
                                                                            {d->Synopsis, doc->Synopsis},
                                                                            {d->Notes, doc->Notes},
                                                                            {d->ImportedFrom, doc->ImportedFrom},
                                                                            {d->MetaData, doc->MetaData}})
        EXPECT_EQ(got, want);
    // Booleans and enums are compared as ints. IncludedInOutput false is expected as 0.
    for (const auto& [got, want] : std::vector<std::pair<int, int>>{{d->Status, 3},
                                                                    {d->Label, 2},
                                                                    {d->IncludedInOutput, 0},
                                                                    {d->LineBreakBeforeCard, 1},
                                                                    {d->BreakBefore, bbSecBrContinuous},
                                                                    {d->WordCount, 1200},
                                                                    {d->TargetWordCount, 3000},
                                                                    {d->CharCount, 7000},
                                                                    {d->TargetCharCount, 9000},
                                                                    {d->PageCount, 4},
                                                                    {d->TargetPageCount, 10},
                                                                    {d->Bytes, 12345},
                                                                    {d->ParagraphCount, 40},
                                                                    {d->LineCount, 90},
                                                                    {d->DocLastTopLine, 17},
                                                                    {d->DocLastSelectionStart, 100},
                                                                    {d->DocLastSelectionEnd, 120},
                                                                    {d->DocLastZoom, 150},
                                                                    {d->CorkboardFreeformMode, 1},
                                                                    {d->CardXPos, 40},
                                                                    {d->CardYPos, 80}})
        EXPECT_EQ(got, want);
    // Dates are stored as REAL and converted back, so they are compared within a tolerance rather
    // than exactly.
    for (const auto& [got, want] : std::vector<std::pair<double, double>>{{d->StartDate, doc->StartDate},
                                                                          {d->EndDate, doc->EndDate},
                                                                          {d->PublishedDate, doc->PublishedDate},
                                                                          {d->CreatedTime, doc->CreatedTime},
                                                                          {d->ModifiedTime, doc->ModifiedTime},
                                                                          {d->ImportedTime, doc->ImportedTime},
                                                                          {d->InternalDocVer, 2.5},
                                                                          {loaded.Created, project.Created},
                                                                          {loaded.Modified, project.Modified},
                                                                          {loaded.Deadline, project.Deadline}})
        EXPECT_NEAR(got, want, 1e-6);
    EXPECT_EQ(loaded.ProjectTitle, "Novel");
    EXPECT_EQ(loaded.ProjectNotes, "notes");
    EXPECT_EQ(loaded.PrjMetaData, project.PrjMetaData);
    EXPECT_EQ(loaded.LastActiveTab, 2);
    EXPECT_EQ(loaded.CurrentDoc, loaded.Root->FindById(sibling->GetDocId(), true));
    EXPECT_EQ(loaded.LastTopMostDoc, loaded.Root->FindById(drafts->GetDocId(), true));

    // GetProjectInfo reads the project's name and creation time straight from a file path.
    const auto info = db.GetProjectInfo(file);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ProjectName, "Novel");
    EXPECT_NEAR(info->Created, project.Created, 1e-6);
}

TEST_F(DocsDbTest, DatesAreStoredAsJulianDays)
{
    TZuDoc* doc = AddDoc(project.Root, "D", dtDrafts);
    doc->CreatedTime = vcl::EncodeDateTime(1899, 12, 30);
    SaveAll();
    RawFile raw(file);
    // Julian days start at noon, so a midnight ends in .5.
    EXPECT_EQ(raw.text(QString("select CreatedTime from Docs where DocId=%1").arg(doc->GetDocId())), "2415018.5");
}

TEST_F(DocsDbTest, LoadingSkipsARowWithoutIndexRowWithItsSubtree)
{
    TZuDoc* drafts = AddDoc(project.Root, "Drafts", dtDrafts);
    TZuDoc* lost = AddDoc(drafts, "Lost");
    AddDoc(lost, "Below lost");
    AddDoc(drafts, "Kept");
    SaveAll();
    {
        // A writable connection of its own changes the file behind TDocsDb's back.
        sqlite::Database raw(file);
        raw.open();
        // The module is registered before this plain connection writes to the DocsFTS table.
        RegisterFtsModule(raw);
        // Removes only Lost's index row; its Docs row and its child's rows stay.
        raw.execute(QString("delete from DocsFTS where rowid=%1").arg(lost->GetDocId()));
    }
    TZuProject loaded(file, &db);
    ASSERT_TRUE(db.LoadChildren(loaded.Root, true));
    // Drafts keeps one child: Lost is skipped, and Below lost goes with it even though its own
    // rows are intact.
    ASSERT_EQ(loaded.Root->FirstChild->GetChildCount(false), 1);
    EXPECT_EQ(loaded.Root->FirstChild->FirstChild->Title, "Kept");
}

// The tree as "title(child,child)" text, children in their order.
QString Outline(const TZuDoc* node)
{
    // Children come out in sibling order. For example, an untitled root with Drafts holding A and
    // B gives "(Drafts(A,B))".
    QStringList children;
    for (const TZuDoc* c = node->FirstChild; c != nullptr; c = c->NextSibling)
        children << Outline(c);
    return node->Title + (children.isEmpty() ? QString() : "(" + children.join(',') + ")");
}

TEST_F(DocsDbTest, TheWholeTreeLoadsInItsStoredOrderAndLeavesBadLinksOut)
{
    TZuDoc* drafts = AddDoc(project.Root, "Drafts", dtDrafts);
    TZuDoc* part = AddDoc(drafts, "Part", dtUserFolder);
    TZuDoc* one = AddDoc(part, "One");
    AddDoc(part, "Two");
    AddDoc(part, "Three");
    TZuDoc* self = AddDoc(drafts, "Self");
    AddDoc(drafts, "Epilogue");
    TZuDoc* notes = AddDoc(project.Root, "Notes", dtNotes);
    TZuDoc* loop = AddDoc(notes, "Loop");
    TZuDoc* inLoop = AddDoc(loop, "In loop");
    SaveAll();
    {
        sqlite::Database raw(file);
        raw.open();
        // a sibling moved to the end, a row that is its own parent, a two-row cycle and a row whose
        // parent does not exist
        const auto run = [&](const QString& sql, int a, int b) { raw.execute(sql.arg(a).arg(b)); };
        // Idx 5 sorts One after Two and Three, which stay at 1 and 2.
        run("update Docs set Idx=%1 where DocId=%2", 5, one->GetDocId());
        // A row that is its own parent, and so is never reached from the root.
        run("update Docs set ParentId=%1 where DocId=%2", self->GetDocId(), self->GetDocId());
        // Loop and In loop now point at each other, a cycle the root never reaches.
        run("update Docs set ParentId=%1 where DocId=%2", inLoop->GetDocId(), loop->GetDocId());
        // Notes' parent 9999 does not exist, so Notes and everything under it drop out.
        run("update Docs set ParentId=%1 where DocId=%2", 9999, notes->GetDocId());
    }
    TZuProject whole(file, &db);
    ASSERT_TRUE(db.LoadChildren(whole.Root, true));
    // Self is gone while Epilogue keeps its place after Part. The root has an empty title, so the
    // outline starts with "(".
    EXPECT_EQ(Outline(whole.Root), "(Drafts(Part(Two,Three,One),Epilogue))");

    // level by level gives the same tree
    TZuProject levels(file, &db);
    // Loading one level at a time, depth first, must exclude the same bad rows as the whole-tree
    // load.
    std::vector<TZuDoc*> pending{levels.Root};
    while (!pending.empty()) {
        TZuDoc* parent = pending.back();
        pending.pop_back();
        ASSERT_TRUE(db.LoadChildren(parent, false));
        for (TZuDoc* c = parent->FirstChild; c != nullptr; c = c->NextSibling)
            pending.push_back(c);
    }
    EXPECT_EQ(Outline(levels.Root), Outline(whole.Root));
}

TEST_F(DocsDbTest, TreeStructureAndChildPropertiesAreWritten)
{
    TZuDoc* drafts = AddDoc(project.Root, "Drafts", dtDrafts);
    TZuDoc* a = AddDoc(drafts, "A");
    TZuDoc* b = AddDoc(drafts, "B");
    SaveAll();
    // Idx values in memory change, but nothing is written yet.
    ASSERT_TRUE(b->MoveTo(drafts, nullptr));  // B first
    b->Expanded = true;
    TZuDoc* fresh = AddDoc(a, "New under A");
    // Writes parent, order and Expanded for the subtree under Drafts, and stores the new node,
    // which gets an id.
    ASSERT_TRUE(db.SaveTreeStructure(drafts, true));
    EXPECT_NE(fresh->GetDocId(), -1);
    a->WordCount = 77;
    // Writes the counters of every node under the root. Drafts' WordCount becomes the sum of its
    // children at this moment: A's 77 plus B's 0.
    ASSERT_TRUE(db.SaveChildrenProps(project.Root, true));

    RawFile raw(file);
    const auto row = [&](TZuDoc* d, const char* cols) {
        return raw.text(QString("select %1 from Docs where DocId=%2").arg(cols).arg(d->GetDocId()));
    };
    // B moved to the front, so its Idx is 0 and A's is 1.
    EXPECT_EQ(row(b, "Idx || ',' || Expanded"), "0,1");
    EXPECT_EQ(row(a, "Idx || ',' || WordCount"), "1,77");
    EXPECT_EQ(row(fresh, "ParentId"), QString::number(a->GetDocId()));
    EXPECT_EQ(row(drafts, "WordCount"), "77");  // a folder's row holds the sum of the moment
}

TEST_F(DocsDbTest, DeleteDocsRemovesTheRightRows)
{
    struct Case {
        bool onlyDescendants;
        bool onLeaf;
        int docsLeft;
    };
    // Each case holds onlyDescendants, whether the leaf or top is deleted, and the rows expected
    // to remain. The tree is top with three leaves: 4 rows, because the root has none. Deleting
    // the leaf leaves 3; only the leaf's descendants, 4; only top's descendants, 1; top whole, 0.
    for (const Case c : {Case{false, true, 3}, Case{true, true, 4}, Case{true, false, 1}, Case{false, false, 0}}) {
        // Each case uses its own connection and file, so the cases do not see each other's rows.
        TDocsDb local;
        const QString name = folder.file(QString("del-%1-%2.zuprj").arg(c.onlyDescendants).arg(c.onLeaf));
        ASSERT_TRUE(local.Open(name, true));
        TZuProject p(name, &local);
        auto* top = new TZuDoc(p.Root);
        top->SetDocType(dtDrafts);
        p.Root->AddChild(top, nullptr);
        TZuDoc* leaf = nullptr;
        for (int i = 0; i < 3; ++i) {
            leaf = new TZuDoc(p.Root);
            top->AddChild(leaf, top->GetLastChild());
        }
        ASSERT_TRUE(local.SaveDoc(p.Root, true, &p, -1));
        // The tag goes on the last leaf, so its DocTags row survives only in the case that deletes
        // nothing, the one with 4 documents left.
        local.AddDocTag(leaf, local.AddTag(TZuTag{-1, "t", 0}));
        local.DeleteDocs((c.onLeaf ? leaf : top)->GetDocId(), c.onlyDescendants);
        local.Close();
        RawFile raw(name);
        EXPECT_EQ(raw.number("select count(*) from Docs"), c.docsLeft);
        // the index's canary row belongs to no document
        EXPECT_EQ(raw.number("select count(*) from DocsFTS where " + NotSearchIndexCanarySql()), c.docsLeft);
        EXPECT_EQ(raw.number("select count(*) from DocTags"), c.docsLeft == 4 ? 1 : 0);
        // AllocatedDocIds has one row per id ever handed out: the initial 1 plus 2 to 5. Deleting
        // rows never removes any of them.
        EXPECT_EQ(raw.number("select count(*) from AllocatedDocIds"), 5);
    }
}

TEST_F(DocsDbTest, StoringWithoutParentNeedsParentId)
{
    TZuDoc detached(project.Root);
    // With -1 the parent id comes from the node's parent, and a detached node has none.
    EXPECT_THROW(db.SaveDocNoneTextProperties(&detached, -1), std::invalid_argument);
    // An explicit parent id is stored as given, even though no document 42 exists.
    EXPECT_TRUE(db.SaveDocNoneTextProperties(&detached, 42));
    RawFile raw(file);
    EXPECT_EQ(raw.number(QString("select ParentId from Docs where DocId=%1").arg(detached.GetDocId())), 42);
}

TEST_F(DocsDbTest, AMissingProjectRowIsMadeAgainFromDefaultsAndSaid)
{
    // Clears the recorded UI calls so that only the message from this load is counted.
    testutil::Ui().reset();
    // A new file has no project row. LoadProject makes one with the title taken from the file's
    // base name, and reports it once with a message naming the file.
    ASSERT_TRUE(db.LoadProject(&project));
    EXPECT_EQ(project.ProjectTitle, "novel");
    ASSERT_EQ(testutil::Ui().calls().size(), 1u);
    EXPECT_TRUE(testutil::Ui().calls().front().text.contains(file));
    RawFile raw(file);
    EXPECT_EQ(raw.text("select ProjectTitle from Project"), "novel");
}

// --- opening and upgrading -----------------------------------------------------------------------

TEST_F(DocsDbTest, OpeningAMissingFileCreatesOnlyWhenAsked)
{
    TDocsDb other;
    // Without the create flag, a missing file is neither made nor connected, yet GetFileName still
    // gives the path that was asked for.
    EXPECT_FALSE(other.Open(folder.file("none.zuprj"), false));
    EXPECT_FALSE(QFile::exists(folder.file("none.zuprj")));
    EXPECT_FALSE(other.Connected());
    EXPECT_EQ(other.GetFileName(), folder.file("none.zuprj"));

    // An open project is in use: it is not replaced. Once closed, creating over it replaces it whole.
    AddDoc(project.Root, "Drafts", dtDrafts);
    SaveAll();
    EXPECT_TRUE(KzHelper.IsFileInUse(file));
    // Creating over a file that another connection has open throws and leaves its document row in
    // place.
    EXPECT_THROW(other.CreateNewDb(file), vcl::Exception);
    EXPECT_EQ(RawFile(file).number("select count(*) from Docs"), 1);
    db.Close();
    EXPECT_FALSE(KzHelper.IsFileInUse(file));
    // Once the file is no longer in use, it is replaced by an empty project.
    ASSERT_TRUE(other.CreateNewDb(file));
    EXPECT_TRUE(other.Connected());
    other.Close();
    EXPECT_EQ(RawFile(file).number("select count(*) from Docs"), 0);
}

TEST_F(DocsDbTest, AFailedCreationLeavesNoHalfMadeFile)
{
    TDocsDb other;
    const QString name = folder.file("half.zuprj");
    // The hook sees every SQL statement and returns the SQLite code it should fail with, or
    // SQLITE_OK to let it run. Here creation fails partway, on the Tags table.
    other.SetFaultHook(
        [](const QString& sql) { return sql.startsWith("CREATE TABLE [Tags]") ? SQLITE_FULL : SQLITE_OK; });
    try {
        other.CreateNewDb(name);
        ADD_FAILURE() << "created";
    } catch (const sqlite::Error& e) {
        EXPECT_EQ(e.code(), SQLITE_FULL);  // the cause goes on unchanged
    }
    EXPECT_FALSE(other.Connected());
    // The partly made file is removed.
    EXPECT_FALSE(QFile::exists(name));
    other.SetFaultHook(nullptr);
    // With the hook cleared, the same path can be created normally, so nothing from the failed
    // attempt is left to block it.
    EXPECT_TRUE(other.Open(name, true));
}

// A project file made as usual, then changed by Sql as another program could.
void ChangedElsewhere(const QString& File, const char* Sql)
{
    {
        // The inner scope ends this connection before the file is opened again below.
        TDocsDb made;
        made.CreateNewDb(File);
        made.Close();
    }
    sqlite::Database d(File);
    d.open(sqlite::Database::OpenMode::ReadWrite);
    // Statements are separated on ';'. SkipEmptyParts keeps a trailing ';' from producing an empty
    // statement.
    for (const QString& statement : QString::fromLatin1(Sql).split(u';', Qt::SkipEmptyParts))
        d.execute(statement);
}

TEST_F(DocsDbTest, AFileThatIsNotAProjectIsRefusedUntouched)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
    };
    // A plain text file, a SQLite database with an unrelated schema, a project without
    // TabSettings, and a project whose index lacks columns.
    const Case cases[] = {
        {"text.zuprj",
         [](const QString& f) {
             QFile q(f);
             q.open(QIODevice::WriteOnly);
             q.write("plain text, no database");
         }},
        {"other.sqlite",
         [](const QString& f) {
             sqlite::Database d(f);
             d.open(sqlite::Database::OpenMode::ReadWriteCreate);
             d.execute("create table Recipes (Name TEXT)");
         }},
        {"no-tab-settings.zuprj", [](const QString& f) { ChangedElsewhere(f, "drop table TabSettings"); }},
        {"index-without-notes.zuprj",
         [](const QString& f) {
             ChangedElsewhere(f, "drop table DocsFTS; create virtual table DocsFTS using fts3(Title, Ext, [Text])");
         }},
    };
    for (const Case& c : cases) {
        const QString name = folder.file(c.name);
        c.make(name);
        const QByteArray before = ReadAll(name);
        TDocsDb other;
        try {
            // Even with the create flag, an existing file that is not a project is refused with
            // this message rather than overwritten.
            other.Open(name, true);
            ADD_FAILURE() << c.name << ": opened";
        } catch (const sqlite::Error& e) {
            EXPECT_EQ(e.message(), "The file is not a project file: " + name) << c.name;
        }
        EXPECT_FALSE(other.Connected());
        // The bytes must be identical, so refusing a file writes nothing to it.
        EXPECT_EQ(ReadAll(name), before) << c.name;
    }
}

// A file whose making was cut off before the project's row and folders were stored is refused with the
// reason, untouched: the schema alone, or with the Inbox that earlier versions stored before the rest.
TEST_F(DocsDbTest, AProjectNeverCompletedIsRefusedUntouched)
{
    for (const bool withInbox : {false, true}) {
        const QString name = folder.file(withInbox ? "inbox.zuprj" : "schema.zuprj");
        TDocsDb other;
        // CreateNewDb stores the schema but no project row, so this file stays uncompleted.
        ASSERT_TRUE(other.CreateNewDb(name));
        if (withInbox)
            TZuProject(name, &other).CreateInbox();
        other.Close();
        const QByteArray before = ReadAll(name);
        try {
            // Opening such a file throws a message from the language strings with the file name
            // filled in. It does not complete the project.
            other.Open(name, false);
            ADD_FAILURE() << name.toStdString() << ": opened";
        } catch (const sqlite::Error& e) {
            EXPECT_EQ(e.message(), GetLangStrFmt("sPrjNeverCompleted", {name}));
        }
        EXPECT_FALSE(other.Connected());
        EXPECT_EQ(ReadAll(name), before);
    }
}

TEST_F(DocsDbTest, OlderFileIsUpgradedOnceAndKeepsItsDocuments)
{
    const QString old = folder.file("old.zuprj");
    {
        QFile script(testutil::DataFile("project-before-metadata.sql"));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        sqlite::Database d(old);
        d.open(sqlite::Database::OpenMode::ReadWriteCreate);
        // Builds the older file from an SQL script kept with the test data.
        d.execute(QString::fromUtf8(script.readAll()));
    }
    db.Close();
    // The first open upgrades the file in place.
    ASSERT_TRUE(db.Open(old, false));
    db.Close();
    QString schemaAfterFirst, dataAfterFirst;
    {
        RawFile raw(old);
        for (const char* col : {"MetaData", "BreakBefore", "CorkboardFreeformMode", "CardXPos", "CardYPos"})
            EXPECT_TRUE(ColumnExists(raw.db(), "Docs", col)) << col;
        EXPECT_TRUE(ColumnExists(raw.db(), "Project", "PrjMetaData"));
        EXPECT_TRUE(TableExists(raw.db(), "ProjectOptions"));
        // Rows from before the upgrade get the column defaults: CorkboardFreeformMode 0, card
        // positions -1, and BreakBefore NULL unless the script set it. Document 5 has it set to 1.
        EXPECT_EQ(raw.text("select group_concat(DocId || ':' || ifnull(BreakBefore, 'null') || ':' || "
                           "CorkboardFreeformMode || ':' || CardXPos || ':' || CardYPos) from Docs"),
                  "3:null:0:-1:-1,5:1:0:-1:-1,9:null:0:-1:-1");
        // The upgrade leaves a single allocation row holding the highest existing id, 9.
        EXPECT_EQ(raw.text("select group_concat(ID) from AllocatedDocIds"), "9");
        schemaAfterFirst = raw.text("select group_concat(sql, ';') from sqlite_master");
        // || with NULL gives NULL and group_concat skips NULLs, so only document 5 adds to this
        // string, as "51-1".
        dataAfterFirst = raw.text("select group_concat(DocId || BreakBefore || CardXPos) from Docs");
    }
    ASSERT_TRUE(db.Open(old, false));
    TZuProject loaded(old, &db);
    ASSERT_TRUE(db.LoadChildren(loaded.Root, true));
    ASSERT_TRUE(db.LoadProject(&loaded));
    EXPECT_EQ(loaded.Root->FirstChild->GetChildCount(false), 2);
    EXPECT_EQ(loaded.CurrentDoc->Title, "Chapter One");
    EXPECT_EQ(loaded.CurrentDoc->BreakBefore, bbPageBreak);
    TZuDoc* added = AddDoc(loaded.Root->FirstChild, "Chapter Three");
    ASSERT_TRUE(db.SaveDoc(added, false, &loaded, -1));
    // 9 is the highest id allocated, so the next one is 10.
    EXPECT_EQ(added->GetDocId(), 10);  // above every existing document
    db.Close();
    RawFile raw(old);
    // A second open must not upgrade again: the schema text and the old rows are compared with the
    // state after the first open.
    EXPECT_EQ(raw.text("select group_concat(sql, ';') from sqlite_master"), schemaAfterFirst);
    EXPECT_EQ(raw.text("select group_concat(DocId || BreakBefore || CardXPos) from Docs where DocId<10"),
              dataAfterFirst);
}

// --- transactions --------------------------------------------------------------------------------

TEST_F(DocsDbTest, FailedCommitLeavesTheFileAsItWasAndSaysWhy)
{
    SaveAll();
    const QByteArray before = ReadAll(file);
    // The read transaction with a stepped statement holds a read lock on the file, so TDocsDb's
    // commit cannot write.
    sqlite::Database reader(file);  // another program reading keeps the file from being written
    reader.open(sqlite::Database::OpenMode::ReadOnly);
    reader.execute("BEGIN");
    sqlite::Statement hold = reader.prepare("select count(*) from Docs");
    ASSERT_TRUE(hold.step());

    // A 20 ms busy timeout makes the locked commit fail quickly instead of waiting.
    db.SetBusyTimeout(20);
    db.BeginTransaction();
    TZuDoc* doc = AddDoc(project.Root, "Unsaved", dtDrafts);
    ASSERT_TRUE(db.SaveDoc(doc, false, &project, -1));
    try {
        db.Commit();
        ADD_FAILURE() << "commit went through";
    } catch (const sqlite::Error& e) {
        EXPECT_EQ(e.message(),
                  "Please try again! Error saving project file. If the file is stored in a folder that's beingsynced "
                  "(such as Dropbox folder), try to save it again might solve the problem.\r\n\r\nOriginal error "
                  "messge: database is locked\r\n\r\nFile: " +
                      file);
    }
    // After a failed commit the transaction stays open and the file is unchanged, so the same
    // changes can be committed again.
    EXPECT_TRUE(db.InTransaction());
    EXPECT_EQ(ReadAll(file), before);

    // Resetting the statement and ending the read transaction release the lock.
    hold.reset();
    reader.execute("COMMIT");
    db.Commit();  // trying again succeeds
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(RawFile(file).number("select count(*) from Docs"), 1);
}

TEST_F(DocsDbTest, CommitFailureInjectedByTheHookKeepsIdsForTheRetry)
{
    // Only the COMMIT statement fails. Everything before it runs normally.
    db.SetFaultHook([](const QString& sql) { return sql.startsWith("COMMIT") ? SQLITE_IOERR : SQLITE_OK; });
    db.BeginTransaction();
    TZuDoc* doc = AddDoc(project.Root, "Drafts", dtDrafts);
    ASSERT_TRUE(db.SaveDoc(doc, false, &project, -1));
    EXPECT_THROW(db.Commit(), sqlite::Error);
    // Unlike a rollback, a failed commit keeps the ids it assigned. The retry then writes document
    // 2 as is.
    EXPECT_EQ(doc->GetDocId(), 2);
    db.SetFaultHook(nullptr);
    db.Commit();
    EXPECT_EQ(RawFile(file).number("select DocId from Docs"), 2);
}

// --- closed connection ---------------------------------------------------------------------------

TEST_F(DocsDbTest, ClosedConnectionReportsFailureOrRaisesAsDocumented)
{
    TZuDoc* doc = AddDoc(project.Root, "D", dtDrafts);
    db.Close();
    // Holders for the out-parameters of the calls below.
    TZuTagArray tags;
    TZuTabInfoArray tabs;
    bool noContent = false;
    struct Case {
        const char* what;
        std::function<bool()> reportsFailure;
    };
    // These report failure through their return value: false, -1 or an empty string.
    const Case quiet[] = {
        {"SaveDoc", [&] { return !db.SaveDoc(doc, true, &project, -1); }},
        {"SaveProject", [&] { return !db.SaveProject(&project); }},
        {"LoadChildren", [&] { return !db.LoadChildren(project.Root, true); }},
        {"AddTag",
         [&] {
             return db.AddTag(TZuTag{-1, "x", 0}) == -1;
         }},
        {"HasContent", [&] { return !db.HasContent(doc); }},
        {"GetDocTagsText", [&] { return db.GetDocTagsText(2, ",").isEmpty(); }},
        {"DocMatches", [&] { return !db.DocMatches(doc, "x", true); }},
        {"LoadTagList", [&] { return !db.LoadTagList(tags); }},
        {"SetOptionStr", [&] { return !db.SetOptionStr("k", "v"); }},
        {"SetDocStatus", [&] { return !db.SetDocStatus(doc, 1); }},
        {"ExtractDocContent",
         [&] {
             // The id is set directly because extracting for a never-stored node succeeds with
             // nothing to extract, as a later test shows. With an id, the call has to reach the
             // closed connection.
             doc->DocId = 2;
             return !db.ExtractDocContent(doc, noContent);
         }},
        {"InTransaction",
         [&] {
             // On a closed connection BeginTransaction starts nothing, so InTransaction stays
             // false.
             db.BeginTransaction();
             return !db.InTransaction();
         }},
    };
    for (const Case& c : quiet)
        EXPECT_TRUE(c.reportsFailure()) << c.what;
    // These throw sqlite::Error instead of reporting failure.
    const Case raising[] = {
        {"GetOptionStr",
         [&] {
             db.GetOptionStr("k");
             return true;
         }},
        {"SaveTabs",
         [&] {
             db.SaveTabs(tabs);
             return true;
         }},
        {"UpdateFtsTitle",
         [&] {
             db.UpdateFtsTitle(doc);
             return true;
         }},
        {"SaveTargetWordCount",
         [&] {
             db.SaveTargetWordCount(doc);
             return true;
         }},
    };
    for (const Case& c : raising)
        EXPECT_THROW(c.reportsFailure(), sqlite::Error) << c.what;
}

// --- contents ------------------------------------------------------------------------------------

TEST_F(DocsDbTest, ContentsRoundTripThroughBlobStreams)
{
    TZuDoc* drafts = AddDoc(project.Root, "Drafts", dtDrafts);
    SaveAll();
    // Sizes cover empty content, a few bytes and a large blob.
    for (const int size : {0, 5, 300000}) {
        TZuDoc* doc = AddDoc(drafts, QString::number(size));
        QByteArray bytes;
        for (int i = 0; i < size; ++i)
            bytes.append(char('a' + i % 26));
        QFile f(doc->GetContentFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // SaveDoc stores the content file only when ContentDirty is set, and clears the flag
        // afterwards.
        doc->ContentDirty = true;
        ASSERT_TRUE(db.SaveDoc(doc, false, &project, -1)) << size;
        EXPECT_FALSE(doc->ContentDirty);
        // HasContent is true even for the empty size, so an empty stored blob still counts as
        // content.
        EXPECT_TRUE(db.HasContent(doc));

        // A separate node with the same id extracts the blob into its own content file.
        TZuDoc copy(project.Root);
        copy.SetDocId(doc->GetDocId());
        bool noContent = true;
        ASSERT_TRUE(db.ExtractDocContent(&copy, noContent)) << size;
        EXPECT_FALSE(noContent);
        EXPECT_TRUE(copy.ContentExtracted);
        EXPECT_EQ(ReadAll(copy.GetContentFileName()), bytes) << size;
    }
}

TEST_F(DocsDbTest, ExtractingWithoutStoredContent)
{
    TZuDoc* folderDoc = AddDoc(project.Root, "Drafts", dtDrafts);
    SaveAll();
    // A node that was never stored has no id and no row.
    TZuDoc fresh(project.Root);
    for (TZuDoc* doc : {folderDoc, &fresh}) {
        bool noContent = false;
        // For a folder and for a never-stored node, extraction succeeds but reports that there is
        // no content.
        EXPECT_TRUE(db.ExtractDocContent(doc, noContent));
        EXPECT_TRUE(noContent);
    }
    EXPECT_TRUE(folderDoc->ContentExtracted);

    QFile f(fresh.GetContentFileName());  // content of a node that was never stored has no row
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    fresh.SetDocId(999);
    // Storing content for id 999 throws because no Docs row 999 exists to hold it.
    EXPECT_THROW(db.SaveDocContent(&fresh), sqlite::Error);
}

// --- the index row and what it copies ------------------------------------------------------------

TEST_F(DocsDbTest, StoringAStoredDocumentKeepsItsIndexedTextAndTags)
{
    TZuDoc* doc = AddDoc(project.Root, "Drafts", dtDrafts);
    // FtsText goes into the index's Text column only when ContentDirty is set.
    doc->FtsText = "the whole text";
    doc->ContentDirty = true;
    SaveAll();
    // Adding the tag writes its name into the index row's Tag column.
    db.AddDocTag(doc, db.AddTag(TZuTag{-1, "red", 0}));
    doc->ContentDirty = false;
    doc->Title = "Renamed";
    // This save does not mark the content dirty. The check below shows the index row keeps its
    // Text and Tag and takes only the new title.
    ASSERT_TRUE(db.SaveDoc(doc, false, &project, -1));
    RawFile raw(file);
    EXPECT_EQ(
        raw.text(QString("select Title || '|' || Text || '|' || Tag from DocsFTS where rowid=%1").arg(doc->GetDocId())),
        "Renamed|the whole text|red");
}

// The index writes a new segment for every row it rewrites: storing what did not change writes none.
TEST_F(DocsDbTest, StoringUnchangedTextStatusAndLabelLeavesTheIndexAlone)
{
    TZuDocLabelList labels;
    labels.Add(0, "N/A");
    labels.Add(1, "Scene");
    TZuDoc* doc = AddDoc(project.Root, "Drafts", dtDrafts);
    doc->FtsText = "the whole text";
    doc->ContentDirty = true;
    doc->Label = 1;
    AddDoc(project.Root, "Notes", dtResearch);  // an index left empty by a rewrite would drop its segments
    SaveAll();
    ASSERT_TRUE(db.SaveLabelList(labels));
    // SetDocLabel writes the label's name, not its id, into the index row.
    ASSERT_TRUE(db.SetDocLabel(doc, 1));
    // DocsFTS_segdir is a shadow table of the FTS3 index, holding one row per segment.
    const auto segments = [this] { return RawFile(file).number("select count(*) from DocsFTS_segdir"); };
    const int before = segments();
    // Text, label and status already match the index row, so no segment is written.
    ASSERT_TRUE(db.SaveDoc(doc, false, &project, -1));  // text, label and status as stored
    EXPECT_EQ(segments(), before);
    doc->Title = "Renamed";
    ASSERT_TRUE(db.SaveDoc(doc, false, &project, -1));
    // A changed title rewrites the row and adds a segment.
    EXPECT_GT(segments(), before);
    EXPECT_EQ(
        RawFile(file).text(
            QString("select Title || '|' || Text || '|' || Label from DocsFTS where rowid=%1").arg(doc->GetDocId())),
        "Renamed|the whole text|Scene");
}

// A file that may not be changed keeps its edits in memory and writes no index text: a switch there
// tokenises nothing ahead (it would do so again for every edited document at every switch).
TEST_F(DocsDbTest, IndexTextsAreTokenisedAheadOnlyForAFileThatIsWritten)
{
    TZuDoc* doc = AddDoc(project.Root, "Long");
    SaveAll();
    // The sentence is repeated 600 times, for about 13,800 characters.
    doc->FtsText = QStringLiteral("The rain came at dusk. ").repeated(600);
    doc->ContentDirty = true;
    const QByteArray text = doc->FtsText.toUtf8();
    // PrepareFtsTexts tokenises the given documents' index text ahead of time.
    // PreparedSearchTokens looks that result up by the text's UTF-8 bytes, and ReleaseFtsTexts
    // drops it again.
    const auto tokenisedAhead = [&] {
        db.PrepareFtsTexts({doc});
        const bool found = PreparedSearchTokens(text.constData(), int(text.size())) != nullptr;
        db.ReleaseFtsTexts();
        return found;
    };
    EXPECT_TRUE(tokenisedAhead());
    db.Close();
    // Making the file readable only by its owner makes the next Open give a read-only connection.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    ASSERT_TRUE(db.Open(file, false));
    ASSERT_TRUE(db.IsReadOnly());
    EXPECT_FALSE(tokenisedAhead());
}

TEST_F(DocsDbTest, EmptyTextsAreStoredEmptySoLaterUpdatesApply)
{
    // The empty title is stored as an empty string.
    TZuDoc* doc = AddDoc(project.Root, "", dtDrafts);
    SaveAll();
    doc->Title = "T";
    doc->Notes = "N";
    doc->Synopsis = "S";
    db.UpdateFtsTitle(doc);
    db.UpdateFtsNotes(doc);
    db.UpdateFtsSynopsis(doc);
    // || with NULL gives NULL. The result "TNS" therefore also proves that the empty Author was
    // stored as an empty string, not as NULL.
    EXPECT_EQ(
        RawFile(file).text(
            QString("select Title || Notes || Synopsis || Author from DocsFTS where rowid=%1").arg(doc->GetDocId())),
        "TNS");
}

TEST_F(DocsDbTest, StatusAndLabelNamesFollowIntoTheIndex)
{
    TZuDocStatusList statuses;
    statuses.Add(0, "N/A");
    statuses.Add(1, "Done");
    TZuDocLabelList labels;
    labels.Add(0, "N/A");
    labels.Add(1, "Scene");
    TZuDoc* doc = AddDoc(project.Root, "D", dtDrafts);
    SaveAll();
    ASSERT_TRUE(db.SaveStatusList(statuses));
    ASSERT_TRUE(db.SaveLabelList(labels));
    doc->Status = 1;
    doc->Label = 1;
    // SetDocStatus and SetDocLabel store the id in Docs and the name in the index row.
    ASSERT_TRUE(db.SetDocStatus(doc, 1));
    ASSERT_TRUE(db.SetDocLabel(doc, 1));
    EXPECT_EQ(
        RawFile(file).text(QString("select Status || '/' || Label from DocsFTS where rowid=%1").arg(doc->GetDocId())),
        "Done/Scene");

    // Renaming a status or label rewrites the names in the index rows of the documents using it.
    // Docs keeps the ids, as the next checks show.
    ASSERT_TRUE(db.UpdateStatusName(TZuDocStatus(1, "Finished")));
    ASSERT_TRUE(db.UpdateLabelName(TZuDocLabel(1, "Place")));
    RawFile raw(file);
    EXPECT_EQ(raw.text(QString("select Status || '/' || Label from DocsFTS where rowid=%1").arg(doc->GetDocId())),
              "Finished/Place");
    EXPECT_EQ(raw.text("select Status || '/' || Label from Docs"), "1/1");

    TZuDocStatusList back;
    back.Add(7, "kept");  // loading appends
    // The one kept entry plus the two stored ones make 3.
    ASSERT_TRUE(db.LoadStatusList(back));
    ASSERT_EQ(back.Count(), 3);
    EXPECT_EQ(back.GetStatusName(2), "Finished");
}

TEST_F(DocsDbTest, TagsAcrossDocumentsAndTheIndex)
{
    TZuDoc* a = AddDoc(project.Root, "A", dtDrafts);
    TZuDoc* b = AddDoc(project.Root, "B", dtResearch);
    SaveAll();
    const int red = db.AddTag(TZuTag{-1, "red", 0});
    const int blue = db.AddTag(TZuTag{-1, "blue", 0});
    // Tag ids start at 0 and follow the order in which the tags are added.
    EXPECT_EQ(red, 0);
    EXPECT_EQ(blue, 1);
    db.AddDocTag(a, blue);
    db.AddDocTag(a, red);
    db.AddDocTag(b, red);
    // a received blue and then red; LoadDocTags keeps that order.
    ASSERT_TRUE(db.LoadDocTags(a));
    ASSERT_EQ(a->Tags.size(), 2);
    EXPECT_EQ(a->Tags[0].TagName, "blue");  // in the order they were added
    TZuTagArray all;
    ASSERT_TRUE(db.LoadTagList(all));
    ASSERT_EQ(all.size(), 2);
    // red is on both documents and blue only on a, so the counts are 2 and 1.
    EXPECT_EQ(all[0].UsageCount, 2);
    EXPECT_EQ(all[1].UsageCount, 1);

    // Renaming updates the Tag text in the index row of every document carrying the tag, here b's.
    ASSERT_TRUE(db.UpdateTagName(TZuTag{red, "crimson", 0}));
    EXPECT_EQ(RawFile(file).text(QString("select Tag from DocsFTS where rowid=%1").arg(b->GetDocId())), "crimson");
    ASSERT_TRUE(db.RemoveDocTag(a, blue));
    EXPECT_EQ(db.GetDocTagsText(a->GetDocId(), ";"), "crimson");
    // Deleting the tag removes its DocTags rows and clears it from the index rows.
    db.DeleteTag(red);
    RawFile raw(file);
    EXPECT_EQ(raw.text("select group_concat(Tag, '|') from DocsFTS where " + NotSearchIndexCanarySql()),
              "|");  // both documents' rows; the canary's belongs to none
    EXPECT_EQ(raw.number("select count(*) from DocTags"), 0);
    EXPECT_EQ(db.GetDocTagsText(b->GetDocId(), ","), "");
}

// --- tabs and options ----------------------------------------------------------------------------

TEST_F(DocsDbTest, SavedTabsAndTheirSettings)
{
    TZuTabInfoArray tabs(3);
    for (int i = 0; i < 3; ++i) {
        // TabIdx runs 2, 1, 0 as i goes 0, 1, 2. Loading sorts by it, so loaded[0] is TfrmTab2 and
        // loaded[2] is tabs[0].
        tabs[i].TabIdx = 2 - i;
        tabs[i].TabTypeName = QString("TfrmTab%1").arg(i);
    }
    // SaveTabs fills in each entry's TabId, which the settings calls below use.
    ASSERT_TRUE(db.SaveTabs(tabs));
    ASSERT_TRUE(db.SetTabSetting(tabs[0].TabId, "DocId", "12"));
    // A key made only of spaces is rejected, and no row is written for it.
    EXPECT_FALSE(db.SetTabSetting(tabs[0].TabId, "   ", "x"));

    const TZuTabInfoArray loaded = db.LoadTabs(-1);
    ASSERT_EQ(loaded.size(), 3);
    EXPECT_EQ(loaded[0].TabTypeName, "TfrmTab2");
    EXPECT_EQ(loaded[2].TabId, tabs[0].TabId);
    EXPECT_EQ(db.GetTabSetting(tabs[0].TabId, "DocId"), "12");
    // The stored text "12" is read as a number. A setting that is missing reads as 0.
    EXPECT_EQ(db.GetTabSettingInt(tabs[0].TabId, "DocId"), 12);
    EXPECT_EQ(db.GetTabSettingInt(tabs[1].TabId, "DocId"), 0);
    EXPECT_EQ(db.GetTabSetting(tabs[0].TabId, " "), "");
    EXPECT_EQ(RawFile(file).number("select count(*) from TabSettings"), 1);

    // Clearing removes the tabs together with their settings.
    db.ClearTabs();
    EXPECT_TRUE(db.LoadTabs(-1).isEmpty());
    EXPECT_EQ(db.GetTabSetting(tabs[0].TabId, "DocId"), "");
}

TEST_F(DocsDbTest, OptionsAreFoundIgnoringCaseAndWrittenAtOnce)
{
    ASSERT_TRUE(db.SetOptionStr("Bak.Target", "/backups/novel.zip"));
    ASSERT_TRUE(db.SetOptionBool("bak.auto", true));
    ASSERT_TRUE(db.SetOptionInt("Count", 7));
    // committed already, beside the token of the last save
    EXPECT_EQ(RawFile(file).number("select count(*) from ProjectOptions where OptionKey<>'Save.Token'"), 3);

    // Keys are matched ignoring case, but stored as written. The raw query below finds 'bak.auto'
    // as it was set.
    EXPECT_EQ(db.GetOptionStr("bak.target"), "/backups/novel.zip");
    EXPECT_TRUE(db.GetOptionBool("BAK.AUTO", false));
    EXPECT_EQ(db.GetOptionInt("count"), 7);
    // A missing key gives -1 for an int and the passed default for a bool.
    EXPECT_EQ(db.GetOptionInt("missing"), -1);
    EXPECT_TRUE(db.GetOptionBool("missing", true));
    EXPECT_FALSE(db.OptionExists("missing"));
    // A bool is stored as the text "1".
    EXPECT_EQ(RawFile(file).text("select OptionValue from ProjectOptions where OptionKey='bak.auto'"), "1");

    db.BeginTransaction();  // inside a caller's transaction the option waits for its commit
    ASSERT_TRUE(db.SetOptionStr("LastReplaceStr", "x"));
    EXPECT_TRUE(db.InTransaction());
    // Inside the caller's transaction the new option is not yet in the file, and rolling back
    // discards it.
    EXPECT_EQ(RawFile(file).number("select count(*) from ProjectOptions where OptionKey<>'Save.Token'"), 3);
    db.Rollback();
    EXPECT_FALSE(db.OptionExists("LastReplaceStr"));
}

TEST_F(DocsDbTest, VacuumRunsOnlyWhenIdle)
{
    db.BeginTransaction();
    // SQLite cannot VACUUM inside a transaction. VacuumIfIdle therefore skips it here instead of
    // failing.
    db.VacuumIfIdle();  // would fail inside a transaction
    db.Rollback();
    // Outside a transaction the plain Vacuum runs, and the connection stays open.
    db.Vacuum();
    EXPECT_TRUE(db.Connected());
}

}  // namespace

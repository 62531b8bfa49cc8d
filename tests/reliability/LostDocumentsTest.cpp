#include "ReliabilityFixture.h"

#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "model/DocsDbU.h"

namespace {

using testutil::Reliability;

// Drafts/One(Child) and Drafts/Two, then one bad link written past every layer of ours.
struct BadLink {
    const char* name;
    const char* sql;      // ?O, ?C, ?T and ?D stand for the ids of One, Child, Two and Drafts
    const char* outline;  // the tree as the next session shows it, less the compiled output
};

class LostDocuments : public Reliability, public ::testing::WithParamInterface<BadLink> {};

TEST_P(LostDocuments, AreAllShownAgainWithAMessage)
{
    TZuDoc* child = AddStored(one, "Child");
    QString sql = GetParam().sql;
    sql.replace("?O", QString::number(one->GetDocId())).replace("?C", QString::number(child->GetDocId()));
    sql.replace("?T", QString::number(two->GetDocId())).replace("?D", QString::number(Drafts()->GetDocId()));
    const int32_t oneId = one->GetDocId();
    project.reset();
    db.Close();
    Raw(file, sql);

    const QString outline = QString(GetParam().outline).replace("?O", QString::number(oneId));
    auto stored = Reload();
    EXPECT_EQ(Outline(stored->project->Root).remove(",Compiled Output"), outline);
    ASSERT_FALSE(testutil::Ui().calls().empty());
    EXPECT_TRUE(testutil::Ui().calls().back().text.contains("lost their place"));
    stored.reset();

    // the repair is in the file: the next session finds the tree as it was shown, without a word
    testutil::Ui().reset();
    EXPECT_EQ(Outline(Reload()->project->Root).remove(",Compiled Output"), outline);
    EXPECT_TRUE(testutil::Ui().calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    All, LostDocuments,
    ::testing::Values(BadLink{"MissingParent", "update Docs set ParentId=9999 where DocId=?O",
                              "Inbox(One(Child)),Drafts Folder(Two),Research Folder,Notes Folder,Trash"},
                      BadLink{"Cycle", "update Docs set ParentId=?C where DocId=?O",
                              "Inbox(One(Child)),Drafts Folder(Two),Research Folder,Notes Folder,Trash"},
                      BadLink{"DraftsUnderItsOwnChild", "update Docs set ParentId=?O where DocId=?D",
                              "Inbox,Research Folder,Notes Folder,Trash,Drafts Folder(One(Child),Two)"},
                      BadLink{
                          "NoIndexRow", "delete from DocsFTS where rowid=?O",
                          "Inbox,Drafts Folder(Two,Recovered document ?O(Child)),Research Folder,Notes Folder,Trash"}),
    testutil::NameBy(&BadLink::name));

}  // namespace

namespace {

TEST_F(Reliability, AMissingIndexRowIsRebuiltFromTheContent)
{
    WriteContent(one, "Lanterns over the marsh\r\n");
    ASSERT_TRUE(op.SaveDirtyDocs(project.get(), nullptr, false));
    const int32_t id = one->GetDocId();
    project.reset();
    db.Close();
    Raw(file, QString("delete from DocsFTS where rowid=%1").arg(id));
    testutil::Ui().reset();

    auto stored = Reload();
    TZuDoc* doc = stored->project->Root->FindById(id, true);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Ext, ".txt");
    EXPECT_TRUE(stored->db.DocMatches(doc, "lanterns", true));
    ASSERT_EQ(doc->SearchResults.size(), 1);
    EXPECT_EQ(doc->SearchResults[0].MatchText, "Lanterns");
    EXPECT_EQ(StoredContent(stored->project.get(), doc), "Lanterns over the marsh\r\n");
}

}  // namespace

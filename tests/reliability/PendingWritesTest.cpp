/*
 * Makes one property or tag write fail once through the fault hook, then checks three things: the
 * failure reached the user, the file still holds the old value, and no transaction was left open.
 * The next save must then write the pending change. A second test does the same for a tag removal
 * and for the index's tag search. A third makes only the read-back of a doc's tags fail after they
 * were committed. Memory must then take the file's tags, and two later saves must add no
 * duplicate.
 */
#include "ReliabilityFixture.h"

#include "common/CaseNames.h"
#include "common/ScriptedEnv.h"
#include "model/DocsDbU.h"

#include <functional>

namespace {

using testutil::Reliability;

// A property write that fails: the statement it fails at, the change, and what the file must hold.
struct PendingCase {
    const char* name;
    // The statement FailOnce makes fail, as passed to it.
    const char* failing;
    std::function<void(TZuProjectOperator&, TZuProject*, TZuDoc*)> change;
    // Must return one number for the raw file read.
    const char* query;  // on the file, about the document with id ?1
    qint64 before, after;
};

class PendingWrite : public Reliability, public ::testing::WithParamInterface<PendingCase> {};

TEST_P(PendingWrite, IsReportedAndWrittenByTheNextSave)
{
    const PendingCase& c = GetParam();
    op.AddTag(project.get(), "red");  // tag 0, for the tag cases
    // Reads the value straight from the file, with ?1 replaced by One's id, so what the program
    // holds in memory is not involved.
    const auto stored = [&] {
        return RawNumber(file, QString::fromLatin1(c.query).replace("?1", QString::number(one->GetDocId())));
    };
    ASSERT_EQ(stored(), c.before);
    // SQLITE_FULL stands for a full disk; only the first matching write fails.
    FailOnce(c.failing, SQLITE_FULL);
    const size_t callsBefore = testutil::Ui().calls().size();
    c.change(op, project.get(), one);
    // Cleared before the checks so the raw reads and the next save run without faults.
    db.SetFaultHook(nullptr);
    EXPECT_GT(testutil::Ui().calls().size(), callsBefore) << "the failure was reported";
    EXPECT_EQ(stored(), c.before);
    // A transaction left open would leave the change neither committed nor rolled back.
    EXPECT_FALSE(db.InTransaction());

    ASSERT_NO_THROW(op.SaveDirtyDocs(project.get(), nullptr, false));  // the next save, e.g. a selection
    EXPECT_EQ(stored(), c.after);
}

// NewTag and NewTagAttached make the same change but fail at different statements: the Tags insert
// or the DocTags link. Either way, the file must end with exactly one link.
INSTANTIATE_TEST_SUITE_P(
    All, PendingWrite,
    ::testing::Values(
        PendingCase{"Status", "update Docs set Status",
                    [](TZuProjectOperator& op, TZuProject* p, TZuDoc* d) { op.SetDocStatus(p, d, 5); },
                    "select Status from Docs where DocId=?1", 0, 5},
        PendingCase{"Label", "update Docs set Label",
                    [](TZuProjectOperator& op, TZuProject* p, TZuDoc* d) { op.SetDocLabel(p, d, 2); },
                    "select Label from Docs where DocId=?1", 0, 2},
        PendingCase{"TargetWords", "update Docs set TargetWordCount",
                    [](TZuProjectOperator& op, TZuProject* p, TZuDoc* d) { op.SetTargetWordCount(p, d, 900); },
                    "select TargetWordCount from Docs where DocId=?1", 0, 900},
        PendingCase{"TargetChars", "update Docs set TargetCharCount",
                    [](TZuProjectOperator& op, TZuProject* p, TZuDoc* d) { op.SetTargetCharCount(p, d, 4000); },
                    "select TargetCharCount from Docs where DocId=?1", 0, 4000},
        PendingCase{"Tag", "replace into DocTags",
                    [](TZuProjectOperator& op, TZuProject* p, TZuDoc* d) { op.AddDocTag(p, d, 0); },
                    "select count(*) from DocTags where DocId=?1 and TagId=0", 0, 1},
        PendingCase{"NewTag", "insert into Tags",
                    [](TZuProjectOperator& op, TZuProject* p, TZuDoc* d) { op.AddNewTagToDoc(p, "blue", d); },
                    "select count(*) from DocTags join Tags using (TagId) where DocId=?1 and TagName='blue'", 0, 1},
        PendingCase{"NewTagAttached", "replace into DocTags",
                    [](TZuProjectOperator& op, TZuProject* p, TZuDoc* d) { op.AddNewTagToDoc(p, "blue", d); },
                    "select count(*) from DocTags join Tags using (TagId) where DocId=?1 and TagName='blue'", 0, 1}),
    testutil::NameBy(&PendingCase::name));

TEST_F(Reliability, ARemovedTagThatFailedIsRemovedByTheNextSaveAndTheIndexFollows)
{
    const int red = op.AddTag(project.get(), "red");
    op.AddDocTag(project.get(), one, red);
    // The removal's delete fails, so the file must still list red until the next save.
    FailOnce("delete from DocTags", SQLITE_IOERR);
    op.RemoveDocTag(project.get(), one, red);
    db.SetFaultHook(nullptr);
    EXPECT_EQ(db.GetDocTagsText(one->GetDocId(), ","), "red");
    op.SaveAll(nullptr, project.get(), false);
    EXPECT_TRUE(db.GetDocTagsText(one->GetDocId(), ",").isEmpty());
    // The index's tag field must drop red along with the DocTags row.
    EXPECT_FALSE(db.DocMatches(one, "Tag:red", false));
}

// The tags were committed but could not be read back: the change is made in memory as the file
// holds it, and no later save writes it a second time or drops the document's other tags.
TEST_F(Reliability, TagsCommittedButNotReadBackAreNotWrittenAgain)
{
    const int blue = op.AddTag(project.get(), "blue");
    const int red = op.AddTag(project.get(), "red");
    op.AddDocTag(project.get(), one, blue);
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {{"new tag", [&] { op.AddNewTagToDoc(project.get(), "FaultTag", one); }},
                 {"known tag", [&] { op.AddDocTag(project.get(), one, red); }}};
    for (const auto& c : cases) {
        // Only the read-back select fails; the tag write before it was committed.
        FailOnce("select Tags.TagId, TagName from Tags inner join DocTags", SQLITE_IOERR);
        c.change();
        db.SetFaultHook(nullptr);
        // Not dirty, so no later save writes these tags again.
        EXPECT_FALSE(one->TagsDirty) << c.name;
        ASSERT_NO_THROW(op.SaveAll(nullptr, project.get(), false)) << c.name;
        // Two saves in a row: a repeated write would show as a second FaultTag row or a lost tag.
        ASSERT_NO_THROW(op.SaveAll(nullptr, project.get(), false)) << c.name;
    }
    QStringList tags = db.GetDocTagsText(one->GetDocId(), ",").split(u',');
    tags.sort();
    EXPECT_EQ(tags.join(u','), "FaultTag,blue,red");
    // One row proves the new tag was inserted once, in spite of the failed read-back and both
    // saves.
    EXPECT_EQ(RawNumber(file, "select count(*) from Tags where TagName='FaultTag'"), 1);
    QStringList inMemory;
    for (const TZuTag& tag : one->Tags)
        inMemory << tag.TagName;
    // Memory keeps the order the tags were added, while the file's list is sorted before
    // comparing.
    EXPECT_EQ(inMemory.join(u','), "blue,FaultTag,red");
}

}  // namespace

// The build-time maker of the sample project: every document lands under the parent its script
// gives it, and comes with the word and character counts the outline and properties show.
#include "common/TestFolder.h"
#include "model/DocsDbU.h"
#include "model/ZuContentExtU.h"
#include "model/ZuDocU.h"
#include "model/ZuProjectOperatorU.h"
#include "model/ZuProjectU.h"

#include <QProcess>

#include <algorithm>
#include <iterator>

#include <gtest/gtest.h>

namespace {

// Returns the titles of Parent's direct children in sibling order. Grandchildren are not included.
QStringList Titles(const TZuDoc* Parent)
{
    QStringList titles;
    for (const TZuDoc* doc = Parent->GetFirstChild(false); doc; doc = doc->GetNextSibling(false))
        titles << doc->Title;
    return titles;
}

TEST(SampleProjectMaker, NestsEachSceneUnderItsChapterAndCountsTheirWords)
{
    testutil::TestFolder folder;
    // "=" starts a document under the Drafts Folder and "==" nests one under the last "=". The
    // following line is the document's text. The "~" line adds nothing to One's words: its 6 come
    // from the text line alone.
    folder.write("script.txt",
                 "= One\n~ first\nA short text of six words.\n== One A\nThree more words.\n"
                 "= Two\nTwo words.\n== Two A\nJust four words here.\n== Two B\nFive words are in here.\n");
    const QString file = folder.file("made.zuprj");
    QProcess maker;
    // The maker is the built program, given the script and the output project path. A non-zero
    // exit reports its stderr.
    maker.start(QStringLiteral(TAMBLOR_BINARY_DIR "/MakeSampleProject"), {folder.file("script.txt"), file});
    ASSERT_TRUE(maker.waitForFinished(60000));
    ASSERT_EQ(maker.exitCode(), 0) << maker.readAllStandardError().toStdString();

    TDocsDb db;
    ASSERT_TRUE(db.Open(file, false));
    TZuProject project(file, &db);
    ASSERT_TRUE(TZuProjectOperator().LoadProject(nullptr, &project));
    const TZuDoc* drafts = project.GetDraftsFolder();
    ASSERT_EQ(Titles(drafts), QStringList({"One", "Two"}));
    // The first child of the Drafts Folder is One and the last is Two, so these check the nesting
    // of each chapter.
    EXPECT_EQ(Titles(drafts->GetFirstChild(false)), QStringList({"One A"}));
    EXPECT_EQ(Titles(drafts->GetLastChild()), QStringList({"Two A", "Two B"}));

    const struct {
        const char* title;
        int words;
    } cases[] = {{"One", 6}, {"One A", 3}, {"Two", 2}, {"Two A", 4}, {"Two B", 5}};
    TZuDocList all;
    drafts->GetDescendants(all, true, 0);
    // There are exactly five descendants, so the "~" line made no document of its own.
    ASSERT_EQ(all.size(), std::size(cases));
    for (const auto& c : cases) {
        const auto doc = std::find_if(all.begin(), all.end(), [&](const TZuDoc* d) { return d->Title == c.title; });
        ASSERT_NE(doc, all.end()) << c.title;
        EXPECT_EQ((*doc)->GetWordCount(), c.words) << c.title;
        // Each word has at least one character, so the character count must exceed the word count.
        EXPECT_GT((*doc)->GetCharCount(), c.words) << c.title;
        // Each says what it holds: the word processor's own format, under its own extension.
        EXPECT_EQ((*doc)->Ext, ".docx") << c.title;
        bool none = false;
        // The list holds const pointers, hence the const_cast. Extraction must succeed before the
        // content file's extension is checked below.
        ASSERT_TRUE(db.ExtractDocContent(const_cast<TZuDoc*>(*doc), none)) << c.title;
        EXPECT_EQ(ContentFileExt((*doc)->ContentFileName), ".docx") << c.title;
    }
    db.Close();
}

}  // namespace

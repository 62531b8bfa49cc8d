// The Word importer on its own: which files it takes, and a file that is open in the word processor.
#include "ImportFixture.h"

#include "host/ZuAppU.h"
#include "host/word/MSWordSupportedDocsImporterU.h"
#include "platform/word/Sections.h"

namespace {

class WordImporter : public testutil::ImportFixture {};

TEST_F(WordImporter, TakesWhatTheWordProcessorReadsAndADocByItsContent)
{
    const QString rtf = MakeFile("a.rtf", "text", word::FormatRtf);
    struct Case {
        QString file;
        bool taken;
    };
    const Case cases[] = {
        {MakeFile("a.docx", "text", word::FormatXmlDocument), true},
        {rtf, true},
        {WriteBytes("a.txt", "text"), true},
        {WriteBytes("rtf inside.doc", ReadAll(rtf)), true},
        {WriteBytes("text inside.DOC", "plain words"), true},
        {WriteBytes("binary.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(100, 'x')), false},
        {WriteBytes("noise.doc", QByteArray("\x01\x00\x02\x00", 4)), false},
        {WriteBytes("picture.png", "\x89PNG"), false},
        {WriteBytes("page.htm", "<html><body>hi</body></html>"), true}};
    for (const Case& c : cases)
        EXPECT_EQ(TMSWordSupportedDocsImporter::CanImport(c.file), c.taken) << c.file.toStdString();
}

// The controller imports the active document through the hook: an open file is taken as stored on
// disk, with the page setup its window shows.
TEST_F(WordImporter, OpenFileIsTakenAsStoredWithThePageSetupItShows)
{
    const QString file = MakeFile("Open one.docx", "Stored text.", word::FormatXmlDocument);
    word::DocumentPtr open = app.documents().open(file);
    open->content().setText("Edited, not saved.");
    open->sections().item(1).setPageSetup(LetterLandscape());
    TZuDoc doc(project->Root);
    ASSERT_TRUE(ZuApp()->Hooks.ImportWordFile(&doc, file, true));
    EXPECT_EQ(doc.Title, "Open one");
    EXPECT_EQ(doc.FtsText, "Stored text.\r");
    EXPECT_EQ(doc.Synopsis, "Stored text.");
    EXPECT_EQ(RecordedSections(&doc), QStringList{"792x612/1"});
    EXPECT_TRUE(doc.ContentDirty);
    EXPECT_EQ(ReadAll(doc.GetContentFileName()), ReadAll(file));
    EXPECT_FALSE(open->saved());
    EXPECT_EQ(app.documents().count(), 1);
}

}  // namespace

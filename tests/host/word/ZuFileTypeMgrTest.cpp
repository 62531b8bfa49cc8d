// The file types a document can be saved as, and converting between them.
#include "ImportFixture.h"

#include "host/word/ZuFileTypeMgr.h"
#include "views/PrjTreeViewHooksU.h"

namespace {

class FileTypes : public testutil::ImportFixture {};

TEST_F(FileTypes, FilterOffersWhatTheWordProcessorSavesInTableOrder)
{
    QString filter;
    FileTypeMgr().GetSaveFilter(filter);
    // Each entry is a description and a pattern separated by '|', and entries are joined with '|'.
    // They appear in the order of the save table, so .docx comes first.
    EXPECT_EQ(filter,
              "MS Word 2007-2010 Document (*.docx)|*.docx|MS Word 97-2003 Document (*.doc)|*.doc|"
              "RTF (Rich Text Format) Document (*.rtf)|*.rtf|PDF (Portable Document Format) Document (*.pdf)|*.pdf|"
              "Text File (*.txt)|*.txt|Web Page (*.htm)|*.htm");
    // The project tree's export asks for the same filter.
    EXPECT_EQ(TreeViewHooks().GetSaveFilter(), filter);
}

TEST_F(FileTypes, SameTypeIsCopiedWithoutOverwritingAndOtherTypesAreConverted)
{
    // The source extension is upper case. It still counts as the same type as "copy.docx", so it
    // is copied byte for byte, not converted.
    const QString src = MakeFile("Story.DOCX", "Once upon a time.", word::FormatXmlDocument);
    const QString copy = Source("copy.docx");
    EXPECT_TRUE(FileTypeMgr().ConvertFile(src, copy));
    EXPECT_EQ(ReadAll(copy), ReadAll(src));
    const QString taken = WriteBytes("taken.docx", "mine");
    // The target already exists, so the call fails and leaves its bytes untouched.
    EXPECT_FALSE(FileTypeMgr().ConvertFile(src, taken));
    EXPECT_EQ(ReadAll(taken), "mine");

    EXPECT_TRUE(TreeViewHooks().ConvertFile(src, Source("story.rtf")));
    EXPECT_TRUE(ReadAll(Source("story.rtf")).startsWith("{\\rtf1"));
    // After conversion through RTF, the text reads back with its paragraph ending as "\r".
    EXPECT_EQ(app.documents().open(Source("story.rtf"))->content().text(), "Once upon a time.\r");
    EXPECT_TRUE(FileTypeMgr().ConvertFile(src, Source("story.pdf")));
    EXPECT_TRUE(ReadAll(Source("story.pdf")).startsWith("%PDF"));
}

TEST_F(FileTypes, TypesTheWordProcessorCannotOpenOrSaveAreRefused)
{
    const QString src = MakeFile("story.docx", "text", word::FormatXmlDocument);
    const QString unknown = WriteBytes("story.xyz", QByteArray("\x01\x00\x02\x00binary", 10));
    // A source of unknown type is refused before any output file is created. The same holds for a
    // target type the word processor cannot save.
    EXPECT_FALSE(FileTypeMgr().ConvertFile(unknown, Source("out.rtf")));
    EXPECT_FALSE(QFileInfo::exists(Source("out.rtf")));
    EXPECT_FALSE(FileTypeMgr().ConvertFile(src, Source("out.wps")));
    EXPECT_FALSE(QFileInfo::exists(Source("out.wps")));
    // ".mht" is not in the save table, while ".pdf" is.
    EXPECT_FALSE(FileTypeMgr().CanSaveFileType(".mht"));
    EXPECT_TRUE(FileTypeMgr().CanSaveFileType(".pdf"));
}

}  // namespace

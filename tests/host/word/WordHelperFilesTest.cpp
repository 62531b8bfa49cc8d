// TWordHelper: converting files, blank files, open documents and windows.
#include "common/QtPrinters.h"
#include "common/TestFolder.h"
#include "host/word/WordHelperU.h"
#include "model/ZuDocU.h"
#include "platform/word/Application.h"
#include "platform/word/Documents.h"
#include "platform/word/FileCodec.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Each test gets a Word application and a test folder; documents are written to the folder and
// read back separately.
class WordHelperFiles : public ::testing::Test {
protected:
    word::Application app;
    testutil::TestFolder folder;

    // Writes Text into a new document saved in the XML document format, closes it unchanged and
    // returns its path.
    QString WriteDoc(const QString& name, const QString& text)
    {
        word::DocumentPtr doc = app.documents().add(false);
        doc->content().setText(text);
        doc->saveAs(folder.file(name), word::FormatXmlDocument);
        doc->close(word::DoNotSaveChanges);
        return folder.file(name);
    }
    // A second application reads the file, so the documents it opens never show up in the test's
    // own application.
    QString TextOf(const QString& path)
    {
        word::Application reader;
        return reader.documents().open(path)->content().text();
    }
    // Listing the temp folder before and after a call shows whether any temporary copy was left
    // behind.
    QStringList TempFiles() { return QDir(QDir::tempPath()).entryList(QDir::Files); }
};

TEST_F(WordHelperFiles, ConvertsAndCopiesStatistics)
{
    const QString src = WriteDoc("in.docx", "Three little words");
    TZuDoc root(nullptr);
    TZuDoc doc(&root);
    EXPECT_TRUE(TWordHelper::ConvertFile(src, folder.file("out.txt"), QVariant(int(word::FormatUnicodeText)), &app,
                                         false, false, &doc));
    EXPECT_EQ(TextOf(folder.file("out.txt")), "Three little words\r");
    EXPECT_EQ(doc.WordCount, 3);
    // Worked example: "Three" + "little" + "words" is 5+6+5 = 16 characters without the spaces.
    EXPECT_EQ(doc.CharCount, 16);
    EXPECT_EQ(doc.ParagraphCount, 1);
    EXPECT_EQ(doc.PageCount, 1);
    EXPECT_EQ(doc.LineCount, 1);
    EXPECT_GT(doc.Bytes, 0);
    EXPECT_FLOAT_EQ(doc.InternalDocVer, 14.0f);
    // ConvertFile closes every document it opened, leaving none open in the application.
    EXPECT_EQ(app.documents().count(), 0);
}

// The source is open in this application with edits that were never saved.
TEST_F(WordHelperFiles, ConvertingAnOpenDocumentUsesACopyAndDeletesIt)
{
    const QString src = WriteDoc("open.docx", "stored");
    word::DocumentPtr open = app.documents().open(src);
    open->content().setText("edited, not saved");
    const QStringList before = TempFiles();
    EXPECT_TRUE(TWordHelper::ConvertFile(src, folder.file("copy.docx"), QVariant(12), &app, false, false, nullptr));
    // The output holds the stored text, not the unsaved edits, so the conversion read the file on
    // disk.
    EXPECT_EQ(TextOf(folder.file("copy.docx")), "stored\r");
    EXPECT_EQ(open->content().text(), "edited, not saved\r");
    EXPECT_FALSE(open->saved());
    EXPECT_EQ(app.documents().count(), 1);
    // The temp folder matches the earlier listing, so the copy used for the conversion was
    // deleted.
    EXPECT_EQ(TempFiles(), before);
}

TEST_F(WordHelperFiles, ConversionFailuresAnswerFalse)
{
    const QString src = WriteDoc("in.docx", "text");
    const QStringList before = TempFiles();
    // Without an application one of its own is started.
    EXPECT_FALSE(TWordHelper::ConvertFile(folder.file("missing.docx"), folder.file("a.txt"), QVariant(7), nullptr,
                                          false, false, nullptr));
    EXPECT_FALSE(
        TWordHelper::ConvertFile(src, folder.file("no/such/folder/a.txt"), QVariant(7), &app, true, false, nullptr));
    EXPECT_EQ(TempFiles(), before);  // the forced copy goes also when the conversion fails
    app.faults().failNext("Document.saveAs");
    EXPECT_FALSE(TWordHelper::ConvertFile(src, folder.file("b.txt"), QVariant(7), &app, false, false, nullptr));
    // When saving fails no output file is written, and the source document is not left open.
    EXPECT_FALSE(QFile::exists(folder.file("b.txt")));
    EXPECT_EQ(app.documents().count(), 0);
    // Empty means Rich Text Format.
    EXPECT_EQ(TWordHelper::ConvertFile(src, folder.file("c.rtf"), QVariant(), &app, false, false, nullptr),
              word::CodecForSaveFormat(word::FormatRtf) != nullptr);
}

// The same call is made under two Word versions, and each blank file must read back as a single
// empty paragraph.
TEST_F(WordHelperFiles, BlankFileInTheNativeFormat)
{
    for (const char* version : {"11.0", "14.0"}) {
        app.setVersion(version);
        const QString path = folder.file(QStringLiteral("blank-%1.doc").arg(version));
        ASSERT_TRUE(TWordHelper::CreateBlankDocFile(app, path));
        word::Application reader;
        EXPECT_EQ(reader.documents().open(path)->content().text(), "\r");
    }
    EXPECT_FALSE(TWordHelper::CreateBlankDocFile(app, folder.file("no/such/folder/x.docx")));
    app.faults().failNext("Document.close");
    // A failed close after saving still counts as success, since the file was written.
    EXPECT_TRUE(TWordHelper::CreateBlankDocFile(app, folder.file("closing-fails.docx")));
    app.faults().failNext("Documents.add");
    // A failure in adding the document is not caught and reaches the caller.
    EXPECT_THROW(TWordHelper::CreateBlankDocFile(app, folder.file("y.docx")), word::OleError);
}

TEST_F(WordHelperFiles, OpenDocumentsAndTheActiveOne)
{
    EXPECT_FALSE(TWordHelper::IsActiveDocAccessible(app));
    const QString path = WriteDoc("a.docx", "a");
    word::DocumentPtr hidden = app.documents().open(path, word::OpenOptions{false, false, false, false});
    EXPECT_FALSE(TWordHelper::IsActiveDocAccessible(app));  // hidden documents never become active
    word::DocumentPtr found;
    EXPECT_TRUE(TWordHelper::FindOpenDocument(app, path, found));
    EXPECT_EQ(found, hidden);
    // A path that differs only in the case of its name does not match the open document.
    EXPECT_FALSE(TWordHelper::FindOpenDocument(app, folder.file("A.docx"), found));
    EXPECT_TRUE(TWordHelper::IsDocSavedOnDisk(hidden));

    word::DocumentPtr shown = app.documents().add();
    EXPECT_TRUE(TWordHelper::IsActiveDocAccessible(app));
    // A document that was never saved has no file on disk, and a null document has none either.
    EXPECT_FALSE(TWordHelper::IsDocSavedOnDisk(shown));
    EXPECT_FALSE(TWordHelper::IsDocSavedOnDisk(nullptr));
    app.faults().failNext("Document.fullName");
    // When reading the active document's full name fails, the document counts as not accessible.
    EXPECT_FALSE(TWordHelper::IsActiveDocAccessible(app));
}

// Windows are told apart by object name, standing for the window class; the frame has two document
// panes of the same class.
TEST(WordHelperWindows, DocumentPaneAndForegroundByWindowClass)
{
    word::Application app;
    QWidget frame;
    frame.setObjectName("OpusApp");
    auto* first = new QWidget(&frame);
    first->setObjectName("_WwF");
    auto* second = new QWidget(&frame);
    second->setObjectName("_WwF");
    QWidget* pane = nullptr;
    ASSERT_TRUE(TWordHelper::FindDocPaneWindow(&frame, app, pane));
    EXPECT_EQ(pane, first);
    app.setVersion("11.0");
    ASSERT_TRUE(TWordHelper::FindDocPaneWindow(&frame, app, pane));
    // Under version 11.0 the second pane of that class is chosen, not the first.
    EXPECT_EQ(pane, second);
    QWidget empty;
    EXPECT_FALSE(TWordHelper::FindDocPaneWindow(&empty, app, pane));

    QString mainClass;
    TWordHelper::WordMainWindowClass(mainClass);
    EXPECT_EQ(mainClass, "OpusApp");
    frame.show();
    QApplication::setActiveWindow(&frame);
    EXPECT_TRUE(TWordHelper::IsWordForeground());
    QWidget dialog;
    dialog.setObjectName("opusapp");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // The match on the main window class is case-sensitive: "opusapp" is not Word in the
    // foreground.
    EXPECT_FALSE(TWordHelper::IsWordForeground());
}

}  // namespace

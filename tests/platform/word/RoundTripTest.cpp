// A document built through the object model, saved in each format and opened again: what each
// format keeps.
#include "common/QtPrinters.h"
#include "common/TestFolder.h"
#include "platform/word/Application.h"
#include "platform/word/Bibliography.h"
#include "platform/word/Document.h"
#include "platform/word/FileCodec.h"
#include "platform/word/Hyperlinks.h"
#include "platform/word/Paragraphs.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/Styles.h"
#include "platform/word/Tables.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

using namespace word;

// A bibliography source whose tag is Doe01; Build adds it, and the .docx test finds it again by
// that tag.
const QString Source = QStringLiteral(
    "<b:Source xmlns:b=\"http://schemas.openxmlformats.org/officeDocument/2006/bibliography\">"
    "<b:Tag>Doe01</b:Tag><b:SourceType>Book</b:SourceType><b:Title>Tales</b:Title></b:Source>");

// Heading, body with a bold word, a page break, a section break into a landscape section with a
// header, a 2x2 table, a hyperlink; footnote options, tracked revisions, protection, a source.
void Build(Document& doc)
{
    // The range starts as the whole content; setText replaces it, and each later collapse to the
    // end makes the next insert append.
    Range r = doc.content();
    r.setText(QStringLiteral("Chapter One"));
    r.setStyle(StyleHeading1);
    r.collapse(CollapseEnd);
    r.insertParagraphAfter();
    r.collapse(CollapseEnd);
    r.insertAfter(QStringLiteral("It was a dark night."));
    // After "Chapter One" and its paragraph mark, r starts at 12, and "It was a " is 9 characters,
    // so 12 + 9 = 21 and 12 + 13 = 25 bound "dark". The tests read the same 21..25 back after
    // reopening.
    Range dark = doc.range(r.start() + 9, r.start() + 13);
    dark.font().setBold(true);
    // The tests compare the colour back as the same number, 255.
    dark.font().setColor(255);
    r.collapse(CollapseEnd);
    r.insertBreak(PageBreak);
    r.insertAfter(QStringLiteral("Second page."));
    r.collapse(CollapseEnd);
    r.insertBreak(SectionBreakNextPage);
    // Sections count from 1, and the break above made section 2. The page setup is edited as a
    // local copy and must be written back with setPageSetup; swapping width and height turns the
    // page to landscape.
    PageSetup wide = doc.sections().item(2).pageSetup();
    wide.orientation = 1;
    std::swap(wide.pageWidth, wide.pageHeight);
    wide.leftMargin = 54;
    doc.sections().item(2).setPageSetup(wide);
    doc.sections().item(2).headers().item(HeaderFooterPrimary).range().setText(QStringLiteral("Part two"));
    r.insertAfter(QStringLiteral("Table follows."));
    r.collapse(CollapseEnd);
    r.insertParagraphAfter();
    r.collapse(CollapseEnd);
    // The table goes in at the empty paragraph made just before it.
    Table table = doc.tables().add(r, 2, 2);
    table.cell(1, 1).range().setText(QStringLiteral("a1"));
    table.cell(2, 2).range().setText(QStringLiteral("b2"));
    // A fresh range over the whole content, collapsed to its end, puts the link text after the
    // table rather than at r.
    Range end = doc.content();
    end.collapse(CollapseEnd);
    end.insertAfter(QStringLiteral("Visit us"));
    doc.hyperlinks().add(end, QStringLiteral("https://example.org/"));
    // The tests compare the options back as the whole struct {1, 1, 3, 2}.
    doc.content().setFootnoteOptions(NoteOptions{1, 1, 3, 2});
    doc.setTrackRevisions(true);
    doc.protect(AllowOnlyFormFields);
    doc.bibliography().sources().add(Source);
}

// Each test gets its own Application and TestFolder.
class RoundTrip : public ::testing::Test {
protected:
    Application app;
    testutil::TestFolder folder;

    // Returns null when no codec saves this format, and the caller's ASSERT_TRUE then stops the
    // test. Otherwise it builds a new document, records its text, saves it, closes it and opens
    // the file again.
    DocumentPtr SavedAndOpened(const QString& name, int format)
    {
        if (!CodecForSaveFormat(format))
            return nullptr;
        DocumentPtr doc = app.documents().add(false);
        Build(*doc);
        // The text is taken before saving, so each test compares the reopened text with what the
        // model held.
        expected = doc->content().text();
        doc->saveAs(folder.file(name), format);
        // Closing without saving means the reopened document comes only from the file just
        // written.
        doc->close(DoNotSaveChanges);
        return app.documents().open(folder.file(name));
    }
    // Empty until SavedAndOpened has run.
    QString expected;
};

TEST_F(RoundTrip, DocxKeepsTextStructureAndSettings)
{
    DocumentPtr doc = SavedAndOpened(QStringLiteral("built.docx"), FormatXmlDocument);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->content().text(), expected);
    EXPECT_EQ(doc->paragraphs().item(1).style().nameLocal(), QStringLiteral("Heading 1"));
    Range dark = doc->range(21, 25);
    EXPECT_EQ(dark.text(), QStringLiteral("dark"));
    EXPECT_TRUE(dark.font().bold());
    EXPECT_EQ(dark.font().color(), 255);
    ASSERT_EQ(doc->sections().count(), 2);
    // Only section 2's setup was changed, so section 1 keeps orientation 0.
    EXPECT_EQ(doc->sections().item(1).pageSetup().orientation, 0);
    EXPECT_EQ(doc->sections().item(2).pageSetup().orientation, 1);
    EXPECT_EQ(doc->sections().item(2).pageSetup().leftMargin, 54);
    EXPECT_EQ(doc->sections().item(2).headers().item(HeaderFooterPrimary).range().text(), QStringLiteral("Part two"));
    ASSERT_EQ(doc->tables().count(), 1);
    // Cell text is read back with the end-of-cell mark "\a" after it.
    EXPECT_EQ(doc->tables().item(1).cell(2, 2).range().text(), QStringLiteral("b2\a"));
    ASSERT_EQ(doc->hyperlinks().count(), 1);
    EXPECT_EQ(doc->hyperlinks().item(1).address(), QStringLiteral("https://example.org/"));
    EXPECT_EQ(doc->hyperlinks().item(1).textToDisplay(), QStringLiteral("Visit us"));
    EXPECT_EQ(doc->content().footnoteOptions(), (NoteOptions{1, 1, 3, 2}));
    EXPECT_TRUE(doc->trackRevisions());
    EXPECT_EQ(doc->protectionType(), AllowOnlyFormFields);
    ASSERT_EQ(doc->bibliography().sources().count(), 1);
    EXPECT_EQ(doc->bibliography().sources().item(1).tag(), QStringLiteral("Doe01"));
    // A document that was just opened counts as saved.
    EXPECT_TRUE(doc->saved());
}

TEST_F(RoundTrip, DocUnderItsOwnNameIsTheSameOoxml)
{
    DocumentPtr doc = SavedAndOpened(QStringLiteral("built.doc"), FormatDocument);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->content().text(), expected);
    // The opened file still reports the .doc format it was saved under.
    EXPECT_EQ(doc->fileFormat(), FormatDocument);
    EXPECT_EQ(doc->sections().count(), 2);
}

// Rich Text Format keeps all but the bibliography sources.
TEST_F(RoundTrip, RtfKeepsAllButTheSources)
{
    DocumentPtr doc = SavedAndOpened(QStringLiteral("built.rtf"), FormatRtf);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->content().text(), expected);
    EXPECT_EQ(doc->paragraphs().item(1).style().nameLocal(), QStringLiteral("Heading 1"));
    EXPECT_TRUE(doc->range(21, 25).font().bold());
    EXPECT_EQ(doc->range(21, 25).font().color(), 255);
    ASSERT_EQ(doc->sections().count(), 2);
    EXPECT_EQ(doc->sections().item(2).pageSetup().orientation, 1);
    EXPECT_EQ(doc->sections().item(2).pageSetup().leftMargin, 54);
    EXPECT_EQ(doc->sections().item(2).headers().item(HeaderFooterPrimary).range().text(), QStringLiteral("Part two"));
    EXPECT_EQ(doc->tables().count(), 1);
    ASSERT_EQ(doc->hyperlinks().count(), 1);
    EXPECT_EQ(doc->hyperlinks().item(1).address(), QStringLiteral("https://example.org/"));
    EXPECT_EQ(doc->content().footnoteOptions(), (NoteOptions{1, 1, 3, 2}));
    EXPECT_TRUE(doc->trackRevisions());
    EXPECT_EQ(doc->protectionType(), AllowOnlyFormFields);
    // The sources do not come back, although every other check in this test holds.
    EXPECT_EQ(doc->bibliography().sources().count(), 0);
}

TEST_F(RoundTrip, TextKeepsOnlyTheText)
{
    // The four cell marks in "a1\a\a\ab2\a" become tab, line end, tab and line end: "a1", tab, an
    // empty cell, line end, then an empty cell, tab, "b2", line end.
    DocumentPtr doc = SavedAndOpened(QStringLiteral("built.txt"), FormatUnicodeText);
    ASSERT_TRUE(doc);
    // Every paragraph and break; a table's rows become lines of cells apart by tabs.
    EXPECT_EQ(doc->content().text(),
              QString(expected).replace(QStringLiteral("a1\a\a\ab2\a"), QStringLiteral("a1\t\r\tb2\r")));
    // The section break, the table and the protection do not come back from plain text.
    EXPECT_EQ(doc->sections().count(), 1);
    EXPECT_EQ(doc->tables().count(), 0);
    EXPECT_EQ(doc->protectionType(), NoProtection);
}

}  // namespace

// What the user types into a blank document shows as it will after saving and opening it again.
TEST_F(RoundTrip, TypedTextKeepsItsLookThroughDocx)
{
    // QTextCursor::charFormat gives the format of the character just before the cursor, so
    // position 2 reads the "y" of "typed".
    auto lookAt = [](const DocumentPtr& doc) {
        QTextCursor cursor(doc->textDocument());
        cursor.setPosition(2);
        const QFont font = cursor.charFormat().font();
        return std::pair{font.family(), font.pointSizeF()};
    };
    DocumentPtr doc = app.documents().add(false);
    // The editor shares the document's QTextDocument, so its cursor inserts text into the document
    // as typing would.
    QTextEdit editor;  // typed as in a window's document area
    editor.setDocument(doc->textDocument());
    editor.textCursor().insertText(QStringLiteral("typed"));
    const auto typed = lookAt(doc);
    doc->saveAs(folder.file("typed.docx"), FormatXmlDocument);
    doc->close(DoNotSaveChanges);
    // The font family and point size must be the same after saving as .docx and opening again.
    EXPECT_EQ(lookAt(app.documents().open(folder.file("typed.docx"))), typed);
    EXPECT_EQ(typed.first, QStringLiteral("Times New Roman"));
}

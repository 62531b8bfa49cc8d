// The compile form: what a compilation writes into the compiled output, and what a failed one leaves.
#include "CompileFixture.h"

#include "common/LibreOfficeText.h"
#include "host/ZuNullObserverU.h"
#include "host/word/NativeDocCompilerMSWordForm.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/ScriptedUi.h"
#include "platform/word/FaultInjector.h"
#include "platform/word/ListFormat.h"
#include "platform/word/Notes.h"
#include "platform/word/OleError.h"

#include <QPushButton>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTimer>

namespace {

using testutil::CompileFixture;

// An empty subclass, so these tests run under a suite name of their own with CompileFixture's
// setup and helpers.
class NativeDocCompiler : public CompileFixture {};

// The table-of-contents paragraphs a default compile writes, as "style: text": level 1 for One,
// Two and Part, and level 2 for Three and Four, matching the Heading 1 and Heading 2 titles in
// kBody.
const QStringList kToc = {"TOC 1: One", "TOC 1: Two", "TOC 1: Part", "TOC 2: Three", "TOC 2: Four"};
// The body paragraphs as "style: text". "<break>" is a marker, not text: the LibreOffice test
// below keeps what follows ": " and strips it, so "Normal: Wide table.<break>" reads as "Wide
// table." and "Normal: <break>" reads as nothing.
const QStringList kBody = {"Heading 1: One",
                           "Normal: Opening line of chapter one.",
                           "Heading 1: Two",
                           "Normal: <break>",
                           "Heading 1: Part",
                           "Normal: <break>",
                           "Heading 2: Three",
                           "Normal: Wide table.<break>",
                           "Normal: Third text.<break>",
                           "Heading 2: Four",
                           "Normal: Fourth text."};
// Every options case below expects these same four sections, so none of those options changes how
// the output is split into sections.
const QStringList kSections = {"2/0", "2/1", "2/0", "0/0"};

// A named change to the default options, with the paragraphs expected after compiling with that
// change.
struct OptionsCase {
    const char* name;
    // Each case's captureless lambda converts to this plain function pointer. It is called after
    // RootDoc is set, so it only changes the options it touches.
    void (*change)(TZuCompileOptions&);
    QStringList paragraphs;
};

// Each case compiles after the previous one: a compilation never depends on what was there before.
TEST_F(NativeDocCompiler, EachOptionShapesTheOutput)
{
    // The cases show what each filter removes. Hidden and Under appear only once VisibleDocsOnly
    // is off, and Cut and Below only once ExplicitlyIncludedOnly is off. Their entries follow kToc
    // and their paragraphs follow kBody. Without titles or heading styles, the contents finds no
    // entries and writes its placeholder line.
    const OptionsCase cases[] = {
        {"defaults", [](TZuCompileOptions&) {}, kToc + kBody},
        {"all documents", [](TZuCompileOptions& o) { o.VisibleDocsOnly = o.ExplicitlyIncludedOnly = false; },
         kToc + QStringList{"TOC 1: Hidden", "TOC 2: Under", "TOC 1: Cut", "TOC 2: Below"} + kBody +
             QStringList{"Heading 1: Hidden", "Heading 2: Under", "Normal: Under text.", "Heading 1: Cut",
                         "Heading 2: Below", "Normal: Below text."}},
        {"included only", [](TZuCompileOptions& o) { o.VisibleDocsOnly = false; },
         kToc + QStringList{"TOC 1: Hidden", "TOC 2: Under"} + kBody +
             QStringList{"Heading 1: Hidden", "Heading 2: Under", "Normal: Under text."}},
        {"visible only", [](TZuCompileOptions& o) { o.ExplicitlyIncludedOnly = false; },
         kToc + QStringList{"TOC 1: Cut", "TOC 2: Below"} + kBody +
             QStringList{"Heading 1: Cut", "Heading 2: Below", "Normal: Below text."}},
        {"no titles",
         [](TZuCompileOptions& o) { o.IncludeTitles = false; },
         {"TOC 1: No table of contents entries found.", "Normal: Opening line of chapter one.", "Normal: <break>",
          "Normal: <break>", "Normal: Wide table.<break>", "Normal: Third text.<break>", "Normal: Fourth text."}},
        {"plain titles",
         [](TZuCompileOptions& o) { o.ApplyHeadingStyles = false; },
         {"TOC 1: No table of contents entries found.", "Normal: One", "Normal: Opening line of chapter one.",
          "Normal: Two", "Normal: <break>", "Normal: Part", "Normal: <break>", "Normal: Three",
          "Normal: Wide table.<break>", "Normal: Third text.<break>", "Normal: Four", "Normal: Fourth text."}},
        {"no table of contents", [](TZuCompileOptions& o) { o.GenerateTOC = false; }, kBody},
        {"table of contents at the end", [](TZuCompileOptions& o) { o.TOCAtDocEnd = true; },
         kBody + QStringList{"Normal: Table Of Content"} + kToc},
    };
    for (const OptionsCase& c : cases) {
        // Tags any failure with the case's name, since every case runs in this one test.
        SCOPED_TRACE(c.name);
        // Options are built fresh for each case, so only this case's change differs from the
        // defaults.
        TZuCompileOptions options;
        options.RootDoc = Drafts();
        c.change(options);
        // Every case compiles into the same output. Each result still matches its own list
        // exactly, which is what shows that nothing from the previous compilation is kept.
        Compile(options);
        EXPECT_EQ(OutputParagraphs(), c.paragraphs);
        EXPECT_EQ(OutputSections(), kSections);
    }
}

// Without texts a document's own sections go with it; only the breaks before documents remain.
TEST_F(NativeDocCompiler, TitlesOnlyKeepTheBreaksBeforeDocuments)
{
    TZuCompileOptions options;
    options.RootDoc = Drafts();
    // Only titles go in. Compared with kBody, the text paragraphs go; one break stays after Two,
    // one after Part, and one between Three and Four instead of Three's two.
    options.IncludeTexts = false;
    Compile(options);
    EXPECT_EQ(OutputParagraphs(),
              kToc + QStringList({"Heading 1: One", "Heading 1: Two", "Normal: <break>", "Heading 1: Part",
                                  "Normal: <break>", "Heading 2: Three", "Normal: <break>", "Heading 2: Four"}));
    // The "2/1" entry of kSections is the one that disappears, leaving three sections.
    EXPECT_EQ(OutputSections(), QStringList({"2/0", "2/0", "0/0"}));
}

// Remembers the change masks of the compiled output's notices.
class OutputNotices : public TZuNullProjectObserver {
public:
    // Holds the output pointer only for comparison; the observer does not own it.
    explicit OutputNotices(TZuDoc* output) : output_(output) {}
    void AfterDocPropsChanged(TZuDoc* Doc, TZuDocChanges Mask) override
    {
        // Notices about other documents are ignored, so masks holds only the output's notices, in
        // the order they arrive.
        if (Doc == output_)
            masks << int(Mask);
    }
    QList<int> masks;

private:
    TZuDoc* output_;
};

// A failure in the word processor part-way, or in saving the result: the error is raised, the stored
// output and the working document keep the previous compilation, and no content notice goes out.
TEST_F(NativeDocCompiler, FailedCompileKeepsThePreviousOutput)
{
    // Each entry pairs an operation name with the skip value passed to failNext. Range.insertFile
    // gets 1, the other two get 0.
    const struct {
        const char* operation;
        int skip;
    } faults[] = {{"Range.insertFile", 1}, {"TablesOfContents.add", 0}, {"Document.save", 0}};
    TZuCompileOptions options;
    options.RootDoc = Drafts();
    // A default compile first sets the baseline that every failed compile must leave in place.
    Compile(options);
    const QStringList previous = OutputParagraphs();
    const QString previousText = WorkingText();
    OutputNotices notices(Output());
    // Attached only after the baseline compile, so that compile's own notice is not recorded.
    project->AddObserver(&notices);
    // Without titles, a successful compile would give different paragraphs. That is what makes
    // equality with previous show the failed runs changed nothing.
    options.IncludeTitles = false;
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.operation);
        // Arms exactly one fault for this pass.
        app.faults().failNext(QString::fromLatin1(fault.operation), 1, fault.skip);
        EXPECT_THROW(Compile(options), word::OleError);
        EXPECT_EQ(OutputParagraphs(), previous);
        // Percent-encoding both sides, with spaces left plain, does not change whether they are
        // equal. It does make control characters such as '\r' readable if they differ.
        EXPECT_EQ(WorkingText().toUtf8().toPercentEncoding(" "), previousText.toUtf8().toPercentEncoding(" "));
        // The working document is left with no unsaved changes after each failure.
        EXPECT_TRUE(working->saved());
    }
    // None of the three failures sent a notice about the output.
    EXPECT_TRUE(notices.masks.isEmpty());
    Compile(options);
    // The same options then succeed and produce exactly one notice, with the chContent mask.
    EXPECT_EQ(notices.masks, QList<int>{int(chContent)});
    // The project holds the observer's address, so it must be removed before notices goes out of
    // scope.
    project->RemoveObserver(&notices);
}

// Another document active in the word processor is never emptied: the compile stops before clearing.
TEST_F(NativeDocCompiler, AnotherActiveDocumentIsLeftAlone)
{
    // A second document is added in the word processor and has some text typed into it.
    word::DocumentPtr other = app.documents().add();
    other->content().insertAfter(QStringLiteral("Someone else's letter."));
    TZuCompileOptions options;
    options.RootDoc = Drafts();
    // This refusal raises vcl::Exception, not the word::OleError that the fault cases raise.
    EXPECT_THROW(Compile(options), vcl::Exception);
    QString text;
    TWordHelper::GetDocText(other, text);
    // The trailing '\r' is the paragraph mark that GetDocText returns with the text, so the letter
    // is unchanged.
    EXPECT_EQ(text, QStringLiteral("Someone else's letter.\r"));
    // No temporary content file exists for the output, so the compile stopped before writing
    // anything.
    EXPECT_FALSE(Output()->IsTempContentFileExisting());
}

// Execute answers true after a complete run without the window; shown, a Cancel click stops after the
// current document, the result is still stored and the form closes with Cancel.
TEST_F(NativeDocCompiler, ExecuteAnswersHowTheRunEnded)
{
    TZuCompileOptions options;
    options.RootDoc = Drafts();
    TZuDocList docs;
    Drafts()->GetFilteredDescendants(docs, options, true);
    TfrmNativeDocCompilerMSWord form;
    // An empty document list makes Execute answer false, even without the window.
    EXPECT_FALSE(form.Execute(Output(), project.get(), TZuDocList(), Drafts(), options, false));
    EXPECT_TRUE(form.Execute(Output(), project.get(), docs, Drafts(), options, false));

    // With no table of contents, the stored paragraphs are body paragraphs only.
    options.GenerateTOC = false;
    // When the form is shown modally, a zero-delay timer queues a Cancel click. The click fires
    // once the dialog's event loop runs, so it arrives during the run.
    testutil::Ui().answerForm([&](QDialog& dialog) {
        QTimer::singleShot(0, form.btnCancel, &QPushButton::click);
        return dialog.exec();
    });
    EXPECT_FALSE(form.Execute(Output(), project.get(), docs, Drafts(), options, true));
    // Only One's title and text are stored: the run stopped after the document it was on.
    EXPECT_EQ(OutputParagraphs(), QStringList({"Heading 1: One", "Normal: Opening line of chapter one."}));

    // With the form answered so the run goes to its end, Execute answers true and the whole body
    // is stored.
    testutil::Ui().answerRun();
    EXPECT_TRUE(form.Execute(Output(), project.get(), docs, Drafts(), options, true));
    EXPECT_EQ(OutputParagraphs(), kBody);
}

// A section left empty by one compilation (two section breaks in a row, no title between them) is not
// carried into the next one.
TEST_F(NativeDocCompiler, EmptySectionsOfThePreviousOutputGo)
{
    TZuCompileOptions options;
    options.RootDoc = Drafts();
    // Three starts a new section while titles are off, so two section breaks meet with no title
    // between them.
    three->BreakBefore = bbSecBrNextPg;
    options.IncludeTitles = false;
    Compile(options);
    // Back to the defaults, so the result must equal the default compile exactly, with no leftover
    // empty section.
    three->BreakBefore = bbPageBreak;
    options.IncludeTitles = true;
    Compile(options);
    EXPECT_EQ(OutputParagraphs(), kToc + kBody);
    EXPECT_EQ(OutputSections(), kSections);
}

// Another word processor reads the compiled output with the same text.
TEST_F(NativeDocCompiler, OutputOpensInLibreOffice)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    // Skipped, not failed, when soffice is not found on the PATH.
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    TZuCompileOptions options;
    options.RootDoc = Drafts();
    // Without a table of contents, the plain text of kBody is all the output should hold.
    options.GenerateTOC = false;
    Compile(options);
    const QString copy = folder.file("compiled.docx");
    ASSERT_TRUE(QFile::copy(Output()->GetContentFileName(), copy));
    QStringList expected;
    // The expected lines come from kBody: the text after ": " with the marker removed. Lines that
    // end up empty, the break-only paragraphs, are left out.
    for (QString line : kBody) {
        line = line.section(QStringLiteral(": "), 1).remove(QStringLiteral("<break>"));
        if (!line.isEmpty())
            expected << line;
    }
    EXPECT_EQ(testutil::TextByLibreOffice(soffice, folder, copy), expected);
}

// A document's footnotes, endnotes and lists stay what they are in the output.
TEST_F(NativeDocCompiler, NotesAndListsStayInTheOutput)
{
    TZuDoc* five = AddStored(Drafts(), "Five");
    StoreContent(five, MakeDocx("five.docx", QString(), [](const word::DocumentPtr& doc) {
                     // '\r' separates paragraphs, giving three: the claim and two items.
                     doc->content().insertAfter(QStringLiteral("A claim.\rFirst item\rLast item"));
                     word::Range claim = doc->paragraphs().item(1).range();
                     // The end moves back one character so the range leaves out the paragraph
                     // mark, and both notes anchor on "A claim." alone.
                     claim.setEnd(claim.end() - 1);
                     doc->footnotes().add(claim, QStringLiteral("The source."));
                     doc->endnotes().add(claim, QStringLiteral("A later thought."));
                     // QTextDocument numbers blocks from 0, unlike the 1-based
                     // paragraphs().item(1) above. Block 1 is "First item" and block 2 is "Last
                     // item".
                     QTextCursor cursor(doc->textDocument()->findBlockByNumber(1));
                     cursor.createList(QTextListFormat::ListDecimal)->add(doc->textDocument()->findBlockByNumber(2));
                 }));
    TZuCompileOptions options;
    options.RootDoc = Drafts();
    options.GenerateTOC = false;
    Compile(options);
    // Opened without a window, so the output can be read without showing it.
    word::DocumentPtr doc = app.documents().open(Output()->GetContentFileName(), {.visible = false});
    ASSERT_EQ(doc->footnotes().count(), 1);
    EXPECT_EQ(doc->footnotes().item(1).text(), QStringLiteral("The source."));
    ASSERT_EQ(doc->endnotes().count(), 1);
    EXPECT_EQ(doc->endnotes().item(1).text(), QStringLiteral("A later thought."));
    QStringList listed;
    // Walks every block and keeps the text of those that belong to a list, in document order.
    for (QTextBlock block = doc->textDocument()->begin(); block.isValid(); block = block.next())
        if (block.textList())
            listed << block.text();
    EXPECT_EQ(listed, QStringList({"First item", "Last item"}));
    // Closed without saving, so the compiled output stays as the compile wrote it.
    doc->close(word::DoNotSaveChanges);
}

// A document's bold and italic words stay in the output, whatever styles are copied into it, and the
// title after a document that ends in a list item with a note reference has its heading's look and is
// no list item.
TEST_F(NativeDocCompiler, WordsKeepTheirLookAndTitlesTheirHeadings)
{
    TZuDoc* five = AddStored(Drafts(), "Five");
    StoreContent(five, MakeDocx("five.docx", QString(), [](const word::DocumentPtr& doc) {
                     doc->content().insertAfter(QStringLiteral("One bold and one italic word.\rAn item."));
                     // In "One bold and one italic word." positions 4 to 8 are "bold" and 17 to 23
                     // are "italic".
                     doc->range(4, 8).font().setBold(true);
                     doc->range(17, 23).font().setItalic(true);
                     doc->paragraphs().item(2).range().listFormat().applyBulletDefault();
                     // Position 38 is just after the final "." of "An item." (29 is the first
                     // '\r', and "An item." runs from 30 to 37). The footnote reference therefore
                     // ends the document's last list item.
                     word::Range end = doc->range(38, 38);
                     doc->footnotes().add(end, QStringLiteral("The source."));
                 }));
    TZuDoc* six = AddStored(Drafts(), "Six");
    StoreContent(six, MakeDocx("six.docx", QStringLiteral("Sixth text.")));
    TZuCompileOptions options;
    options.RootDoc = Drafts();
    options.GenerateTOC = false;
    Compile(options);
    word::DocumentPtr doc = app.documents().open(Output()->GetContentFileName(), {.visible = false});
    const QString text = doc->content().text();
    // Offsets into the output's text are used directly as range positions. "Six\r" matches only
    // the title paragraph, never "Sixth text.".
    const int bold = int(text.indexOf("bold")), italic = int(text.indexOf("italic")),
              title = int(text.indexOf("Six\r"));
    ASSERT_GE(bold, 0);
    ASSERT_GE(title, 0);
    EXPECT_TRUE(doc->range(bold, bold + 4).font().bold());
    // In "One bold", bold - 2 to bold - 1 covers the 'e' before the space, which must not be bold.
    EXPECT_FALSE(doc->range(bold - 2, bold - 1).font().bold());
    EXPECT_TRUE(doc->range(italic, italic + 6).font().italic());
    EXPECT_EQ(doc->footnotes().count(), 1);
    word::Range heading = doc->range(title, title + 3);
    EXPECT_EQ(heading.style().nameLocal(), "Heading 1");
    EXPECT_EQ(heading.font().size(), 16);
    EXPECT_TRUE(heading.font().bold());
    // The title after the note reference must not take on the reference's superscript.
    EXPECT_FALSE(heading.font().superscript());
    // The title is not a list item, even though the paragraph before it ended a bulleted list.
    EXPECT_EQ(heading.listFormat().listType(), word::ListNoNumbering);
    doc->close(word::DoNotSaveChanges);
}

}  // namespace

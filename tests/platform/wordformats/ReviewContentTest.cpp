// Notes, comments, tracked changes and lists: written by our writers and read back by our readers.
#include "FormatTestSupport.h"

#include "platform/word/CommentContent.h"
#include "platform/word/FormatRevisions.h"
#include "platform/word/NoteContent.h"
#include "platform/word/RevisionMarks.h"
#include "platform/word/formats/DocxWriter.h"
#include "platform/word/formats/ZipPackage.h"
#include "SampleContent.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include <QTextCursor>
#include <QTextList>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>

using namespace word;
using namespace formattest;

namespace {

// Namespace declaration spliced into the root element of every hand-written part below, so that
// their w: prefixes resolve when the reader parses them.
const QByteArray kW = "xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'";

// One part that word/document.xml points to. DocxWithParts stores it at word/<name> and relates it
// with the shared relationship prefix followed by type.
struct RelatedPart {
    const char* type;  // the relationship type's last word ("styles")
    const char* name;  // beside word/document.xml
    QByteArray xml;
};

// A package of a main document and the parts it relates to.
QByteArray DocxWithParts(const QByteArray& documentXml, const QList<RelatedPart>& parts)
{
    // Each relationship type is this prefix plus RelatedPart::type, so "styles" gives the full
    // styles relationship.
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    const QByteArray rels = "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>";
    word::formats::ZipWriter zip;
    zip.add("_rels/.rels", rels + "<Relationship Id='rId1' Type='" + rel +
                               "officeDocument' Target='word/document.xml'/></Relationships>");
    QByteArray documentRels = rels;
    // Ids follow the list order starting at rId1, so {styles, numbering} become rId1 and rId2.
    // They need to be unique only within document.xml.rels, not against the package-level rId1.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        documentRels += "<Relationship Id='rId" + QByteArray::number(i + 1) + "' Type='" + rel + parts[i].type +
                        "' Target='" + parts[i].name + "'/>";
        zip.add(QStringLiteral("word/") + parts[i].name, parts[i].xml);
    }
    zip.add("word/_rels/document.xml.rels", documentRels + "</Relationships>");
    zip.add("word/document.xml", documentXml);
    return zip.finish();
}

// RTF keeps dates to the minute.
const QDateTime kWhen(QDate(2024, 3, 5), QTime(10, 20), Qt::UTC);

// Builds a body of a plain run followed by a bold run, so a test can compare its plain text ("See
// the " + "letters" gives "See the letters") and check that the bold survives. The same builder
// makes the endnote and comment bodies.
std::shared_ptr<QTextDocument> Body(const DocumentContent& content, const QString& plain, const QString& bold)
{
    auto text = NewNoteText(content, NoteKind::Footnote);
    QTextCursor cursor(text.get());
    cursor.insertText(plain);
    QTextCharFormat strong;
    strong.setFontWeight(QFont::Bold);
    cursor.insertText(bold, strong);
    return text;
}

// Selects the first occurrence of text. Offsets are looked up instead of fixed, because the note
// marks inserted earlier shift everything after them.
void Select(QTextCursor& cursor, const DocumentContent& content, const QString& text)
{
    const int at = int(content.text->toRawText().indexOf(text));
    cursor.setPosition(at);
    cursor.setPosition(at + int(text.size()), QTextCursor::KeepAnchor);
}

// Chapter text with a footnote, an endnote, a comment, an insertion and a deletion, and a bulleted
// and a numbered list (the numbered one on two levels).
DocumentContent ReviewedContent()
{
    DocumentContent content;
    QTextCursor cursor(content.text.get());
    cursor.insertText("Chapter text");
    // The footnote goes right after "Chapter text", so its mark sits at position 12, as the notes
    // test checks.
    InsertNote(content, cursor, NoteKind::Footnote, Body(content, "See the ", "letters"));
    cursor.insertText(" goes on");
    InsertNote(content, cursor, NoteKind::Endnote, Body(content, "Sources: ", "archive"));
    cursor.insertText(". Old words here. New words here. Remarked passage.");
    // The comment is anchored to this selection, and its ends come back as rangeStart and
    // position.
    Select(cursor, content, "Remarked passage");
    InsertComment(content, cursor, "Ann Reader", "AR", kWhen, Body(content, "Check ", "this"));
    Select(cursor, content, "Old words");
    // Both revisions share one author and date, so the tests can check them in a single loop.
    MarkRevision(cursor, RevisionType::Delete, "Bob Editor", kWhen);
    Select(cursor, content, "New words");
    MarkRevision(cursor, RevisionType::Insert, "Bob Editor", kWhen);
    // Lists start after all inline text, so the first paragraph, which later gets the paragraph
    // revision, is not a list item.
    cursor.movePosition(QTextCursor::End);
    for (const char* item : {"rope", "lamp"}) {
        // insertBlock() keeps the previous block's format. On the first pass that is the chapter
        // paragraph, which has no list, so createList starts the bullets. On the second pass
        // "lamp" joins the list that "rope" opened.
        cursor.insertBlock();
        cursor.insertText(item);
        QTextListFormat bullets;
        bullets.setStyle(QTextListFormat::ListDisc);
        bullets.setIndent(1);
        if (QTextList* list = cursor.block().previous().textList())
            list->add(cursor.block());
        else
            cursor.createList(bullets);
    }
    // One numbered list is made on the first pass and reused after it, so "first" and "second" are
    // labelled 1. and 2.
    QTextList* numbered = nullptr;
    for (const char* item : {"first", "second"}) {
        // A fresh block format keeps the new block out of the bullet list that the previous block
        // belongs to.
        cursor.insertBlock(QTextBlockFormat());
        cursor.insertText(item);
        QTextListFormat numbers;
        numbers.setStyle(QTextListFormat::ListDecimal);
        numbers.setIndent(1);
        numbers.setNumberSuffix(".");
        // The void cast gives both branches of the conditional the same type.
        numbered ? numbered->add(cursor.block()) : void(numbered = cursor.createList(numbers));
    }
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText("nested");
    QTextListFormat nested;
    nested.setStyle(QTextListFormat::ListLowerAlpha);
    // Indent 2 makes this a separate list one level below the numbered one; the lists test expects
    // its label "a)".
    nested.setIndent(2);
    nested.setNumberSuffix(")");
    cursor.createList(nested);
    // Bob made the chapter's first words bold and centred its paragraph.
    Select(cursor, content, "Chapter text");
    // The old format is read before setCharFormat, so the FormatChange records how the text looked
    // before it was made bold. The change itself rides as a property on the new format.
    QTextCharFormat bold = cursor.charFormat();
    bold.setFontWeight(QFont::Bold);
    bold.setProperty(
        FormatRevisionProperty,
        QVariant::fromValue(FormatChange(cursor.charFormat(), bold, RevisionType::Property, "Bob Editor", kWhen)));
    cursor.setCharFormat(bold);
    // This is the first paragraph's block format, since the selection lies in it. The centring is
    // recorded the same way, as a paragraph property revision.
    QTextBlockFormat centred = cursor.blockFormat();
    centred.setAlignment(Qt::AlignHCenter);
    centred.setProperty(ParagraphFormatRevisionProperty,
                        QVariant::fromValue(FormatChange(cursor.blockFormat(), centred, RevisionType::ParagraphProperty,
                                                         "Bob Editor", kWhen)));
    cursor.setBlockFormat(centred);
    return content;
}

QString BodyText(const std::shared_ptr<QTextDocument>& body) { return body->toPlainText(); }

// One output format, and whether reading it back still shows the formatting that a tracked format
// change replaced.
struct ReviewCase {
    int format;
    const char* file;
    bool keepsFormerFormatting;  // RTF says only who changed formatting, and when
};

// Names each instance in gtest's output by its file name.
void PrintTo(const ReviewCase& c, std::ostream* os) { *os << c.file; }

class ReviewRoundTrip : public ::testing::TestWithParam<ReviewCase> {
protected:
    // original_ is already built by its member initializer when SetUp writes it. Each test writes
    // into its own folder and reads the file back into back_.
    void SetUp() override
    {
        path_ = folder_.file(GetParam().file);
        WriteFile(original_, path_, GetParam().format);
        back_ = ReadFile(path_);
    }
    testutil::TestFolder folder_;
    QString path_;
    DocumentContent original_ = ReviewedContent();
    DocumentContent back_;
};

}  // namespace

TEST_P(ReviewRoundTrip, NotesKeepTheirPlaceKindAndRichText)
{
    EXPECT_EQ(AllText(back_), AllText(original_));
    const QList<NoteReference> footnotes = NoteReferences(back_, NoteKind::Footnote);
    const QList<NoteReference> endnotes = NoteReferences(back_, NoteKind::Endnote);
    ASSERT_EQ(footnotes.size(), 1);
    ASSERT_EQ(endnotes.size(), 1);
    // The footnote mark follows "Chapter text", so its position equals that text's length, 12.
    EXPECT_EQ(footnotes[0].position, QString("Chapter text").size());
    EXPECT_EQ(BodyText(FindNote(back_, footnotes[0].id)->text), QString("See the letters"));
    EXPECT_EQ(BodyText(FindNote(back_, endnotes[0].id)->text), QString("Sources: archive"));
    const QTextDocument& body = *FindNote(back_, footnotes[0].id)->text;
    QTextCursor at(const_cast<QTextDocument*>(&body));
    // The cursor is placed one past the start of "letters". charFormat gives the format of the
    // character before the cursor, the 'l', so it reads the bold run.
    at.setPosition(body.toPlainText().indexOf("letters") + 1);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    // Note bodies come back footnote first, then endnote, each ending in "\r".
    EXPECT_EQ(NotesText(back_), QString("See the letters\rSources: archive\r"));
}

TEST_P(ReviewRoundTrip, CommentsKeepRangeAuthorDateAndText)
{
    const QList<CommentReference> comments = CommentReferences(*back_.text);
    ASSERT_EQ(comments.size(), 1);
    // The comment's range runs from rangeStart to position and must cover exactly the passage that
    // was selected when it was inserted.
    EXPECT_EQ(WordText(*back_.text, comments[0].rangeStart, comments[0].position), QString("Remarked passage"));
    const CommentBody* body = FindComment(back_, comments[0].id);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->author, QString("Ann Reader"));
    EXPECT_EQ(body->initials, QString("AR"));
    EXPECT_EQ(body->date, kWhen);
    EXPECT_EQ(BodyText(body->text), QString("Check this"));
}

TEST_P(ReviewRoundTrip, TrackedChangesStayTrackedWithTheirOwnLook)
{
    const QList<RevisionSpan> spans = RevisionSpans(*back_.text);
    // Only the insertion and the deletion count here. Spans come in text order, so "Old words"
    // comes first.
    ASSERT_EQ(spans.size(), 2);
    EXPECT_EQ(WordText(*back_.text, spans[0].start, spans[0].end), QString("Old words"));
    EXPECT_EQ(spans[0].revision.type, RevisionType::Delete);
    EXPECT_EQ(WordText(*back_.text, spans[1].start, spans[1].end), QString("New words"));
    EXPECT_EQ(spans[1].revision.type, RevisionType::Insert);
    for (const RevisionSpan& span : spans) {
        EXPECT_EQ(span.revision.author, QString("Bob Editor"));
        EXPECT_EQ(span.revision.date, kWhen);
        // With the revision look taken off, neither span is underlined or struck out in its own
        // format. FormatOf below shows the look a reader sees: struck through for the deletion,
        // underlined for the insertion.
        const QTextCharFormat own = UnmarkedFormat(FormatAt(back_, span.start));
        EXPECT_FALSE(own.fontUnderline());
        EXPECT_FALSE(own.fontStrikeOut());
    }
    EXPECT_TRUE(FormatOf(back_, "Old words").fontStrikeOut());
    EXPECT_TRUE(FormatOf(back_, "New words").fontUnderline());
}

TEST_P(ReviewRoundTrip, FormattingChangesStayTrackedAndSettleAsRecorded)
{
    QStringList changes;
    // TrackedChanges lists the formatting changes as well as the insertion and the deletion; each
    // becomes "<type number> <text>".
    for (const RevisionSpan& span : TrackedChanges(*back_.text)) {
        changes.append(
            QStringLiteral("%1 %2").arg(int(span.revision.type)).arg(WordText(*back_.text, span.start, span.end)));
        EXPECT_EQ(span.revision.author, QString("Bob Editor"));
        EXPECT_EQ(span.revision.date, kWhen);
    }
    // The paragraph change covers the first block up to its length, which counts the block's end
    // as well as its text.
    const QString paragraph = WordText(*back_.text, 0, back_.text->firstBlock().length());
    // Expected order: the paragraph change, the bold change, then the deletion and the insertion.
    EXPECT_EQ(changes, QStringList({"10 " + paragraph, "3 Chapter text", "2 Old words", "1 New words"}));
    EXPECT_EQ(FormatOf(back_, "Chapter text").fontWeight(), QFont::Bold);

    // Each pass rereads the file, so accepting and rejecting both start from the written state.
    for (const bool accept : {true, false}) {
        const DocumentContent settled = ReadFile(path_);
        // The span list is taken once before settling, so settling does not change what the loop
        // walks.
        for (const RevisionSpan& span : FormatRevisionSpans(*settled.text))
            SettleFormatRevision(*settled.text, span, accept);
        EXPECT_TRUE(FormatRevisionSpans(*settled.text).isEmpty());
        // Rejecting restores the former look only where the format keeps it. For RTF, a reject
        // gives false || !false = true, so the text stays bold and centred.
        const bool bold = accept || !GetParam().keepsFormerFormatting;
        EXPECT_EQ(FormatOf(settled, "Chapter text").fontWeight() == QFont::Bold, bold) << accept;
        EXPECT_EQ(bool(settled.text->firstBlock().blockFormat().alignment() & Qt::AlignHCenter), bold) << accept;
        // Settling the format changes leaves the insertion and the deletion tracked.
        EXPECT_EQ(RevisionSpans(*settled.text).size(), 2);
    }
}

TEST_P(ReviewRoundTrip, ListsKeepTheirKindLevelAndMembers)
{
    struct Item {
        const char* text;
        QTextListFormat::Style style;
        int indent;
        const char* label;
    };
    // Bullets have no label to check, so their label is null.
    const Item items[] = {{"rope", QTextListFormat::ListDisc, 1, nullptr},
                          {"lamp", QTextListFormat::ListDisc, 1, nullptr},
                          {"first", QTextListFormat::ListDecimal, 1, "1."},
                          {"second", QTextListFormat::ListDecimal, 1, "2."},
                          {"nested", QTextListFormat::ListLowerAlpha, 2, "a)"}};
    for (const Item& item : items) {
        const QTextBlock block = back_.text->findBlock(back_.text->toRawText().indexOf(item.text));
        const QTextList* list = block.textList();
        ASSERT_NE(list, nullptr) << item.text;
        EXPECT_EQ(list->format().style(), item.style) << item.text;
        EXPECT_EQ(list->format().indent(), item.indent) << item.text;
        if (item.label) {
            EXPECT_EQ(list->itemText(block), QString(item.label)) << item.text;
        }
    }
    // The chapter paragraph, which comes before the lists, must stay outside them.
    EXPECT_EQ(back_.text->findBlock(back_.text->toRawText().indexOf("Chapter")).textList(), nullptr);
}

// .docx keeps the former formatting and RTF does not.
INSTANTIATE_TEST_SUITE_P(WordProcessingFormats, ReviewRoundTrip,
                         ::testing::Values(ReviewCase{FormatXmlDocument, "review.docx", true},
                                           ReviewCase{FormatRtf, "review.rtf", false}),
                         testutil::NameBy(&ReviewCase::file));

// A paragraph style may number its paragraphs ("List Bullet"); its paragraphs are list items, and a
// paragraph's own numbering wins over its style's.
TEST(ListsOfStyles, NumberTheStylesParagraphs)
{
    // The style numbers its paragraphs through numId 7.
    const QByteArray styles = "<w:styles " + kW +
                              "><w:style w:type='paragraph' w:styleId='ListBullet'><w:name w:val='List Bullet'/>"
                              "<w:pPr><w:numPr><w:numId w:val='7'/></w:numPr></w:pPr></w:style></w:styles>";
    // numId 7 leads to abstract 1 with a bullet level, and numId 8 to abstract 2 with a decimal
    // level.
    const QByteArray numbering =
        "<w:numbering " + kW +
        "><w:abstractNum w:abstractNumId='1'>"
        "<w:lvl w:ilvl='0'><w:numFmt w:val='bullet'/><w:lvlText w:val='\xE2\x80\xA2'/></w:lvl></w:abstractNum>"
        "<w:abstractNum w:abstractNumId='2'><w:lvl w:ilvl='0'><w:numFmt w:val='decimal'/>"
        "<w:lvlText w:val='%1.'/></w:lvl></w:abstractNum>"
        "<w:num w:numId='7'><w:abstractNumId w:val='1'/></w:num>"
        "<w:num w:numId='8'><w:abstractNumId w:val='2'/></w:num></w:numbering>";
    // "rope" gets its numbering only from the style. "first" has the same style plus its own numId
    // 8, which must win. "plain" has neither.
    const QByteArray document =
        "<w:document " + kW +
        "><w:body>"
        "<w:p><w:pPr><w:pStyle w:val='ListBullet'/></w:pPr><w:r><w:t>rope</w:t></w:r></w:p>"
        "<w:p><w:pPr><w:pStyle w:val='ListBullet'/><w:numPr><w:ilvl w:val='0'/><w:numId w:val='8'/>"
        "</w:numPr></w:pPr><w:r><w:t>first</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>plain</w:t></w:r></w:p></w:body></w:document>";
    testutil::TestFolder folder;
    const DocumentContent content = ReadFile(folder.write(
        "styled.docx",
        DocxWithParts(document, {{"styles", "styles.xml", styles}, {"numbering", "numbering.xml", numbering}})));
    struct Item {
        const char* text;
        QTextListFormat::Style style;
    };
    for (const Item& item : {Item{"rope", QTextListFormat::ListDisc}, Item{"first", QTextListFormat::ListDecimal},
                             Item{"plain", QTextListFormat::ListStyleUndefined}}) {
        const QTextList* list = content.text->findBlock(content.text->toRawText().indexOf(item.text)).textList();
        // A paragraph outside any list counts as ListStyleUndefined, so "plain" passes only if it
        // has no list.
        EXPECT_EQ(list ? list->format().style() : QTextListFormat::ListStyleUndefined, item.style) << item.text;
    }
}

// Other readers number the notes by each section's options, so they go into every section, where the
// schema puts them: after the header and footer references, before the page setup.
TEST(NoteOptionsInDocx, AreWrittenIntoEverySectionInTheirPlace)
{
    DocumentContent content = SampleContent();
    content.footnoteOptions = {0, 1, 3, 2};  // i, ii, ... from iii, again in each section
    content.endnoteOptions = {1, 0, 1, 3};   // A, B, ... at the end of the document
    const QByteArray xml = formats::ZipReader(formats::WriteDocx(content)).read("word/document.xml");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(xml.constData(), size_t(xml.size())));
    const pugi::xpath_node_set sections = doc.select_nodes("//w:sectPr");
    // SampleContent has two sections, the one its section break ends and the last one, so there
    // are two sectPr elements.
    ASSERT_EQ(sections.size(), 2u);
    const QStringList order = {
        "w:headerReference", "w:footerReference", "w:footnotePr", "w:endnotePr", "w:type", "w:pgSz"};
    for (const pugi::xpath_node& section : sections) {
        const pugi::xml_node sectPr = section.node();
        EXPECT_STREQ(sectPr.child("w:footnotePr").child("w:numFmt").attribute("w:val").value(), "lowerRoman");
        EXPECT_STREQ(sectPr.child("w:footnotePr").child("w:numStart").attribute("w:val").value(), "3");
        EXPECT_STREQ(sectPr.child("w:footnotePr").child("w:numRestart").attribute("w:val").value(), "eachSect");
        EXPECT_STREQ(sectPr.child("w:endnotePr").child("w:numFmt").attribute("w:val").value(), "upperLetter");
        EXPECT_STREQ(sectPr.child("w:endnotePr").child("w:pos").attribute("w:val").value(), "docEnd");
        // Children named in order must appear at non-decreasing indexes, and other children are
        // skipped. For example, footnotePr (index 2) after type (index 4) fails.
        qsizetype last = 0;
        for (const pugi::xml_node child : sectPr.children()) {
            const qsizetype at = order.indexOf(QString::fromUtf8(child.name()));
            if (at < 0)
                continue;
            EXPECT_GE(at, last) << child.name() << " is out of order";
            last = std::max(last, at);
        }
    }
}

// The document keeps one set of note options: the first section's win over the settings, and what
// the section leaves out is taken from the settings.
TEST(NoteOptionsInDocx, AreReadFromTheFirstSectionOverTheSettings)
{
    const QByteArray settings = "<w:settings " + kW +
                                "><w:footnotePr><w:numFmt w:val='decimal'/></w:footnotePr>"
                                "<w:endnotePr><w:numFmt w:val='upperRoman'/></w:endnotePr></w:settings>";
    // The paragraph-level sectPr ends the first section and the body-level one ends the last. Only
    // the first one's lowerRoman and start 3 may be read, not the last one's upperLetter.
    const QByteArray document =
        "<w:document " + kW +
        "><w:body><w:p><w:pPr><w:sectPr><w:footnotePr>"
        "<w:numFmt w:val='lowerRoman'/><w:numStart w:val='3'/></w:footnotePr></w:sectPr></w:pPr>"
        "<w:r><w:t>one</w:t></w:r></w:p><w:p><w:r><w:t>two</w:t></w:r></w:p><w:sectPr>"
        "<w:footnotePr><w:numFmt w:val='upperLetter'/></w:footnotePr></w:sectPr></w:body></w:document>";
    testutil::TestFolder folder;
    const DocumentContent content = ReadFile(
        folder.write("notes.docx", DocxWithParts(document, {{"settings", "settings.xml", settings}})));
    // Neither section gives endnote options, so the endnote style comes from the settings.
    EXPECT_EQ(content.footnoteOptions, (NoteOptions{0, 0, 3, 2}));
    EXPECT_EQ(content.endnoteOptions.numberStyle, 1);
}

// Files with notes, comments, tracked changes, lists and two sections, as another word processor
// (LibreOffice) wrote them: read, saved as .docx, read again by us and by LibreOffice when it is
// installed.
#include "FormatTestSupport.h"
#include "LibreOfficeConversion.h"

#include "platform/word/CharacterFormats.h"
#include "platform/word/CommentContent.h"
#include "platform/word/NoteContent.h"
#include "platform/word/FormatRevisions.h"
#include "platform/word/RevisionMarks.h"
#include "platform/word/formats/ListCounter.h"

#include "common/LibreOfficeText.h"
#include "common/TestFolder.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

#include <functional>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

// Joins each note's trimmed text with '|' in the order NoteReferences gives. FindNote's result is
// dereferenced without a check, so every reference must have its note.
QString NoteText(const DocumentContent& content, NoteKind kind)
{
    QStringList texts;
    for (const NoteReference& ref : NoteReferences(content, kind))
        texts.append(FindNote(content, ref.id)->text->toPlainText().trimmed());
    return texts.join(u'|');
}

// Everything the review fixture holds, as our model has it.
void ExpectReviewFixture(const DocumentContent& content)
{
    EXPECT_EQ(NoteText(content, NoteKind::Footnote), QString("See the letters"));
    EXPECT_EQ(NoteText(content, NoteKind::Endnote), QString("Sources: archive"));

    const QList<CommentReference> comments = CommentReferences(*content.text);
    ASSERT_EQ(comments.size(), 1);
    // The comment's anchored words run from rangeStart to the comment's position.
    EXPECT_EQ(WordText(*content.text, comments[0].rangeStart, comments[0].position), QString("remarked passage"));
    const CommentBody* comment = FindComment(content, comments[0].id);
    EXPECT_EQ(comment->author, QString("Ann Reader"));
    EXPECT_EQ(comment->text->toPlainText().trimmed(), QString("Check this"));

    QStringList changes;
    // Each tracked change becomes "+" or "-", its trimmed words and its author, so order and kind
    // are compared in a single list.
    for (const RevisionSpan& span : RevisionSpans(*content.text))
        changes.append(QStringLiteral("%1 %2 by %3")
                           .arg(span.revision.type == RevisionType::Insert ? "+" : "-",
                                WordText(*content.text, span.start, span.end).trimmed(), span.revision.author));
    // The deletion is expected before the insertion, in document order.
    EXPECT_EQ(changes, QStringList({"- Old words by Bob Editor", "+ New words by Bob Editor"}));

    const QList<SectionSpan> sections = SectionSpans(content);
    // The fixture has two sections: the first with a portrait header, the second with a landscape
    // header and orientation value 1.
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].properties.headers.primary.plainText(), QString("Portrait header"));
    EXPECT_EQ(sections[1].properties.headers.primary.plainText(), QString("Landscape header"));
    EXPECT_EQ(sections[1].properties.pageSetup.orientation, 1);

    // The heading is in the other file's outline list, which numbers nothing.
    EXPECT_EQ(content.text->findBlock(content.text->toRawText().indexOf("Second Section")).textList(), nullptr);
    // "rope" must sit in a disc-bulleted list and "second" in a list of another style. Both must
    // be in some list.
    for (const auto& [item, bullet] : {std::pair{"rope", true}, std::pair{"second", false}}) {
        const QTextList* list = content.text->findBlock(content.text->toRawText().indexOf(item)).textList();
        ASSERT_NE(list, nullptr) << item;
        EXPECT_EQ(list->format().style() == QTextListFormat::ListDisc, bullet) << item;
    }
}

// Its parameter is a fixture file name under word/ in the test data.
class LibreOfficeFiles : public ::testing::TestWithParam<const char*> {};

// A character format, the words that carry it and how LibreOffice's text properties say it.
struct LookCase {
    const char* words;
    std::function<void(QTextCharFormat&)> set;
    // The attribute's value is matched only by its start, so values LibreOffice writes with more
    // after them still match.
    const char* property;  // an attribute of style:text-properties
    const char* value;     // how its value starts
};

// Each case is used twice: to format words in the fixture, and to check how LibreOffice or our
// reader shows them back.
const LookCase kLooks[] = {
    {"small capitals", [](QTextCharFormat& f) { f.setFontCapitalization(QFont::SmallCaps); }, "fo:font-variant",
     "small-caps"},
    {"upper case", [](QTextCharFormat& f) { f.setFontCapitalization(QFont::AllUppercase); }, "fo:text-transform",
     "uppercase"},
    {"struck once", [](QTextCharFormat& f) { f.setFontStrikeOut(true); }, "style:text-line-through-style", "solid"},
    {"struck twice", [](QTextCharFormat& f) { SetDoubleStrike(f, true); }, "style:text-line-through-type", "double"},
    {"raised", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSuperScript); },
     "style:text-position", "super"},
    {"lowered", [](QTextCharFormat& f) { f.setVerticalAlignment(QTextCharFormat::AlignSubScript); },
     "style:text-position", "sub"},
    {"highlighted", [](QTextCharFormat& f) { SetHighlight(f, 7); }, "fo:background-color", "#ffff00"},
    {"spaced out", [](QTextCharFormat& f) { SetCharacterSpacing(f, 3); }, "fo:letter-spacing", "0.04"},
};

// A paragraph with each look, a link, a note with a bold word, and a table whose first row repeats.
DocumentContent FormatsFixture()
{
    DocumentContent content;
    QTextCursor cursor(content.text.get());
    // The plain " and " between looks keeps each look's words in a span of their own, which
    // SpanProperty needs to find them by exact text.
    for (const LookCase& look : kLooks) {
        QTextCharFormat f;
        look.set(f);
        cursor.insertText(QString::fromLatin1(look.words), f);
        cursor.insertText(QStringLiteral(" and "), QTextCharFormat());
    }
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(QStringLiteral("https://example.org/linked"));
    cursor.insertText(QStringLiteral("a link"), link);
    cursor.insertText(QStringLiteral(", a note"), QTextCharFormat());
    // The note's body is a document of its own; the bold word is written into it before InsertNote
    // links it at the cursor.
    std::shared_ptr<QTextDocument> body = NewNoteText(content, NoteKind::Footnote);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCursor(body.get()).insertText(QStringLiteral("heavy"), bold);
    InsertNote(content, cursor, NoteKind::Footnote, body);
    QTextTableFormat heading = NewTableFormat();
    heading.setHeaderRowCount(1);
    // Three rows by two columns, with one header row; only the first cell gets text, so the
    // header-row XPath finds just "Heading".
    QTextTable* table = cursor.insertTable(3, 2, heading);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Heading"));
    return content;
}

// The value of a text property of the automatic style of the span holding exactly those words.
QString SpanProperty(const pugi::xml_document& doc, const char* words, const char* property)
{
    // normalize-space makes the match ignore spaces at the ends, but the span must hold exactly
    // these words.
    const std::string span = std::string("//text:span[normalize-space(.)='") + words + "']";
    const pugi::xpath_node found = doc.select_node(span.c_str());
    // A visible marker instead of an empty string, so a failed startsWith shows that the span
    // itself was missing.
    if (!found)
        return QStringLiteral("(no span)");
    const std::string style = std::string("//style:style[@style:name='") +
                              found.node().attribute("text:style-name").value() + "']/style:text-properties";
    // If the style or the attribute is missing, pugixml gives an empty value, so the result is an
    // empty string.
    return QString::fromUtf8(doc.select_node(style.c_str()).node().attribute(property).value());
}

}  // namespace

// The fixture is checked as read, then after our .docx save and a second read, so a loss in either
// the reader or the writer fails.
TEST_P(LibreOfficeFiles, KeepNotesCommentsChangesListsAndSectionsThroughOurSave)
{
    testutil::TestFolder folder;
    const DocumentContent read = ReadFile(testutil::DataFile(QStringLiteral("word/") + GetParam()));
    ExpectReviewFixture(read);
    WriteFile(read, folder.file("saved.docx"), FormatXmlDocument);
    ExpectReviewFixture(ReadFile(folder.file("saved.docx")));
}

// The test name is the part after the 10-character "lo-review.", e.g. "lo-review.docx" gives
// "docx", since gtest names cannot hold a dot.
INSTANTIATE_TEST_SUITE_P(Review, LibreOfficeFiles, ::testing::Values("lo-review.docx", "lo-review.rtf"),
                         [](const auto& info) { return std::string(info.param).substr(10); });

// What we write, LibreOffice reads: notes, comments, tracked changes, sections with their headers
// and orientation, and lists. Runs only where LibreOffice is installed.
TEST(LibreOfficeReadsOurFiles, NotesCommentsChangesSectionsAndLists)
{
    // These tests need the soffice executable; without it they skip rather than fail.
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    testutil::TestFolder folder;
    const DocumentContent read = ReadFile(testutil::DataFile("word/lo-review.docx"));
    for (const auto& [name, format] :
         {std::pair{"ours.docx", int(FormatXmlDocument)}, std::pair{"ours.rtf", int(FormatRtf)}}) {
        WriteFile(read, folder.file(name), format);
        // Converting to fodt gives LibreOffice's flat XML, which the XPath checks below read
        // directly.
        const pugi::xml_document converted = ConvertedByLibreOffice(soffice, folder.file(name), folder);
        ASSERT_TRUE(converted.document_element()) << name << ": LibreOffice did not convert it";
        EXPECT_EQ(Texts(converted, "//text:note[@text:note-class='footnote']/text:note-body"),
                  QStringList{"See the letters"})
            << name;
        EXPECT_EQ(Texts(converted, "//text:note[@text:note-class='endnote']/text:note-body"),
                  QStringList{"Sources: archive"})
            << name;
        EXPECT_EQ(Texts(converted, "//office:annotation/dc:creator"), QStringList{"Ann Reader"}) << name;
        EXPECT_EQ(Texts(converted, "//office:annotation/text:p"), QStringList{"Check this"}) << name;
        EXPECT_EQ(Texts(converted, "//text:changed-region/text:insertion/office:change-info/dc:creator"),
                  QStringList{"Bob Editor"})
            << name;
        EXPECT_EQ(Texts(converted, "//text:changed-region/text:deletion/office:change-info/dc:creator"),
                  QStringList{"Bob Editor"})
            << name;
        // A deletion in LibreOffice's markup keeps the deleted words inside the office text, so
        // they must still be found there.
        EXPECT_TRUE(Texts(converted, "//office:text").join(' ').contains("Old words"))
            << name;  // the deleted text, kept
        const QStringList headers = Texts(converted, "//style:master-page/style:header");
        EXPECT_TRUE(headers.contains("Portrait header") && headers.contains("Landscape header"))
            << name << ": " << headers.join('|').toStdString();
        // At least one page layout must be landscape, which comes from the second section.
        EXPECT_FALSE(
            converted.select_nodes("//style:page-layout-properties[@style:print-orientation='landscape']").empty())
            << name;
        // The list items are expected in this order across both lists.
        EXPECT_EQ(Texts(converted, "//text:list/text:list-item/text:p"),
                  QStringList({"rope", "lamp", "first", "second"}))
            << name;
    }
}

// The notes' number formats and first numbers we write, LibreOffice numbers the notes by: it takes
// them from the sections' properties of a .docx.
TEST(LibreOfficeReadsOurFiles, NoteNumberFormats)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    testutil::TestFolder folder;
    DocumentContent content = ReadFile(testutil::DataFile("word/lo-review.docx"));
    content.footnoteOptions = {0, 0, 3, 2};  // iii, iv, ...
    content.endnoteOptions = {1, 0, 1, 3};   // A, B, ...
    for (const auto& [name, format] :
         {std::pair{"notes.docx", int(FormatXmlDocument)}, std::pair{"notes.rtf", int(FormatRtf)}}) {
        WriteFile(content, folder.file(name), format);
        const pugi::xml_document converted = ConvertedByLibreOffice(soffice, folder.file(name), folder);
        ASSERT_TRUE(converted.document_element()) << name << ": LibreOffice did not convert it";
        // Each note class has its own configuration element. If it is missing, the empty node's
        // attribute gives "", and the comparison fails.
        const pugi::xml_node footnotes =
            converted.select_node("//text:notes-configuration[@text:note-class='footnote']").node();
        const pugi::xml_node endnotes =
            converted.select_node("//text:notes-configuration[@text:note-class='endnote']").node();
        EXPECT_STREQ(footnotes.attribute("style:num-format").value(), "i") << name;
        EXPECT_STREQ(footnotes.attribute("text:start-value").value(), "2") << name;  // counted from 0
        EXPECT_STREQ(endnotes.attribute("style:num-format").value(), "A") << name;
    }
}

// What we write of character formats, links, notes' formatting and heading rows, LibreOffice reads.
// Its RTF import passes over a row's heading mark (\\trhdr), so only the .docx is asked for it.
TEST(LibreOfficeReadsOurFiles, CharacterFormatsLinksNoteFormattingAndHeadingRows)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    testutil::TestFolder folder;
    const DocumentContent fixture = FormatsFixture();
    for (const auto& [name, format] :
         {std::pair{"looks.docx", int(FormatXmlDocument)}, std::pair{"looks.rtf", int(FormatRtf)}}) {
        WriteFile(fixture, folder.file(name), format);
        const pugi::xml_document converted = ConvertedByLibreOffice(soffice, folder.file(name), folder);
        ASSERT_TRUE(converted.document_element()) << name << ": LibreOffice did not convert it";
        for (const LookCase& look : kLooks)
            EXPECT_TRUE(SpanProperty(converted, look.words, look.property).startsWith(QString::fromLatin1(look.value)))
                << name << ", " << look.words << ": "
                << SpanProperty(converted, look.words, look.property).toStdString();
        // The bold word sits in the footnote body, which LibreOffice puts into a span with its own
        // automatic style.
        EXPECT_EQ(SpanProperty(converted, "heavy", "fo:font-weight"), QString("bold")) << name;
        // The link must keep its target, and a text:a must hold the words "a link".
        const pugi::xpath_node link = converted.select_node("//text:a[@xlink:href='https://example.org/linked']");
        EXPECT_TRUE(link && Texts(converted, "//text:a").contains("a link")) << name;
        if (format == FormatXmlDocument) {
            EXPECT_EQ(Texts(converted, "//table:table-header-rows/table:table-row"), QStringList{"Heading"}) << name;
        }
    }
}

// What LibreOffice writes of those formats, we read: our file converted by it to the other format.
TEST(LibreOfficeWritesWhatWeRead, CharacterFormatsLinksAndNoteFormatting)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    testutil::TestFolder folder;
    // Each file we write is converted by LibreOffice to the other format, so we read its writer's
    // output, not our own.
    for (const auto& [name, theirs] : {std::pair{"ours.docx", "rtf"}, std::pair{"ours.rtf", "docx"}}) {
        WriteFile(FormatsFixture(), folder.file(name), QString(name).endsWith("rtf") ? FormatRtf : FormatXmlDocument);
        const QString converted = ConvertedFile(soffice, folder.file(name), theirs, folder);
        ASSERT_FALSE(converted.isEmpty()) << name << ": LibreOffice did not convert it";
        // Our reader is given LibreOffice's file; the fixture is built afresh for each pass.
        const DocumentContent read = ReadFile(converted);
        for (const LookCase& look : kLooks) {
            QTextCharFormat wanted;
            look.set(wanted);
            const QTextCharFormat got = FormatOf(read, look.words);
            // Only the properties that the look itself sets are compared, so extra properties
            // LibreOffice adds to the words do not fail the test.
            for (const auto& [property, value] : wanted.properties().asKeyValueRange())
                EXPECT_EQ(got.property(property), value) << theirs << ", " << look.words << ": property " << property;
        }
        EXPECT_EQ(FormatOf(read, "a link").anchorHref(), QString("https://example.org/linked")) << theirs;
        const QList<NoteReference> notes = NoteReferences(read, NoteKind::Footnote);
        ASSERT_EQ(notes.size(), 1) << theirs;
        QTextCursor heavy(FindNote(read, notes[0].id)->text.get());
        // One past the start of "heavy", because a cursor's char format is that of the character
        // before it, here the "h".
        heavy.setPosition(FindNote(read, notes[0].id)->text->toPlainText().indexOf("heavy") + 1);
        EXPECT_EQ(heavy.charFormat().fontWeight(), QFont::Bold) << theirs;
    }
}

namespace {

// The multilevel list of lo-levels: each item with its label as the word processor numbers it.
QStringList Labels(const DocumentContent& content)
{
    // Only blocks in a list are labelled; each entry is the label as ListLabel computes it, a
    // space, then the block's text.
    QStringList labels;
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next())
        if (block.textList())
            labels.append(formats::ListLabel(block) + ' ' + block.text());
    return labels;
}

// "c) deep" is a third level with its own numbering style; "2.1." shows the second level
// restarting under the second top item.
const QStringList kLevels{"1. alpha", "1.1. alpha one", "1.2. alpha two", "c) deep", "2. beta", "2.1. beta one"};

// Its parameter is a fixture file name under word/ in the test data.
class LibreOfficeLevels : public ::testing::TestWithParam<const char*> {};

}  // namespace

// Levels numbered as their texts say ("%1.%2."), restarted under each higher item, from their start
// values; and a tracked formatting change (LibreOffice keeps it in .docx, not in RTF): through our
// .docx and RTF and, where LibreOffice is installed, as LibreOffice numbers our files.
TEST_P(LibreOfficeLevels, KeepMultilevelNumbersAndTheFormattingChange)
{
    testutil::TestFolder folder;
    const DocumentContent read = ReadFile(testutil::DataFile(QStringLiteral("word/") + GetParam()));
    EXPECT_EQ(Labels(read), kLevels);
    const bool docx = QString(GetParam()).endsWith(".docx");
    const QList<RevisionSpan> changes = FormatRevisionSpans(*read.text);
    // Only the .docx fixture holds the formatting change, so the RTF one must have none.
    ASSERT_EQ(changes.size(), docx ? 1 : 0);
    if (docx) {
        EXPECT_EQ(WordText(*read.text, changes[0].start, changes[0].end), QString("bolded words"));
        EXPECT_EQ(changes[0].revision.author, QString("Cat Styler"));
    }
    // Found once; an empty path only skips the LibreOffice checks, while our own round trip still
    // runs.
    const QString soffice = QStandardPaths::findExecutable("soffice");
    for (const auto& [name, format] :
         {std::pair{"ours.docx", int(FormatXmlDocument)}, std::pair{"ours.rtf", int(FormatRtf)}}) {
        WriteFile(read, folder.file(name), format);
        const DocumentContent back = ReadFile(folder.file(name));
        EXPECT_EQ(Labels(back), kLevels) << name;
        // The saved file must keep as many formatting changes as were read: one from the .docx
        // fixture, none from the RTF one.
        EXPECT_EQ(FormatRevisionSpans(*back.text).size(), changes.size()) << name;
        if (soffice.isEmpty())
            continue;
        QStringList shown = testutil::TextByLibreOffice(soffice, folder, folder.file(name));
        // The paragraphs before and after the list (LibreOffice reads a list item that ends an RTF
        // file as one of the top level).
        shown = shown.mid(1, shown.size() - 2);
        // After trimming the first and last paragraph, LibreOffice's numbering of our file must
        // match ours label for label.
        EXPECT_EQ(shown, kLevels) << name;
        // The formatting change is checked in LibreOffice's reading only when it came from the
        // .docx fixture and was saved as .docx.
        if (docx && format == int(FormatXmlDocument)) {
            const pugi::xml_document converted = ConvertedByLibreOffice(soffice, folder.file(name), folder);
            EXPECT_EQ(Texts(converted, "//text:changed-region/text:format-change/office:change-info/dc:creator"),
                      QStringList{"Cat Styler"});
        }
    }
}

// The test name is the part after the 10-character "lo-levels.", so the two cases are named "docx"
// and "rtf".
INSTANTIATE_TEST_SUITE_P(Levels, LibreOfficeLevels, ::testing::Values("lo-levels.docx", "lo-levels.rtf"),
                         [](const auto& info) { return std::string(info.param).substr(10); });

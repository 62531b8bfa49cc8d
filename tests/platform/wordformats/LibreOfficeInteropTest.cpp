// Files with notes, comments, tracked changes, lists and two sections, as another word processor
// (LibreOffice) wrote them: read, saved as .docx, read again by us and by LibreOffice when it is
// installed.
#include "FormatTestSupport.h"

#include "platform/word/CommentContent.h"
#include "platform/word/NoteContent.h"
#include "platform/word/FormatRevisions.h"
#include "platform/word/RevisionMarks.h"
#include "platform/word/formats/ListCounter.h"

#include "common/LibreOfficeText.h"
#include "common/TestFolder.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTextList>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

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
    EXPECT_EQ(WordText(*content.text, comments[0].rangeStart, comments[0].position), QString("remarked passage"));
    const CommentBody* comment = FindComment(content, comments[0].id);
    EXPECT_EQ(comment->author, QString("Ann Reader"));
    EXPECT_EQ(comment->text->toPlainText().trimmed(), QString("Check this"));

    QStringList changes;
    for (const RevisionSpan& span : RevisionSpans(*content.text))
        changes.append(QStringLiteral("%1 %2 by %3").arg(span.revision.type == RevisionType::Insert ? "+" : "-",
                                                       WordText(*content.text, span.start, span.end).trimmed(),
                                                       span.revision.author));
    EXPECT_EQ(changes, QStringList({"- Old words by Bob Editor", "+ New words by Bob Editor"}));

    const QList<SectionSpan> sections = SectionSpans(content);
    ASSERT_EQ(sections.size(), 2);
    EXPECT_EQ(sections[0].properties.headers.primary, QString("Portrait header"));
    EXPECT_EQ(sections[1].properties.headers.primary, QString("Landscape header"));
    EXPECT_EQ(sections[1].properties.pageSetup.orientation, 1);

    // The heading is in the other file's outline list, which numbers nothing.
    EXPECT_EQ(content.text->findBlock(content.text->toRawText().indexOf("Second Section")).textList(), nullptr);
    for (const auto& [item, bullet] : {std::pair{"rope", true}, std::pair{"second", false}}) {
        const QTextList* list = content.text->findBlock(content.text->toRawText().indexOf(item)).textList();
        ASSERT_NE(list, nullptr) << item;
        EXPECT_EQ(list->format().style() == QTextListFormat::ListDisc, bullet) << item;
    }
}

class LibreOfficeFiles : public ::testing::TestWithParam<const char*> {};

// The file converted by LibreOffice to its flat XML format, or an empty document when it could
// not convert.
pugi::xml_document ConvertedByLibreOffice(const QString& soffice, const QString& file, const testutil::TestFolder& folder)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder.file("lo-home"));
    process.setProcessEnvironment(environment);
    process.start(soffice, {"--headless", "--convert-to", "fodt", "--outdir", folder.file("lo-out"), file});
    pugi::xml_document converted;
    if (!process.waitForFinished(180000))
        return converted;
    const QString result = folder.file("lo-out/" + QFileInfo(file).completeBaseName() + ".fodt");
    converted.load_file(QFile::encodeName(result).constData());
    return converted;
}

QStringList Texts(const pugi::xml_document& doc, const char* xpath)
{
    QStringList texts;
    for (const pugi::xpath_node& found : doc.select_nodes(xpath)) {
        QString text;
        for (const pugi::xpath_node& piece : found.node().select_nodes(".//text()"))
            text += QString::fromUtf8(piece.node().value());
        texts.append(text.trimmed());
    }
    return texts;
}

}  // namespace

TEST_P(LibreOfficeFiles, KeepNotesCommentsChangesListsAndSectionsThroughOurSave)
{
    testutil::TestFolder folder;
    const DocumentContent read = ReadFile(testutil::DataFile(QStringLiteral("word/") + GetParam()));
    ExpectReviewFixture(read);
    WriteFile(read, folder.file("saved.docx"), FormatXmlDocument);
    ExpectReviewFixture(ReadFile(folder.file("saved.docx")));
}

INSTANTIATE_TEST_SUITE_P(Review, LibreOfficeFiles, ::testing::Values("lo-review.docx", "lo-review.rtf"),
                         [](const auto& info) { return std::string(info.param).substr(10); });

// What we write, LibreOffice reads: notes, comments, tracked changes, sections with their headers
// and orientation, and lists. Runs only where LibreOffice is installed.
TEST(LibreOfficeReadsOurFiles, NotesCommentsChangesSectionsAndLists)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    testutil::TestFolder folder;
    const DocumentContent read = ReadFile(testutil::DataFile("word/lo-review.docx"));
    for (const auto& [name, format] : {std::pair{"ours.docx", int(FormatXmlDocument)}, std::pair{"ours.rtf", int(FormatRtf)}}) {
        WriteFile(read, folder.file(name), format);
        const pugi::xml_document converted = ConvertedByLibreOffice(soffice, folder.file(name), folder);
        ASSERT_TRUE(converted.document_element()) << name << ": LibreOffice did not convert it";
        EXPECT_EQ(Texts(converted, "//text:note[@text:note-class='footnote']/text:note-body"), QStringList{"See the letters"}) << name;
        EXPECT_EQ(Texts(converted, "//text:note[@text:note-class='endnote']/text:note-body"), QStringList{"Sources: archive"}) << name;
        EXPECT_EQ(Texts(converted, "//office:annotation/dc:creator"), QStringList{"Ann Reader"}) << name;
        EXPECT_EQ(Texts(converted, "//office:annotation/text:p"), QStringList{"Check this"}) << name;
        EXPECT_EQ(Texts(converted, "//text:changed-region/text:insertion/office:change-info/dc:creator"), QStringList{"Bob Editor"}) << name;
        EXPECT_EQ(Texts(converted, "//text:changed-region/text:deletion/office:change-info/dc:creator"), QStringList{"Bob Editor"}) << name;
        EXPECT_TRUE(Texts(converted, "//office:text").join(' ').contains("Old words")) << name;   // the deleted text, kept
        const QStringList headers = Texts(converted, "//style:master-page/style:header");
        EXPECT_TRUE(headers.contains("Portrait header") && headers.contains("Landscape header")) << name << ": " << headers.join('|').toStdString();
        EXPECT_FALSE(converted.select_nodes("//style:page-layout-properties[@style:print-orientation='landscape']").empty()) << name;
        EXPECT_EQ(Texts(converted, "//text:list/text:list-item/text:p"), QStringList({"rope", "lamp", "first", "second"})) << name;
    }
}

namespace {

// The multilevel list of lo-levels: each item with its label as the word processor numbers it.
QStringList Labels(const DocumentContent& content)
{
    QStringList labels;
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next())
        if (block.textList())
            labels.append(formats::ListLabel(block) + ' ' + block.text());
    return labels;
}

const QStringList kLevels{"1. alpha", "1.1. alpha one", "1.2. alpha two", "c) deep", "2. beta", "2.1. beta one"};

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
    ASSERT_EQ(changes.size(), docx ? 1 : 0);
    if (docx) {
        EXPECT_EQ(WordText(*read.text, changes[0].start, changes[0].end), QString("bolded words"));
        EXPECT_EQ(changes[0].revision.author, QString("Cat Styler"));
    }
    const QString soffice = QStandardPaths::findExecutable("soffice");
    for (const auto& [name, format] : {std::pair{"ours.docx", int(FormatXmlDocument)}, std::pair{"ours.rtf", int(FormatRtf)}}) {
        WriteFile(read, folder.file(name), format);
        const DocumentContent back = ReadFile(folder.file(name));
        EXPECT_EQ(Labels(back), kLevels) << name;
        EXPECT_EQ(FormatRevisionSpans(*back.text).size(), changes.size()) << name;
        if (soffice.isEmpty())
            continue;
        QStringList shown = testutil::TextByLibreOffice(soffice, folder, folder.file(name));
        // The paragraphs before and after the list (LibreOffice reads a list item that ends an RTF
        // file as one of the top level).
        shown = shown.mid(1, shown.size() - 2);
        EXPECT_EQ(shown, kLevels) << name;
        if (docx && format == int(FormatXmlDocument)) {
            const pugi::xml_document converted = ConvertedByLibreOffice(soffice, folder.file(name), folder);
            EXPECT_EQ(Texts(converted, "//text:changed-region/text:format-change/office:change-info/dc:creator"),
                      QStringList{"Cat Styler"});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LibreOfficeLevels, ::testing::Values("lo-levels.docx", "lo-levels.rtf"),
                         [](const auto& info) { return std::string(info.param).substr(10); });

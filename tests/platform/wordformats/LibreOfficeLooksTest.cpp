// What a file made by another word processor (LibreOffice, lo-looks.fodt converted by
// make-fixtures.sh) holds beyond its words stays through our reader and both our writers: table
// lines, cell shading and widths (a borderless table stays borderless), raised and lowered text, a
// locked field, lists whose instances count on together or restart, a picture's description; and
// LibreOffice, when it is installed, finds them in what we wrote.
#include "FormatTestSupport.h"
#include "LibreOfficeConversion.h"

#include "platform/word/FieldContent.h"
#include "platform/word/RaisedText.h"
#include "platform/word/TableLooks.h"
#include "platform/word/formats/DocxReader.h"
#include "platform/word/formats/HtmlWriter.h"
#include "platform/word/formats/ListCounter.h"
#include "platform/word/formats/RtfReader.h"
#include "platform/word/formats/TextCodec.h"

#include "common/TestFolder.h"

#include <QImage>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextTable>

#include <functional>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

QTextCursor CursorAt(const DocumentContent& content, const QString& words)
{
    QTextCursor cursor(content.text.get());
    cursor.setPosition(std::max(0, int(content.text->toRawText().indexOf(words))));
    return cursor;
}

QString Points(double points) { return QString::number(points, 'f', 2); }

QString Line(const BorderLine& line)
{
    if (line.isNone())
        return QStringLiteral("none");
    const char* styles[] = {"none", "single", "double", "dotted", "dashed", "thick"};
    // LibreOffice's .docx and RTF round the width differently: a line at least as wide as it drew counts.
    return QStringLiteral("%1 %2 %3")
        .arg(styles[int(line.style)], line.width >= 0.85 ? "0.9pt" : "thinner", line.color.name());
}

// The table at those words: its width and columns, then each cell's lines (top, left, bottom,
// right) and shading.
QString TableLooks(const DocumentContent& content, const QString& words)
{
    const QTextTable* table = CursorAt(content, words).currentTable();
    if (table == nullptr)
        return QStringLiteral("(no table)");
    const TableLook look = TableLookOf(*table);
    QStringList columns;
    for (const QTextLength& column : look.columns)
        columns.append(Points(column.rawValue()));
    QStringList described{
        QStringLiteral("width %1, columns %2").arg(Points(look.width.rawValue()), columns.join(u'+'))};
    for (int column = 0; column < table->columns(); ++column) {
        const CellLook cell = CellLookOf(*table, table->cellAt(0, column));
        QStringList lines;
        for (const BorderLine* line : {&cell.lines.top, &cell.lines.left, &cell.lines.bottom, &cell.lines.right})
            lines.append(Line(*line));
        lines.removeDuplicates();
        described.append(lines.join(u'/') + (cell.shading.isValid() ? ", shaded " + cell.shading.name() : QString()));
    }
    return described.join(u" | ");
}

// Each run of the text that is raised or lowered, with its points.
QString Raised(const DocumentContent& content)
{
    QStringList runs;
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const double points = RaisedPoints(it.fragment().charFormat()); points != 0)
                runs.append(it.fragment().text() + "@" + QString::number(points));
    return runs.join(u' ');
}

// What a case shows of the content, and what it must be.
struct LooksCase {
    const char* what;
    std::function<QString(const DocumentContent&)> got;
    QString expected;
    bool inTheirRtf = true;  // LibreOffice's RTF holds it too
};

const LooksCase kLooks[] = {
    {"table lines, shading and widths", [](const DocumentContent& c) { return TableLooks(c, "shaded"); },
     "width 92.90, columns 36.00+56.90 | double 0.9pt #808080, shaded #ffcc00 | double 0.9pt #808080"},
    {"a borderless table", [](const DocumentContent& c) { return TableLooks(c, "lines"); },
     "width 216.00, columns 108.00+108.00 | none | none"},
    {"raised and lowered text", Raised, "2@4 2@-4"},
    {"locked field",
     [](const DocumentContent& c) {
         const auto field = FieldOf(FormatOf(c, "1/2/20"));
         return field ? field->instruction.section(u' ', 0, 0) + (field->locked ? " locked" : " live")
                      : QStringLiteral("(no field)");
     },
     "DATE locked"},
    {"lists counting on together and restarting",
     [](const DocumentContent& c) {
         QStringList labels;
         for (const char* words : {"one", "two", "three", "ten", "eleven"})
             labels.append(formats::ListLabel(CursorAt(c, words).block()));
         return labels.join(u' ');
     },
     "1. 2. 3. 10. 11.", false},
    {"picture description",
     [](const DocumentContent& c) {
         return FormatOf(c, QString(QChar::ObjectReplacementCharacter)).stringProperty(QTextFormat::ImageAltText);
     },
     "A small red square"},
};

void ExpectLooks(const DocumentContent& content, const QString& file, bool fromTheirRtf)
{
    for (const LooksCase& looks : kLooks) {
        if (looks.inTheirRtf || !fromTheirRtf) {
            EXPECT_EQ(looks.got(content), looks.expected) << file.toStdString() << ": " << looks.what;
        }
    }
}

class LibreOfficeLooks : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(LibreOfficeLooks, ThroughOurDocxAndRtf)
{
    testutil::TestFolder folder;
    const DocumentContent read = ReadFile(testutil::DataFile(QStringLiteral("word/") + GetParam()));
    const bool fromTheirRtf = QString(GetParam()).endsWith(".rtf");
    ExpectLooks(read, GetParam(), fromTheirRtf);
    const QStringList ours{folder.file("ours.docx"), folder.file("ours.rtf")};
    WriteFile(read, ours[0], FormatXmlDocument);
    WriteFile(read, ours[1], FormatRtf);
    for (const QString& file : ours)
        ExpectLooks(ReadFile(file), file, fromTheirRtf);

    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        return;
    const QStringList converted = ConvertedFiles(soffice, ours, QStringLiteral("fodt"), folder);
    for (qsizetype i = 0; i < ours.size(); ++i) {
        const pugi::xml_document shown = LoadedXml(converted[i]);
        ASSERT_TRUE(shown.document_element()) << ours[i].toStdString() << ": LibreOffice did not convert it";
        const QString file = ours[i];
        const QStringList shaded = Texts(
            shown, "//style:table-cell-properties[@fo:background-color='#ffcc00']/@fo:border | "
                   "//style:table-cell-properties[@fo:background-color='#ffcc00']/@fo:border-top");
        EXPECT_TRUE(shaded.size() == 1 && shaded[0].contains("double") && shaded[0].contains("#808080"))
            << file.toStdString() << ": the shaded cell's lines " << shaded.join(u',').toStdString();
        EXPECT_EQ(Texts(shown, "//style:text-properties[starts-with(@style:text-position, '-')]/@style:text-position")
                      .isEmpty(),
                  false)
            << file.toStdString() << ": lowered text";
        EXPECT_EQ(Texts(shown, "//text:date/@text:fixed"), QStringList{"true"}) << file.toStdString() << ": fixed date";
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LibreOfficeLooks, ::testing::Values("lo-looks.docx", "lo-looks.rtf"),
                         [](const auto& info) { return std::string(info.param).substr(9); });

// A .docx whose picture part is missing opens with a placeholder in the picture's place, says which
// part it lacked, and asks before a save overwrites it.
TEST(LooksKeptOrTold, MissingPicturePartShowsAPlaceholderAndIsNamed)
{
    const DocumentContent read = ReadFile(testutil::DataFile("word/lo-looks-nopicture.docx"));
    const QTextCharFormat picture = FormatOf(read, QString(QChar::ObjectReplacementCharacter));
    ASSERT_TRUE(picture.isImageFormat());
    EXPECT_FALSE(QImage::fromData(
                     read.text->resource(QTextDocument::ImageResource, picture.toImageFormat().name()).toByteArray())
                     .isNull());
    EXPECT_GT(picture.toImageFormat().width(), 0);
    EXPECT_TRUE(read.repairNote.contains("word/media/image1.png")) << read.repairNote.toStdString();
    EXPECT_EQ(read.unkept.count("pictures missing from the file (a placeholder shows where each was)"), 1);
    EXPECT_TRUE(read.text->toPlainText().contains("Square x2 and water H2O.")) << "the rest of the text stays";
}

// Text and web pages show what the writer sees: list numbers and bullets, note marks, the notes.
TEST(LooksKeptOrTold, TextAndWebPageWriteListLabelsAndNoteMarks)
{
    const DocumentContent read = ReadFile(testutil::DataFile("word/lo-looks.docx"));
    const QString text = formats::ContentToText(read);
    for (const char* expected : {"1.\tone\r\n", "3.\tthree\r\n", "10.\tten\r\n", "11.\televen\r\n", "Noted1 words.\r\n",
                                 "\r\n1\tThe note.\r\n"})
        EXPECT_TRUE(text.contains(expected)) << expected << " in:\n" << text.toStdString();
    const QString html = QString::fromUtf8(formats::WriteHtml(read));
    for (const char* expected : {"<span class=\"list-label\">11.</span> eleven", "\">1</a>",
                                 "<span class=\"list-label\">3.</span> three", "alt=\"A small red square\""})
        EXPECT_TRUE(html.contains(expected)) << expected;
}

// Symbols in a symbol font, frame positions and moves: kept, or named when the file is opened.
TEST(LooksKeptOrTold, SymbolFontsFramesAndMoves)
{
    const QByteArray body =
        "<w:p><w:r><w:t xml:space='preserve'>Arrow </w:t><w:sym w:font='Wingdings' w:char='F0E0'/></w:r></w:p>"
        "<w:p><w:pPr><w:framePr w:w='2000' w:hAnchor='page' w:x='500' "
        "w:y='500'/></w:pPr><w:r><w:t>Framed</w:t></w:r></w:p>"
        "<w:p><w:moveFrom w:id='1' w:author='Ann'><w:r><w:t>Moved</w:t></w:r></w:moveFrom><w:r><w:t> stays </w:t></w:r>"
        "<w:moveTo w:id='2' w:author='Ann'><w:r><w:t>Moved</w:t></w:r></w:moveTo></w:p>";
    DocumentContent read;
    formats::ReadDocx(DocxPackage(body), read);
    EXPECT_EQ(read.unkept.count("frame positions (their paragraphs stay in the text's flow)"), 1);
    EXPECT_EQ(read.unkept.count("moved text (kept as a deletion and an insertion)"), 1);
    EXPECT_TRUE(read.text->toPlainText().contains("Framed"));
    testutil::TestFolder folder;
    for (const auto& [file, format] :
         {std::pair{"sym.docx", int(FormatXmlDocument)}, std::pair{"sym.rtf", int(FormatRtf)}}) {
        WriteFile(read, folder.file(file), format);
        const DocumentContent back = ReadFile(folder.file(file));
        const QTextCharFormat symbol = FormatOf(back, QString(QChar(0xF0E0)));
        EXPECT_EQ(symbol.fontFamilies().toStringList().value(0), "Wingdings") << file;
        EXPECT_EQ(FormatOf(back, "Arrow").fontFamilies().toStringList().value(0),
                  FormatOf(read, "Arrow").fontFamilies().toStringList().value(0))
            << file;
    }
}

// RTF's list overrides of one list count on together; one that starts a level anew restarts it there.
TEST(LooksKeptOrTold, RtfListOverridesShareTheirListsCounter)
{
    const QByteArray rtf =
        "{\\rtf1{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}"
        "{\\levelnumbers\\'01;}}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid7\\listoverridecount0\\ls2}{\\listoverride\\listid7\\listoverridecount1"
        "{\\lfolevel\\listoverridestartat\\levelstartat10}\\ls3}}"
        "\\pard\\ls1 one\\par\\pard\\ls2 two\\par\\pard between\\par\\pard\\ls3 ten\\par\\pard\\ls2 eleven\\par}";
    DocumentContent content;
    formats::ReadRtf(rtf, content);
    QStringList labels;
    for (const char* words : {"one", "two", "ten", "eleven"})
        labels.append(formats::ListLabel(content.text->findBlock(content.text->toRawText().indexOf(words))));
    EXPECT_EQ(labels.join(u' '), "1. 2. 10. 11.");
}

// What files other programs wrote held and was lost without a word: a picture LibreOffice writes as
// a shape (one picture at its size, with its title and description), centred ruby in RTF, equations
// in files that cannot hold them (their linear form), tables' cell margins and spacing, tables side
// by side, a figure whose part is no image. Each fixture (made by make-fixtures.sh) is checked as
// read, after our .docx and after our RTF, and in what LibreOffice, when installed, makes of ours.
#include "FormatTestSupport.h"
#include "LibreOfficeConversion.h"

#include "platform/word/FieldContent.h"
#include "platform/word/PageFlow.h"
#include "platform/word/SaveLosses.h"
#include "platform/word/TableLooks.h"
#include "platform/word/formats/HtmlWriter.h"
#include "platform/word/formats/PictureData.h"
#include "platform/word/formats/RtfWriter.h"
#include "platform/word/formats/TextCodec.h"

#include "common/TestFolder.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextTable>

#include <functional>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

QString Data(const char* name) { return testutil::DataFile(QStringLiteral("word/") + name); }

// The file read, then what our .docx and our RTF of it read back as; the files we wrote stay in the
// folder (named after their format, so that LibreOffice's conversions of them do not meet).
struct Readings {
    QStringList names;
    std::vector<DocumentContent> contents;
    QStringList ours;
};

Readings ThroughOurFiles(const QString& path, const testutil::TestFolder& folder)
{
    Readings readings;
    readings.names.append(QFileInfo(path).fileName());
    readings.contents.push_back(ReadFile(path));
    for (const auto& [name, format] :
         {std::pair{"ours-docx.docx", int(FormatXmlDocument)}, std::pair{"ours-rtf.rtf", int(FormatRtf)}}) {
        WriteFile(readings.contents.front(), folder.file(name), format);
        readings.names.append(name);
        readings.ours.append(folder.file(name));
        readings.contents.push_back(ReadFile(folder.file(name)));
    }
    return readings;
}

// What LibreOffice shows of each of our files, as its flat XML (empty where it is not installed).
std::vector<pugi::xml_document> ShownByLibreOffice(const QStringList& ours, const testutil::TestFolder& folder)
{
    std::vector<pugi::xml_document> shown(size_t(ours.size()));
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty())
        return shown;
    const QStringList converted = ConvertedFiles(soffice, ours, QStringLiteral("fodt"), folder);
    for (qsizetype i = 0; i < ours.size(); ++i) {
        shown[size_t(i)] = LoadedXml(converted[i]);
        EXPECT_TRUE(shown[size_t(i)].document_element()) << ours[i].toStdString() << ": LibreOffice did not open it";
    }
    return shown;
}

// A length LibreOffice writes ("0.7874in", "2cm") in points.
double Points(const QString& length)
{
    const QRegularExpressionMatch m = QRegularExpression(R"(^([\d.]+)(in|cm|mm|pt)$)").match(length);
    const double value = m.captured(1).toDouble();
    return m.captured(2) == "in"   ? value * 72
           : m.captured(2) == "cm" ? value * 72 / 2.54
           : m.captured(2) == "mm" ? value * 72 / 25.4
                                   : value;
}

std::vector<QTextImageFormat> Pictures(const DocumentContent& content)
{
    std::vector<QTextImageFormat> pictures;
    for (QTextBlock block = content.text->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures.push_back(it.fragment().charFormat().toImageFormat());
    return pictures;
}

struct PictureCase {
    const char* fixture;
    const char* title;  // LibreOffice's RTF names the picture where its .docx gives the title
};

class PictureShapes : public ::testing::TestWithParam<PictureCase> {};

}  // namespace

// LibreOffice writes a picture with a line or a shadow as a shape: in .docx inside a
// markup-compatibility choice (its title and description beside the fallback), in RTF carrying the
// picture twice (pib and fillBlip) with the shape's size alone. One picture, 2 x 1 cm, described.
TEST_P(PictureShapes, AreOnePictureAtTheirSizeWithTheirTitleAndDescription)
{
    testutil::TestFolder folder;
    const Readings readings = ThroughOurFiles(Data(GetParam().fixture), folder);
    for (size_t i = 0; i < readings.contents.size(); ++i) {
        const std::string name = readings.names[qsizetype(i)].toStdString();
        const std::vector<QTextImageFormat> pictures = Pictures(readings.contents[i]);
        ASSERT_EQ(pictures.size(), 1u) << name;
        EXPECT_NEAR(pictures[0].width(), 56.7, 0.5) << name;
        EXPECT_NEAR(pictures[0].height(), 28.3, 0.5) << name;
        EXPECT_EQ(pictures[0].stringProperty(QTextFormat::ImageAltText), "Bars rising to the right") << name;
        EXPECT_EQ(pictures[0].stringProperty(QTextFormat::ImageTitle), GetParam().title) << name;
        EXPECT_TRUE(AllText(readings.contents[i]).contains(QString("Before ") + QChar(PictureMark) + "after"))
            << name << ": " << AllText(readings.contents[i]).toStdString();
    }
    const std::vector<pugi::xml_document> shown = ShownByLibreOffice(readings.ours, folder);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!shown[i].document_element())
            continue;
        const std::string name = readings.ours[qsizetype(i)].toStdString();
        const QStringList widths = Texts(shown[i], "//draw:frame[draw:image]/@svg:width");
        ASSERT_EQ(widths.size(), 1) << name;
        EXPECT_NEAR(Points(widths[0]), 56.7, 1) << name;
        if (i == 0) {  // LibreOffice reads no picture's description or title from RTF, not even its own
            EXPECT_EQ(Texts(shown[i], "//draw:frame/svg:desc"), QStringList{"Bars rising to the right"}) << name;
            EXPECT_EQ(Texts(shown[i], "//draw:frame/svg:title"), QStringList{GetParam().title}) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(LibreOffice, PictureShapes,
                         ::testing::Values(PictureCase{"lo-picture.docx", "Sales chart"},
                                           PictureCase{"lo-picture.rtf", "Chart"}),
                         [](const auto& info) { return std::string(info.param.fixture).substr(11); });

// Centred ruby in LibreOffice's RTF (an EQ field with no alignment, "\o(\s\up 11(reading),base)")
// shows its base text, which text export writes, and stays a field.
TEST(RubyInRtf, CentredRubyShowsItsBaseTextAndStaysAField)
{
    testutil::TestFolder folder;
    const Readings readings = ThroughOurFiles(Data("lo-ruby-centred.rtf"), folder);
    for (size_t i = 0; i < readings.contents.size(); ++i) {
        const std::string name = readings.names[qsizetype(i)].toStdString();
        const DocumentContent& content = readings.contents[i];
        EXPECT_TRUE(AllText(content).contains("Visit 東京 soon.")) << name << ": " << AllText(content).toStdString();
        EXPECT_TRUE(formats::ContentToText(content).contains("Visit 東京 soon.")) << name;
        const std::optional<FieldCode> field = FieldOf(FormatOf(content, "東京"));
        ASSERT_TRUE(field) << name;
        EXPECT_TRUE(field->instruction.contains("\\o(\\s\\up 11(とうきょう),東京)")) << name;
    }
    const std::vector<pugi::xml_document> shown = ShownByLibreOffice(readings.ours, folder);
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].document_element()) {
            EXPECT_EQ(Texts(shown[i], "//text:ruby-base"), QStringList{"東京"})
                << readings.ours[qsizetype(i)].toStdString();
        }
}

namespace {

// Each equation of pandoc-equations.docx as the text shows it, and so as files without equations get it.
const char* const kLinearForms[] = {
    "a/(b+1)",       "∑_(k=1)^n k",
    "√(x^2+y^2)",    "∛x",
    "x_i^2",         "∫_0^1 f(x)\u2009dx",
    "lim_(n→∞) a_n", "(■(a&b@c&d))",
    "[1/2]",         "ρ̇=−i[H,ρ]+γ(LρL^†−1/2 {L^† L,ρ})",
};

}  // namespace

// Equations read in their linear form: the view shows it, our .docx keeps the equations themselves,
// and RTF, text and web pages write the linear form a reader can follow.
TEST(EquationsInOtherFormats, AreWrittenInTheirLinearForm)
{
    testutil::TestFolder folder;
    const Readings readings = ThroughOurFiles(Data("pandoc-equations.docx"), folder);
    for (size_t i = 0; i < readings.contents.size(); ++i) {
        const DocumentContent& content = readings.contents[i];
        const QString text = AllText(content);
        const QString exported = formats::ContentToText(content);
        const QString html = QString::fromUtf8(formats::WriteHtml(content));
        for (const char* form : kLinearForms) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(form)))
                << readings.names[qsizetype(i)].toStdString() << ": " << form << " in " << text.toStdString();
            EXPECT_TRUE(exported.contains(QString::fromUtf8(form))) << form;
            EXPECT_TRUE(html.contains(QString::fromUtf8(form).toHtmlEscaped())) << form;
        }
    }
    const QByteArray ourDocx = formats::ZipReader(FileBytes(readings.ours[0])).read("word/document.xml");
    EXPECT_EQ(ourDocx.count("<m:oMath>") + ourDocx.count("<m:oMath "), 10) << "the equations stay equations";
    // (LibreOffice without its formula editor, as installed here, shows no equations of a .docx.)
    const std::vector<pugi::xml_document> shown = ShownByLibreOffice({readings.ours[1]}, folder);
    if (shown[0].document_element()) {
        const QString text = Texts(shown[0], "//office:text").join(u'\n');
        for (const char* form : kLinearForms)
            EXPECT_TRUE(text.contains(QString::fromUtf8(form))) << form << " in LibreOffice's reading of our RTF";
    }
}

namespace {

std::vector<const QTextTable*> Tables(const DocumentContent& content)
{
    std::vector<const QTextTable*> tables;
    for (QTextFrame* frame : content.text->rootFrame()->childFrames())
        if (const auto* table = qobject_cast<const QTextTable*>(frame))
            tables.push_back(table);
    return tables;
}

}  // namespace

// The margins LibreOffice gives every table's cells (w:tblCellMar, \clpad) stay, and two tables
// side by side stay two through our RTF (LibreOffice joins such tables, even in its own .docx).
TEST(TableLooksOfOtherPrograms, CellMarginsStayAndAdjacentTablesStayApart)
{
    testutil::TestFolder folder;
    const Readings readings = ThroughOurFiles(Data("lo-tables.docx"), folder);
    const CellMargins padded{3.6, 7.2, 3.6, 7.2};  // 0.05 in above and below, 0.1 in beside
    for (size_t i = 0; i < readings.contents.size(); ++i) {
        const std::string name = readings.names[qsizetype(i)].toStdString();
        const std::vector<const QTextTable*> tables = Tables(readings.contents[i]);
        ASSERT_EQ(tables.size(), 2u) << name;
        for (const QTextTable* table : tables) {
            EXPECT_EQ(TableLookOf(*table).margins, padded) << name;
            EXPECT_DOUBLE_EQ(table->cellAt(0, 1).format().toTableCellFormat().leftPadding(), 7.2 * PixelsPerPoint)
                << name << ": the cells are laid out with them";
        }
    }
    EXPECT_EQ(TableLookOf(*Tables(ReadFile(Data("lo-tables.rtf"))).front()).margins, padded) << "LibreOffice's RTF";
    const std::vector<pugi::xml_document> shown = ShownByLibreOffice(readings.ours, folder);
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].document_element()) {
            const std::string name = readings.ours[qsizetype(i)].toStdString();
            const QStringList tops = Texts(shown[i], "//style:table-cell-properties/@fo:padding-top");
            const QStringList lefts = Texts(shown[i], "//style:table-cell-properties/@fo:padding-left");
            ASSERT_FALSE(tops.isEmpty() || lefts.isEmpty()) << name;
            EXPECT_NEAR(Points(tops[0]), 3.6, 0.1) << name;
            EXPECT_NEAR(Points(lefts[0]), 7.2, 0.1) << name;
        }
}

// Cell spacing (w:tblCellSpacing; neither LibreOffice nor pandoc writes it) stays through our
// .docx and RTF.
TEST(TableLooksOfOtherPrograms, CellSpacingStays)
{
    testutil::TestFolder folder;
    const QString path = folder.write(
        "spaced.docx",
        DocxPackage("<w:tbl><w:tblPr><w:tblW w:w='4320' w:type='dxa'/><w:tblCellSpacing w:w='40' w:type='dxa'/>"
                    "</w:tblPr><w:tblGrid><w:gridCol w:w='2160'/><w:gridCol w:w='2160'/></w:tblGrid><w:tr>"
                    "<w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>b</w:t></w:r></w:p></w:tc>"
                    "</w:tr></w:tbl><w:p/>"));
    const Readings readings = ThroughOurFiles(path, folder);
    for (size_t i = 0; i < readings.contents.size(); ++i) {
        ASSERT_EQ(Tables(readings.contents[i]).size(), 1u);
        EXPECT_DOUBLE_EQ(TableLookOf(*Tables(readings.contents[i]).front()).cellSpacing, 2)
            << readings.names[qsizetype(i)].toStdString();
    }
}

// A figure whose part is not an image (pandoc puts a PDF figure in as it is) stays in our .docx as
// it came; RTF cannot hold it, so a placeholder of its size stands in its place and the save says so.
TEST(FiguresThatAreNoImages, KeepTheirPlaceInRtfAndAreNamed)
{
    testutil::TestFolder folder;
    const Readings readings = ThroughOurFiles(Data("pandoc-pdf-figure.docx"), folder);
    const QByteArray pdf = formats::ZipReader(FileBytes(Data("pandoc-pdf-figure.docx"))).read("word/media/rId20.pdf");
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    for (size_t i = 0; i < readings.contents.size(); ++i) {
        const std::string name = readings.names[qsizetype(i)].toStdString();
        const std::vector<QTextImageFormat> pictures = Pictures(readings.contents[i]);
        ASSERT_EQ(pictures.size(), 1u) << name;
        EXPECT_NEAR(pictures[0].width(), 72, 0.1) << name;
        EXPECT_NEAR(pictures[0].height(), 36, 0.1) << name;
        EXPECT_EQ(pictures[0].stringProperty(QTextFormat::ImageAltText), "A chart") << name;
        const QByteArray bytes = formats::PictureBytes(*readings.contents[i].text, pictures[0].name());
        EXPECT_EQ(bytes == pdf, i < 2) << name << ": the .docx keeps the figure as it came";
    }
    EXPECT_EQ(formats::PicturesRtfCannotHold(*readings.contents[0].text), 1);
    EXPECT_TRUE(SaveLossNote(*readings.contents[0].text, FormatRtf)
                    .contains("1 pictures whose data is not an image were saved as placeholders"));
    EXPECT_TRUE(SaveLossNote(*readings.contents[0].text, FormatXmlDocument).isEmpty());
    const std::vector<pugi::xml_document> shown = ShownByLibreOffice({readings.ours[1]}, folder);
    if (shown[0].document_element()) {
        const QStringList widths = Texts(shown[0], "//draw:frame[draw:image]/@svg:width");
        ASSERT_EQ(widths.size(), 1);
        EXPECT_NEAR(Points(widths[0]), 72, 1);
    }
}

// A metafile picture (as Word writes charts' and equations' looks) is one RTF holds as it is.
TEST(FiguresThatAreNoImages, MetafilesStayAsTheyCameInRtf)
{
    testutil::TestFolder folder;
    const QByteArray emf = QByteArray("\x01\0\0\0", 4) + QByteArray(84, '\x07');
    const QString path = folder.write(
        "emf.docx", DocxPackage("<w:p><w:r><w:drawing><wp:inline><wp:extent cx='914400' cy='457200'/><wp:docPr id='1' "
                                "name='Chart'/><a:graphic><a:graphicData><a:blip r:embed='rId9'/></a:graphicData>"
                                "</a:graphic></wp:inline></w:drawing></w:r></w:p>",
                                "<Relationship Id='rId9' Type='http://schemas.openxmlformats.org/officeDocument/2006/"
                                "relationships/image' Target='media/image1.emf'/>",
                                {{"word/media/image1.emf", emf}}));
    const Readings readings = ThroughOurFiles(path, folder);
    EXPECT_EQ(formats::PicturesRtfCannotHold(*readings.contents[0].text), 0);
    const std::vector<QTextImageFormat> pictures = Pictures(readings.contents[2]);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(formats::PictureBytes(*readings.contents[2].text, pictures[0].name()), emf);
    EXPECT_NEAR(pictures[0].width(), 72, 0.1);
}

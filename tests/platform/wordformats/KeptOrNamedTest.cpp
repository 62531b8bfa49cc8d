// What other programs write and our model does not understand is kept, or named in the notice:
// equations carried through .docx unchanged with their text shown, ruby's base text, chunks in other
// formats, and RTF objects' last look. Each row is checked as read, after our .docx and after our RTF.
#include "FormatTestSupport.h"

#include "platform/word/formats/ZipPackage.h"

#include "common/HostileInputs.h"
#include "common/TestFolder.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

struct KeptCase {
    const char* name;
    std::function<QString(const testutil::TestFolder&)> make;  // the file to read
    QStringList words;                                         // in the text as read and after both round trips
    const char* named;                                         // what the notice names; nullptr: nothing
    QByteArray docxMarkup;                                     // in the .docx we write (empty: nothing asked)
};

QString Data(const char* name) { return testutil::DataFile(QStringLiteral("word/") + name); }

QString Written(const testutil::TestFolder& folder, const char* name, const QByteArray& bytes)
{
    QFile file(folder.file(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGBgAAAABQABpfZFQAAAAABJRU5ErkJggg==");

const KeptCase kCases[] = {
    {"EquationsByPandoc",
     [](const auto&) { return Data("pandoc-math.docx"); },
     {"Math x^2+1 inline", "E=mc^2", "After the formula."},
     nullptr,
     "<m:oMathPara"},
    {"RubyByLibreOfficeDocx",
     [](const auto&) { return Data("lo-ruby.docx"); },
     {"Read 漢字 aloud."},
     "ruby readings (their base text is kept)",
     {}},
    {"RubyByLibreOfficeRtf", [](const auto&) { return Data("lo-ruby.rtf"); }, {"漢字", "aloud."}, nullptr, {}},
    {"AlternativeChunk",
     [](const auto& folder) {
         return Written(folder, "chunk.docx",
                        DocxPackage("<w:p><w:r><w:t>Before</w:t></w:r></w:p><w:altChunk r:id='rId5'/>"
                                    "<w:p><w:r><w:t>After</w:t></w:r></w:p>",
                                    "<Relationship Id='rId5' Type='http://schemas.openxmlformats.org/"
                                    "officeDocument/2006/relationships/aFChunk' Target='chunk.htm'/>",
                                    {{"word/chunk.htm", "<html><body><p>Chunk</p></body></html>"}}));
     },
     {"Before\rChunk\rAfter"},
     "parts in other formats (their text is kept, not their look)",
     {}},
    {"RtfObjectResult",
     [](const auto& folder) {
         return Written(folder, "object.rtf",
                        "{\\rtf1 Formula {\\object\\objemb{\\*\\objclass Equation.3}{\\*\\objdata 0102}"
                        "{\\result {\\pict\\pngblip\\picwgoal20\\pichgoal20 " +
                            kPng.toHex() + "}}} shown\\par}");
     },
     {QString("Formula ") + QChar(PictureMark) + " shown"},
     "embedded objects (their last look is kept)",
     {}},
    {"DocxObjectPreview",
     [](const auto& folder) {
         return Written(
             folder, "object.docx",
             DocxPackage("<w:p><w:r><w:t xml:space='preserve'>Formula </w:t></w:r><w:r><w:object><v:shape "
                         "style='width:20pt;height:20pt'><v:imagedata r:id='rId7'/></v:shape></w:object></w:r>"
                         "<w:r><w:t xml:space='preserve'> shown</w:t></w:r></w:p>",
                         "<Relationship Id='rId7' Type='http://schemas.openxmlformats.org/officeDocument/2006/"
                         "relationships/image' Target='media/image1.png'/>",
                         {{"word/media/image1.png", kPng}}));
     },
     {QString("Formula ") + QChar(PictureMark) + " shown"},
     "embedded objects (their last look is kept)",
     {}},
    {"RtfEquation",
     [](const auto& folder) {
         return Written(
             folder, "math.rtf",
             "{\\rtf1 Sum {\\mmath{\\*\\moMath{\\mr a+b}}{\\mmathPict{\\pict\\pngblip\\picwgoal20\\pichgoal20 " +
                 kPng.toHex() + "}}} here\\par}");
     },
     {QString("Sum ") + QChar(PictureMark) + " here"},
     "equations (what they show is kept)",
     {}},
};

class KeptOrNamed : public ::testing::TestWithParam<KeptCase> {};

TEST_P(KeptOrNamed, AsReadAndThroughOurDocxAndRtf)
{
    const KeptCase& c = GetParam();
    testutil::TestFolder folder;
    const DocumentContent read = ReadFile(c.make(folder));
    for (const QString& words : c.words)
        EXPECT_TRUE(AllText(read).contains(words)) << words.toStdString() << " in " << AllText(read).toStdString();
    if (c.named)
        EXPECT_EQ(read.unkept.count(c.named), 1) << read.unkept.notice("x").toStdString();
    else
        EXPECT_TRUE(read.unkept.isEmpty()) << read.unkept.notice("x").toStdString();
    for (const char* name : {"again.docx", "again.rtf"}) {
        WriteFile(read, folder.file(name), QString(name).endsWith("rtf") ? FormatRtf : FormatXmlDocument);
        const DocumentContent back = ReadFile(folder.file(name));
        for (const QString& words : c.words)
            EXPECT_TRUE(AllText(back).contains(words))
                << name << ": " << words.toStdString() << " in " << AllText(back).toStdString();
    }
    if (!c.docxMarkup.isEmpty()) {
        const QByteArray xml = formats::ZipReader(FileBytes(folder.file("again.docx"))).read("word/document.xml");
        EXPECT_TRUE(xml.contains(c.docxMarkup)) << xml.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(OtherPrograms, KeptOrNamed, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The equations come back from our .docx as they were read: the markup is carried unchanged, and a
// second save writes the same.
TEST(KeptOrNamedEquations, AreCarriedUnchangedThroughDocxToDocx)
{
    testutil::TestFolder folder;
    const QByteArray source = formats::ZipReader(FileBytes(Data("pandoc-math.docx"))).read("word/document.xml");
    WriteFile(ReadFile(Data("pandoc-math.docx")), folder.file("one.docx"), FormatXmlDocument);
    WriteFile(ReadFile(folder.file("one.docx")), folder.file("two.docx"), FormatXmlDocument);
    const QByteArray one = formats::ZipReader(FileBytes(folder.file("one.docx"))).read("word/document.xml");
    const QByteArray two = formats::ZipReader(FileBytes(folder.file("two.docx"))).read("word/document.xml");
    for (const QByteArray& inner :
         {QByteArray("<m:sSup><m:e><m:r><m:t>x</m:t></m:r></m:e><m:sup><m:r><m:t>2</m:t></m:r></m:sup></m:sSup>"),
          QByteArray("<m:oMathParaPr><m:jc m:val=\"center\"")}) {
        EXPECT_TRUE(source.contains(inner));
        EXPECT_TRUE(one.contains(inner)) << one.toStdString();
        EXPECT_TRUE(two.contains(inner));
    }
}

// Whatever our writer writes, our reader opens: a package far more compressed than any ratio allows
// (a one-line text of 40 MB) is read; one whose part says it unpacks to more than the cap is refused
// before anything is inflated.
TEST(LargePackages, OpenWhateverTheirCompressionUpToAnAbsoluteCap)
{
    formats::ZipWriter zip;
    zip.add("word/big.xml", QByteArray(40 * 1024 * 1024, 'a'));
    const QByteArray package = zip.finish();
    ASSERT_LT(package.size(), 1024 * 1024);
    EXPECT_EQ(formats::ZipReader(package).read("word/big.xml").size(), 40 * 1024 * 1024);

    using namespace testutil::hostile;
    const QByteArray bomb = WithDirectoryField(WithLocalField(package, "word/big.xml", kSizeField, 0xFFFFFFF0),
                                               "word/big.xml", kDirectorySizeField, 0xFFFFFFF0);
    try {
        formats::ZipReader(bomb).read("word/big.xml");
        ADD_FAILURE() << "a part claiming 4 GB was read";
    } catch (const OleError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("512 MB")) << e.what();
    }
}

}  // namespace

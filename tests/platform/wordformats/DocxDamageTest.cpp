// Damaged or foreign files fail with the automation error, whatever is wrong with them.
#include "FormatTestSupport.h"
#include "SampleContent.h"

#include "platform/word/formats/DocxWriter.h"
#include "platform/word/formats/ZipPackage.h"

#include "common/TestFolder.h"

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

const char kRootRels[] =
    "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
    "<Relationship Id='rId1' Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument' "
    "Target='word/document.xml'/></Relationships>";

QByteArray Package(const QByteArray& documentXml, const QByteArray& documentRels = {})
{
    word::formats::ZipWriter zip;
    zip.add("_rels/.rels", kRootRels);
    if (!documentXml.isNull())
        zip.add("word/document.xml", documentXml);
    if (!documentRels.isNull())
        zip.add("word/_rels/document.xml.rels", documentRels);
    return zip.finish();
}

QByteArray Body(const QByteArray& inner)
{
    return "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main' "
           "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'><w:body>" +
           inner + "</w:body></w:document>";
}

struct DamageCase {
    const char* name;
    QByteArray bytes;
};

QByteArray Truncated()
{
    const QByteArray good = word::formats::WriteDocx(SampleContent());
    return good.left(good.size() * 2 / 3);
}

void PrintTo(const DamageCase& damage, std::ostream* os)
{
    *os << damage.name;
}

class DamagedFiles : public ::testing::TestWithParam<DamageCase> {};

}  // namespace

TEST_P(DamagedFiles, FailWithTheAutomationError)
{
    testutil::TestFolder folder;
    const QString path = folder.write("damaged.docx", GetParam().bytes);
    EXPECT_TRUE(FailsWithOleError([&] { ReadFile(path); })) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(All, DamagedFiles, ::testing::Values(
    DamageCase{"truncated zip", Truncated()},
    DamageCase{"zip without a document", Package(QByteArray())},
    DamageCase{"document that is not XML", Package(Body("<w:p><w:r><w:t>open"))},
    DamageCase{"document without a body", Package("<w:document xmlns:w='x'/>")},
    DamageCase{"header part missing", Package(Body("<w:sectPr><w:headerReference w:type='default' r:id='rId9'/></w:sectPr>"),
        "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'><Relationship Id='rId9' "
        "Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/header' Target='header1.xml'/>"
        "</Relationships>")},
    DamageCase{"picture part missing", Package(Body("<w:p><w:r><w:drawing><a:blip xmlns:a='http://schemas.openxmlformats.org/drawingml/2006/main' r:embed='rId3'/></w:drawing></w:r></w:p>"),
        "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'><Relationship Id='rId3' "
        "Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/image' Target='media/none.png'/>"
        "</Relationships>")}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(DocxFiles, MissingFileFails)
{
    testutil::TestFolder folder;
    EXPECT_TRUE(FailsWithOleError([&] {
        DocumentContent content;
        CodecForSaveFormat(FormatXmlDocument)->read(folder.file("absent.docx"), content);
    }));
}

TEST(DocxFiles, BinaryCompoundDocumentsAreLeftToNoCodec)
{
    testutil::TestFolder folder;
    const QString path = folder.write("old.doc", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    EXPECT_EQ(CodecForFile(path), nullptr);
}

TEST(DocxFiles, AMinimalPackageReads)
{
    testutil::TestFolder folder;
    const QString path = folder.write("min.docx", Package(Body("<w:p><w:r><w:t xml:space='preserve'>Hi there</w:t></w:r></w:p>")));
    EXPECT_EQ(AllText(ReadFile(path)), QString("Hi there\r"));
}

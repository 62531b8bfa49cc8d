// Writing a document and reading it back gives the same text, and doing it again changes nothing:
// no paragraph appears or vanishes around tables, breaks and sections.
#include "FormatTestSupport.h"
#include "SampleContent.h"

#include "platform/word/formats/ZipPackage.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

// A package whose body starts with a table, as other programs write, and, when adjacent, holds two
// tables in a row.
QString TablesFirstDocx(const testutil::TestFolder& folder, bool adjacent)
{
    // Every cell holds one paragraph with the letter "c". A row has two cells, and each table has
    // a single row.
    const QByteArray cell = "<w:tc><w:p><w:r><w:t>c</w:t></w:r></w:p></w:tc>";
    const QByteArray table = "<w:tbl><w:tr>" + cell + cell + "</w:tr></w:tbl>";
    word::formats::ZipWriter zip;
    // The package relationship points to word/document.xml as the main document, which is the
    // least a reader needs to find the body.
    zip.add("_rels/.rels",
            "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'><Relationship "
            "Id='r1' Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument' "
            "Target='word/document.xml'/></Relationships>");
    // The body starts with a table. When adjacent is set, a second table follows directly. Next
    // comes a paragraph whose properties end a section, then a third table, then the closing empty
    // paragraph.
    zip.add("word/document.xml",
            "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'><w:body>" + table +
                (adjacent ? table : QByteArray()) + "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>" + table +
                "<w:p/></w:body></w:document>");
    return folder.write("tables.docx", zip.finish());
}

struct StableCase {
    // "sample" builds SampleContent. "tables" and "leading table" build the generated package with
    // and without the adjacent second table. Any other value is read from the word test data
    // folder.
    const char* source;  // "sample", "tables", "leading table" or a fixture name
    int format;
    const char* file;
};

// Lets gtest show a case in failure output as, for example, "tables as t.rtf".
void PrintTo(const StableCase& c, std::ostream* os) { *os << c.source << " as " << c.file; }

class StableStructure : public ::testing::TestWithParam<StableCase> {};

}  // namespace

// The first write normalises the source into the format. The second round trip must then reproduce
// the first one's text, block count and section count.
TEST_P(StableStructure, ASecondRoundTripChangesNothing)
{
    testutil::TestFolder folder;
    const QString source = QString::fromLatin1(GetParam().source);
    const DocumentContent first = source == "sample"          ? SampleContent()
                                  : source == "tables"        ? ReadFile(TablesFirstDocx(folder, true))
                                  : source == "leading table" ? ReadFile(TablesFirstDocx(folder, false))
                                                              : ReadFile(testutil::DataFile("word/" + source));
    const QString path = folder.file(GetParam().file);
    WriteFile(first, path, GetParam().format);
    const DocumentContent second = ReadFile(path);
    WriteFile(second, path, GetParam().format);
    const DocumentContent third = ReadFile(path);
    // The first round trip may not change the text.
    EXPECT_EQ(AllText(second), AllText(first));
    EXPECT_EQ(AllText(third), AllText(second));
    // The block count is compared with the original, so a paragraph added or lost next to a table,
    // break or section shows up even when the text matches.
    EXPECT_EQ(third.text->blockCount(), first.text->blockCount());
    EXPECT_EQ(SectionSpans(third).size(), SectionSpans(first).size());
}

// Test names are built from source and file; "tables" appears twice, and the file tells those
// cases apart.
INSTANTIATE_TEST_SUITE_P(All, StableStructure,
                         ::testing::Values(StableCase{"tables", FormatXmlDocument, "t.docx"},
                                           StableCase{"tables", FormatRtf, "t.rtf"},
                                           StableCase{"leading table", FormatRtf, "t.rtf"},
                                           StableCase{"lo-sample.docx", FormatXmlDocument, "lo.docx"},
                                           StableCase{"lo-sample.docx", FormatRtf, "lo.rtf"},
                                           StableCase{"lo-sample.rtf", FormatRtf, "lo2.rtf"},
                                           StableCase{"sample", FormatRtf, "s.rtf"}),
                         testutil::NameBy(&StableCase::source, &StableCase::file));

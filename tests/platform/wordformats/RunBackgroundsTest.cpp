// A run's background as other writers give it (a highlight, or shading in any colour, which one
// widely used converter writes for what its users call highlighting): read, and kept in its own
// colour through our .docx and RTF.
#include "FormatTestSupport.h"

#include "platform/word/CharacterFormats.h"
#include "platform/word/formats/ZipPackage.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

// One way another writer marks the run "marked", with what reading it must give: the background as
// 0xRRGGBB and the highlight index.
struct BackgroundCase {
    const char* name;
    const char* runProperties;  // inside the w:rPr of the run "marked"
    QRgb background;            // 0: none
    int highlight;              // what Range.HighlightColorIndex says
};

void PrintTo(const BackgroundCase& c, std::ostream* os) { *os << c.name; }

// A minimal package with one paragraph: "plain " with no properties, then "marked" with the case's
// run properties.
QByteArray DocxWithRun(const char* runProperties)
{
    const QByteArray w = "xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main'";
    formats::ZipWriter zip;
    zip.add("_rels/.rels", "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
                           "<Relationship Id='rId1' Type='http://schemas.openxmlformats.org/officeDocument/2006/"
                           "relationships/officeDocument' Target='word/document.xml'/></Relationships>");
    zip.add("word/document.xml", "<w:document " + w +
                                     "><w:body><w:p><w:r><w:t xml:space='preserve'>plain </w:t></w:r>"
                                     "<w:r><w:rPr>" +
                                     QByteArray(runProperties) +
                                     "</w:rPr><w:t>marked</w:t></w:r></w:p>"
                                     "</w:body></w:document>");
    return zip.finish();
}

QRgb BackgroundAt(const DocumentContent& content, const QString& text)
{
    const QColor c = BackgroundOf(FormatOf(content, text));
    // Alpha is masked off so the colour compares with the case's 0xRRGGBB; no background gives 0,
    // the cases' "none".
    return c.isValid() ? c.rgb() & 0xFFFFFF : 0;
}

class RunBackgrounds : public ::testing::TestWithParam<BackgroundCase> {};

TEST_P(RunBackgrounds, AreReadAndKeptThroughBothFormats)
{
    const BackgroundCase& c = GetParam();
    testutil::TestFolder folder;
    DocumentContent content = ReadFile(folder.write("theirs.docx", DocxWithRun(c.runProperties)));
    // The checks come before each write. The first pass checks the read of their file, the second
    // the read of our .docx, and the line after the loop checks the read of our RTF.
    for (const char* name : {"ours.docx", "ours.rtf"}) {
        EXPECT_EQ(BackgroundAt(content, "marked"), c.background) << name;
        EXPECT_EQ(HighlightOf(FormatOf(content, "marked")), c.highlight) << name;
        EXPECT_EQ(BackgroundAt(content, "plain"), 0u) << name;
        // The format to write is chosen by the file's ending.
        WriteFile(content, folder.file(name), QString(name).endsWith("rtf") ? FormatRtf : FormatXmlDocument);
        content = ReadFile(folder.file(name));
    }
    EXPECT_EQ(BackgroundAt(content, "marked"), c.background);
}

// A highlight wins over shading. Shading in a highlight colour reads as that highlight (FFFF00
// gives the same index as yellow). Other colours keep only the background. Automatic shading, or a
// "none" highlight, gives nothing unless shading lies under it.
INSTANTIATE_TEST_SUITE_P(
    OtherWriters, RunBackgrounds,
    ::testing::Values(
        BackgroundCase{"Highlight", "<w:highlight w:val='green'/>", 0x00FF00, 4},
        BackgroundCase{"HighlightOverShading", "<w:highlight w:val='yellow'/><w:shd w:val='clear' w:fill='FFE4C4'/>",
                       0xFFFF00, 7},
        BackgroundCase{"ShadingInAHighlightColour", "<w:shd w:val='clear' w:color='auto' w:fill='FFFF00'/>", 0xFFFF00,
                       7},
        BackgroundCase{"ShadingInAnyColour", "<w:shd w:val='clear' w:color='auto' w:fill='FFE4C4'/>", 0xFFE4C4, 0},
        BackgroundCase{"AutomaticShading", "<w:shd w:val='clear' w:color='auto' w:fill='auto'/>", 0, 0},
        BackgroundCase{"NoHighlight", "<w:highlight w:val='none'/>", 0, 0},
        BackgroundCase{"NoHighlightOverShading", "<w:highlight w:val='none'/><w:shd w:val='clear' w:fill='FFE4C4'/>",
                       0xFFE4C4, 0}),
    testutil::NameBy(&BackgroundCase::name));

}  // namespace

// TWordHelper: page setup of every section as JSON.
#include "common/CaseNames.h"
#include "common/QtPrinters.h"
#include "common/TestFolder.h"
#include "host/word/WordHelperU.h"
#include "model/ZuDocU.h"
#include "platform/word/Application.h"
#include "platform/word/Documents.h"
#include "platform/word/OleError.h"
#include "platform/word/Range.h"
#include "platform/word/Sections.h"
#include "platform/word/formats/ZipPackage.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using nlohmann::ordered_json;

// Each test gets a new document in its own application, plus a project document zu under a root,
// whose metadata the tests read and write.
class WordHelperSections : public ::testing::Test {
protected:
    word::Application app;
    word::DocumentPtr doc = app.documents().add(false);
    testutil::TestFolder folder;
    TZuDoc root{nullptr};
    TZuDoc zu{&root};

    // Adds count - 1 next-page section breaks at the end, so a one-section document ends with
    // count sections; a count of 1 or less adds none.
    void AddSections(int count)
    {
        for (int i = 1; i < count; ++i) {
            word::Range end = doc->content();
            end.collapse(word::CollapseEnd);
            end.insertBreak(word::SectionBreakNextPage);
        }
    }
    // Returns the section's page setup as a value; a change only takes effect once it is passed
    // back through SetSetup.
    word::PageSetup Setup(int section) { return doc->sections().item(section).pageSetup(); }
    void SetSetup(int section, const word::PageSetup& setup) { doc->sections().item(section).setPageSetup(setup); }
};

TEST_F(WordHelperSections, DefaultArrayIsOneLetterSectionWithoutHeaders)
{
    QString text;
    TWordHelper::DefaultSectionsJson(text);
    // Only the first 60 characters are compared, which pins the key order at the start of the
    // array.
    EXPECT_EQ(text.left(60), R"([{"PageSetup":{"LineNumbering":{"RestartMode":2,"StartingNum)");
    // The distance is a float widened to double, so 35.4 is written as 35.4000015258789.
    EXPECT_TRUE(text.contains(R"("HeaderDistance":35.4000015258789,"FooterDistance":35.4000015258789)"));
    EXPECT_TRUE(
        text.contains(R"("TextColumns":{"Count":1,"EvenlySpaced":-1,"LineBetween":0,"Width":432,"Spacing":9999999})"));
    EXPECT_TRUE(text.contains(R"("TwoPagesOnOne":false,"GutterPos":0,"LayoutMode":0}}])"));
    EXPECT_FALSE(text.contains("Headers"));
    // A blank document's own page setup is that array, less its headers and footers.
    ordered_json sections;
    TWordHelper::SectionsToJson(doc, sections);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0]["PageSetup"], ordered_json::parse(text.toStdString())[0]["PageSetup"]);
    // Header text is keyed Primary, FirstPage and EvenPages, all empty for a new document.
    EXPECT_EQ(sections[0]["Headers"], (ordered_json{{"Primary", ""}, {"FirstPage", ""}, {"EvenPages", ""}}));
}

TEST_F(WordHelperSections, ReadsEverySectionAndFailsWhole)
{
    AddSections(2);
    word::PageSetup second = Setup(2);
    second.orientation = 1;
    second.leftMargin = 36.5f;
    second.twoPagesOnOne = true;
    SetSetup(2, second);
    doc->sections().item(2).footers().item(2).range().setText("foot");
    ordered_json sections;
    TWordHelper::SectionsToJson(doc, sections);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[1]["PageSetup"]["Orientation"], 1);
    EXPECT_EQ(sections[1]["PageSetup"]["LeftMargin"], 36.5);
    EXPECT_EQ(sections[1]["PageSetup"]["TwoPagesOnOne"], true);
    // The second footer of the section shows up under FirstPage, so Word's items 1, 2 and 3 map in
    // order to Primary, FirstPage and EvenPages.
    EXPECT_EQ(sections[1]["Footers"]["FirstPage"], "foot");

    app.faults().failNext("Section.pageSetup", 1, 1);
    TWordHelper::SectionsToJson(doc, sections);
    // One failed page setup empties the whole result to null, rather than keeping the sections
    // read before it.
    EXPECT_TRUE(sections.is_null());
}

// Three sections but only two stored entries; the stored ones use one column and two columns.
TEST_F(WordHelperSections, AppliesAsManySectionsAsStoredAndColumnsAsWordTakesThem)
{
    AddSections(3);
    word::PageSetup third = Setup(3);
    third.topMargin = 10;
    SetSetup(3, third);
    ordered_json stored = ordered_json::array();
    for (int columns : {1, 2}) {
        ordered_json page = {
            {"TopMargin", 100 + columns},
            {"GutterPos", 1},
            {"LineNumbering", {{"Active", -1}, {"CountBy", 5}}},
            {"TextColumns", {{"Count", columns}, {"Width", 100}, {"Spacing", 20}, {"LineBetween", -1}}}};
        stored.push_back({{"PageSetup", page}});
    }
    EXPECT_TRUE(TWordHelper::ApplySectionsJson(app, doc, stored));
    EXPECT_EQ(Setup(1).topMargin, 101);
    EXPECT_EQ(Setup(1).gutterPos, 1);
    EXPECT_EQ(Setup(1).lineNumbering.active, -1);
    EXPECT_EQ(Setup(1).lineNumbering.countBy, 5);
    // With one column the stored width 100 and spacing 20 are ignored, while the stored
    // LineBetween is still applied.
    EXPECT_EQ(Setup(1).textColumns.width, 432);  // one column: Word's own width and spacing stay
    EXPECT_EQ(Setup(1).textColumns.spacing, 9999999);
    EXPECT_EQ(Setup(1).textColumns.lineBetween, -1);
    EXPECT_EQ(Setup(2).topMargin, 102);
    EXPECT_EQ(Setup(2).textColumns.count, 2);
    EXPECT_EQ(Setup(2).textColumns.width, 100);
    EXPECT_EQ(Setup(2).textColumns.spacing, 20);
    EXPECT_EQ(Setup(3).topMargin, 10);   // nothing stored for it
    EXPECT_EQ(Setup(2).leftMargin, 90);  // keys not stored keep their values
}

// An empty Sections array counts as nothing stored: LoadDocPageSetup fills in the defaults and
// applies them, so the margin changed to 20 returns to 90.
TEST_F(WordHelperSections, ANewDocumentGetsTheDefaultsBeforeTheyAreApplied)
{
    zu.MetaData = R"({"Sections":[],"Other":7})";
    word::PageSetup changed = Setup(1);
    changed.leftMargin = 20;
    SetSetup(1, changed);
    EXPECT_TRUE(TWordHelper::LoadDocPageSetup(zu, app, doc));
    EXPECT_EQ(Setup(1).leftMargin, 90);
    const ordered_json meta = zu.GetMetaData(false);
    EXPECT_EQ(meta["Other"], 7);
    // Other metadata keys survive, and the array now holds the one default section.
    EXPECT_EQ(meta["Sections"].size(), 1u);

    zu.MetaData = R"({"Sections":[{"PageSetup":{"LeftMargin":33}}]})";
    TWordHelper::EnsureDocSectionsJson(zu);
    // A non-empty array is left alone: the stored page setup still has its single key.
    EXPECT_EQ(zu.GetMetaData(false)["Sections"][0]["PageSetup"].size(), 1u);
    app.faults().failNext("Section.setPageSetup");
    EXPECT_FALSE(TWordHelper::LoadDocPageSetup(zu, app, doc));
}

TEST_F(WordHelperSections, SavingStoresTheArrayAndKeepsOtherKeys)
{
    zu.MetaData = R"({"TrackRevisions":true})";
    AddSections(2);
    // The page setup of both sections is written into the metadata next to the keys already there.
    TWordHelper::SaveDocPageSetup(zu, app, doc);
    ordered_json meta = zu.GetMetaData(false);
    EXPECT_EQ(meta["TrackRevisions"], true);
    EXPECT_EQ(meta["Sections"].size(), 2u);

    app.faults().failNext("Section.pageSetup");
    TWordHelper::SaveDocPageSetup(zu, app, doc);
    // When reading fails the stored array is kept as it was, not cleared.
    EXPECT_EQ(zu.GetMetaData(false)["Sections"].size(), 2u);  // nothing read: unchanged

    word::PageSetup wide = Setup(1);
    wide.orientation = 1;
    SetSetup(1, wide);
    doc->saveAs(folder.file("file.docx"));
    doc->close();
    // The file is opened only to read its sections and is closed again, so no documents stay open.
    TWordHelper::SaveDocPageSetupFromFile(zu, app, folder.file("file.docx"));
    EXPECT_EQ(zu.GetMetaData(false)["Sections"][0]["PageSetup"]["Orientation"], 1);
    EXPECT_EQ(app.documents().count(), 0);
    EXPECT_THROW(TWordHelper::SaveDocPageSetupFromFile(zu, app, folder.file("missing.docx")), word::OleError);
}

// Word numbers the gutter's place 0 left, 1 top, 2 right; stored page setups and .docx files agree
// with it, and a gutter at the top takes nothing from the width of the text.
struct GutterCase {
    // Used only to name the test case.
    const char* name;
    int gutterPos;
    const char* marker;  // the element of the .docx that says where the gutter is; none for the left
    // Expected text width in points for an 18-point gutter: 612 page width less two 90-point
    // margins is 432, less 18 more unless the gutter is at the top.
    int columnWidth;
};
class GutterPositions : public ::testing::TestWithParam<GutterCase> {};

// The gutter goes into the document through stored JSON, out to a .docx file, and back into JSON
// from that file.
TEST_P(GutterPositions, TravelThroughJsonAndDocxAsWordNumbersThem)
{
    const GutterCase& c = GetParam();
    word::Application app;
    testutil::TestFolder folder;
    word::DocumentPtr doc = app.documents().add(false);
    const ordered_json stored = {{{"PageSetup", {{"Gutter", 18}, {"GutterPos", c.gutterPos}}}}};
    ASSERT_TRUE(TWordHelper::ApplySectionsJson(app, doc, stored));
    EXPECT_EQ(doc->sections().item(1).pageSetup().textColumns.width, c.columnWidth);
    doc->saveAs(folder.file("gutter.docx"));
    doc->close();

    QFile file(folder.file("gutter.docx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const word::formats::ZipReader zip(file.readAll());
    // Both parts are searched together, since the gutter's place may be written in either one.
    const QByteArray xml = zip.read("word/document.xml") + zip.read("word/settings.xml");
    for (const char* marker : {"<w:gutterAtTop", "<w:rtlGutter"})
        EXPECT_EQ(xml.contains(marker), c.marker && QByteArray(c.marker) == marker) << marker;

    ordered_json sections;
    TWordHelper::SectionsJsonFromFile(app, folder.file("gutter.docx"), sections);
    ASSERT_EQ(sections.size(), 1u);
    // The position, gutter size and width read back from the file equal those applied, so the
    // numbering survives the round trip.
    EXPECT_EQ(sections[0]["PageSetup"]["GutterPos"], c.gutterPos);
    EXPECT_EQ(sections[0]["PageSetup"]["Gutter"], 18);
    EXPECT_EQ(sections[0]["PageSetup"]["TextColumns"]["Width"], c.columnWidth);
}

// Worked numbers: left and right give 612 - 180 - 18 = 414 points of text width; top gives 612 -
// 180 = 432.
INSTANTIATE_TEST_SUITE_P(All, GutterPositions,
                         ::testing::Values(GutterCase{"Left", word::GutterPosLeft, nullptr, 612 - 180 - 18},
                                           GutterCase{"Top", word::GutterPosTop, "<w:gutterAtTop", 612 - 180},
                                           GutterCase{"Right", word::GutterPosRight, "<w:rtlGutter", 612 - 180 - 18}),
                         testutil::NameBy(&GutterCase::name));

}  // namespace

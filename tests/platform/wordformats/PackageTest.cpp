// The package layer under the OOXML codec: zip entries, XML parts, relationships.
#include "FormatTestSupport.h"

#include "platform/word/formats/OpcRelationships.h"
#include "platform/word/formats/XmlPart.h"
#include "platform/word/formats/ZipPackage.h"
#include "common/CaseNames.h"

#include <gtest/gtest.h>

using namespace word::formats;
using formattest::FailsWithOleError;

namespace {

// Two entries: one named with a backslash, to show how names are stored, and 5000 bytes of one
// repeated letter, whose data later tests cut through or damage.
QByteArray TwoEntryZip()
{
    ZipWriter writer;
    writer.add("word\\document.xml", "<doc/>");
    writer.add("media/pic.bin", QByteArray(5000, 'x'));
    return writer.finish();
}

}  // namespace

// A lookup matches whatever the case, slash direction or leading slash; a missing entry gives
// false from contains and an error from read.
TEST(ZipPackage, EntriesReadBackWhateverSlashOrCaseTheReaderUses)
{
    ZipReader reader(TwoEntryZip());
    EXPECT_TRUE(reader.contains("word/document.xml"));
    EXPECT_TRUE(reader.contains("Word\\Document.XML"));
    EXPECT_EQ(reader.read("/word/document.xml"), QByteArray("<doc/>"));
    EXPECT_EQ(reader.read("media/pic.bin"), QByteArray(5000, 'x'));
    EXPECT_FALSE(reader.contains("word/missing.xml"));
    EXPECT_TRUE(FailsWithOleError([&] { reader.read("word/missing.xml"); }));
}

TEST(ZipPackage, EntryNamesAreStoredWithForwardSlashes)
{
    const QByteArray zip = TwoEntryZip();
    // Searches the raw archive bytes, where entry names appear as stored.
    EXPECT_TRUE(zip.contains("word/document.xml"));
    EXPECT_FALSE(zip.contains("word\\document.xml"));
}

TEST(ZipPackage, DamagedArchivesFailCleanly)
{
    const QByteArray zip = TwoEntryZip();
    // A ZIP local header has 30 fixed bytes before the 17-byte name word/document.xml, so 40 bytes
    // end inside that name.
    EXPECT_TRUE(FailsWithOleError([&] { ZipReader reader(zip.left(40)); }));  // cut inside the first entry
    // Brace initialisation keeps this a variable rather than a function declaration.
    EXPECT_TRUE(FailsWithOleError([&] { ZipReader reader{QByteArray()}; }));
    // Begins with the local header signature yet holds nothing more of an archive.
    EXPECT_TRUE(FailsWithOleError([&] { ZipReader reader("PK\x03\x04 not really a zip"); }));

    // Damage the compressed data of the large entry: the archive opens, reading that entry fails.
    QByteArray damaged = zip;
    // indexOf finds the name's first copy, in the entry's local header ahead of the central
    // directory; adding its 13 characters points just past the name, and the loop flips ten bytes
    // from two to eleven past it.
    const qsizetype data = damaged.indexOf("media/pic.bin") + 13;
    for (qsizetype i = data + 2; i < data + 12; ++i)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    // The central directory is untouched, so opening succeeds and only reading this entry meets
    // the damage.
    ZipReader reader(damaged);
    EXPECT_TRUE(FailsWithOleError([&] { reader.read("media/pic.bin"); }));
}

// Cut short, the archive has lost its directory: the entries before the cut are read from their own
// headers, the one cut through is named, and what may have followed it is said to be missing.
TEST(ZipPackage, AnArchiveCutShortKeepsTheEntriesBeforeTheCut)
{
    const QByteArray zip = TwoEntryZip();
    // Cuts 20 bytes after the start of the second entry's name, 7 past its 13 characters, so its
    // header begins but its data and the central directory are gone.
    ZipReader reader(zip.left(zip.indexOf("media/pic.bin") + 20));
    EXPECT_TRUE(reader.repaired());
    EXPECT_EQ(reader.read("word/document.xml"), QByteArray("<doc/>"));
    EXPECT_FALSE(reader.contains("media/pic.bin"));
    EXPECT_EQ(reader.lostEntries(), QStringList{"media/pic.bin"});
    EXPECT_TRUE(reader.entriesMayBeMissing());
}

TEST(XmlPart, BadXmlNamesThePart)
{
    try {
        // The body element is not closed; the second argument names the part, and the error text
        // must contain it.
        xml::Parse("<w:document><w:body></w:document>", "word/document.xml");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("word/document.xml"), std::string::npos) << e.what();
    }
}

TEST(XmlPart, PrefixesBecomeCanonicalWhateverTheWriterChose)
{
    // Written with prefixes x and rel and a default namespace; after parsing, lookups use w: and
    // r:, the unprefixed other becomes w:other, and the unnamespaced attribute keep stays as
    // written.
    const pugi::xml_document doc = xml::Parse(
        "<x:document xmlns:x='http://schemas.openxmlformats.org/wordprocessingml/2006/main' "
        "xmlns:rel='http://schemas.openxmlformats.org/officeDocument/2006/relationships'>"
        "<x:body><x:hyperlink rel:id='rId4'><other "
        "xmlns='http://schemas.openxmlformats.org/wordprocessingml/2006/main'/>"
        "</x:hyperlink><x:p keep='1'/></x:body></x:document>",
        "part");
    const pugi::xml_node body = doc.child("w:document").child("w:body");
    ASSERT_TRUE(body);
    EXPECT_STREQ(body.child("w:hyperlink").attribute("r:id").value(), "rId4");
    EXPECT_TRUE(body.child("w:hyperlink").child("w:other"));
    EXPECT_STREQ(body.child("w:p").attribute("keep").value(), "1");
}

TEST(XmlPart, TextThatXmlCannotHoldIsLeftOut)
{
    // U+0001, U+0007 and U+FFFE cannot appear in XML and are dropped; the tab stays and é becomes
    // its two UTF-8 bytes.
    EXPECT_EQ(xml::XmlSafeUtf8(QString::fromUtf16(u"a\u0001b\u0007c\td\uFFFEé")), std::string("abc\td\xC3\xA9"));
    pugi::xml_document doc = xml::NewPart();
    // SetAttr filters the same way: x, U+0002, y is stored as xy.
    xml::SetAttr(doc.append_child("r"), "v", QString::fromUtf16(u"x\u0002y"));
    const QByteArray bytes = xml::Serialize(doc);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("v=\"xy\""));
}

struct ResolveCase {
    const char* name;
    const char* source;
    const char* target;
    const char* part;
};
class PartNames : public ::testing::TestWithParam<ResolveCase> {};
TEST_P(PartNames, RelativeTargetsResolveFromTheSourceFolder)
{
    // A relative target joins the source's folder, .. climbs out of it, a leading slash starts at
    // the root, an empty source means the root, and dot segments that would climb above the root
    // stop there.
    EXPECT_EQ(ResolvePartName(GetParam().source, GetParam().target), QString(GetParam().part));
}
INSTANTIATE_TEST_SUITE_P(
    All, PartNames,
    ::testing::Values(ResolveCase{"Relative", "word/document.xml", "media/a.png", "word/media/a.png"},
                      ResolveCase{"ParentFolder", "word/document.xml", "../customXml/item1.xml", "customXml/item1.xml"},
                      ResolveCase{"Absolute", "word/document.xml", "/word/styles.xml", "word/styles.xml"},
                      ResolveCase{"NoSource", "", "word/document.xml", "word/document.xml"},
                      ResolveCase{"DotSegments", "word/document.xml", "./../../x.xml", "x.xml"}),
    testutil::NameBy(&ResolveCase::name));

TEST(OpcRelationships, RoundTripKeepsIdsTypesAndExternalTargets)
{
    Relationships rels;
    // add returns the generated id; the third argument marks a target outside the package.
    const QString styles = rels.add(reltype::kStyles, "styles.xml");
    const QString link = rels.add(reltype::kHyperlink, "https://example.com/?a=1&b=2", true);
    const QString core = rels.add(reltype::kCoreProperties, "docProps/core.xml");
    EXPECT_NE(styles, link);

    // Round trip through toXml and parse; the hyperlink target's ampersands must survive the XML
    // escaping.
    const Relationships back = Relationships::parse(rels.toXml(), "word/_rels/document.xml.rels");
    ASSERT_TRUE(back.byId(link));
    EXPECT_EQ(back.byId(link)->target, QString("https://example.com/?a=1&b=2"));
    EXPECT_TRUE(back.byId(link)->external);
    ASSERT_EQ(back.ofType(reltype::kStyles).size(), 1);
    EXPECT_EQ(back.ofType(reltype::kStyles).first().id, styles);
    EXPECT_FALSE(back.ofType(reltype::kStyles).first().external);
    ASSERT_EQ(back.ofType(reltype::kCoreProperties).size(), 1);
    EXPECT_EQ(back.byId(core)->type,
              QString("http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties"));
    // The relationships part sits in a _rels folder beside its part with .rels appended; an empty
    // name gives the package's own relationships part.
    EXPECT_EQ(RelsPartName("word/document.xml"), QString("word/_rels/document.xml.rels"));
    EXPECT_EQ(RelsPartName(""), QString("_rels/.rels"));
}

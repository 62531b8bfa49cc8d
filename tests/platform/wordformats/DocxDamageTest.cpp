// Damaged or foreign files fail with the automation error, whatever is wrong with them.
#include "FormatTestSupport.h"
#include "SampleContent.h"

#include "platform/word/formats/DocxWriter.h"
#include "platform/word/formats/ZipPackage.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include <gtest/gtest.h>

#include <utility>

using namespace word;
using namespace formattest;

namespace {

// Root relationships part that names word/document.xml as the main document, so every package
// built by Package points at a main part even when that part is left out.
const char kRootRels[] =
    "<Relationships xmlns='http://schemas.openxmlformats.org/package/2006/relationships'>"
    "<Relationship Id='rId1' Type='http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument' "
    "Target='word/document.xml'/></Relationships>";

// A null array, the default or QByteArray(), leaves its part out of the zip, whereas an empty but
// non-null array would still add an empty part; the "zip without a document" case relies on this
// to keep only the root relationships.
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

// The inner XML is pasted in unchecked, so an unclosed element, as in the second damage case,
// yields a document that is not well-formed XML.
QByteArray Body(const QByteArray& inner)
{
    return "<w:document xmlns:w='http://schemas.openxmlformats.org/wordprocessingml/2006/main' "
           "xmlns:r='http://schemas.openxmlformats.org/officeDocument/2006/relationships'><w:body>" +
           inner + "</w:body></w:document>";
}

// The name labels the generated test and, through PrintTo, any failure output.
struct DamageCase {
    const char* name;
    QByteArray bytes;
};

// Found by argument-dependent lookup when GoogleTest prints a parameter, so a failure shows the
// case name instead of a dump of the package bytes.
void PrintTo(const DamageCase& damage, std::ostream* os) { *os << damage.name; }

class DamagedFiles : public ::testing::TestWithParam<DamageCase> {};

}  // namespace

// Each package is written to a fresh folder and read through ReadFile; a read that succeeds or
// fails with anything but OleError fails the case.
TEST_P(DamagedFiles, FailWithTheAutomationError)
{
    testutil::TestFolder folder;
    const QString path = folder.write("damaged.docx", GetParam().bytes);
    EXPECT_TRUE(FailsWithOleError([&] { ReadFile(path); })) << GetParam().name;
}

// A main part missing though the root relationships name it, a main part with unclosed elements,
// and a document element with no body in another namespace; NameBy turns each name into the test's
// name.
INSTANTIATE_TEST_SUITE_P(All, DamagedFiles,
                         ::testing::Values(DamageCase{"zip without a document", Package(QByteArray())},
                                           DamageCase{"document that is not XML", Package(Body("<w:p><w:r><w:t>open"))},
                                           DamageCase{"document without a body", Package("<w:document xmlns:w='x'/>")}),
                         testutil::NameBy(&DamageCase::name));

// The codec is taken from the save format, not from the file, so the missing path reaches that
// codec's read rather than failing in codec lookup.
TEST(DocxFiles, MissingFileFails)
{
    testutil::TestFolder folder;
    EXPECT_TRUE(FailsWithOleError([&] {
        DocumentContent content;
        CodecForSaveFormat(FormatXmlDocument)->read(folder.file("absent.docx"), content);
    }));
}

// An eight-byte header followed by 504 zero bytes, 512 in all; CodecForFile must return null for
// it instead of choosing the .docx codec.
TEST(DocxFiles, BinaryCompoundDocumentsAreLeftToNoCodec)
{
    testutil::TestFolder folder;
    const QString path = folder.write("old.doc",
                                      QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'));
    EXPECT_EQ(CodecForFile(path), nullptr);
}

// The smallest package Package and Body can build; xml:space='preserve' keeps the inner space, and
// the one paragraph ends in \r.
TEST(DocxFiles, AMinimalPackageReads)
{
    testutil::TestFolder folder;
    const QString path = folder.write("min.docx",
                                      Package(Body("<w:p><w:r><w:t xml:space='preserve'>Hi there</w:t></w:r></w:p>")));
    EXPECT_EQ(AllText(ReadFile(path)), QString("Hi there\r"));
}

namespace {

// Same shape as DamageCase, but its own type so this suite gets its own parameter and PrintTo.
struct MislabelledCase {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const MislabelledCase& c, std::ostream* os) { *os << c.name; }

class MislabelledFiles : public ::testing::TestWithParam<MislabelledCase> {};

// 2048 bytes from a fixed formula, identical on every run, each byte below 251.
QByteArray RandomBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 2048; ++i)
        bytes += char((i * 7919 + 13) % 251);
    return bytes;
}

}  // namespace

// A name that promises a word-processing document whose bytes are not one is refused, saying which
// file, and the file is left as it was; it is never taken for plain text.
TEST_P(MislabelledFiles, AreRefusedAndLeftAlone)
{
    // The same bytes are written under both extensions; kind is the format the refusal must name
    // for that extension.
    testutil::TestFolder folder;
    for (const auto& [name, kind] : {std::pair{"chapter.docx", "Word Document"}, {"chapter.rtf", "Rich Text Format"}}) {
        const QString path = folder.write(name, GetParam().bytes);
        // Opening must throw; reaching ADD_FAILURE means the bytes were accepted.
        try {
            ReadDocumentFile(path);
            ADD_FAILURE() << name << " was opened";
        } catch (const OleError& e) {
            EXPECT_EQ(e.code(), OleError::CannotOpen) << name;
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("says it is a %1 file, but").arg(kind)))
                << e.message().toStdString();
        }
        // Reading the file back shows the refused read left its bytes untouched, also for the
        // empty case.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), GetParam().bytes) << name;
    }
}

// Plain text and an empty file are included because a reader falling back to text could accept
// them; the test requires that they be refused.
INSTANTIATE_TEST_SUITE_P(
    All, MislabelledFiles,
    ::testing::Values(
        MislabelledCase{"empty", QByteArray()},
        MislabelledCase{"pdf", QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n")},
        MislabelledCase{
            "gzip",
            QByteArray("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03\x4B\x4C\x4A\x06\x00\xC2\x41\x24\x35\x03\x00\x00\x00",
                       23)},
        MislabelledCase{"random", RandomBytes()},
        MislabelledCase{"plain text", QByteArray("Just some words.\r\nMore words.\r\n")}),
    testutil::NameBy(&MislabelledCase::name));

// A damaged byte in the signature of a part's header still lets the zip library read it: the
// package is repaired whole. A part whose data is damaged is left out and named; without its main
// part the package is refused.
TEST(DamagedPackages, AreRepairedWhereTheirPartsCanBeRead)
{
    // The undamaged fixture is kept in good; each case damages a fresh copy.
    testutil::TestFolder folder;
    QFile sample(testutil::DataFile("word/lo-sample.docx"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray good = sample.readAll();
    // lost is nullptr when the package must be refused, an empty name when it is repaired with
    // nothing named as lost, and otherwise the part the repair note must name.
    struct Case {
        const char* part;
        bool dataDamaged;
        const char* lost;  // nullptr: refused
    };
    for (const Case& c :
         {Case{"[Content_Types].xml", false, ""}, Case{"word/document.xml", false, ""},
          Case{"word/footnotes.xml", true, "word/footnotes.xml"}, Case{"word/document.xml", true, nullptr}}) {
        QByteArray damaged = good;
        qsizetype at = -1;
        // Walks every local file header signature; the part's name starts 30 bytes after it, and
        // the last header whose name starts with the part is kept.
        for (qsizetype i = damaged.indexOf("PK\x03\x04"); i >= 0; i = damaged.indexOf("PK\x03\x04", i + 1))
            if (damaged.mid(i + 30, qstrlen(c.part)) == c.part)
                at = i;
        ASSERT_GE(at, 0) << c.part;
        // Name and extra-field lengths are little-endian 16-bit values at offsets 26 and 28; with
        // a 17-byte name such as word/document.xml and no extra field, data starts at at + 47.
        const int nameLength = uchar(damaged[at + 26]) | uchar(damaged[at + 27]) << 8;
        const int extraLength = uchar(damaged[at + 28]) | uchar(damaged[at + 29]) << 8;
        const qsizetype data = at + 30 + nameLength + extraLength;
        // Zeroing the third signature byte makes this header no longer match the local header
        // signature, while its name and data stay as they were.
        damaged[at + 2] = '\0';
        // Inverts the ten bytes from data + 2 to data + 11, leaving the first two.
        if (c.dataDamaged)
            for (int i = 2; i < 12; ++i)
                damaged[data + i] = char(~damaged[data + i]);
        const QString path = folder.write("damaged.docx", damaged);
        // A refused case has no content to check, so the loop moves on.
        if (!c.lost) {
            EXPECT_TRUE(FailsWithOleError([&] { ReadDocumentFile(path); })) << c.part;
            continue;
        }
        const DocumentContent content = ReadDocumentFile(path);
        EXPECT_TRUE(content.repairNote.contains("repaired")) << c.part;
        EXPECT_TRUE(content.repairNote.contains(QString::fromLatin1(c.lost))) << content.repairNote.toStdString();
        EXPECT_TRUE(AllText(content).startsWith("Chapter One\r")) << c.part;
        // Exactly one such entry when a part was named as lost, none when the package was repaired
        // whole.
        EXPECT_EQ(content.unkept.count("damaged parts that could not be read"), *c.lost ? 1 : 0) << c.part;
    }
}

namespace {

// Where the damage goes in a package whose directory cannot be used.
enum class DirectoryDamage { EndRecord, FirstDirectoryHeader, DirectoryCutOff, CutInsidePart };

// Works on a copy taken by value; each kind needs its signature present in the bytes, and part is
// used only by CutInsidePart, which keeps 200 bytes after the first occurrence of the name.
QByteArray WithDirectoryDamage(QByteArray bytes, DirectoryDamage damage, const char* part = nullptr)
{
    switch (damage) {
    case DirectoryDamage::EndRecord:
        // Overwrites the fourth byte of the last end-of-central-directory signature, so the end
        // record is not found.
        bytes[bytes.lastIndexOf("PK\x05\x06") + 3] = '\x7F';
        break;
    case DirectoryDamage::FirstDirectoryHeader:
        // Zeroes the third byte of the first central directory header's signature.
        bytes[bytes.indexOf("PK\x01\x02") + 2] = '\0';
        break;
    case DirectoryDamage::DirectoryCutOff:
        // Cuts the whole central directory and end record, leaving only local headers and part
        // data.
        bytes.truncate(bytes.indexOf("PK\x01\x02"));
        break;
    case DirectoryDamage::CutInsidePart:
        bytes.truncate(bytes.indexOf(part) + 200);  // the name in the part's own header, then into its data
        break;
    }
    return bytes;
}

// Returns an empty array when the fixture cannot be opened, so a missing fixture shows up as
// failing cases.
QByteArray FixtureBytes(const char* name)
{
    QFile file(testutil::DataFile(QStringLiteral("word/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// A package whose end record or directory is damaged or gone is rebuilt from the headers in front of
// its parts (with the sizes after the data, as another word processor writes them, or before it, as
// we do) and said to be repaired; a part cut short is named, and so is the loss of what followed it.
TEST(DamagedPackages, WithoutAUsableDirectoryAreRepairedFromTheirParts)
{
    testutil::TestFolder folder;
    // theirs puts part sizes after the data, ours before it, so both ways of rebuilding from local
    // headers are covered.
    const QByteArray theirs = FixtureBytes("lo-sample.docx");
    const QByteArray ours = word::formats::WriteDocx(SampleContent());
    // What an undamaged round trip of ours reads, the start each damaged copy of ours must still
    // give.
    const QString oursText = AllText(ReadFile(folder.write("ours.docx", ours)));
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;      // what the repaired document starts with
        const char* lost;  // a part named as lost; "" when nothing was lost
    };
    const Case cases[] = {
        {"their end record", WithDirectoryDamage(theirs, DirectoryDamage::EndRecord), "Chapter One\r", ""},
        {"their directory", WithDirectoryDamage(theirs, DirectoryDamage::FirstDirectoryHeader), "Chapter One\r", ""},
        {"their directory cut off", WithDirectoryDamage(theirs, DirectoryDamage::DirectoryCutOff), "Chapter One\r", ""},
        {"their styles cut short", WithDirectoryDamage(theirs, DirectoryDamage::CutInsidePart, "word/styles.xml"),
         "Chapter One\r", "word/styles.xml"},
        {"our end record", WithDirectoryDamage(ours, DirectoryDamage::EndRecord), oursText, ""},
        {"our directory cut off", WithDirectoryDamage(ours, DirectoryDamage::DirectoryCutOff), oursText, ""},
    };
    for (const Case& c : cases) {
        const QString path = folder.write("damaged.docx", c.bytes);
        DocumentContent content;
        // A throw records a failure with the case name and message and goes on to the next case
        // instead of ending the test.
        try {
            content = ReadDocumentFile(path);
        } catch (const OleError& e) {
            ADD_FAILURE() << c.name << ": " << e.message().toStdString();
            continue;
        }
        EXPECT_TRUE(AllText(content).startsWith(c.text)) << c.name;
        EXPECT_TRUE(content.repairNote.contains("has been repaired")) << c.name;
        // A named loss must appear in the note with "missing" and leave unkept non-empty, so a
        // later save over the file has to ask.
        if (*c.lost) {
            EXPECT_TRUE(content.repairNote.contains(QString::fromLatin1(c.lost))) << content.repairNote.toStdString();
            EXPECT_TRUE(content.repairNote.contains("missing")) << content.repairNote.toStdString();
            EXPECT_FALSE(content.unkept.isEmpty()) << c.name << ": a save over it must ask";
        } else {
            EXPECT_TRUE(content.repairNote.contains("nothing of it was lost"))
                << c.name << ": " << content.repairNote.toStdString();
            EXPECT_TRUE(content.unkept.isEmpty()) << c.name << ": nothing lost, nothing to ask";
        }
        // Repairing happens in memory only; the damaged bytes on disk stay as written.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.bytes) << c.name << ": the damaged file was written";
    }
    // Without its main part the package is still refused.
    const QString cut = folder.write("cut.docx",
                                     WithDirectoryDamage(theirs, DirectoryDamage::CutInsidePart, "word/document.xml"));
    EXPECT_TRUE(FailsWithOleError([&] { ReadDocumentFile(cut); }));
}

/*
 * Checks vcl::IniFile against real files in a temporary folder. Each write reaches the disk at
 * once. The file keeps sections and keys in the order first written and matches their names
 * without regard to case. It is saved as UTF-8 with CRLF line ends, and the comments and blank
 * lines of a hand-written file stay in place. Reading accepts Windows-1252 files, readInteger and
 * readBool parse the leading number with defaults for the rest, and a second IniFile on the same
 * path sees the first one's writes. A failed write throws vcl::Exception and leaves the stored
 * value as it was.
 */
#include "platform/vcl/Exception.h"
#include "platform/vcl/IniFile.h"

#include "common/CaseNames.h"
#include "common/TestFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

TEST(IniFile, RoundTripKeepsWrittenOrderAndExactValues)
{
    testutil::TestFolder dir;
    const QString path = dir.file("index.ini");
    {
        vcl::IniFile ini(path);
        ini.writeString("REV 2", "Rev_no", "2");
        // Leading and trailing spaces, backslashes, an '=' and non-ASCII text must all come back
        // unchanged, so only the first '=' on a line can separate the key from the value.
        ini.writeString("REV 2", "Rev_name", "  C:\\work\\a=b \u00E9\u20AC ");
        ini.writeString("REV 10", "Zeta", "last");
        ini.writeString("REV 10", "Alpha", "");
        ini.writeString("rev 2", "REV_NO", "3");  // same section and key, other case: replaced in place
    }
    // The section keeps the case it was first written with, and so does the key Rev_no; only its
    // value becomes 3.
    EXPECT_EQ(ReadAll(path), QByteArray("[REV 2]\r\nRev_no=3\r\nRev_name=  C:\\work\\a=b \xC3\xA9\xE2\x82\xAC \r\n"
                                        "[REV 10]\r\nZeta=last\r\nAlpha=\r\n"));
    const vcl::IniFile again(path);
    EXPECT_EQ(again.sections(), QStringList({"REV 2", "REV 10"}));
    EXPECT_EQ(again.keys("Rev 10"), QStringList({"Zeta", "Alpha"}));
    EXPECT_EQ(again.readString("REV 2", "rev_name"), QStringLiteral("  C:\\work\\a=b \u00E9\u20AC "));
    EXPECT_TRUE(again.valueExists("REV 10", "alpha"));
    EXPECT_EQ(again.readString("REV 10", "Missing", "dflt"), "dflt");
    EXPECT_EQ(again.readString("No section", "Zeta", "dflt"), "dflt");
}

TEST(IniFile, ReadsWindows1252AndKeepsLinesItDoesNotOwn)
{
    testutil::TestFolder dir;
    const QString path = dir.write("old.ini",
                                   "; written by hand\r\n[Main]\r\nName=caf\xE9 \x80\r\n\r\n; note\r\nCount=7\r\n");
    vcl::IniFile ini(path);
    // The invalid UTF-8 makes the file read as Windows-1252. The later write saves the whole file
    // as UTF-8, so the untouched lines are re-encoded too.
    EXPECT_EQ(ini.readString("main", "name"), QStringLiteral("caf\u00E9 \u20AC"));
    ini.writeString("Main", "Count", "8");
    EXPECT_EQ(ReadAll(path),
              QByteArray("; written by hand\r\n[Main]\r\nName=caf\xC3\xA9 \xE2\x82\xAC\r\n\r\n; note\r\nCount=8\r\n"));
}

struct NumberCase {
    const char* name;
    const char* text;
    int asInt;
    bool asBool;
};
class IniNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(IniNumbers, ParseTheLeadingNumberWithDefaultsForTheRest)
{
    testutil::TestFolder dir;
    vcl::IniFile ini(dir.file("n.ini"));
    ini.writeString("S", "K", GetParam().text);
    // -99 and true are the defaults, so a case expects them where the text is not a whole number.
    // readBool takes a number as true when it is non-zero, accepts the words true and false in any
    // case, and falls back to the default for anything else.
    EXPECT_EQ(ini.readInteger("S", "K", -99), GetParam().asInt);
    EXPECT_EQ(ini.readBool("S", "K", true), GetParam().asBool);
}

INSTANTIATE_TEST_SUITE_P(
    All, IniNumbers,
    ::testing::Values(NumberCase{"Decimal", "42", 42, true}, NumberCase{"Zero", "0", 0, false},
                      NumberCase{"Negative", "-3", -3, true}, NumberCase{"DollarHex", "$1F", 31, true},
                      NumberCase{"CHex", "0x10", 16, true}, NumberCase{"TrueWord", "True", -99, true},
                      NumberCase{"FalseWord", "false", -99, false}, NumberCase{"Empty", "", -99, true},
                      NumberCase{"TrailingLetters", "12abc", -99, true}),
    testutil::NameBy(&NumberCase::name));

TEST(IniFile, EraseDeleteAndWritesThroughAnotherObjectAreSeen)
{
    testutil::TestFolder dir;
    const QString path = dir.file("s.ini");
    vcl::IniFile reader(path);
    vcl::IniFile writer(path);
    writer.writeBool("A", "x", true);
    writer.writeInteger("B", "y", 5);
    EXPECT_TRUE(reader.readBool("A", "x", false));
    // Names are matched without case here too. Deleting the only key of B leaves the empty section
    // B in place.
    writer.eraseSection("a");
    writer.deleteKey("B", "Y");
    EXPECT_FALSE(reader.sectionExists("A"));
    EXPECT_EQ(reader.sections(), QStringList({"B"}));
    EXPECT_TRUE(reader.keys("B").isEmpty());
}

TEST(IniFile, FailedWritesThrowAndLoseNothingOnDisk)
{
    testutil::TestFolder dir;
    vcl::IniFile missingFolder(dir.file("no/such/folder/x.ini"));
    EXPECT_THROW(missingFolder.writeString("S", "K", "v"), vcl::Exception);
    // The failed write leaves nothing in memory either, so the section does not appear.
    EXPECT_FALSE(missingFolder.sectionExists("S"));

    vcl::IniFile ini(dir.file("x.ini"));
    ini.writeString("S", "K", "kept");
    // A value with a line break cannot be stored on one line, so the write is refused and a fresh
    // reader still finds the old value.
    EXPECT_THROW(ini.writeString("S", "K", "two\r\nlines"), vcl::Exception);
    EXPECT_EQ(vcl::IniFile(dir.file("x.ini")).readString("S", "K"), "kept");
}

}  // namespace

/*
 * Tests KzHelper's text helpers, mostly with table-driven cases: friendly dates under a fixed
 * en_US locale, substring searches, indenting and removing lines, quote-aware wrapping, Base64,
 * key-to-character mapping and integer variants. Each parameterised suite names its instances by a
 * field of its case through testutil::NameBy, so a failing row is reported by name. Times are
 * built as TDateTime arithmetic on today, adding fractions of a day.
 */
#include "model/util/OstrelUtils.h"

#include "common/CaseNames.h"
#include "common/QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class FriendlyDates : public ::testing::Test {
protected:
    // The locale is fixed so the expected 12-hour times and M/D/YY dates hold; TearDown restores
    // the system default for later tests.
    void SetUp() override { QLocale::setDefault(QLocale("en_US")); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(FriendlyDates, RecentDaysByNameOthersInTheLocaleShortDate)
{
    const TDateTime today = vcl::Date();
    // (14*60+5)/1440 is 845 of the 1440 minutes in a day, so yesterday at 14:05 shows as
    // 'Yesterday 2:05 PM'.
    EXPECT_EQ(KzHelper.FriendlyDateTime(today - 1 + (14 * 60 + 5) / 1440.0), "Yesterday 2:05 PM");
    // 9.5/24 of a day is 9:30 in the morning.
    EXPECT_EQ(KzHelper.FriendlyDateTime(today + 9.5 / 24), "Today 9:30 AM");
    // Dates older than yesterday use the locale's short date, 3/5/24, followed by the 12-hour
    // time.
    EXPECT_EQ(KzHelper.FriendlyDateTime(vcl::EncodeDateTime(2024, 3, 5, 23, 59)), "3/5/24 11:59 PM");
    // today + 0.99 is just before tonight's midnight, so still today; today - 0.01 falls late
    // yesterday, and today - 1.01 falls on the day before.
    EXPECT_TRUE(KzHelper.IsToday(today + 0.99));
    EXPECT_FALSE(KzHelper.IsToday(today - 0.01));
    EXPECT_TRUE(KzHelper.IsYesterday(today - 0.01));
    EXPECT_FALSE(KzHelper.IsYesterday(today - 1.01));
}

// contains and containsCs are the expected ContainsText results without and with case sensitivity.
// pos is PosW's 1-based index, with 0 for not found, and last is LastPos's 1-based index, with -1
// for not found.
struct FindCase {
    const char* name;
    const char* sub;
    const char* text;
    bool contains, containsCs;
    int pos, last;
};
class Finds : public ::testing::TestWithParam<FindCase> {};

TEST_P(Finds, PositionsAreOneBasedWithTheirOwnNotFoundValues)
{
    const FindCase& c = GetParam();
    EXPECT_EQ(KzHelper.ContainsText(c.text, c.sub, false), c.contains);
    EXPECT_EQ(KzHelper.ContainsText(c.text, c.sub, true), c.containsCs);
    // PosW and LastPos take the substring first and the text second, the reverse of ContainsText.
    EXPECT_EQ(KzHelper.PosW(c.sub, c.text), c.pos);
    EXPECT_EQ(KzHelper.LastPos(c.sub, c.text), c.last);
}

// "SecondHit": 'ab' in 'xabyab' is first at 2 and last at 5. The other rows show that PosW and
// LastPos are case-sensitive, that an empty substring or empty text never matches, and that
// accented or upper-case forms match only when case is ignored.
INSTANTIATE_TEST_SUITE_P(
    All, Finds,
    ::testing::Values(FindCase{"SecondHit", "ab", "xabyab", true, true, 2, 5},
                      FindCase{"CaseDiffers", "AB", "xabyab", true, false, 0, -1},
                      FindCase{"Missing", "z", "xabyab", false, false, 0, -1},
                      FindCase{"EmptySub", "", "xab", false, false, 0, -1},
                      FindCase{"EmptyText", "a", "", false, false, 0, -1},
                      FindCase{"LongerThanText", "xabyabz", "xabyab", false, false, 0, -1},
                      FindCase{"AtTheEndCaseDiffers", "YAB", "xabyab", true, false, 0, -1},
                      FindCase{"AccentCaseDiffers", "\u00C9t\u00E9", "\u00E9t\u00E9 x", true, false, 0, -1},
                      FindCase{"AccentedTextPlainWord", "HAFEN", "\u00D6lhafen", true, false, 0, -1}),
    testutil::NameBy(&FindCase::name));

TEST(KzTexts, EndsTextIsCaseSensitive)
{
    EXPECT_TRUE(KzHelper.EndsText("Draft.docx", ".docx"));
    // The comparison does not fold case: 'Draft.DOCX' does not end with '.docx'.
    EXPECT_FALSE(KzHelper.EndsText("Draft.DOCX", ".docx"));
}

// Lines from start (0-based) onward get prefix before and suffix after them; when trim is set,
// each line is trimmed first.
struct IndentCase {
    const char* name;
    const char* text;
    const char* prefix;
    bool trim;
    int start;
    const char* suffix;
    const char* out;
};
class Indents : public ::testing::TestWithParam<IndentCase> {};

TEST_P(Indents, LinesFromStartLineGetPrefixAndSuffix)
{
    QString text = GetParam().text;
    KzHelper.IndentLines(text, GetParam().prefix, GetParam().trim, GetParam().start, GetParam().suffix);
    EXPECT_EQ(text, GetParam().out);
}

// "FromSecondLineTrimmed": start 1 leaves 'a' alone, and '  b' becomes 'b' before the prefix goes
// on. "MixedLineEnds": LF and CRLF both split lines, the output is joined with CRLF, and the empty
// line after the final CRLF is dropped.
INSTANTIATE_TEST_SUITE_P(
    All, Indents,
    ::testing::Values(IndentCase{"FromSecondLineTrimmed", "a\r\n  b\r\nc", "    ", true, 1, "", "a\r\n    b\r\n    c"},
                      IndentCase{"MixedLineEnds", "a\nb\r\n", "> ", false, 0, ";", "> a;\r\n> b;"},
                      IndentCase{"Untrimmed", " a ", "-", false, 0, "", "- a "},
                      IndentCase{"ControlsGo",
                                 " \x01"
                                 "a\u00A0",
                                 "-", true, 0, "", "-a\u00A0"},  // controls go, a no-break space stays
                      IndentCase{"EmptyText", "", "-", true, 0, "", ""}),
    testutil::NameBy(&IndentCase::name));

struct RemoveCase {
    const char* name;
    const char* text;
    int count;
    const char* result;
};
class RemoveLines : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveLines, RestJoinedOrResultUntouched)
{
    // The preset 'untouched' shows whether RemoveFirstLines wrote result at all.
    QString result = "untouched";
    KzHelper.RemoveFirstLines(GetParam().text, GetParam().count, result);
    EXPECT_EQ(result, GetParam().result);
}

// A count beyond the number of lines leaves result as it was. For 'one\ntwo\n', a count of 2 gives
// '' because the trailing break adds no line. A count of 0 still rewrites a lone CR as CRLF.
INSTANTIATE_TEST_SUITE_P(All, RemoveLines,
                         ::testing::Values(RemoveCase{"FirstLine", "one\r\ntwo\r\nthree", 1, "two\r\nthree"},
                                           RemoveCase{"AllLines", "one\ntwo\n", 2, ""},
                                           RemoveCase{"MoreThanThere", "one\r\ntwo", 3, "untouched"},
                                           RemoveCase{"NoneLoneCr", "one\rtwo", 0, "one\r\ntwo"}),
                         testutil::NameBy(&RemoveCase::name));

TEST(KzTexts, WrapBreaksInsideQuotesToo)
{
    QString wrapped;
    // Breaks fall after a break character, the space stays at the end of the line before the CRLF,
    // and the quoted phrase is split like any other text.
    KzHelper.WrapTextKeepQuotes("He said \"this is far too long\" and left.", 12, wrapped, " \t,-.", "\r\n");
    EXPECT_EQ(wrapped, "He said \r\n\"this is far \r\ntoo long\" \r\nand left.");
}

struct Base64Case {
    const char* text;
    const char* encoded;
};
class Base64 : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64, EncodesTheUtf8FormAndDecodesBack)
{
    // Encoding works on UTF-8 bytes, so é becomes two bytes and 'café' encodes to 'Y2Fmw6k='.
    EXPECT_EQ(KzHelper.Base64Encode(GetParam().text), GetParam().encoded);
    EXPECT_EQ(KzHelper.Base64Decode(GetParam().encoded), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(All, Base64,
                         ::testing::Values(Base64Case{"", ""}, Base64Case{"Hello", "SGVsbG8="},
                                           Base64Case{"line 1\r\nline 2", "bGluZSAxDQpsaW5lIDI="},
                                           Base64Case{"caf\u00E9", "Y2Fmw6k="}),
                         testutil::NameBy(&Base64Case::text));

// Decoded bytes that are not valid UTF-8 are read as Windows-1252, so a lone 0xE9 still gives é.
TEST(KzTexts, Base64OfWindows1252BytesReadsAsAnsi)
{
    EXPECT_EQ(KzHelper.Base64Decode("Y2Fm6Q=="), "caf\u00E9");  // "caf\xE9": Windows-1252 bytes
}

// ch is the expected character; 0 means the key yields no character.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers shift;
    char16_t ch;
};
class Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Keys, UsLayoutCharacters)
{
    EXPECT_EQ(KzHelper.VirtualKeyToChar(GetParam().key, GetParam().shift), QChar(GetParam().ch));
}

// Per the case names, Shift gives the US-layout upper symbol ('2' gives '@'), but not when Control
// is also held or on the numeric keypad. The quote key gives '"' even with the keypad flag.
// Letters and the keypad separator give no character.
INSTANTIATE_TEST_SUITE_P(
    All, Keys,
    ::testing::Values(KeyCase{"Digit", 48, Qt::NoModifier, u'0'}, KeyCase{"ShiftDigit2", 50, Qt::ShiftModifier, u'@'},
                      KeyCase{"ShiftDigit9", 57, Qt::ShiftModifier, u'('},
                      KeyCase{"CtrlShiftDigit", 50, Qt::ShiftModifier | Qt::ControlModifier, u'2'},
                      KeyCase{"ShiftNumpad5", 101, Qt::ShiftModifier, u'5'},
                      KeyCase{"NumpadAdd", 107, Qt::KeypadModifier, u'+'},
                      KeyCase{"ShiftSemicolon", 186, Qt::ShiftModifier, u':'},
                      KeyCase{"ShiftBackslash", 220, Qt::ShiftModifier, u'|'},
                      KeyCase{"ShiftKeypadQuote", 222, Qt::ShiftModifier | Qt::KeypadModifier, u'"'},
                      KeyCase{"Quote", 222, Qt::NoModifier, u'\''}, KeyCase{"Letter", 65, Qt::NoModifier, 0},
                      KeyCase{"Separator", 108, Qt::NoModifier, 0}),
    testutil::NameBy(&KeyCase::name));

TEST(KzTexts, IntToVariantIsAFourByteInteger)
{
    QVariant v;
    // The variant must hold a plain Int, not a wider integer type.
    KzHelper.IntToVariant(-7, v);
    EXPECT_EQ(v.typeId(), QMetaType::Int);
    EXPECT_EQ(v.toInt(), -7);
}

}  // namespace

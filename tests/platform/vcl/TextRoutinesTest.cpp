// The platform's text routines: Format, word wrap, dialog filters.
#include "platform/vcl/FileFilter.h"
#include "platform/vcl/Format.h"
#include "platform/vcl/TextWrap.h"

#include "common/CaseNames.h"
#include "common/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* name;
    const char* pattern;
    QVariantList args;
    bool ok;
    const char* out;
};
class Formats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formats, PlaceholdersTakeArgumentsOfTheirKind)
{
    QString out;
    // Format returns false when a placeholder lacks an argument of its kind or is not accepted;
    // out is checked only on success.
    EXPECT_EQ(vcl::Format(GetParam().pattern, GetParam().args, out), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_EQ(out, GetParam().out);
    }
}

INSTANTIATE_TEST_SUITE_P(All, Formats,
                         ::testing::Values(FormatCase{"IntAndString",
                                                      "Revision %d saved to [%s].",
                                                      {12, QString("a.zip")},
                                                      true,
                                                      "Revision 12 saved to [a.zip]."},
                                           FormatCase{
                                               "PercentAndUpperS", "100%% of %S", {QString("x"), 5}, true, "100% of x"},
                                           FormatCase{"StringGivenInt", "%s", {42}, false, ""},
                                           FormatCase{"IntGivenString", "%d", {QString("42")}, false, ""},
                                           FormatCase{"MissingArgument", "%s and %s", {QString("one")}, false, ""},
                                           FormatCase{"UnknownSpecifier", "%x", {1}, false, ""},
                                           FormatCase{"TrailingPercent", "trailing %", {}, false, ""}),
                         testutil::NameBy(&FormatCase::name));

struct WrapCase {
    const char* name;
    const char* text;
    int maxCol;
    const char* wrapped;
};
class Wraps : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wraps, BreakAfterBreakCharactersButNeverInQuotes)
{
    // Breaks go after a space, comma, hyphen, full stop or tab. The break inserted is CRLF, and
    // the break character stays at the end of its line.
    EXPECT_EQ(vcl::WrapText(GetParam().text, "\r\n", " ,-.\t", GetParam().maxCol), GetParam().wrapped);
}

INSTANTIATE_TEST_SUITE_P(
    All, Wraps,
    ::testing::Values(WrapCase{"Short", "short text", 20, "short text"},
                      WrapCase{"Words", "the quick brown fox jumps", 10, "the quick \r\nbrown fox \r\njumps"},
                      WrapCase{"Punctuation", "well-known,comma", 6, "well-\r\nknown,\r\ncomma"},
                      WrapCase{"LineBreaks", "one\r\ntwo three four", 9, "one\r\ntwo three \r\nfour"},
                      WrapCase{"LongWord", "unbreakablelongword here", 5, "unbreakablelongword \r\nhere"},
                      WrapCase{"Quotes", "say \"a b c d\" end", 6, "say \r\n\"a b c d\" \r\nend"},
                      WrapCase{"TrailingSpaces", "trailing    ", 4, "trailing "}),
    testutil::NameBy(&WrapCase::name));

TEST(FileFilter, EntriesBecomeQtFiltersAndPatternsByIndex)
{
    const QString filter = "Word (*.docx)|*.docx|Old|*.doc;*.rtf|All Files (*.*)|*.*";
    // Each entry becomes its description followed by its patterns in brackets, with ; turned into
    // spaces and *.* into *. The description is kept even when it already shows the patterns.
    EXPECT_EQ(vcl::ToQtNameFilters(filter),
              QStringList({"Word (*.docx) (*.docx)", "Old (*.doc *.rtf)", "All Files (*.*) (*)"}));
    // FilterPattern counts from 1: 2 is the second entry, while 0 and an index past the last entry
    // give an empty string.
    EXPECT_EQ(vcl::FilterPattern(filter, 2), "*.doc;*.rtf");
    EXPECT_EQ(vcl::FilterPattern(filter, 0), "");
    EXPECT_EQ(vcl::FilterPattern(filter, 4), "");
}

}  // namespace

// RTF from elsewhere: damaged or hostile input is read as far as it makes sense, never crashes.
#include "FormatTestSupport.h"

#include "platform/word/formats/RtfReader.h"
#include "common/CaseNames.h"

#include <gtest/gtest.h>

using namespace word;
using namespace formattest;

namespace {

struct RtfCase {
    const char* name;
    QByteArray rtf;
    const char16_t* text;  // nullptr: reading fails with the automation error
};

void PrintTo(const RtfCase& c, std::ostream* os) { *os << c.name; }

class RtfInput : public ::testing::TestWithParam<RtfCase> {};

}  // namespace

TEST_P(RtfInput, ReadsWhatItCanAndFailsCleanlyOtherwise)
{
    DocumentContent content;
    // A null expected text marks input the reader must reject by raising the automation error, not
    // by returning content.
    if (GetParam().text == nullptr) {
        EXPECT_TRUE(FailsWithOleError([&] { word::formats::ReadRtf(GetParam().rtf, content); }));
        return;
    }
    // Otherwise reading must finish and keep exactly the expected text.
    word::formats::ReadRtf(GetParam().rtf, content);
    EXPECT_EQ(AllText(content), QString::fromUtf16(GetParam().text));
}

// Kept text ends each paragraph in "\r". Opening 100000 groups must fail rather than crash.
// Unknown \* destinations are skipped whole, while unknown words drop only themselves. After \bin3
// the three bytes "{}}" are data and not group marks, so only the brace after them closes the
// picture, which leaves one mark before "y". Header text and the note inside it are not part of
// the expected text.
INSTANTIATE_TEST_SUITE_P(
    All, RtfInput,
    ::testing::Values(
        RtfCase{"not rtf", "{\\html hello}", nullptr},
        RtfCase{"nested too deep", "{\\rtf1 " + QByteArray(100000, '{') + "x", nullptr},
        RtfCase{"cut off", "{\\rtf1\\ansi {\\b bold} and pla", u"bold and pla\r"},
        RtfCase{"unknown words and destinations", "{\\rtf1{\\*\\unknown skipped}\\madeup12 kept\\par}", u"kept\r"},
        RtfCase{"code page bytes and unicode", "{\\rtf1\\ansi\\uc1 caf\\'e9 \\u8364?\\u-4064? \\'93q\\'94\\par}",
                u"caf\u00E9 \u20AC\uF020 \u201Cq\u201D\r"},
        RtfCase{"escapes and special characters", "{\\rtf1 a\\{b\\}c\\\\d\\tab e\\line f\\emdash\\~g\\par}",
                u"a{b}c\\d\te\vf\u2014\u00A0g\r"},
        RtfCase{"binary data in a picture", "{\\rtf1 x{\\pict\\pngblip\\bin3 {}}}y\\par}", u"x\x01y\r"},
        RtfCase{"a row without its end", "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell",
                u"\r"
                u"a\ab\a\r"},
        RtfCase{"notes in a header and in the text",
                "{\\rtf1{\\header H{\\footnote hn\\par}\\par}a{\\footnote n\\par}b"
                "{\\*\\atnid X}\\chatn{\\*\\annotation c\\par}\\par}",
                u"a\x02"
                u"b\x05\r"},
        RtfCase{"a note left open", "{\\rtf1 a{\\footnote n", u"a\x02\r"}),
    testutil::NameBy(&RtfCase::name));

#include "platform/vcl/Encoding.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase { QByteArray bytes; QString text; };
class AnsiDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(AnsiDecoding, Utf8WhenValidElseWindows1252)
{
    EXPECT_EQ(vcl::DecodeAnsi(GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(All, AnsiDecoding, ::testing::Values(
    DecodeCase{QByteArray("plain"), QStringLiteral("plain")},
    DecodeCase{QByteArray("caf\xC3\xA9"), QStringLiteral("caf\u00E9")},
    DecodeCase{QByteArray("caf\xE9"), QStringLiteral("caf\u00E9")},                 // lone 1252 byte
    DecodeCase{QByteArray("\x80 \x93q\x94"), QStringLiteral("\u20AC \u201Cq\u201D")},
    DecodeCase{QByteArray("\xEF\xBB\xBFhi"), QStringLiteral("hi")},
    DecodeCase{QByteArray("\xF0\x9F\x98\x80"), QString::fromUtf8("\xF0\x9F\x98\x80")},
    DecodeCase{QByteArray("\xC0\xAF"), QStringLiteral("\u00C0\u00AF")}));            // overlong UTF-8

struct EncodeCase { QString text; QByteArray bytes; };
class Windows1252Encoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Windows1252Encoding, EncodesWhatItHoldsAndReplacesTheRest)
{
    EXPECT_EQ(vcl::EncodeWindows1252(GetParam().text), GetParam().bytes);
    if (!GetParam().bytes.contains('?')) {
        EXPECT_EQ(vcl::DecodeWindows1252(GetParam().bytes), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(All, Windows1252Encoding, ::testing::Values(
    EncodeCase{QStringLiteral("\u20AC\u00E9\u0178 x"), QByteArray("\x80\xE9\x9F x")},
    EncodeCase{QStringLiteral("\u201Cq\u201D \u2013"), QByteArray("\x93q\x94 \x96")},
    EncodeCase{QStringLiteral("\u0081\u009D"), QByteArray("\x81\x9D")},            // undefined bytes round-trip
    EncodeCase{QStringLiteral("\u0080\u0093"), QByteArray("??")},                    // their bytes mean other characters
    EncodeCase{QStringLiteral("a\u4E2Db"), QByteArray("a?b")},
    EncodeCase{QString::fromUtf8("\xF0\x9F\x98\x80"), QByteArray("?")}));            // one character, one replacement

}  // namespace

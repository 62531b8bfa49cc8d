/*
 * Checks the byte-to-text conversions used for legacy text. DecodeAnsi reads bytes as UTF-8 when
 * they form valid UTF-8 and otherwise as Windows-1252, and it drops a UTF-8 byte-order mark.
 * EncodeWindows1252 maps text to Windows-1252 bytes and writes one '?' for each character that has
 * no byte. DecodeWindows1252 turns such bytes back into the same text.
 */
#include "platform/vcl/Encoding.h"
#include "common/CaseNames.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString text;
};
class AnsiDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(AnsiDecoding, Utf8WhenValidElseWindows1252) { EXPECT_EQ(vcl::DecodeAnsi(GetParam().bytes), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    All, AnsiDecoding,
    ::testing::Values(DecodeCase{"Plain", QByteArray("plain"), QStringLiteral("plain")},
                      DecodeCase{"Utf8", QByteArray("caf\xC3\xA9"), QStringLiteral("caf\u00E9")},
                      DecodeCase{"Lone1252Byte", QByteArray("caf\xE9"), QStringLiteral("caf\u00E9")},
                      DecodeCase{"Windows1252Quotes", QByteArray("\x80 \x93q\x94"),
                                 QStringLiteral("\u20AC \u201Cq\u201D")},
                      DecodeCase{"Bom", QByteArray("\xEF\xBB\xBFhi"), QStringLiteral("hi")},
                      DecodeCase{"Emoji", QByteArray("\xF0\x9F\x98\x80"), QString::fromUtf8("\xF0\x9F\x98\x80")},
                      DecodeCase{"OverlongUtf8", QByteArray("\xC0\xAF"), QStringLiteral("\u00C0\u00AF")}),
    testutil::NameBy(&DecodeCase::name));

struct EncodeCase {
    const char* name;
    QString text;
    QByteArray bytes;
};
class Windows1252Encoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Windows1252Encoding, EncodesWhatItHoldsAndReplacesTheRest)
{
    EXPECT_EQ(vcl::EncodeWindows1252(GetParam().text), GetParam().bytes);
    // A '?' in the bytes stands for a replaced character that cannot decode back, so those cases
    // check only the encoding direction.
    if (!GetParam().bytes.contains('?')) {
        EXPECT_EQ(vcl::DecodeWindows1252(GetParam().bytes), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(All, Windows1252Encoding,
                         ::testing::Values(EncodeCase{"EuroAndAccents", QStringLiteral("\u20AC\u00E9\u0178 x"),
                                                      QByteArray("\x80\xE9\x9F x")},
                                           EncodeCase{"CurlyQuotesAndDash", QStringLiteral("\u201Cq\u201D \u2013"),
                                                      QByteArray("\x93q\x94 \x96")},
                                           EncodeCase{"UndefinedBytes", QStringLiteral("\u0081\u009D"),
                                                      QByteArray("\x81\x9D")},  // undefined bytes round-trip
                                           EncodeCase{"C1Controls", QStringLiteral("\u0080\u0093"),
                                                      QByteArray("??")},  // their bytes mean other characters
                                           EncodeCase{"Cjk", QStringLiteral("a\u4E2Db"), QByteArray("a?b")},
                                           EncodeCase{"Emoji", QString::fromUtf8("\xF0\x9F\x98\x80"),
                                                      QByteArray("?")}),  // one character, one replacement
                         testutil::NameBy(&EncodeCase::name));

}  // namespace

// Plain-text bytes: sniffing on read, UTF-16LE with byte-order mark on write.
#include "platform/word/formats/TextEncoding.h"
#include "common/CaseNames.h"

#include <gtest/gtest.h>

using namespace word::formats;

// bytes is a file's raw content and text is what decoding must give.
struct DecodeCase {
    const char* name;
    QByteArray bytes;
    QString text;
};
class TextDecoding : public ::testing::TestWithParam<DecodeCase> {};
TEST_P(TextDecoding, EncodingIsSniffedFromTheBytes)
{
    EXPECT_EQ(DecodeTextFile(GetParam().bytes), GetParam().text) << GetParam().name;
}
// The UTF-16 cases pass an explicit length because their bytes contain zeros that would otherwise
// end the C string. The adjacent literals are split so that a hex escape does not run on into the
// letters after it.
INSTANTIATE_TEST_SUITE_P(All, TextDecoding,
                         ::testing::Values(DecodeCase{"utf16le bom",
                                                      QByteArray("\xFF\xFE"
                                                                 "c\0\xE9\0\xAC\x20",
                                                                 8),
                                                      QString::fromUtf16(u"c\u00E9\u20AC")},
                                           DecodeCase{"utf16be bom",
                                                      QByteArray("\xFE\xFF"
                                                                 "\0c\0\xE9",
                                                                 6),
                                                      QString::fromUtf16(u"c\u00E9")},
                                           DecodeCase{"utf8 bom",
                                                      QByteArray("\xEF\xBB\xBF"
                                                                 "caf\xC3\xA9"),
                                                      QString::fromUtf16(u"caf\u00E9")},
                                           DecodeCase{"utf8", QByteArray("caf\xC3\xA9 \xE2\x82\xAC"),
                                                      QString::fromUtf16(u"caf\u00E9 \u20AC")},
                                           DecodeCase{"windows-1252", QByteArray("caf\xE9 \x80 \x93q\x94"),
                                                      QString::fromUtf16(u"caf\u00E9 \u20AC \u201Cq\u201D")},
                                           DecodeCase{"empty", QByteArray(), QString()}),
                         testutil::NameBy(&DecodeCase::name));

// The text holds a character outside the basic plane, which QString stores as a surrogate pair,
// plus CR LF. This checks that both survive encoding.
TEST(TextEncoding, UnicodeTextIsUtf16LittleEndianWithByteOrderMark)
{
    const QString text = QString::fromUtf16(u"A\u00E9\r\n\U0001F600");
    const QByteArray bytes = EncodeUnicodeText(text);
    EXPECT_EQ(bytes.left(6), QByteArray("\xFF\xFE"
                                        "A\0\xE9\0",
                                        6));
    // The mark is 2 bytes, plus 2 bytes per UTF-16 unit. Here A, é, CR, LF and the two surrogate
    // halves make 6 units, so 14 bytes in all.
    EXPECT_EQ(bytes.size(), 2 + 2 * text.size());
    // Decoding the encoder's output must give the original text back.
    EXPECT_EQ(DecodeTextFile(bytes), text);
}

/*
 * Checks that colour integers, which keep red in the low byte, convert to QColor and back, that
 * the none constant maps to an invalid QColor, and that a system colour constant resolves to a
 * valid colour while the default constant gives an invalid one.
 */
#include "platform/vcl/Colors.h"
#include "common/CaseNames.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase {
    const char* name;
    vcl::TColor stored;
    QColor color;
};
class Colors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(Colors, BgrIntegersMapBothWays)
{
    EXPECT_EQ(vcl::ToQColor(GetParam().stored), GetParam().color);
    EXPECT_EQ(vcl::FromQColor(GetParam().color), GetParam().stored);
}

// For example 0x0099A8AC reads as red 0xAC, green 0xA8 and blue 0x99, the reverse of the written
// byte order.
INSTANTIATE_TEST_SUITE_P(All, Colors,
                         ::testing::Values(ColorCase{"Red", vcl::clRed, QColor(255, 0, 0)},
                                           ColorCase{"Blue", vcl::clBlue, QColor(0, 0, 255)},
                                           ColorCase{"Grey", 0x0099A8AC, QColor(0xAC, 0xA8, 0x99)},
                                           ColorCase{"SkyBlue", 0x00E7A263, QColor(0x63, 0xA2, 0xE7)},
                                           ColorCase{"None", vcl::clNone, QColor()}),
                         testutil::NameBy(&ColorCase::name));

TEST(Colors, SystemColoursComeFromThePalette)
{
    EXPECT_TRUE(vcl::ToQColor(vcl::clWindow).isValid());
    EXPECT_FALSE(vcl::ToQColor(vcl::clDefault).isValid());
}

}  // namespace

#include "platform/vcl/Colors.h"

#include <gtest/gtest.h>

namespace {

struct ColorCase { vcl::TColor stored; QColor color; };
class Colors : public ::testing::TestWithParam<ColorCase> {};

TEST_P(Colors, BgrIntegersMapBothWays)
{
    EXPECT_EQ(vcl::ToQColor(GetParam().stored), GetParam().color);
    EXPECT_EQ(vcl::FromQColor(GetParam().color), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(All, Colors, ::testing::Values(
    ColorCase{vcl::clRed, QColor(255, 0, 0)}, ColorCase{vcl::clBlue, QColor(0, 0, 255)},
    ColorCase{0x0099A8AC, QColor(0xAC, 0xA8, 0x99)}, ColorCase{0x00E7A263, QColor(0x63, 0xA2, 0xE7)},
    ColorCase{vcl::clNone, QColor()}));

TEST(Colors, SystemColoursComeFromThePalette)
{
    EXPECT_TRUE(vcl::ToQColor(vcl::clWindow).isValid());
    EXPECT_FALSE(vcl::ToQColor(vcl::clDefault).isValid());
}

}  // namespace

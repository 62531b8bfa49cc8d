#include "platform/vcl/DateTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, EpochAndJulianDays)
{
    EXPECT_DOUBLE_EQ(vcl::EncodeDateTime(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(vcl::EncodeDateTime(1900, 1, 1, 12), 2.5);
    EXPECT_DOUBLE_EQ(vcl::ToJulianDay(0.0), 2415018.5);
    // 2000-01-01 12:00 is Julian day 2451545.0
    EXPECT_DOUBLE_EQ(vcl::ToJulianDay(vcl::EncodeDateTime(2000, 1, 1, 12)), 2451545.0);
    EXPECT_DOUBLE_EQ(vcl::FromJulianDay(vcl::ToJulianDay(41234.75)), 41234.75);
}

TEST(DateTime, QDateTimeRoundTripKeepsMilliseconds)
{
    const QDateTime dt(QDate(2026, 12, 12), QTime(23, 59, 59, 999));
    EXPECT_EQ(vcl::ToQDateTime(vcl::FromQDateTime(dt)), dt);
    EXPECT_EQ(vcl::ToQDateTime(-1.25).date(), QDate(1899, 12, 28));
    EXPECT_DOUBLE_EQ(vcl::DateOf(45000.9), 45000.0);
}

}  // namespace

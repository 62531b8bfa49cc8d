/*
 * Checks conversions between TDateTime, a day count with the time as its fraction, and Julian day
 * numbers, QDateTime and the date part alone. Each JulianCase is encoded from its calendar fields,
 * converted to and from a Julian day, and compared with the QDateTime of the same instant. A
 * separate test round-trips milliseconds through QDateTime, and checks that NaN and out-of-range
 * counts give an invalid QDateTime.
 */
#include "platform/vcl/DateTime.h"
#include "common/CaseNames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Julian day numbers of well-known instants: the day count's own epoch, J2000, the Modified Julian
// epoch and the Unix epoch (25569 days, as Delphi's UnixDateDelta).
struct JulianCase {
    int year, month, day, hour;
    TDateTime days;
    double julian;
};
class JulianDays : public ::testing::TestWithParam<JulianCase> {};

TEST_P(JulianDays, DayCountsAndJulianDaysConvertBothWays)
{
    const JulianCase& c = GetParam();
    EXPECT_DOUBLE_EQ(vcl::EncodeDateTime(c.year, c.month, c.day, c.hour), c.days);
    EXPECT_DOUBLE_EQ(vcl::ToJulianDay(c.days), c.julian);
    EXPECT_DOUBLE_EQ(vcl::FromJulianDay(c.julian), c.days);
    EXPECT_EQ(vcl::ToQDateTime(c.days), QDateTime(QDate(c.year, c.month, c.day), QTime(c.hour, 0)));
}

INSTANTIATE_TEST_SUITE_P(All, JulianDays,
                         ::testing::Values(JulianCase{1899, 12, 30, 0, 0.0, 2415018.5},
                                           JulianCase{1900, 1, 1, 12, 2.5, 2415021.0},
                                           JulianCase{2000, 1, 1, 12, 36526.5, 2451545.0},
                                           JulianCase{1858, 11, 17, 0, -15018.0, 2400000.5},
                                           JulianCase{1970, 1, 1, 0, 25569.0, 2440587.5},
                                           JulianCase{2026, 12, 12, 18, 46368.75, 2461387.25}),
                         testutil::NameBy(&JulianCase::year));

TEST(DateTime, QDateTimeRoundTripKeepsMilliseconds)
{
    const QDateTime dt(QDate(2026, 12, 12), QTime(23, 59, 59, 999));
    EXPECT_EQ(vcl::ToQDateTime(vcl::FromQDateTime(dt)), dt);
    // Negative counts are read linearly: -1.25 lies a quarter day before day -1 begins, so its
    // date is day -2, two days before the epoch.
    EXPECT_EQ(vcl::ToQDateTime(-1.25).date(), QDate(1899, 12, 28));
    EXPECT_DOUBLE_EQ(vcl::DateOf(45000.9), 45000.0);
    for (const TDateTime nonsense : {std::nan(""), 1e300, -1e19})
        EXPECT_FALSE(vcl::ToQDateTime(nonsense).isValid()) << nonsense;
}

}  // namespace

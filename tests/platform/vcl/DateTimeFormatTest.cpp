/*
 * Checks the platform's date-time formatting and parsing against fixed US-English settings and
 * against settings built from a QLocale. A parameterised suite passes each FormatCase's format
 * string and instant through vcl::FormatDateTime and compares the result with the expected US
 * text. A second test writes instants with DateTimeToStr, reads them back with TryStrToDateTime
 * and checks that malformed texts are rejected. A third builds settings from German and US locales
 * and checks that the short date and time specifiers follow each locale.
 */
#include "platform/vcl/DateTimeFormat.h"

#include "common/CaseNames.h"
#include "common/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    const char* name;
    const char* format;
    TDateTime when;
    const char* us;
};
class DateTimeFormats : public ::testing::TestWithParam<FormatCase> {};

// kAfternoon carries 7 milliseconds past the second, and kMidnight has no time part, which selects
// the date-only form of the c specifier.
const TDateTime kAfternoon = vcl::EncodeDateTime(2024, 3, 5, 14, 10, 42, 7);
const TDateTime kMidnight = vcl::EncodeDateTime(2024, 12, 1);

TEST_P(DateTimeFormats, WriteTheSpecifiersWithUsEnglishSettings)
{
    EXPECT_EQ(vcl::FormatDateTime(GetParam().format, GetParam().when, vcl::UsEnglishSettings()), GetParam().us);
}

INSTANTIATE_TEST_SUITE_P(
    All, DateTimeFormats,
    ::testing::Values(FormatCase{"Compact", "yyyy-mm-dd hhnn", kAfternoon, "2024-03-05 1410"},
                      FormatCase{"MinutesAfterHours", "yyyy-mm-dd_hh-MM", kAfternoon,
                                 "2024-03-05_14-10"},  // MM after hh: minutes
                      FormatCase{"General", "c", kAfternoon, "3/5/2024 2:10:42 PM"},
                      FormatCase{"GeneralAtMidnight", "c", kMidnight, "12/1/2024"},  // no time at midnight
                      FormatCase{"AmPm", "d/m/yy h:nn am/pm", kAfternoon, "5/3/24 2:10 pm"},
                      FormatCase{"DayAndMonthNames", "ddd dddd mmm mmmm", kAfternoon, "Tue Tuesday Mar March"},
                      FormatCase{"Milliseconds", "hh:nn:ss.zzz A/P", kMidnight, "12:00:00.000 A"},
                      FormatCase{"QuotedText", "'at' h \"o'clock\" tt", kAfternoon, "at 14 o'clock 2:10:42 PM"}),
    testutil::NameBy(&FormatCase::name));

TEST(DateTimeFormat, UsTextsReadBackAndBadTextsAreRefused)
{
    // Subtracting 7 / 86400000 days removes kAfternoon's 7 ms, because the general text holds
    // whole seconds only. The third instant checks that a single second after midnight is kept and
    // not dropped as if it were midnight.
    for (const TDateTime when : {kAfternoon - 7 / 86400000.0, kMidnight, vcl::EncodeDateTime(1999, 1, 31, 0, 0, 1)}) {
        TDateTime back = -1;
        const QString text = vcl::DateTimeToStr(when, vcl::UsEnglishSettings());
        ASSERT_TRUE(vcl::TryStrToDateTime(text, back, vcl::UsEnglishSettings())) << text.toStdString();
        // 1e-9 days is under 0.1 ms, so losing even one millisecond would fail.
        EXPECT_NEAR(back, when, 1e-9) << text.toStdString();
    }
    TDateTime ignored = 0;
    // Each bad text breaks one rule: it is empty, lacks the year, has month 13 and day 40, has an
    // hour above 12 with PM, has an unknown marker, or is a word.
    for (const char* bad : {"", "3/5", "13/40/2024", "3/5/2024 13:00:00 PM", "3/5/2024 2:10 XM", "yesterday"})
        EXPECT_FALSE(vcl::TryStrToDateTime(bad, ignored, vcl::UsEnglishSettings())) << bad;
}

TEST(DateTimeFormat, LocaleSettingsFollowTheLocaleFormats)
{
    const vcl::FormatSettings german = vcl::LocaleSettings(QLocale("de_DE"));
    // ddddd is the locale's short date and t its short time, so the German settings give a dotted
    // two-digit-year date and a 24-hour clock.
    EXPECT_EQ(vcl::FormatDateTime("ddddd t", kAfternoon, german), "05.03.24 14:10");
    const vcl::FormatSettings us = vcl::LocaleSettings(QLocale("en_US"));
    EXPECT_EQ(vcl::FormatDateTime("ddddd t", kAfternoon, us), "3/5/24 2:10 PM");
    TDateTime back = 0;
    // Parsing with the German settings puts the day before the month, which the yyyy-mm-dd output
    // confirms.
    ASSERT_TRUE(vcl::TryStrToDateTime("05.03.2024 14:10:42", back, german));
    EXPECT_EQ(vcl::FormatDateTime("yyyy-mm-dd hh:nn:ss", back, german), "2024-03-05 14:10:42");
}

}  // namespace

/*
 * Maps Word's numeric settings to RTF control words through one Term table per setting, and
 * converts dates to and from RTF's packed single-number form. Each table pairs a number with a
 * control word written without its backslash. The tables are exposed as spans, so the reader and
 * the writer look terms up in the same data.
 */
#include "platform/word/formats/RtfVocabulary.h"

#include <Qt>

namespace word::formats::rtf {

namespace {

constexpr Term kSectionStartTerms[] = {{2, "sbkpage"}, {0, "sbknone"}, {1, "sbkcol"}, {3, "sbkeven"}, {4, "sbkodd"}};
constexpr Term kVerticalAlignmentTerms[] = {{0, "vertalt"}, {1, "vertalc"}, {2, "vertalj"}, {3, "vertalb"}};
constexpr Term kLineNumberRestartTerms[] = {{0, "lineppage"}, {1, "linerestart"}, {2, "linecont"}};
constexpr Term kFootnotePositionTerms[] = {{0, "ftnbj"}, {1, "ftntj"}};
constexpr Term kEndnotePositionTerms[] = {{1, "aenddoc"}, {0, "aendnotes"}};
constexpr Term kFootnoteRuleTerms[] = {{0, "ftnrstcont"}, {1, "ftnrestart"}, {2, "ftnrstpg"}};
constexpr Term kEndnoteRuleTerms[] = {{0, "aftnrstcont"}, {1, "aftnrestart"}};
constexpr Term kFootnoteStyleTerms[] = {{0, "ftnnar"},  {1, "ftnnruc"}, {2, "ftnnrlc"},
                                        {3, "ftnnauc"}, {4, "ftnnalc"}, {9, "ftnnchi"}};
constexpr Term kEndnoteStyleTerms[] = {{0, "aftnnar"},  {1, "aftnnruc"}, {2, "aftnnrlc"},
                                       {3, "aftnnauc"}, {4, "aftnnalc"}, {9, "aftnnchi"}};
constexpr Term kLayoutModeTerms[] = {{0, ""}, {1, "sectspecifycl"}, {2, "sectspecifyl"}, {3, "sectspecifygen"}};
constexpr Term kProtectionTerms[] = {{2, "formprot"}, {0, "revprot"}, {1, "annotprot"}, {3, "readprot"}};
// The values are Qt alignment flags converted to int, so a paragraph's Qt alignment can be looked
// up directly.
constexpr Term kAlignmentTerms[] = {{int(Qt::AlignLeft), "ql"},
                                    {int(Qt::AlignHCenter), "qc"},
                                    {int(Qt::AlignRight), "qr"},
                                    {int(Qt::AlignJustify), "qj"}};
// Both "header" and "headerr" carry 0, so a reader meeting either word gets the primary header.
constexpr Term kHeaderTerms[] = {{0, "header"}, {0, "headerr"}, {1, "headerf"}, {2, "headerl"}};
constexpr Term kFooterTerms[] = {{0, "footer"}, {0, "footerr"}, {1, "footerf"}, {2, "footerl"}};
constexpr Term kTabLeaderTerms[] = {{'.', "tldot"}, {'-', "tlhyph"}, {'_', "tlul"}};

}  // namespace

const std::span<const Term> kSectionStart(kSectionStartTerms);
const std::span<const Term> kVerticalAlignment(kVerticalAlignmentTerms);
const std::span<const Term> kLineNumberRestart(kLineNumberRestartTerms);
const std::span<const Term> kFootnotePosition(kFootnotePositionTerms);
const std::span<const Term> kEndnotePosition(kEndnotePositionTerms);
const std::span<const Term> kFootnoteRule(kFootnoteRuleTerms);
const std::span<const Term> kEndnoteRule(kEndnoteRuleTerms);
const std::span<const Term> kFootnoteStyle(kFootnoteStyleTerms);
const std::span<const Term> kEndnoteStyle(kEndnoteStyleTerms);
const std::span<const Term> kLayoutMode(kLayoutModeTerms);
const std::span<const Term> kProtection(kProtectionTerms);
const std::span<const Term> kAlignment(kAlignmentTerms);
const std::span<const Term> kHeaders(kHeaderTerms);
const std::span<const Term> kFooters(kFooterTerms);
const std::span<const Term> kTabLeaders(kTabLeaderTerms);

// An invalid date packs to 0, which UnpackedDate reads back as no date.
long long PackedDate(const QDateTime& date)
{
    if (!date.isValid())
        return 0;
    const QDateTime local = date.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // Bit layout, low to high: minutes in 6 bits, hours from bit 6, day from bit 11, month from
    // bit 16, year less 1900 from bit 20, weekday from bit 29, with Qt's Sunday (7) stored as 0.
    // For example, 10:30 fills the low bits with 30 | 10 << 6 = 670.
    return (long long)t.minute() | (long long)t.hour() << 6 | (long long)d.day() << 11 | (long long)d.month() << 16 |
           (long long)(d.year() - 1900) << 20 | (long long)(d.dayOfWeek() % 7) << 29;
}

// Reverses PackedDate: the fields are read as local time and returned in UTC, and the weekday bits
// are ignored.
QDateTime UnpackedDate(long long packed)
{
    const QDate d(int((packed >> 20) & 0x1FF) + 1900, int((packed >> 16) & 0xF), int((packed >> 11) & 0x1F));
    const QTime t(int((packed >> 6) & 0x1F), int(packed & 0x3F));
    // Zero, or fields that give no real date or time, such as month 13 or minute 60, yield an
    // invalid QDateTime.
    if (packed == 0 || !d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t).toUTC();
}

}  // namespace word::formats::rtf

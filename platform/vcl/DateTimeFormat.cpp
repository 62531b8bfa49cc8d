/*
 * Turns TDateTime values into text through the header's specifier language and reads such text
 * back. Formatter walks a format character by character, groups runs of one letter into a
 * specifier, and recurses into the settings' nested formats for c, t and ddddd. FormatDateTime and
 * DateTimeToStr are thin wrappers over it. LocaleSettings builds settings from a QLocale,
 * rewriting Qt's format notation into these specifiers with FromQtFormat. TryStrToDateTime reads
 * text with one fixed pattern and takes the order of day, month and year from the short date
 * format, while ParseDateTimeWith leaves the parsing to QLocale.
 */
#include "platform/vcl/DateTimeFormat.h"

#include <QDateTime>
#include <QRegularExpression>

namespace vcl {

namespace {

// Decides for the whole format whether h uses the 12-hour clock, wherever the marker sits: "h:mm
// AMPM" is 12-hour and "hh:mm" is 24-hour. It searches the raw text, so a quoted "am/pm" also
// counts.
bool HasAmPm(const QString& format)
{
    return format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
           format.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
           format.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

// A run of two or more pads to two digits and a single letter does not pad: Number(5, 2) is "05",
// Number(5, 1) is "5" and Number(12, 1) is "12".
QString Number(int value, int run) { return QString::number(value).rightJustified(run >= 2 ? 2 : 1, u'0'); }

// Writes one format; nested formats (c, t, ddddd, ...) come back here with their own am/pm rule.
class Formatter {
public:
    Formatter(const QDateTime& when, const FormatSettings& s) : date_(when.date()), time_(when.time()), s_(s) {}

    QString run(const QString& format) const
    {
        QString out;
        // Computed per call, so each nested format decides its own 12-hour rule.
        const bool twelve = HasAmPm(format);
        QChar last;  // the last date or time specifier, for "m after h means minutes"
        for (qsizetype i = 0; i < format.size();) {
            const QChar c = format.at(i);
            const QChar lc = c.toLower();
            // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
            // format.
            if (c == u'\'' || c == u'"') {
                const qsizetype end = format.indexOf(c, i + 1);
                const qsizetype stop = end < 0 ? format.size() : end;
                out += format.mid(i + 1, stop - i - 1);
                i = stop + 1;
                continue;
            }
            // a may start an am/pm marker, so it is matched as a word rather than a run of
            // letters. amPm returns how many characters it used.
            if (lc == u'a') {
                i += amPm(format, i, out);
                continue;
            }
            // n is the length of the run of one letter, ignoring case: "MMMM" gives m with n = 4.
            qsizetype n = 1;
            while (i + n < format.size() && format.at(i + n).toLower() == lc)
                ++n;
            // A letter that is not a specifier, such as x, is copied alone and the next character
            // is then looked at by itself, so "xx" passes through unchanged.
            if (!specifier(lc, static_cast<int>(n), twelve, last, out)) {
                out += c;
                i += 1;
                continue;
            }
            // Only date and time fields update last. Separators, t and c leave it alone, so in
            // "h:m" the m after the colon still means minutes.
            if (QStringLiteral("dmyhnsz").contains(lc))
                last = lc;
            i += n;
        }
        return out;
    }

private:
    bool specifier(QChar lc, int n, bool twelve, QChar last, QString& out) const
    {
        // Hours 0 and 12 both show as 12 on the 12-hour clock; 13 shows as 1.
        const int hour12 = time_.hour() % 12 == 0 ? 12 : time_.hour() % 12;
        switch (lc.unicode()) {
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday), and % 7 maps Sunday to 0 for the
        // Sunday-first name lists. Five d give the short date format and six or more the long one.
        case u'd':
            if (n <= 2)
                out += Number(date_.day(), n);
            else if (n == 3)
                out += s_.shortDayNames.value(date_.dayOfWeek() % 7);
            else if (n == 4)
                out += s_.longDayNames.value(date_.dayOfWeek() % 7);
            else
                out += run(n == 5 ? s_.shortDateFormat : s_.longDateFormat);
            return true;
        case u'm':
            // After an h, any run of m gives minutes. Otherwise one or two m give the month number
            // and longer runs a month name, at index month - 1.
            if (last == u'h')
                out += Number(time_.minute(), n);
            else if (n <= 2)
                out += Number(date_.month(), n);
            else
                out += (n == 3 ? s_.shortMonthNames : s_.longMonthNames).value(date_.month() - 1);
            return true;
        case u'y':
            // yy keeps the last two digits with a leading zero (2005 gives "05"); three or more y
            // give the full year.
            out += n <= 2 ? QString::number(date_.year() % 100).rightJustified(2, u'0') : QString::number(date_.year());
            return true;
        case u'h':
            out += Number(twelve ? hour12 : time_.hour(), n);
            return true;
        case u'n':
            out += Number(time_.minute(), n);
            return true;
        case u's':
            out += Number(time_.second(), n);
            return true;
        case u'z':
            // z or zz gives unpadded milliseconds (7 gives "7"); zzz or longer pads to three
            // digits (7 gives "007").
            out += n >= 3 ? QString::number(time_.msec()).rightJustified(3, u'0') : QString::number(time_.msec());
            return true;
        case u't':
            out += run(n == 1 ? s_.shortTimeFormat : s_.longTimeFormat);
            return true;
        case u'c':
            out += run(s_.shortDateFormat);
            // The time is left out only at exactly 00:00:00.000.
            if (time_.msecsSinceStartOfDay() != 0)
                out += u' ' + run(s_.longTimeFormat);
            return true;
        case u'/':
            out += s_.dateSeparator;
            return true;
        case u':':
            out += s_.timeSeparator;
            return true;
        default:
            return false;
        }
    }

    // am/pm and a/p keep the letter case written in the format; ampm takes the settings' texts.
    qsizetype amPm(const QString& format, qsizetype i, QString& out) const
    {
        // The letter case comes from the format. At 14:00, "AM/PM" yields its characters 3 and 4,
        // "PM", and "am/pm" yields "pm"; "a/p" yields character 0 or 2.
        const bool pm = time_.hour() >= 12;
        const QString rest = format.mid(i);
        if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
            out += rest.mid(pm ? 3 : 0, 2);
            return 5;
        }
        if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
            out += rest.at(pm ? 2 : 0);
            return 3;
        }
        if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
            out += pm ? s_.timePMString : s_.timeAMString;
            return 4;
        }
        // An a that starts no marker is copied as text, and only that one character is used.
        out += format.at(i);
        return 1;
    }

    QDate date_;
    QTime time_;
    // A reference, so the settings must outlive the Formatter; FormatDateTime uses both within one
    // call.
    const FormatSettings& s_;
};

// A Qt date or time format written with our specifiers.
QString FromQtFormat(const QString& qt)
{
    // Qt's M (month), m (minute) and H (24-hour) become m, n and h. The AM/PM letter becomes ampm
    // and absorbs a following p. Other letters are quoted so they print as they are, so Qt "h:mm
    // ap" becomes "h:nn ampm".
    QString out;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        const QChar c = qt.at(i);
        if (c == u'\'') {
            const qsizetype end = qt.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? qt.size() : end;
            out += u'"' + qt.mid(i + 1, stop - i - 1) + u'"';
            i = stop;
        } else if (c == u'M') {
            out += u'm';
        } else if (c == u'm') {
            out += u'n';
        } else if (c == u'H') {
            out += u'h';
        } else if (c == u'A' || c == u'a') {
            out += QLatin1String("ampm");
            if (i + 1 < qt.size() && qt.at(i + 1).toLower() == u'p')
                ++i;
        } else if (c == u't') {
            continue;  // the time zone has no place in these formats
        } else if (QStringLiteral("dyhsz").contains(c) || !c.isLetter()) {
            out += c;
        } else {
            out += u'"' + QString(c) + u'"';
        }
    }
    // Trimming drops the blank that stood before a removed time zone: "HH:mm:ss t" becomes
    // "hh:nn:ss".
    return out.trimmed();
}

// Years of one or two digits pivot at 50: 49 becomes 2049 and 50 becomes 1950. Years with three or
// more digits are kept as typed, so "049" stays 49.
int ExpandYear(int year, int digits) { return digits > 2 ? year : (year < 50 ? 2000 + year : 1900 + year); }

}  // namespace

const FormatSettings& UsEnglishSettings()
{
    // Built once on the first call. Formatter ignores case, so M is the month, mm after h gives
    // minutes, and AMPM takes the AM and PM texts set below.
    static const FormatSettings s = [] {
        FormatSettings us;
        us.shortDateFormat = QStringLiteral("M/d/yyyy");
        us.longDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
        us.shortTimeFormat = QStringLiteral("h:mm AMPM");
        us.longTimeFormat = QStringLiteral("h:mm:ss AMPM");
        us.timeAMString = QStringLiteral("AM");
        us.timePMString = QStringLiteral("PM");
        us.shortMonthNames = QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        us.longMonthNames = QStringList{"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
        us.shortDayNames = QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        us.longDayNames = QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        return us;
    }();
    return s;
}

FormatSettings LocaleSettings(const QLocale& locale)
{
    FormatSettings s;
    s.shortDateFormat = FromQtFormat(locale.dateFormat(QLocale::ShortFormat));
    s.longDateFormat = FromQtFormat(locale.dateFormat(QLocale::LongFormat));
    s.shortTimeFormat = FromQtFormat(locale.timeFormat(QLocale::ShortFormat));
    s.longTimeFormat = FromQtFormat(locale.timeFormat(QLocale::LongFormat));
    s.timeAMString = locale.amText();
    s.timePMString = locale.pmText();
    for (int m = 1; m <= 12; ++m) {
        s.shortMonthNames << locale.monthName(m, QLocale::ShortFormat);
        s.longMonthNames << locale.monthName(m, QLocale::LongFormat);
    }
    // QLocale numbers days from 1 (Monday) to 7 (Sunday); putting 7 first gives the Sunday-first
    // lists that the day index in specifier expects.
    for (int d : {7, 1, 2, 3, 4, 5, 6}) {  // Sunday first
        s.shortDayNames << locale.dayName(d, QLocale::ShortFormat);
        s.longDayNames << locale.dayName(d, QLocale::LongFormat);
    }
    return s;
}

QString FormatDateTime(const QString& format, TDateTime dateTime, const FormatSettings& settings)
{
    return Formatter(ToQDateTime(dateTime), settings).run(format);
}

QString DateTimeToStr(TDateTime dateTime, const FormatSettings& settings)
{
    return FormatDateTime(QStringLiteral("c"), dateTime, settings);
}

bool TryStrToDateTime(const QString& text, TDateTime& dateTime, const FormatSettings& settings)
{
    // The date is three digit runs, each split by a single non-digit. An optional time follows
    // after blanks: hour and minute, optional seconds, optional milliseconds after a dot, and an
    // optional non-digit word taken as the AM/PM marker.
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(\\d+)\\D(\\d+)\\D(\\d+)(?:\\s+(\\d{1,2})\\D(\\d{1,2})(?:\\D(\\d{1,2}))?(?:\\.(\\d{1,3}))?"
                       "\\s*([^\\d\\s]+)?)?\\s*$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch())
        return false;
    // The order of day, month and year is that of the short date format.
    const QString order = settings.shortDateFormat.toLower();
    // Sorting by position in the short date format gives the meaning of each captured number; for
    // "M/d/yyyy" the first is the month and the second the day. A letter missing from the format
    // gets -1 and is taken as the first number.
    QList<std::pair<qsizetype, QChar>> parts{
        {order.indexOf(u'd'), u'd'}, {order.indexOf(u'm'), u'm'}, {order.indexOf(u'y'), u'y'}};
    std::sort(parts.begin(), parts.end());
    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        const QString digits = m.captured(k + 1);
        const QChar which = parts.at(k).second;
        (which == u'd' ? day : which == u'm' ? month : year) = digits.toInt();
        if (which == u'y')
            year = ExpandYear(year, static_cast<int>(digits.size()));
    }
    // A missing time captures empty text, which toInt turns into 0, so a date alone gives
    // midnight.
    int hour = m.captured(4).toInt();
    const QString marker = m.captured(8);
    if (!marker.isEmpty()) {
        const bool pm = marker.compare(settings.timePMString, Qt::CaseInsensitive) == 0 ||
                        marker.compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
        const bool am = marker.compare(settings.timeAMString, Qt::CaseInsensitive) == 0 ||
                        marker.compare(QLatin1String("AM"), Qt::CaseInsensitive) == 0;
        // With a marker the hour must be 1 to 12: 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes
        // 15. Both the settings' texts and plain AM and PM are accepted.
        if ((!pm && !am) || hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    // Milliseconds are padded on the right, so ".5" is 500 ms and ".05" is 50 ms.
    const QTime time(hour, m.captured(5).toInt(), m.captured(6).toInt(), m.captured(7).leftJustified(3, u'0').toInt());
    const QDate date(year, month, day);
    // QDate and QTime reject parts out of range, such as month 13 or minute 60, and then the whole
    // text fails.
    if (!date.isValid() || !time.isValid())
        return false;
    dateTime = FromQDateTime(QDateTime(date, time));
    return true;
}

TDateTime ParseDateTimeWith(const QLocale& locale, const QString& text, const QStringList& formats)
{
    for (const QString& format : formats) {
        const QDateTime dt = locale.toDateTime(text, format);
        if (dt.isValid())
            return FromQDateTime(dt);
    }
    // 0 marks failure, but it is also the valid TDateTime of the epoch itself.
    return 0;
}

}  // namespace vcl

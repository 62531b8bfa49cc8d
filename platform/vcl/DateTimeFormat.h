#pragma once
// Date-times as text, with these format specifiers (case-insensitive), which stored settings use:
//   d dd ddd dddd        day, with leading zero, short and long day name
//   m mm mmm mmmm        month likewise; m and mm right after an h or hh specifier are minutes
//   yy yyyy              year; h hh hour (12-hour when the format has am/pm, a/p or ampm); n nn minutes;
//   s ss seconds; z zzz milliseconds; am/pm a/p ampm; / and : the separators of the settings;
//   c = short date and long time (time left out at midnight); ddddd dddddd = short and long date;
//   t tt = short and long time; text in single or double quotes and every other character as is.
// Two sets of settings: the user's locale, and the fixed US-English ones of stored texts.
#include "platform/vcl/DateTime.h"

#include <QLocale>
#include <QString>
#include <QStringList>

namespace vcl {

struct FormatSettings {
    QString shortDateFormat;
    QString longDateFormat;
    QString shortTimeFormat;
    QString longTimeFormat;
    QChar dateSeparator = u'/';
    QChar timeSeparator = u':';
    QString timeAMString;
    QString timePMString;
    QStringList shortMonthNames;  // 12 each
    QStringList longMonthNames;
    QStringList shortDayNames;  // 7 each, Sunday first
    QStringList longDayNames;
};

// US English (locale 1033): M/d/yyyy, h:mm:ss AMPM, "AM"/"PM", English names.
const FormatSettings& UsEnglishSettings();
// The settings of a locale (the user's by default), its formats written with the specifiers above.
FormatSettings LocaleSettings(const QLocale& locale = QLocale());

QString FormatDateTime(const QString& format, TDateTime dateTime, const FormatSettings& settings);
// Short date, a blank and the long time; the time is left out when it is exactly midnight.
QString DateTimeToStr(TDateTime dateTime, const FormatSettings& settings);
// Reads what DateTimeToStr writes (date in the short date format's order, optional time with seconds
// and AM/PM); false when the text is not such a date-time.
bool TryStrToDateTime(const QString& text, TDateTime& dateTime, const FormatSettings& settings);
// The text read by the first of the formats (QLocale's notation) that takes all of it; 0 when none
// does. Stricter than TryStrToDateTime: separators and order must be exactly the format's.
TDateTime ParseDateTimeWith(const QLocale& locale, const QString& text, const QStringList& formats);

}  // namespace vcl

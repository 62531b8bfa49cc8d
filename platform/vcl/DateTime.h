#pragma once
// Date-times as the add-in keeps them: days since 30 December 1899 (fraction = time of day, local
// time unless a routine says UTC). The databases store Julian day numbers; converting between the
// two happens here and nowhere else.
#include <QDateTime>

namespace vcl {

using TDateTime = double;

constexpr double JulianDayOffset = 2415018.5;  // Julian day number of 1899-12-30 00:00

inline double ToJulianDay(TDateTime dt) { return dt + JulianDayOffset; }
inline TDateTime FromJulianDay(double jd) { return jd - JulianDayOffset; }

TDateTime Now();                               // local time
TDateTime Date();                              // today, local, time 00:00
TDateTime DateOf(TDateTime dt);                // the date part
TDateTime FromQDateTime(const QDateTime& dt);  // wall-clock value in dt's own time spec
QDateTime ToQDateTime(TDateTime dt, Qt::TimeSpec spec = Qt::LocalTime);
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);

}  // namespace vcl

using vcl::TDateTime;

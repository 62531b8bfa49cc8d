#include "platform/vcl/DateTime.h"

#include <cmath>

namespace vcl {

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsecsPerDay = 86400000.0;
}  // namespace

TDateTime FromQDateTime(const QDateTime& dt)
{
    const double days = static_cast<double>(kEpoch.daysTo(dt.date()));
    return days + dt.time().msecsSinceStartOfDay() / kMsecsPerDay;
}

QDateTime ToQDateTime(TDateTime dt, Qt::TimeSpec spec)
{
    // A value read from a damaged file may be anything; beyond a million years no date is meant.
    constexpr double kMaxDays = 4e8;
    if (!std::isfinite(dt) || std::abs(dt) > kMaxDays)
        return {};
    double days = std::floor(dt);
    // Round to the millisecond so that values read back from a database land on whole milliseconds.
    qint64 ms = std::llround((dt - days) * kMsecsPerDay);
    if (ms >= static_cast<qint64>(kMsecsPerDay)) {
        days += 1;
        ms -= static_cast<qint64>(kMsecsPerDay);
    }
    const QDate date = kEpoch.addDays(static_cast<qint64>(days));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)), spec);
}

TDateTime Now() { return FromQDateTime(QDateTime::currentDateTime()); }

TDateTime Date() { return DateOf(Now()); }

TDateTime DateOf(TDateTime dt) { return std::floor(dt); }

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return FromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec)));
}

}  // namespace vcl

/*
 * Reads per-process memory figures from Linux's /proc files, turning the status file's kB values
 * into MB.
 */
#include "support/ProcessMemory.h"

#include <QFile>
#include <QRegularExpression>

#include <malloc.h>

namespace benchsupport {

namespace {

// Returns 0 when the file won't open or the field is missing, as an empty capture converts to 0;
// VmHWM: 51200 kB gives 50.
double StatusMB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromLatin1(status.readAll());
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    return line.match(text).captured(1).toDouble() / 1024.0;
}

}  // namespace

double ResidentMB()
{
    malloc_trim(0);
    return StatusMB("VmRSS");
}

double PeakResidentMB() { return StatusMB("VmHWM"); }

bool ResetPeakResident()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

}  // namespace benchsupport

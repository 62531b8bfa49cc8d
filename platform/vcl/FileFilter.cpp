/*
 * Both functions split the filter on '|', with names at even positions and patterns at odd ones.
 */
#include "platform/vcl/FileFilter.h"

namespace vcl {

QString FilterPattern(const QString& filter, int index)
{
    const QStringList parts = filter.split(u'|');
    // Example: with "Text|*.txt|All|*.*", index 2 gives at 3, which is "*.*", and index 3 gives at
    // 5, past the end, which is empty.
    const qsizetype at = 2 * static_cast<qsizetype>(index) - 1;
    if (index < 1 || at >= parts.size())
        return {};
    return parts.at(at);
}

QStringList ToQtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // A trailing name without a pattern is dropped; "Text|*.txt;*.log" gives "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed() == QLatin1String("*.*") ? QStringLiteral("*") : p.trimmed();
        out << parts.at(i) + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return out;
}

}  // namespace vcl

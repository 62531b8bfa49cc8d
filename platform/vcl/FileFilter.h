#pragma once
// Dialog filters written "Name|pattern|Name|pattern", as stored code writes them.
#include <QString>
#include <QStringList>

namespace vcl {

// The pattern of entry index (1-based), or an empty text when there is no such entry.
QString FilterPattern(const QString& filter, int index);
// The entries as Qt name filters ("Name (*.a *.b)"); "*.*" becomes "*" so that it matches every file.
QStringList ToQtNameFilters(const QString& filter);

}  // namespace vcl

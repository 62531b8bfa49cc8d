#pragma once
// Format as the localisation patterns use it: %s takes a string, %d an integer, %% writes a percent
// sign; arguments beyond the placeholders are ignored.
#include <QString>
#include <QVariantList>

namespace vcl {

// False, with out unspecified, when a placeholder has no argument or one of the wrong kind, or the
// pattern holds a placeholder this formatter does not know.
bool Format(const QString& pattern, const QVariantList& args, QString& out);

}  // namespace vcl

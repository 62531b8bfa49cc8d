#pragma once
// Style names in stored files: the names .docx and RTF give Word's built-in styles ("heading 1"),
// which are not the names shown, and identifiers made from names (style ids, CSS classes).
#include <QString>

namespace word::formats {

// The stored name of a built-in style, or nullptr for a style that is not built in.
const char* BuiltInStyleFileName(int builtIn);
// The built-in number of a style named in a file, or 0.
int BuiltInStyleFromFileName(const QString& name);
// The letters and digits of a name ("Heading 1" -> "Heading1"); fallback when it has none.
QString StyleIdentifier(const QString& name, const QString& fallback);

}  // namespace word::formats

#pragma once
// The names that stored files (.docx, RTF) give Word's built-in styles ("heading 1"), which are not
// the names shown.
#include <QString>

namespace word::formats {

// The stored name of a built-in style, or nullptr for a style that is not built in.
const char* BuiltInStyleFileName(int builtIn);
// The built-in number of a style named in a file, or 0.
int BuiltInStyleFromFileName(const QString& name);

}  // namespace word::formats

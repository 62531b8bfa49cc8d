#pragma once
// The one way a file format reports a failure: bad input, a missing part, an unreadable or
// unwritable file. Callers of the word processor see it as the automation error.
#include <QString>

namespace word::formats {

[[noreturn]] void ThrowFormatError(const QString& message);

}  // namespace word::formats

#pragma once
// How the file formats fail: with the word processor's automation error, saying whether the file
// could not be opened (bad input, a missing part, an unreadable file) or not be saved.
#include <QString>

namespace word::formats {

[[noreturn]] void ThrowReadError(const QString& message);
[[noreturn]] void ThrowWriteError(const QString& message);

}  // namespace word::formats

/*
 * Maps read failures to OleError's CannotOpen and write failures to CannotSave.
 */
#include "platform/word/formats/FormatError.h"

#include "platform/word/OleError.h"

namespace word::formats {

void ThrowReadError(const QString& message) { throw OleError(OleError::CannotOpen, message); }

void ThrowWriteError(const QString& message) { throw OleError(OleError::CannotSave, message); }

}  // namespace word::formats

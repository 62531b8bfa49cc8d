#include "platform/word/OleError.h"

namespace word {

OleError::OleError(Code code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message)
{
}

}  // namespace word

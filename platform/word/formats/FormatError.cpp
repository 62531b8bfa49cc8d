#include "platform/word/formats/FormatError.h"

#include <stdexcept>

namespace word::formats {

void ThrowFormatError(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

}  // namespace word::formats

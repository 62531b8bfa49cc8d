/*
 * Builds the automation error, keeping its code and message, and rejects collection indexes
 * outside 1..count with BadIndex.
 */
#include "platform/word/OleError.h"

namespace word {

OleError::OleError(Code code, const QString& message)
    : std::runtime_error(message.toStdString()),
      code_(code),
      message_(message)
{}

void ThrowNoSuchItem()
{
    throw OleError(OleError::BadIndex, QStringLiteral("The requested member of the collection does not exist."));
}

void CheckIndex(int index, qsizetype count)
{
    if (index < 1 || index > count)
        ThrowNoSuchItem();
}

}  // namespace word

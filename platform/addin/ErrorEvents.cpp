/*
 * Turns a caught exception into text for an error event by rethrowing it and catching it by type.
 */
#include "platform/addin/ErrorEvents.h"

#include <stdexcept>

namespace adx {

QString DescribeException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

}  // namespace adx

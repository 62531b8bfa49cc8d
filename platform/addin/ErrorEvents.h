#pragma once
// What the framework hands to an add-in's error event when one of its handlers throws.
#include <QString>

#include <exception>

namespace adx {

struct ErrorEventArgs {
    QString message;  // the exception's own text
    QString source;   // the framework call that ran the handler, e.g. "shortcut Shift+F12"
    bool handled = false;
};

// The text of a caught exception; a fixed text for exceptions that carry none.
QString DescribeException(std::exception_ptr error);

}  // namespace adx

#pragma once
// An entry point that another unit supplies when it starts: the caller calls the hook, the supplier
// registers the function behind it. Calling a hook nobody registered raises vcl::Exception naming
// what is missing, so that an unfinished wiring is reported instead of silently doing nothing.
#include "platform/vcl/Exception.h"

#include <QString>

#include <functional>
#include <utility>

template <typename Signature>
class TZuHook;

template <typename R, typename... Args>
class TZuHook<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    // What, as the error message names it: "The backup options dialog".
    explicit TZuHook(const char* What) : what_(What) {}

    void Register(Function F) { function_ = std::move(F); }
    bool Registered() const { return static_cast<bool>(function_); }

    R operator()(Args... args) const
    {
        if (!function_)
            throw vcl::Exception(
                QStringLiteral("%1 is not available: no part of Tamblor has installed it.").arg(QLatin1String(what_)));
        return function_(std::forward<Args>(args)...);
    }

private:
    const char* what_;
    Function function_;
};

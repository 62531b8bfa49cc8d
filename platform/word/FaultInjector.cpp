/*
 * Keeps an ordered list of failure rules and a count of calls per operation; check() records every
 * call, then consults the rules in the order they were added.
 */
#include "platform/word/FaultInjector.h"

#include "platform/word/OleError.h"

namespace word {

void FaultInjector::failNext(const QString& operation, int times, int skip) { rules_.append({operation, skip, times}); }

void FaultInjector::failAlways(const QString& operation) { rules_.append({operation, 0, -1}); }

void FaultInjector::clear()
{
    rules_.clear();
    calls_.clear();
}

int FaultInjector::callCount(const QString& operation) const { return calls_.value(operation); }

void FaultInjector::check(const QString& operation)
{
    ++calls_[operation];
    // Only the first matching rule with no skips left throws; a rule still skipping uses up one
    // skip and lets later rules decide.
    for (auto it = rules_.begin(); it != rules_.end(); ++it) {
        if (it->operation != operation && it->operation != QLatin1String("*"))
            continue;
        if (it->skip > 0) {
            --it->skip;
            continue;
        }
        if (it->times > 0 && --it->times == 0)
            rules_.erase(it);
        throw OleError(OleError::CommandFailed, QStringLiteral("Injected fault in %1.").arg(operation));
    }
}

}  // namespace word
